// libFuzzer target of one data file (LINKSTAR_FUZZ_FILE): any bytes in it must open without a crash
// or a hang, and every tee sheet built from it keeps within the minutes of a day.
#include "hostiledataset.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    static HostileDataSet dataSet(folder.path());
    const HostileDataSet::Outcome outcome = dataSet.exercise(
        QStringLiteral(LINKSTAR_FUZZ_FILE), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (outcome.mostRows > DayLoader::MaxRows)
        std::abort();
    return 0;
}
