#include "store/writeaheadjournal.h"

#include "store/fileerror.h"
#include "store/foldernames.h"
#include "store/recordfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString Prefix = QStringLiteral(".linkstar-journal-");
// A journal entry is a handful of records; anything larger is not one of ours.
constexpr qint64 MaxJournalBytes = 16 * 1024 * 1024;
// The journal grows in pages, as little as it can: on a nearly full disk it must still find room.
constexpr qint64 PageBytes = 4096;

// This computer's name as journal names carry it: letters, digits and dots only.
const QString& hostName()
{
    static const QString name = [] {
        QString host = QSysInfo::machineHostName();
        for (QChar& c : host) {
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.')
                c = u'_';
        }
        return host.isEmpty() ? QStringLiteral("host") : host;
    }();
    return name;
}

bool lockWithoutWaiting(int fd)
{
    struct flock request = {};
    request.l_type = F_WRLCK;
    request.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &request) == 0;
}

int writeAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(fd, bytes.constData() + done, bytes.size() - done, done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? FileError::fromErrno(errno) : FileError::DiskFull;
        done += written;
    }
    return FileError::None;
}

QByteArray readAll(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MaxJournalBytes)
        return {};
    QByteArray bytes(info.st_size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

// The record holds the old image, the new one, or the new one's start over the old one's end: what
// an interrupted write leaves.
bool oldNewOrBetween(const QByteArray& onFile, const QByteArray& before, const QByteArray& after)
{
    qsizetype same = 0;
    while (same < after.size() && onFile[same] == after[same])
        ++same;
    return onFile.mid(same) == before.mid(same);
}

// Whether record image.recordNumber of file may take the image's new contents: false when somebody
// changed it since the journal entry was made.
bool stillOurs(RecordFile& file, const JournalImage& image)
{
    const int onFile = file.count();
    if (!image.existed) {
        if (image.recordNumber > onFile + 1)
            return false; // the file was shortened under the append
        QByteArray record;
        return image.recordNumber > onFile || (file.read(image.recordNumber, record) && record == image.after);
    }
    QByteArray record;
    return file.read(image.recordNumber, record) && oldNewOrBetween(record, image.before, image.after);
}
} // namespace

WriteAheadJournal::~WriteAheadJournal()
{
    close();
}

int WriteAheadJournal::open(const QString& folder, FileOf fileOf)
{
    close();
    static int opened = 0;
    m_folder = folder;
    m_fileOf = std::move(fileOf);
    m_ownPrefix = Prefix + hostName() + u'-' + QString::number(QCoreApplication::applicationPid()) + u'-';
    m_path = QDir(folder).filePath(m_ownPrefix + QString::number(++opened));
    // The file itself is made at the first write: a start-up that only reads makes none.
    m_open = true;
    return FileError::None;
}

int WriteAheadJournal::createFile()
{
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0660);
    if (m_fd < 0)
        return FileError::fromErrno(errno);
    // Held while this program runs: a journal nobody holds belongs to a program that has ended.
    if (!lockWithoutWaiting(m_fd)) {
        ::close(m_fd);
        m_fd = -1;
        return FileError::PermissionDenied;
    }
    return FileError::None;
}

void WriteAheadJournal::close()
{
    m_open = false;
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
    m_capacity = 0;
}

int WriteAheadJournal::persist(const std::vector<JournalImage>& images)
{
    const QByteArray entry = JournalEntry::encode(images);
    if (entry.size() > m_capacity) {
        // From then on the journal keeps its length: flushing an entry that changes no length writes
        // the entry alone, not the file system's own records of the file (a tenth of the time).
        const qint64 capacity = (entry.size() + PageBytes - 1) / PageBytes * PageBytes;
        if (const int error = writeAll(m_fd, QByteArray(capacity, '\0')))
            return error;
        m_capacity = capacity;
    }
    if (const int error = writeAll(m_fd, entry))
        return error;
    return ::fdatasync(m_fd) == 0 ? FileError::None : FileError::fromErrno(errno);
}

void WriteAheadJournal::empty()
{
    // The entry's mark is wiped, without a flush: the records are written by then, and an entry
    // found later is only ever completed where the records still hold its images.
    static_cast<void>(::pwrite(m_fd, "\0\0\0\0", 4, 0));
}

int WriteAheadJournal::commitImages(const std::vector<JournalImage>& images, const std::vector<RecordFile*>& files)
{
    if (const int error = persist(images))
        return error;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const JournalImage& image = images[i];
        if (const int error =
                files[i]->writeInPlace(image.recordNumber, image.after, image.existed ? &image.before : nullptr)) {
            // The change lands whole or not at all: what was written of it is put back.
            for (std::size_t j = i; j-- > 0;) {
                const JournalImage& done = images[j];
                if (done.existed)
                    static_cast<void>(files[j]->writeInPlace(done.recordNumber, done.before, nullptr));
                else if (done.recordNumber == files[j]->countOnFile())
                    static_cast<void>(
                        ::ftruncate(files[j]->m_fd, qint64(done.recordNumber - 1) * files[j]->recordLength()));
            }
            empty();
            return error;
        }
    }
    empty();
    return FileError::None;
}

int WriteAheadJournal::write(RecordFile& file, JournalFile which, int recordNumber, bool existed,
                             const QByteArray& before, const QByteArray& after)
{
    JournalImage image;
    image.file = which;
    if (which == JournalFile::Settings)
        image.path = file.path();
    image.recordNumber = recordNumber;
    image.existed = existed;
    image.before = existed ? before : QByteArray(after.size(), '\0');
    image.after = after;
    // Without a journal (a folder this user may read but not add files to) records are written in
    // place, as before there was one.
    if (!m_open || (m_fd < 0 && createFile() != FileError::None)) {
        m_open = false;
        return file.writeInPlace(recordNumber, after, existed ? &before : nullptr);
    }
    if (m_depth == 0)
        return commitImages({image}, {&file});

    // Held back until the commit; a record written twice keeps its first old image.
    const auto same = std::find_if(m_staged.begin(), m_staged.end(), [&](const JournalImage& staged) {
        return staged.file == which && staged.path == image.path && staged.recordNumber == recordNumber;
    });
    if (same != m_staged.end()) {
        same->after = after;
    } else {
        m_staged.push_back(image);
        m_stagedFiles.push_back(&file);
    }
    file.m_staged[recordNumber] = after;
    // The file stays locked until the change is written, so nobody reads it half done.
    if (std::find(m_lockedFiles.begin(), m_lockedFiles.end(), &file) == m_lockedFiles.end()) {
        file.lock();
        m_lockedFiles.push_back(&file);
    }
    return FileError::None;
}

void WriteAheadJournal::endTransaction()
{
    for (RecordFile* file : m_lockedFiles) {
        // Records appended and then not written leave the index ahead of the file; reading it anew
        // mends that.
        if (!file->m_staged.empty() && file->m_staged.rbegin()->first > file->countOnFile())
            ++file->m_generation;
        file->m_staged.clear();
        file->unlock();
    }
    m_staged.clear();
    m_stagedFiles.clear();
    m_lockedFiles.clear();
}

bool WriteAheadJournal::replay(const std::vector<JournalImage>& images, bool sameHost)
{
    std::vector<RecordFile*> files;
    std::vector<std::unique_ptr<RecordFile::Lock>> locks;
    for (const JournalImage& image : images) {
        // Another workstation's tset.txt (another computer's, even under the same name) holds its own
        // statistics: that image is left out, the shared records are completed.
        RecordFile* file =
            image.file == JournalFile::Settings && !sameHost ? nullptr : m_fileOf(image.file, image.path);
        if (file && (!file->isOpen() || file->recordLength() != image.after.size()))
            return false;
        if (file && std::find(files.begin(), files.end(), file) == files.end())
            locks.push_back(std::make_unique<RecordFile::Lock>(*file));
        files.push_back(file);
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (files[i] && !stillOurs(*files[i], images[i]))
            return false;
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (files[i])
            static_cast<void>(files[i]->writeInPlace(images[i].recordNumber, images[i].after, nullptr));
    }
    return true;
}

bool WriteAheadJournal::recoverJournal(const QString& path, bool sameHost)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool completed = false;
    if (lockWithoutWaiting(fd)) {
        if (const auto images = JournalEntry::decode(JournalEntry::leading(readAll(fd))); images && !images->empty())
            completed = replay(*images, sameHost);
        // Emptied first: a program that opened it meanwhile and waits for the lock finds nothing.
        static_cast<void>(::ftruncate(fd, 0));
        ::unlink(native.constData());
    }
    ::close(fd);
    return completed;
}

int WriteAheadJournal::recoverAbandoned()
{
    if (m_folder.isEmpty())
        return 0;
    // Read at every start and before every booking: the names are matched as bytes.
    const QByteArray prefix = QFile::encodeName(Prefix);
    const QByteArray ownPrefix = QFile::encodeName(m_ownPrefix);
    const QByteArray ownHost = QFile::encodeName(Prefix + hostName() + u'-');
    QList<QByteArray> abandoned;
    forEachNameIn(QFile::encodeName(m_folder), [&](const char* name) {
        const QByteArray bytes(name);
        // This program's journals are in use (two data sets may be open in one program).
        if (bytes.startsWith(prefix) && !bytes.startsWith(ownPrefix))
            abandoned << bytes;
    });
    std::sort(abandoned.begin(), abandoned.end());
    int completed = 0;
    for (const QByteArray& name : abandoned) {
        if (recoverJournal(m_folder + u'/' + QFile::decodeName(name), name.startsWith(ownHost)))
            ++completed;
    }
    return completed;
}

WriteAheadJournal::Transaction::Transaction(WriteAheadJournal& journal)
    : m_journal(journal)
{
    if (m_journal.m_depth++ == 0)
        m_journal.recoverAbandoned();
}

WriteAheadJournal::Transaction::~Transaction()
{
    if (!m_ended && --m_journal.m_depth == 0)
        m_journal.endTransaction();
}

int WriteAheadJournal::Transaction::commit()
{
    if (m_ended)
        return FileError::None;
    m_ended = true;
    if (--m_journal.m_depth > 0)
        return FileError::None; // the outermost change writes
    const int error = m_journal.m_staged.empty() || m_journal.m_fd < 0
                          ? FileError::None
                          : m_journal.commitImages(m_journal.m_staged, m_journal.m_stagedFiles);
    m_journal.endTransaction();
    return error;
}
