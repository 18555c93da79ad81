#pragma once

#include <QComboBox>

// The drives of the backup screen: on this platform the mounted volumes a club would back up to,
// that is the root, the volume of the program's folder and the removable or mounted media under
// /media, /run/media and /mnt, each by its mount point.
class DriveList : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // Selects the drive that holds a folder.
    void selectDriveOf(const QString& folder);
    QString currentRoot() const;

    // The mount points offered, the one of the given folder included.
    static QStringList roots(const QString& folder);
    // The mount point of the volume that holds a folder.
    static QString rootOf(const QString& folder);
};
