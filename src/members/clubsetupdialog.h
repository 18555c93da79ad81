#pragma once

#include "members/clubsetup.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
struct ScreenContext;

// The "Club Setup" window: the club's name and, optionally, the shared data folder. At a
// workstation's first start it asks for the essentials as well, so that the tee sheet has rows and
// new members get codes at once.
class ClubSetupDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Scope { NameAndFolder, FirstStart };

    explicit ClubSetupDialog(const ScreenContext& context, QWidget* parent = nullptr,
                             Scope scope = Scope::NameAndFolder);

    // Shows the window and waits for it; what was stored.
    static ClubSetup::Outcome run(const ScreenContext& context, QWidget* parent = nullptr,
                                  Scope scope = Scope::NameAndFolder);
    // The first start of a workstation: shows the window, essentials included, only while the club has
    // no name. Cancel leaves the name blank, so the window comes again at the next start.
    static ClubSetup::Outcome runIfNeeded(const ScreenContext& context, QWidget* parent = nullptr);

    ClubSetup::Outcome outcome() const { return m_outcome; }

private:
    void buildEssentials();
    ClubSetup::Essentials essentials() const;
    void chooseFolder();
    void store();

    ClubSetup m_setup;
    ClubSetup::Outcome m_outcome;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_ok = nullptr;

    QComboBox* m_entryMode = nullptr;
    QLineEdit* m_accessCode = nullptr;
    QLineEdit* m_firstTeeTime = nullptr;
    QLineEdit* m_lastTeeTime = nullptr;
    QDoubleSpinBox* m_interval = nullptr;
    QSpinBox* m_carts = nullptr;
    QSpinBox* m_minLeadDays = nullptr;
    QSpinBox* m_maxLeadDays = nullptr;
    QComboBox* m_codeDigits = nullptr;
    QComboBox* m_codeSelection = nullptr;
};
