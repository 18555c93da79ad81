#pragma once

#include "members/mailaccountlookup.h"
#include "members/programsettings.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class StatusHints;
struct ScreenContext;

// The Program Default Settings screen. What a save means for the main window comes out as signals:
// the operator commands are to be locked or unlocked, or the data set was opened again from a new
// host directory. Legacy form name: sup.
class ProgramSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // mailAccounts: where the user's own mail account is looked up; the system's store when empty.
    explicit ProgramSettingsDialog(const ScreenContext& context, QWidget* parent = nullptr,
                                   std::unique_ptr<MailAccountLookup> mailAccounts = {});

    ProgramSettings& settings() { return m_settings; }

signals:
    void lockRequested();
    void unlockRequested();
    void dataSetReopened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* addList(const char* name, const QString& accessibleName, const QStringList& items, const QRect& place);
    QLabel* addLabel(const QString& text, const QRect& place, QWidget* buddy);
    QLineEdit* addBox(const char* name, const QString& label, int top);
    void buildControls();
    void buildMailSignIn();
    void readForm();
    void showForm();
    void announce(const ProgramSettings::SaveResult& result);
    void save();
    void findMailAccount();
    void exit();

    std::unique_ptr<MailAccountLookup> m_mailAccounts;
    ProgramSettings m_settings;
    StatusHints* m_hints = nullptr;

    QComboBox* m_entryMode = nullptr;
    QLineEdit* m_accessCode = nullptr;
    QComboBox* m_codeDigits = nullptr;
    QComboBox* m_codeSelection = nullptr;
    QLineEdit* m_clubName = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_smtp = nullptr;
    QSpinBox* m_mailPort = nullptr;
    QComboBox* m_mailSecurity = nullptr;
    QLineEdit* m_mailUser = nullptr;
    QLineEdit* m_mailPassword = nullptr;
    QCheckBox* m_helpPrompts = nullptr;
    QCheckBox* m_hideDesktop = nullptr;
    QSpinBox* m_kioskTimeout = nullptr;
    QWidget* m_findButton = nullptr;
    QWidget* m_saveButton = nullptr;
    QWidget* m_exitButton = nullptr;
    QLabel* m_statusPanel = nullptr;
};
