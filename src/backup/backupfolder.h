#pragma once

#include <QString>

class Feedback;

// "&Add" of the backup screen: a new folder for backups inside the chosen one.
namespace BackupFolder {
enum class Result {
    Done,     // made, or the user chose to go on past a problem: the folders are shown afresh
    Stopped,  // the name stays for the user to correct
    NameInUse // a file or folder of that name exists; the screen empties the name
};

// Creates the folder named by the trimmed text inside parent. A name with "/" or ".." parts is
// refused with "Enter a Folder Name only"; one that sorts before "1" (an empty one, or one beginning
// with "." or "0") with a beep.
Result add(const QString& parent, const QString& name, Feedback& feedback);
} // namespace BackupFolder
