#pragma once

#include "members/purgemembers.h"
#include "ui/screencontext.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class StatusHints;

// The Purge Records screen: lists the members, lets the operator move those to be removed into the
// purge listing, and purges them. It acts only when opened with the main window's mode mark "M".
class PurgeMembersDialog : public QDialog
{
    Q_OBJECT
public:
    PurgeMembersDialog(const ScreenContext& context, const QString& mode, QWidget* parent = nullptr);

    // "&Display" and "&Redo": the members afresh, the purge listing empty.
    void display();
    void purge();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPushButton* addButton(const QString& name, const QString& caption, int top);
    // Moves the item of a row of the upper list to the purge listing.
    void transfer(int row);
    // Takes the item of a row out of the purge listing.
    void release(int row);
    void showCount();

    ScreenContext m_context;
    QString m_mode;
    PurgeMembers m_purge;
    QListWidget* m_membersList;
    QListWidget* m_purgeList;
    QLabel* m_countPanel;
    QPushButton* m_displayButton;
    QPushButton* m_redoButton;
    QPushButton* m_purgeButton;
    QPushButton* m_exitButton;
    QLabel* m_statusPanel;
    StatusHints* m_hints;
};
