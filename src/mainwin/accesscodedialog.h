#pragma once

#include "mainwin/accesscodeentry.h"
#include "ui/screencontext.h"

#include <QDialog>

class AccessLock;
class QLineEdit;
class QPushButton;

// "Enter Access Code": staff type the access code (shown as asterisks) and Continue to unlock the
// main window's menus and toolbar.
class AccessCodeDialog : public QDialog
{
    Q_OBJECT
public:
    AccessCodeDialog(const ScreenContext& context, AccessLock& lock, QWidget* parent = nullptr);

    QString collected() const { return m_entry.collected(); }

signals:
    void unlocked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void proceed();
    void emptyBox();

    ScreenContext m_context;
    AccessLock& m_lock;
    AccessCodeEntry m_entry;
    QLineEdit* m_box;
    QPushButton* m_continue;
    QPushButton* m_exit;
};
