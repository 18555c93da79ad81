/*
 * Names and clears the temporary files a purge makes beside a data file. The templates add
 * mkostemps placeholders. remove holds the file's lock and scans the folder once. It unlinks each
 * name made of the file name, a dot and six letters or digits, with or without ".bak". It then
 * unlinks a ".bak" backup that turns out to be the data file itself.
 */
#include "store/purgeleftovers.h"

#include "store/recordfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <string_view>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int RandomLength = 6;

bool isAsciiLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "<file>.XXXXXX" or "<file>.XXXXXX.bak", XXXXXX six ASCII letters or digits, as mkostemps makes them.
bool isLeftover(const char* name, const QByteArray& fileName)
{
    // For members.txt, the names members.txt.a1B2c3 and members.txt.a1B2c3.bak match.
    // members.txt.bak leaves an empty rest and members.txt.a1B2c a rest one character short, so
    // neither matches.
    const std::size_t prefix = std::size_t(fileName.size());
    if (std::strncmp(name, fileName.constData(), prefix) != 0)
        return false;
    std::string_view rest(name + prefix);
    if (rest.ends_with(".bak"))
        rest.remove_suffix(4);
    return rest.size() == RandomLength + 1 && rest[0] == '.' &&
           std::all_of(rest.begin() + 1, rest.end(), isAsciiLetterOrDigit);
}

bool sameFile(const QString& a, const QString& b)
{
    struct stat first, second;
    // Equal device and inode mean two names for one file. If either stat fails, the files count as
    // different.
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
    // A closed file gives no lock to take, so nothing is removed.
    if (!file.isOpen())
        return;
    RecordFile::Lock lock(file);
    const QFileInfo info(file.path());
    const QDir folder = info.dir();
    const QByteArray fileName = QFile::encodeName(info.fileName());
    // One pass over the folder's names as bytes: this runs at every start, where a wildcard filter
    // would compile a pattern and decode every name of the folder.
    const QByteArray folderPath = QFile::encodeName(folder.path());
    if (DIR* names = ::opendir(folderPath.constData())) {
        while (const dirent* entry = ::readdir(names)) {
            if (isLeftover(entry->d_name, fileName))
                ::unlink((folderPath + '/' + entry->d_name).constData());
        }
        ::closedir(names);
    }
    // completeBaseName drops only the last extension, so members.txt gives members.bak in the same
    // folder.
    const QString backup = folder.filePath(info.completeBaseName() + QStringLiteral(".bak"));
    if (sameFile(backup, file.path()))
        ::unlink(QFile::encodeName(backup).constData());
}
