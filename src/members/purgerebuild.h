#pragma once

#include <QString>

#include <functional>

class RecordFile;

// Rebuilds a data file F.txt from the records that are to stay, keeping the previous file as its one
// backup generation F.bak. The kept records and a copy of the whole file are written to new files
// under temporary names in the same folder and flushed to disk before any name changes; then the
// copy takes the name F.bak (replacing the old backup) and the new file takes the name F.txt.
// Whatever happens on the way, F.txt is whole (the old one until the last rename, the new one after
// it) and F.bak is a file of its own; what a stopped purge leaves is removed by the next one.
class PurgeRebuild
{
public:
    // Decides for each record, given its bytes, whether it stays.
    using Keep = std::function<bool(const char* record)>;
    // Gives a file a new name, replacing any file of that name; 0 or an errno value.
    using Rename = std::function<int(const QString& from, const QString& to)>;

    explicit PurgeRebuild(RecordFile& file);

    // Replaces the renaming step (tests interrupt a rebuild there).
    void setRename(Rename rename) { m_rename = std::move(rename); }

    // 0, or a FileError number when the file could not be rebuilt; it is then left as it was, unless
    // replaced() tells that only opening the new file failed. After a rebuild the record file is
    // open on the new file; the caller rebuilds its indexes.
    int run(const Keep& keep);
    // The new file has taken the place of the old one.
    bool replaced() const { return m_replaced; }
    // What the user is told when run() returned an error.
    QString failureMessage(int error) const;

    // The backup of a data file: its name with the extension .bak.
    static QString backupPath(const QString& path);
    static int systemRename(const QString& from, const QString& to);

private:
    // Writes the kept records to keptFd and every record to backupFd.
    int writeRecords(int keptFd, int backupFd, const Keep& keep);

    RecordFile& m_file;
    Rename m_rename = &PurgeRebuild::systemRename;
    bool m_replaced = false;
};
