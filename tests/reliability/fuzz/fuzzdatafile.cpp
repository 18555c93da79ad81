// libFuzzer target of one data file (LINKSTAR_FUZZ_FILE), in memory: any bytes as that file's
// records must decode, encode, index and go through the booking rules without a crash or a hang.
// Opening files is fuzz_open's part.
#include "recordexercise.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RecordExercise::run(QStringLiteral(LINKSTAR_FUZZ_FILE),
                        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
