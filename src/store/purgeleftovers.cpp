#include "store/purgeleftovers.h"

#include "store/recordfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int RandomLength = 6;

bool isLeftover(const QString& name, const QString& fileName)
{
    QString rest = name.mid(fileName.size());
    if (rest.endsWith(QLatin1String(".bak")))
        rest.chop(4);
    if (rest.size() != RandomLength + 1 || rest[0] != u'.')
        return false;
    for (int i = 1; i < rest.size(); ++i) {
        if (rest[i].unicode() >= 128 || !rest[i].isLetterOrNumber())
            return false;
    }
    return true;
}

bool sameFile(const QString& a, const QString& b)
{
    struct stat first, second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_ino == second.st_ino &&
           first.st_dev == second.st_dev;
}
} // namespace

QByteArray PurgeLeftovers::newFileTemplate(const QString& path)
{
    return QFile::encodeName(path) + ".XXXXXX";
}

QByteArray PurgeLeftovers::backupTemplate(const QString& path)
{
    return QFile::encodeName(path) + ".XXXXXX.bak";
}

void PurgeLeftovers::remove(RecordFile& file)
{
    if (!file.isOpen())
        return;
    RecordFile::Lock lock(file);
    const QFileInfo info(file.path());
    const QDir folder = info.dir();
    const QString fileName = info.fileName();
    for (const QString& name : folder.entryList({fileName + QStringLiteral(".*")}, QDir::Files | QDir::System)) {
        if (isLeftover(name, fileName))
            QFile::remove(folder.filePath(name));
    }
    const QString backup = folder.filePath(info.completeBaseName() + QStringLiteral(".bak"));
    if (sameFile(backup, file.path()))
        ::unlink(QFile::encodeName(backup).constData());
}
