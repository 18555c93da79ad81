/*
 * Fills the drive combo box with mount points from QStorageInfo: the root first, then the volume
 * holding a given folder, then mounted volumes under the media folders, none twice.
 */
#include "backup/drivelist.h"

#include <QStorageInfo>

DriveList::DriveList(QWidget* parent)
    : QComboBox(parent)
{
}

QString DriveList::rootOf(const QString& folder)
{
    const QStorageInfo volume(folder);
    // A folder on no known volume counts as being on "/".
    return volume.isValid() ? volume.rootPath() : QStringLiteral("/");
}

QStringList DriveList::roots(const QString& folder)
{
    QStringList roots{QStringLiteral("/")};
    const QString own = rootOf(folder);
    if (!roots.contains(own))
        roots << own;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& volume : volumes) {
        const QString root = volume.rootPath();
        const bool media = root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/")) ||
                           root.startsWith(QLatin1String("/mnt/"));
        if (media && volume.isValid() && !roots.contains(root))
            roots << root;
    }
    return roots;
}

void DriveList::selectDriveOf(const QString& folder)
{
    const QString root = rootOf(folder);
    clear();
    const QStringList all = roots(folder);
    for (const QString& each : all) {
        const QString name = QStorageInfo(each).name();
        // Each item shows its mount point and, when the volume has a name, that name, as in
        // "/media/usb  [BACKUP]"; the bare mount point is the item's data.
        addItem(name.isEmpty() ? each : each + QStringLiteral("  [") + name + u']', each);
    }
    // roots() always includes rootOf(folder), so the folder's own drive is found here.
    setCurrentIndex(findData(root));
}

QString DriveList::currentRoot() const
{
    return currentData().toString();
}
