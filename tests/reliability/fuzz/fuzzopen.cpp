// libFuzzer target of the start-up: the first byte of an input picks one of the five data files, the
// rest is that file's content beside an otherwise sound data set (on a memory-backed folder where
// there is one). The data set must open or refuse to open without a crash or a hang, and the day
// index and member indexes built by the opening must find the records' dates and codes.
#include "hostiledataset.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
const QString& folder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/fuzz_open-XXXXXX")
                                                                       : QDir::tempPath() + "/fuzz_open-XXXXXX");
    static const QString path = dir.path();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const QStringList files{QStringLiteral("tset.txt"), QStringLiteral("members.txt"),
                                   QStringLiteral("resbook.txt"), QStringLiteral("carts.txt"),
                                   QStringLiteral("rtimes.txt")};
    const QString file = files[data[0] % files.size()];
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (!ClubFolder::writeSoundDataSet(folder()) || !ClubFolder::writeFile(QDir(folder()).filePath(file), bytes))
        std::abort();
    RecordingFeedback feedback;
    DataSet dataSet(folder());
    if (dataSet.open(feedback)) {
        static_cast<void>(dataSet.bookings().ofDate(ClubFolder::dayCode(5)));
        static_cast<void>(dataSet.members().findByCode(101));
        static_cast<void>(dataSet.restrictions().findByDate(ClubFolder::dayCode(5)));
        static_cast<void>(dataSet.carts().cartsAdded(ClubFolder::dayCode(1)));
    }
    dataSet.closeAll();
    return 0;
}
