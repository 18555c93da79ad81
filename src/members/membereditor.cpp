#include "members/membereditor.h"

#include "members/lefttrimmed.h"

#include "store/conversions.h"
#include "store/dataset.h"
#include "store/feedback.h"
#include "store/fileerror.h"
#include "store/memberlookup.h"

#include <QRandomGenerator>
#include <QSet>

namespace {
// A box shows nothing for a field that holds no real value.
QString shown(const QString& field)
{
    const QString text = field.trimmed();
    return text == QLatin1String("0") || text == QLatin1String(".00") ? QString() : text;
}
} // namespace

MemberEditor::MemberEditor(DataSet& data, Feedback& feedback, Mode mode, RandomSource random)
    : m_data(data)
    , m_feedback(feedback)
    , m_mode(mode)
    , m_random(random ? std::move(random) : RandomSource([] { return QRandomGenerator::global()->generateDouble(); }))
{
}

MemberEditor::Mode MemberEditor::modeOfTag(const QString& tag)
{
    return tag.trimmed() == QLatin1String("E") ? Mode::Edit : Mode::Add;
}

QStringList MemberEditor::classItems()
{
    return {QStringLiteral("Men"),     QStringLiteral("Ladies"),  QStringLiteral("Juniors"),
            QStringLiteral("Seniors"), QStringLiteral("A Class"), QStringLiteral("B Class")};
}

MemberEditor::Focus MemberEditor::open()
{
    m_changed = false;
    if (m_mode == Mode::Edit)
        return Focus::SearchBox;
    clearForm();
    drawCode();
    return Focus::LastNameBox;
}

void MemberEditor::clearForm()
{
    m_form = MemberForm();
    m_changed = false;
}

bool MemberEditor::drawCode()
{
    const SettingsRecord& settings = m_data.settings();
    if (settings.CodeSelection != QLatin1String("A"))
        return false;
    int low = 0;
    int span = 0;
    if (settings.CodeDigits == 3) {
        low = 100;
        span = 900;
    } else if (settings.CodeDigits == 4) {
        low = 1000;
        span = 9000;
    } else {
        return false;
    }
    MemberStore& members = m_data.members();
    members.refresh();
    QSet<int> used;
    for (const MemberCodeEntry& entry : members.codeIndex()) {
        if (entry.MemberCode >= low && entry.MemberCode < low + span)
            used.insert(entry.MemberCode);
    }
    // With every code of the range taken, drawing would never end; the operator types one instead.
    if (used.size() >= span)
        return false;
    int code = 0;
    do {
        code = int(span * m_random() + low);
    } while (used.contains(code));
    m_form.code = QString::number(code);
    return true;
}

int MemberEditor::typedCode() const
{
    const QString text = m_form.code.trimmed();
    const double value = Conversions::numericValue(text);
    // The code box refuses wider codes as they are typed; anything else is no code at all, except
    // the chosen member's own wider code from an older file, which is kept as it is.
    const bool ownCode = m_mode == Mode::Edit && m_chosenCode > 0 && text == QString::number(m_chosenCode);
    if ((text.size() > CodeWidth && !ownCode) || value > LargestCode)
        return 0;
    return int(value);
}

int MemberEditor::holderOf(int code)
{
    return code > 0 ? m_data.members().findByCode(code) : 0;
}

bool MemberEditor::findChosenAgain(MemberRecord& onFile)
{
    MemberStore& members = m_data.members();
    members.refresh();
    if (!members.read(m_chosenRecord, onFile) || onFile.MemberCode != m_chosenCode)
        m_chosenRecord = members.findByCode(m_chosenCode, &onFile);
    return m_chosenRecord != 0;
}

MemberEditor::Focus MemberEditor::refuseCode()
{
    m_feedback.attention(QStringLiteral("Number in Use!"));
    m_form.code = m_mode == Mode::Edit && m_chosenCode > 0 ? QString::number(m_chosenCode) : QString();
    return Focus::CodeBox;
}

MemberEditor::Focus MemberEditor::leaveCode()
{
    const int code = typedCode();
    if (m_mode == Mode::Edit) {
        if (code == m_chosenCode || holderOf(code) == 0)
            return Focus::Unchanged;
        return refuseCode();
    }
    if (m_data.settings().CodeSelection != QLatin1String("M") || m_form.code.trimmed().isEmpty())
        return Focus::Unchanged;
    if (holderOf(code) != 0)
        return refuseCode();
    m_form.code = QString::number(code);
    return Focus::Unchanged;
}

MemberEditor::Focus MemberEditor::leaveSearch()
{
    m_form.members.clear();
    m_form.chosenMember = -1;
    const QString text = m_form.search.trimmed();
    if (text.isEmpty())
        return Focus::Unchanged;
    m_form.members = MemberLookup::find(m_data.members(), text, m_feedback);
    Focus focus = Focus::MemberList;
    if (Conversions::numericValue(text) > 0 && m_form.members.size() == 1)
        focus = chooseMember(0);
    m_changed = false;
    return focus;
}

MemberEditor::Focus MemberEditor::chooseMember(int item)
{
    if (item < 0 || item >= m_form.members.size())
        return Focus::Unchanged;
    m_form.chosenMember = item;
    m_changed = false;
    const int code = m_form.members[item].code;
    m_form.code = QString::number(code);
    m_form.search = m_form.code;
    MemberRecord record;
    const int number = code > 0 ? m_data.members().findByCode(code, &record) : 0;
    if (number == 0) {
        m_feedback.beep();
        m_chosenRecord = 0;
        m_chosenCode = 0;
        return Focus::Unchanged;
    }
    m_chosen = record;
    m_chosenRecord = number;
    m_chosenCode = code;
    showRecord(record);
    return Focus::LastNameBox;
}

void MemberEditor::chooseClass(int memberClass)
{
    m_form.memberClass = memberClass;
    m_changed = false;
}

void MemberEditor::showRecord(const MemberRecord& record)
{
    m_form.code = shown(QString::number(record.MemberCode));
    m_form.lastName = shown(record.LastName);
    m_form.firstName = shown(record.FirstName);
    m_form.street = shown(record.Street);
    m_form.cityState = shown(record.CityState);
    m_form.postalCode = shown(record.PostalCode);
    m_form.creditCard = shown(record.CreditCard);
    m_form.phone1 = shown(record.Phone1);
    m_form.phone2 = shown(record.Phone2);
    m_form.email = shown(record.Email);
    m_form.memberClass = record.MemberClass >= 0 && record.MemberClass < 6 ? record.MemberClass : -1;
    m_form.reservations = QString::number(record.Rounds);
}

void MemberEditor::fillRecord(MemberRecord& record) const
{
    record.LastName = leftTrimmed(m_form.lastName);
    record.FirstName = leftTrimmed(m_form.firstName);
    record.Street = leftTrimmed(m_form.street);
    record.CityState = leftTrimmed(m_form.cityState);
    record.PostalCode = leftTrimmed(m_form.postalCode);
    record.CreditCard = leftTrimmed(m_form.creditCard);
    record.Phone1 = leftTrimmed(m_form.phone1);
    record.Phone2 = leftTrimmed(m_form.phone2);
    record.Email = leftTrimmed(m_form.email);
    // A class the list cannot show stays as it was read.
    if (m_form.memberClass >= 0 && m_form.memberClass < 6)
        record.MemberClass = qint16(m_form.memberClass);
    record.MemberCode = qint16(typedCode());
}

MemberEditor::Focus MemberEditor::save()
{
    if (m_form.lastName.trimmed().isEmpty()) {
        m_feedback.attention(QStringLiteral("Enter a Member Name!"));
        return Focus::Unchanged;
    }
    const int code = typedCode();
    if (code <= 0) {
        m_feedback.attention(QStringLiteral("Enter a Member Code!"));
        return Focus::Unchanged;
    }
    if (m_mode == Mode::Edit && m_chosenRecord == 0) {
        m_feedback.beep();
        return Focus::Unchanged;
    }
    MemberStore& members = m_data.members();
    MemberRecord record = MemberRecord::blank();
    enum class Outcome { Written, Gone, CodeTaken } outcome = Outcome::Written;
    int error = FileError::None;
    {
        // Checked and written as one step under the file's lock, so that no purge or save at another
        // workstation comes in between to move the record or take the code.
        // Codes must stay unique whatever happened in the box: a drawn code typed over, or a code
        // taken by another workstation since the box was left.
        // An edit writes back only what the screen shows: the reservations, the statistics and the
        // blocks this system never reads are taken as they are on file now, so rounds counted
        // meanwhile at another workstation stay counted.
        RecordFile::Lock lock(members.file());
        if (m_mode == Mode::Edit && !findChosenAgain(record))
            outcome = Outcome::Gone;
        else if (const int holder = holderOf(code); holder != 0 && !(m_mode == Mode::Edit && holder == m_chosenRecord))
            outcome = Outcome::CodeTaken;
        else {
            fillRecord(record);
            error = m_mode == Mode::Add ? members.append(record) : members.write(m_chosenRecord, record);
        }
    }
    if (outcome == Outcome::Gone) {
        m_feedback.attention(QStringLiteral("Member Not Found!"));
        return Focus::Unchanged;
    }
    if (outcome == Outcome::CodeTaken)
        return refuseCode();
    // A save that did not reach the file is told and leaves the form as typed, still unsaved.
    if (error != FileError::None) {
        m_feedback.attention(FileError::describe(error));
        return Focus::Unchanged;
    }
    m_saved = true;
    if (m_mode == Mode::Add) {
        clearForm();
        drawCode();
        return Focus::LastNameBox;
    }
    if (record.nameKey() != m_chosen.nameKey() || record.MemberCode != m_chosen.MemberCode)
        members.updateIndexes(m_chosenRecord, record);
    // What is on file now is what later changes are measured against.
    m_chosen = record;
    m_chosenCode = record.MemberCode;
    return Focus::LastNameBox;
}

void MemberEditor::close()
{
    if (!m_saved && m_changed && !m_form.code.trimmed().isEmpty() &&
        m_feedback.question(QString(), QStringLiteral("Save Entries?"), Feedback::Buttons::YesNo,
                            Feedback::Icon::Question) == Feedback::Answer::Yes)
        save();
    m_saved = false;
}
