/*
 * Maps the errno values of a failed file step onto the few kinds the backup screen tells apart,
 * and each kind onto the text it shows.
 */
#include "backup/backupproblem.h"

#include <cerrno>

BackupProblem::Kind BackupProblem::fromErrno(int error)
{
    // Missing paths count as an unavailable drive, and refused access, read-only media or a busy
    // file all count as "File Networked"; unlisted values fall to Other.
    switch (error) {
    case 0:
        return Kind::None;
    case ENOENT:
    case ENOTDIR:
        return Kind::DriveUnavailable;
    case EIO:
    case ENXIO:
    case ENODEV:
        return Kind::DeviceUnavailable;
    case ENOMEDIUM:
        return Kind::DiskNotReady;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
        return Kind::FileNetworked;
    case EEXIST:
        return Kind::NameInUse;
    default:
        return Kind::Other;
    }
}

QString BackupProblem::message(Kind kind)
{
    switch (kind) {
    case Kind::DeviceUnavailable:
        return QStringLiteral("Device Unavailable! Continue? ");
    case Kind::DiskNotReady:
        return QStringLiteral("Disk Not Ready! Continue?");
    case Kind::DriveUnavailable:
        return QStringLiteral("Drive Unavailable! Continue?");
    case Kind::FileNetworked:
        return QStringLiteral("File Networked. Exit Other Program!");
    case Kind::NameInUse:
        return QStringLiteral("Name in Use!");
    case Kind::None:
    case Kind::Other:
        break;
    }
    return QString();
}
