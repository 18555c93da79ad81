#pragma once

#include "store/memberrecord.h"

#include <QWidget>

class LinePrinter;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StatusHints;
struct ScreenContext;

// The Selection screen: which members, and where to, for the membership listing (mode "C") or the
// mailing labels (mode "L"). The listing leaves the screen open for another run; a label run
// closes it first.
class SelectionWindow : public QWidget
{
    Q_OBJECT
public:
    SelectionWindow(ScreenContext& context, const QString& mode, QWidget* parent = nullptr);

    // Reports print here instead of on the default printer (tests).
    void setPrinter(LinePrinter* printer) { m_printer = printer; }
    // The member a single label is printed for; blank until one is chosen.
    const MemberRecord& currentMember() const { return m_member; }

signals:
    // "E&xit" or Esc: the main window forgets what it opened the screen for.
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void addHints();
    void scopeChosen(int index);
    void displayChosen(bool checked);
    void printChosen(bool checked);
    void findMembers();
    void memberChosen(int index);
    void continueClicked();
    void exitClicked();
    void runListing();
    void runLabels();
    bool singleChosen() const;
    void showSizes(bool shown);
    // The class list and its caption, shown only for a mailing or listing by class.
    void showClasses(bool shown);
    // Combo2's class, or every class for "Total".
    int chosenClass() const;

    ScreenContext& m_context;
    bool m_labels;
    LinePrinter* m_printer = nullptr;
    MemberRecord m_member = MemberRecord::blank();
    bool m_memberChosen = false;

    QComboBox* m_combo1;
    QComboBox* m_combo2;
    QLabel* m_classCaption;
    QFrame* m_optionPanel;
    QRadioButton* m_opt1;
    QRadioButton* m_opt2;
    QLabel* m_label3;
    QComboBox* m_combo3;
    QLabel* m_label2;
    QFrame* m_textPanel;
    QLineEdit* m_text1;
    QComboBox* m_combo4;
    QPushButton* m_cmd1;
    QPushButton* m_cmd2;
    QLabel* m_statusLine;
    StatusHints* m_hints;
};
