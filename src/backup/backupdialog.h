#pragma once

#include "backup/backupcopy.h"
#include "ui/screencontext.h"

#include <QDialog>

class DriveList;
class FolderList;
class QLabel;
class QLineEdit;
class QPushButton;
class StatusHints;

// The backup screen (form pthr): copies the data files into a folder the user picks, or back from it. The main
// window's mode tag tells which: "S" and "SE" back up, "RE" restores. The main window clears its
// tag when the screen closes; after every copy run the data set has been opened again.
class BackupDialog : public QDialog
{
    Q_OBJECT
public:
    BackupDialog(const ScreenContext& context, const QString& mode, QWidget* parent = nullptr);

    bool isRestore() const { return m_restore; }

    // "&Add": a new folder named in Text1 inside the shown folder.
    void addFolder();
    // "&Backup" or "Restore": the copy run into or out of the shown folder.
    void copyFiles();

signals:
    // A copy run ended and the data set was opened again, with restored settings after a restore.
    void dataSetReopened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(const QString& name, const QString& caption, const QRect& place);
    void changeDrive();

    ScreenContext m_context;
    bool m_restore;
    DriveList* m_drvList;
    FolderList* m_dirList;
    QLineEdit* m_Text1;
    QPushButton* m_cmd2;
    QPushButton* m_cmd1;
    QPushButton* m_Cmd6;
    QLabel* m_Panel3D9;
    StatusHints* m_hints;
};
