#pragma once

#include <QString>

// The failures of the backup screen's "&Add", as its messages tell them apart.
namespace BackupProblem {
enum class Kind {
    None,
    DeviceUnavailable, // the device does not answer
    DiskNotReady,      // no medium in the drive
    DriveUnavailable,  // the drive or folder does not exist
    FileNetworked,     // access refused: the file is held or protected
    NameInUse,         // a file or folder of that name exists
    Other
};

// The kind of an errno value of a failed file step.
Kind fromErrno(int error);
// The message of a kind; empty for None and Other.
QString message(Kind kind);
} // namespace BackupProblem
