#pragma once

#include <QByteArray>
#include <QString>

class RecordFile;

// The temporary files with which a purge rebuilds a data file, named after it in its folder: the new
// file "<file>.XXXXXX" and the copy that becomes the backup, "<file>.XXXXXX.bak". A purge works on
// them only while it holds the file's lock, so whoever holds the lock and finds such files finds
// what a purge that was stopped (killed, the machine down) left behind.
namespace PurgeLeftovers {
// Templates for mkostemps: six X, then the suffix of the given length.
QByteArray newFileTemplate(const QString& path);
QByteArray backupTemplate(const QString& path);
constexpr int BackupSuffixLength = 4;

// Removes, under the file's lock, the temporary files an interrupted purge left beside the file, and
// a backup that is only a second name of the file itself (it would change with every booking).
void remove(RecordFile& file);
} // namespace PurgeLeftovers
