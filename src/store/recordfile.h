#pragma once

#include <QByteArray>
#include <QString>

// A file of fixed-length records numbered from 1. The count always comes from the file length, so
// records that another workstation appended are seen at once. Appends take an advisory lock of the
// whole file around count-then-write, so two processes never write the same record number.
// Whoever takes the lock first looks whether the name now stands for another file (a purge or a
// restore elsewhere renamed a new one into place while the lock was awaited) and, if so, opens the
// new file and locks that one instead: nothing is ever written into a file that has been replaced.
class RecordFile
{
public:
    static constexpr int MaxRecords = 32767;

    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens shared for reading and writing, creating the file empty with the given permissions when
    // missing (by default read and write for the owner and the group: the workstations' users share
    // the files, nobody else reads them). 0 or a FileError number.
    int open(const QString& path, int recordLength, int permissions = 0660);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    int recordLength() const { return m_recordLength; }
    // The open file's descriptor (-1 when closed), for reading it mapped.
    int descriptor() const { return m_fd; }

    // File length div record length, read from the file at every call.
    int count() const;
    // Reads record n; false (and out untouched) when n is outside 1..count or the read fails.
    bool read(int recordNumber, QByteArray& out);
    // Writes record n (n ≤ count + 1) under the file lock. 0 or a FileError number. Called without
    // the lock held, a file found replaced is opened anew and nothing is written (BadRecordNumber):
    // record n of the new file need not be the record the caller read. Under a lock the caller took
    // before reading, n is a number in the file now in use and is written there.
    [[nodiscard]] int write(int recordNumber, const QByteArray& record);
    // Writes at count + 1 under the file lock, in the file the name stands for once the lock is held.
    // 0 or a FileError number; recordNumber receives the number.
    [[nodiscard]] int append(const QByteArray& record, int* recordNumber = nullptr);
    int currentRecord() const { return m_current; }

    // Reads records first .. first + n - 1 in one call (fewer at the end of the file).
    QByteArray readBlock(int first, int n) const;
    // The same into a caller's buffer of at least n records; returns the number of whole records read.
    int readBlockInto(int first, int n, char* buffer) const;

    // True when the path now names another file than the open one (replaced by a purge or restore
    // elsewhere); the caller reopens.
    bool isReplaced() const;
    // Closes and opens the same path again; a lock held is taken again on the newly opened file.
    int reopen();
    // Counts every opening of the path: a change tells that record numbers may mean other records.
    quint64 generation() const { return m_generation; }

    // Holds the advisory write lock of the whole file while alive; nests within one process.
    class Lock
    {
    public:
        explicit Lock(RecordFile& file);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        RecordFile& m_file;
    };

private:
    void lock();
    void unlock();
    void lockOpenFile();

    QString m_path;
    int m_recordLength = 0;
    int m_permissions = 0660;
    int m_fd = -1;
    int m_current = 0;
    int m_lockDepth = 0;
    quint64 m_generation = 0;
};
