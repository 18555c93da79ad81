#pragma once

#include "members/clubsetup.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
struct ScreenContext;

// The "Club Setup" window: the club's name and, optionally, the shared data folder.
class ClubSetupDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ClubSetupDialog(const ScreenContext& context, QWidget* parent = nullptr);

    // Shows the window and waits for it; what was stored.
    static ClubSetup::Outcome run(const ScreenContext& context, QWidget* parent = nullptr);
    // The first start of a workstation: shows the window only while the club has no name. Cancel leaves
    // the name blank, so the window comes again at the next start.
    static ClubSetup::Outcome runIfNeeded(const ScreenContext& context, QWidget* parent = nullptr);

    ClubSetup::Outcome outcome() const { return m_outcome; }

private:
    void chooseFolder();
    void store();

    ClubSetup m_setup;
    ClubSetup::Outcome m_outcome;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_ok = nullptr;
};
