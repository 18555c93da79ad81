#pragma once

#include "booking/teesheet.h"

#include "ui/screencontext.h"

#include <QWidget>

#include <array>
#include <functional>

class PaperButtons;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
struct SettingsRecord;
class StatusHints;

// The daily tee sheet, form rsv: the day's grid, the entry boxes and the commands. The window only
// mirrors its controls to and from the TeeSheet, which holds every rule.
class TeeSheetWindow : public QWidget
{
    Q_OBJECT
public:
    // Opens the day dateCode for the member code collected at sign-in (empty when none was typed).
    TeeSheetWindow(const ScreenContext& context, const QString& memberCodeText, qint32 dateCode,
                   QWidget* parent = nullptr);

    TeeSheet& sheet() { return m_sheet; }

signals:
    // The sheet has closed, by "E[x]it" or by "[D]ate"; the calendar shows again.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void placeControls();
    void connectControls();
    void setUpHints(const SettingsRecord& settings);
    void showEntryMode();
    void LayoutGrid();

    // Runs one command of the sheet: the boxes are read into it first and everything it changed is
    // shown afterwards. Focus changes made meanwhile start no further command.
    void command(const std::function<void()>& action);
    void readControls();
    void showSheet();
    void showRows();
    void showFocus(TeeSheet::Focus focus);

    bool keyPressed(QObject* watched, QKeyEvent* key);
    void focusLeft(QObject* watched, Qt::FocusReason reason);
    void pressButton(QPushButton* button);
    bool isNameBox(const QWidget* widget) const;
    void backToCalendar();

    ScreenContext m_context;
    TeeSheet m_sheet;
    bool m_busy = false;
    bool m_closeWithoutQuestion = false;
    int m_shownRows = -1;

    QTableWidget* m_grid = nullptr;
    std::array<QLineEdit*, 7> m_text1{};
    std::array<QLineEdit*, 6> m_text2{};
    QLineEdit* m_text3 = nullptr;
    QComboBox* m_combo = nullptr;
    QLabel* m_memberLabel = nullptr;
    QLabel* m_memberCaption = nullptr;
    std::array<QGroupBox*, 3> m_frames{};
    std::array<QLabel*, 4> m_entryCaptions{};
    QCheckBox* m_eighteenHoles = nullptr;
    QPushButton* m_addCart = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_date = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_print = nullptr;
    PaperButtons* m_paper = nullptr;
    QLabel* m_status = nullptr;
    StatusHints* m_hints = nullptr;
};
