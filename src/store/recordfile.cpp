#include "store/recordfile.h"

#include "store/fileerror.h"
#include "store/writeaheadjournal.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Writes size bytes at offset; *done receives how many reached the file, also when it fails.
bool writeFully(int fd, const char* data, qint64 size, qint64 offset, int* error, qint64* done)
{
    *done = 0;
    while (*done < size) {
        const ssize_t written = ::pwrite(fd, data + *done, size - *done, offset + *done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            *error = FileError::fromErrno(errno);
            return false;
        }
        if (written == 0) {
            *error = FileError::DiskFull;
            return false;
        }
        *done += written;
    }
    return true;
}

qint64 readFully(int fd, char* data, qint64 size, qint64 offset)
{
    qint64 total = 0;
    while (total < size) {
        const ssize_t got = ::pread(fd, data + total, size - total, offset + total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}
} // namespace

RecordFile::~RecordFile()
{
    close();
}

int RecordFile::open(const QString& path, int recordLength, int permissions)
{
    close();
    m_path = path;
    m_recordLength = recordLength;
    m_permissions = permissions;
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return FileError::BadFileName;
    // Not blocking: a pipe under the name must not hold the start-up up until a writer comes.
    constexpr int Flags = O_RDWR | O_CLOEXEC | O_NONBLOCK;
    ++m_generation;
    m_fd = ::open(native.constData(), Flags | O_CREAT | O_EXCL, permissions);
    if (m_fd >= 0)
        ::fchmod(m_fd, permissions); // a new file gets exactly these, whatever the process's mask
    else if (errno == EEXIST)
        m_fd = ::open(native.constData(), Flags);
    if (m_fd < 0)
        return FileError::fromErrno(errno);
    // Only a plain file holds records: a folder, a pipe or a device under a data file's name would
    // read without end or not at all.
    struct stat info;
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close();
        return FileError::PathFileAccess;
    }
    return FileError::None;
}

void RecordFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_current = 0;
    m_lockDepth = 0;
}

int RecordFile::reopen()
{
    // A caller holding the lock keeps it: closing gives up the lock of the old file, and it is taken
    // on the file the name now stands for, or on its successor should that one be replaced as well
    // while the lock is awaited.
    const int depth = m_lockDepth;
    const int error = open(m_path, m_recordLength, m_permissions);
    if (error == FileError::None && depth > 0) {
        m_lockDepth = depth;
        lockOpenFile();
    }
    return error;
}

int RecordFile::countOnFile() const
{
    struct stat info;
    if (m_fd < 0 || m_recordLength <= 0 || ::fstat(m_fd, &info) != 0)
        return 0;
    const qint64 records = info.st_size / m_recordLength;
    return records > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(records);
}

int RecordFile::count() const
{
    const int onFile = countOnFile();
    return m_staged.empty() ? onFile : std::max(onFile, m_staged.rbegin()->first);
}

bool RecordFile::readOnFile(int recordNumber, QByteArray& out) const
{
    if (m_fd < 0 || recordNumber < 1 || recordNumber > MaxRecords)
        return false;
    QByteArray record(m_recordLength, Qt::Uninitialized);
    const qint64 offset = qint64(recordNumber - 1) * m_recordLength;
    if (readFully(m_fd, record.data(), m_recordLength, offset) != m_recordLength)
        return false;
    out = record;
    return true;
}

bool RecordFile::read(int recordNumber, QByteArray& out)
{
    if (const auto staged = m_staged.find(recordNumber); staged != m_staged.end())
        out = staged->second;
    else if (!readOnFile(recordNumber, out))
        return false;
    m_current = recordNumber;
    return true;
}

int RecordFile::write(int recordNumber, const QByteArray& record)
{
    if (m_fd < 0)
        return FileError::BadFileName;
    if (recordNumber < 1 || recordNumber > MaxRecords)
        return FileError::Overflow;
    if (record.size() != m_recordLength)
        return FileError::BadRecordLength;
    const quint64 seen = m_generation;
    Lock guard(*this);
    if (m_fd < 0)
        return FileError::BadFileName;
    if (m_generation != seen)
        return FileError::BadRecordNumber;
    // What the record holds now, to be put back should the write stop part-way (a full disk, a
    // file size limit, a network share gone): a record is replaced whole or not at all.
    QByteArray before;
    const bool existed = readOnFile(recordNumber, before);
    // Nothing to write (a mark cleared that was clear): no journal entry and no flush for it.
    if (existed && before == record && m_staged.count(recordNumber) == 0) {
        m_current = recordNumber;
        return FileError::None;
    }
    const int error = m_journal ? m_journal->write(*this, m_journalFile, recordNumber, existed, before, record)
                                : writeInPlace(recordNumber, record, existed ? &before : nullptr);
    if (error == FileError::None)
        m_current = recordNumber;
    return error;
}

int RecordFile::writeInPlace(int recordNumber, const QByteArray& record, const QByteArray* before)
{
    int error = FileError::None;
    const qint64 offset = qint64(recordNumber - 1) * m_recordLength;
    qint64 written = 0;
    if (writeFully(m_fd, record.constData(), m_recordLength, offset, &error, &written))
        return FileError::None;
    qint64 restored = 0;
    int ignored = FileError::None;
    if (before)
        writeFully(m_fd, before->constData(), written, offset, &ignored, &restored);
    else if (recordNumber > countOnFile())
        static_cast<void>(::ftruncate(m_fd, offset)); // no partial tail behind an append
    return error;
}

void RecordFile::attachJournal(WriteAheadJournal* journal, JournalFile which)
{
    m_journal = journal;
    m_journalFile = which;
}

int RecordFile::append(const QByteArray& record, int* recordNumber)
{
    Lock guard(*this);
    if (m_fd < 0)
        return FileError::BadFileName;
    const int next = count() + 1;
    if (next > MaxRecords)
        return FileError::Overflow;
    const int error = write(next, record);
    if (error == FileError::None && recordNumber)
        *recordNumber = next;
    return error;
}

QByteArray RecordFile::readBlock(int first, int n) const
{
    if (m_fd < 0 || first < 1 || n <= 0)
        return {};
    QByteArray block(qint64(n) * m_recordLength, Qt::Uninitialized);
    block.truncate(qint64(readBlockInto(first, n, block.data())) * m_recordLength);
    return block;
}

int RecordFile::readBlockInto(int first, int n, char* buffer) const
{
    if (m_fd < 0 || first < 1 || n <= 0)
        return 0;
    const qint64 got = readFully(m_fd, buffer, qint64(n) * m_recordLength, qint64(first - 1) * m_recordLength);
    int whole = int(got / m_recordLength);
    // Records a transaction holds back stand in for (or after) what the file has.
    for (auto staged = m_staged.lower_bound(first); staged != m_staged.end() && staged->first < first + n; ++staged) {
        const int at = staged->first - first;
        if (at > whole)
            break;
        std::memcpy(buffer + qint64(at) * m_recordLength, staged->second.constData(), m_recordLength);
        whole = std::max(whole, at + 1);
    }
    return whole;
}

bool RecordFile::isReplaced() const
{
    if (m_fd < 0)
        return false;
    struct stat open, named;
    if (::fstat(m_fd, &open) != 0 || ::stat(QFile::encodeName(m_path).constData(), &named) != 0)
        return true;
    return open.st_ino != named.st_ino || open.st_dev != named.st_dev;
}

void RecordFile::lock()
{
    if (m_lockDepth++ > 0 || m_fd < 0)
        return;
    lockOpenFile();
}

void RecordFile::lockOpenFile()
{
    // The name may have been given to another file while the lock was awaited: the lock of a file
    // that has been renamed away guards nothing, so the file now under the name is opened and locked.
    while (m_fd >= 0) {
        struct flock request = {};
        request.l_type = F_WRLCK;
        request.l_whence = SEEK_SET;
        while (::fcntl(m_fd, F_SETLKW, &request) != 0 && errno == EINTR) {
        }
        if (!isReplaced())
            return;
        const int depth = m_lockDepth;
        if (open(m_path, m_recordLength, m_permissions) != FileError::None)
            return;
        m_lockDepth = depth;
    }
}

void RecordFile::unlock()
{
    if (m_lockDepth == 0 || --m_lockDepth > 0 || m_fd < 0)
        return;
    struct flock request = {};
    request.l_type = F_UNLCK;
    request.l_whence = SEEK_SET;
    ::fcntl(m_fd, F_SETLK, &request);
}

RecordFile::Lock::Lock(RecordFile& file)
    : m_file(file)
{
    m_file.lock();
}

RecordFile::Lock::~Lock()
{
    m_file.unlock();
}
