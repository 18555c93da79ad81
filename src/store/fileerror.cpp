/*
 * Turns failures of the file layer into the system's error numbers and the sentences a user reads.
 * fromErrno maps a failed system call's errno to one of those numbers, and describe and notSaved
 * build the text. For example, notSaved("Booking", DiskFull) gives "Booking Not Saved! The disk is
 * full. Nothing was saved."
 */
#include "store/fileerror.h"

#include <cerrno>

int FileError::fromErrno(int error)
{
    switch (error) {
    case 0:
        return None;
    case ENOENT:
    case ENOTDIR:
        return PathNotFound;
    case ENAMETOOLONG:
    case EINVAL:
        return BadFileName;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return PathFileAccess;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return DiskFull;
    default:
        // Any errno not listed above, including ones this code never expects, becomes DeviceIo.
        return DeviceIo;
    }
}

QString FileError::notSaved(const QString& what, int error)
{
    return what + QStringLiteral(" Not Saved! ") + describe(error);
}

QString FileError::describe(int error)
{
    switch (error) {
    case Overflow:
        return QStringLiteral("The file is full. Purge old records, then try again.");
    case DiskFull:
        return QStringLiteral("The disk is full. Nothing was saved.");
    case PathFileAccess:
    case PermissionDenied:
        return QStringLiteral("The data file cannot be written. Nothing was saved.");
    case PathNotFound:
    case BadFileName:
        return QStringLiteral("Wrong Path! Enter New Path in Default Settings");
    // Any number without a sentence of its own is shown by its value, for instance "Error Number
    // 59".
    default:
        return QStringLiteral("Error Number ") + QString::number(error);
    }
}
