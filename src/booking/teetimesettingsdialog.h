#pragma once

#include "booking/teetimesettings.h"
#include "ui/screencontext.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StatusHints;

// tup, the tee-time default settings: the playing day, the interval, lead days, the guest entry
// number, twosome and cart limits, the random-sort weekdays and six switches of the tee sheet.
class TeeTimeSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TeeTimeSettingsDialog(const ScreenContext& context, QWidget* parent = nullptr);

    // Sa&ve: the entries into the settings record, written at once; the screen stays open.
    void save();
    // E&xit: asks "Save Entries?" when something changed since opening and was not saved.
    void exitScreen();

    bool entryChanged() const { return m_EntryChanged; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void build();
    void addHints();
    void showForm(const TeeTimeSettings::Form& form);
    TeeTimeSettings::Form readForm() const;
    void showOptionalBoxes();
    void switchToggled();
    void markChanged() { m_EntryChanged = true; }

    ScreenContext m_context;
    TeeTimeSettings m_settings;
    std::array<QLineEdit*, TeeTimeSettings::BoxCount> m_boxes{};
    std::array<QCheckBox*, TeeTimeSettings::SwitchCount> m_switches{};
    std::array<QCheckBox*, 7> m_days{};
    QLabel* m_twosomesLabel = nullptr;
    QLabel* m_cartsLabel = nullptr;
    QGroupBox* m_randomSort = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
    QLabel* m_statusLine = nullptr;
    StatusHints* m_hints = nullptr;
    // EntryChanged: a box or a tick changed since the screen opened.
    bool m_EntryChanged = false;
    // Set by Sa&ve: Exit then closes without asking.
    bool m_saved = false;
};
