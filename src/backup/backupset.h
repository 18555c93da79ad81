#pragma once

#include <QString>
#include <QStringList>

// Copies a set of files from one folder into another, whole or not at all. The files are first
// copied into a hidden folder inside the destination; only when every one of them is there do they
// replace the files of the same names, and if one of those renames fails the ones done are put back.
// A copy that was killed leaves only its hidden folder, which the next copy into the same folder (or
// the start-up, for the program's folder) removes, putting back any file it had already replaced.
namespace BackupSet {
struct Result
{
    enum class Step { Done, Read, Write, Replace };
    Step step = Step::Done;
    // The file the step failed on; empty when the hidden folder itself could not be made.
    QString file;
    // The errno value of the failure.
    int error = 0;

    bool done() const { return step == Step::Done; }
    // What went wrong, in words: "resbook.txt is missing.", "The disk is full." …
    QString reason() const;
};

[[nodiscard]] Result copy(const QString& from, const QString& to, const QStringList& names);

// Removes what interrupted copies left in a folder: their hidden folders, after putting back any
// file one had replaced, and the hidden single-file copies of earlier versions.
void removeLeftovers(const QString& folder, const QStringList& names);
} // namespace BackupSet
