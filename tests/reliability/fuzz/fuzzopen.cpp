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

// In the order in which the first byte of an input picks them.
const QStringList& fileNames()
{
    static const QStringList names{QStringLiteral("tset.txt"), QStringLiteral("members.txt"),
                                   QStringLiteral("resbook.txt"), QStringLiteral("carts.txt"),
                                   QStringLiteral("rtimes.txt")};
    return names;
}

// The sound data set's files, encoded once: every input is put beside them.
const QList<QByteArray>& soundFiles()
{
    static const QList<QByteArray> files = [] {
        QTemporaryDir sound;
        if (!ClubFolder::writeSoundDataSet(sound.path()))
            std::abort();
        QList<QByteArray> contents;
        for (const QString& name : fileNames())
            contents << ClubFolder::readFile(sound.filePath(name));
        return contents;
    }();
    return files;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype picked = data[0] % fileNames().size();
    const QDir dir(folder());
    for (qsizetype i = 0; i < fileNames().size(); ++i) {
        const QByteArray bytes =
            i == picked ? QByteArray::fromRawData(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1))
                        : soundFiles()[i];
        if (!ClubFolder::writeFile(dir.filePath(fileNames()[i]), bytes))
            std::abort();
    }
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
