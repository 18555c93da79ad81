#pragma once

#include "members/membereditor.h"

#include <QDialog>

class DataSet;
class Feedback;
class QComboBox;
class QLabel;
class QLineEdit;
struct SettingsRecord;
class StatusHints;
struct ScreenContext;

// The Membership Data screen: adds members (mode tag "A") or finds and edits them ("E"). The steps
// live in MemberEditor; the screen copies its boxes into the editor's form, runs a step and shows the
// form again. Legacy form name: adm.
class MemberRecordDialog : public QDialog
{
    Q_OBJECT
public:
    MemberRecordDialog(const ScreenContext& context, const QString& modeTag, QWidget* parent = nullptr,
                       RandomSource random = {});

    MemberEditor& editor() { return m_editor; }

public slots:
    // Esc, Exit and the close box all end here.
    void reject() override;

private:
    QLineEdit* addBox(QWidget* parent, const char* name, const QString& accessibleName, const QRect& place,
                      int maxLength);
    QLabel* addLabel(QWidget* parent, const QString& text, const QRect& place);
    // The boxes of the name, address, phones, postal code and card: capitals, one hint.
    QList<QLineEdit*> nameBoxes() const;
    void buildControls();
    void addHints(const SettingsRecord& settings);
    void readForm();
    void showForm();
    void applyFocus(MemberEditor::Focus focus);
    void save();
    // The leave step of the code and search boxes; false when the code box refused a code in use.
    bool leaveBox(QLineEdit* box);

    MemberEditor m_editor;
    DataSet& m_data;
    Feedback& m_feedback;
    StatusHints* m_hints = nullptr;
    bool m_closing = false;

    QLineEdit* m_code = nullptr;
    QLabel* m_memberLabel = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_members = nullptr;
    QLineEdit* m_lastName = nullptr;
    QLineEdit* m_firstName = nullptr;
    QLineEdit* m_street = nullptr;
    QLineEdit* m_cityState = nullptr;
    QLineEdit* m_postalCode = nullptr;
    QLineEdit* m_creditCard = nullptr;
    QLineEdit* m_phone1 = nullptr;
    QLineEdit* m_phone2 = nullptr;
    QLineEdit* m_email = nullptr;
    QLabel* m_emailLabel = nullptr;
    QLabel* m_classLabel = nullptr;
    QComboBox* m_class = nullptr;
    QLabel* m_reservations = nullptr;
    QWidget* m_entryFrame = nullptr;
    QWidget* m_boxesFrame = nullptr;
    QWidget* m_reservationsFrame = nullptr;
    QWidget* m_saveButton = nullptr;
    QWidget* m_exitButton = nullptr;
    QLabel* m_statusPanel = nullptr;
    QList<MemberItem> m_shownMembers;
};
