#pragma once

#include "store/journalentry.h"

#include <QString>

#include <functional>
#include <vector>

class RecordFile;

// The write-ahead journal of one program's data set, a hidden file in the data folder (one per running
// program, so workstations never wait for each other's journal). Every record write of a data file
// that has the journal attached goes first into the journal, with the record as it was and as it will
// be, and the journal is flushed to disk before the record is written; then the journal is emptied.
// A change of several records (a booking: the booking, the member's rounds, the statistics) is one
// entry when made inside a Transaction, so its writes land together.
//
// A program that ended part-way through (killed, crashed, power gone) leaves a journal that no living
// program holds locked. The next program to open the data set, or to start a transaction, completes the
// change from it when its entry is whole, or drops it when the entry itself was not finished (then no
// record had been written yet). A record is completed only when it still holds the old image, the new
// one or a mix of the two left by the interrupted write; when another program has changed a record of
// the change since, the change is not replayed at all, so nobody's later work is overwritten.
class WriteAheadJournal
{
public:
    // The open data file of this data set that a journalled write names (nullptr for none). For the
    // settings the path is the workstation's tset.txt the write went to.
    using FileOf = std::function<RecordFile*(JournalFile file, const QString& path)>;

    WriteAheadJournal() = default;
    ~WriteAheadJournal();
    WriteAheadJournal(const WriteAheadJournal&) = delete;
    WriteAheadJournal& operator=(const WriteAheadJournal&) = delete;

    // Keeps this program's journal in folder from now on. 0 or a FileError number.
    int open(const QString& folder, FileOf fileOf);
    // Empties and removes this program's journal.
    void close();
    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }

    // Completes or drops what programs that ended part-way left in their journals, and removes those
    // journals. Returns the number of changes completed. Takes the files' locks: call it holding none.
    int recoverAbandoned();

    // A change whose writes land together: the records written while it is alive are held back (reads
    // in this program see them) and written at commit() after one journal flush. Destroyed without a
    // commit, none of them is written. Begin it before taking any file's lock.
    class Transaction
    {
    public:
        explicit Transaction(WriteAheadJournal& journal);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // Writes the change. 0 or a FileError number; on an error no record of the change is written.
        [[nodiscard]] int commit();

    private:
        WriteAheadJournal& m_journal;
        bool m_ended = false;
    };

private:
    friend class RecordFile;

    // A record write of file; called by RecordFile::write with the file's lock held.
    [[nodiscard]] int write(RecordFile& file, JournalFile which, int recordNumber, bool existed,
                            const QByteArray& before, const QByteArray& after);
    [[nodiscard]] int commitImages(const std::vector<JournalImage>& images, const std::vector<RecordFile*>& files);
    [[nodiscard]] int persist(const std::vector<JournalImage>& images);
    void empty();
    int createFile();
    void endTransaction();
    bool replay(const std::vector<JournalImage>& images, bool sameHost);
    bool recoverJournal(const QString& path, bool sameHost);

    QString m_folder;
    QString m_path;
    QString m_ownPrefix;
    bool m_open = false;
    int m_fd = -1;
    qint64 m_capacity = 0;
    FileOf m_fileOf;

    int m_depth = 0;
    std::vector<JournalImage> m_staged;
    std::vector<RecordFile*> m_stagedFiles;
    std::vector<RecordFile*> m_lockedFiles;
};
