/*
 * Drives MemberEditor, the member add and edit form, through a DataFolder test fixture with a data
 * set, a members.txt file and a RecordingFeedback that records messages, beeps and questions. Each
 * test sets the form fields, then calls the editor's leave, save, choose or close step and checks
 * the Focus it returns. It also checks the feedback recorded and the fixed-length record bytes in
 * members.txt. Random codes come from a function passed to the constructor, so randomSequence
 * lists the numbers each draw uses, in order. Other tests change the file behind the editor's back
 * to show that a save uses the record now on disk, found again by its code.
 */
#include "members/membereditor.h"
#include "members/purgemembers.h"
#include "randomsequence.h"
#include "store/memberlookup.h"
#include "support/datafolder.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace {
using Focus = MemberEditor::Focus;

void setCodes(DataSet& data, const char* selection, int digits)
{
    data.settings().CodeSelection = QLatin1String(selection);
    data.settings().CodeDigits = qint16(digits);
    // Settings are saved before the editor is built, so the editor sees this code selection and
    // digit count.
    data.saveSettings();
}

QByteArray recordBytes(DataSet& data, int number)
{
    QFile file(data.dataPath(QStringLiteral("members.txt")));
    // A file that cannot be opened gives an empty array, which then fails any byte comparison.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Records are numbered from 1, so record n starts at (n - 1) × Length; the qint64 cast keeps
    // the product from overflowing int.
    file.seek(qint64(number - 1) * MemberRecord::Length);
    return file.read(MemberRecord::Length);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray padded(const char* text, int width)
{
    // Pads with spaces to the field width and, with truncate set, cuts longer text: "JOHN" at 12
    // becomes JOHN plus 8 spaces.
    return QByteArray(text).leftJustified(width, ' ', true);
}

// Chooses the member with the code, as finding it by its code in the search box does.
void chooseByCode(MemberEditor& editor, int code)
{
    editor.form().search = QString::number(code);
    editor.leaveSearch();
}
} // namespace

class MemberEditorTest : public QObject
{
    Q_OBJECT
private slots:
    void drawnCodesSkipUsedOnes_data();
    void drawnCodesSkipUsedOnes();
    void drawnCodesStayInRange_data();
    void drawnCodesStayInRange();
    void noCodeIsDrawnWithoutRandomSelection_data();
    void noCodeIsDrawnWithoutRandomSelection();
    void manualCodeInUseEmptiesTheBox();
    void manualCodeLosesItsLeadingZeros();
    void typedOverDrawnCodeIsRefusedAtSave();
    void saveInAddModeAppendsAndDrawsTheNextCode();
    void saveNeedsNameAndCode();
    void searchByCodeChoosesTheMember();
    void searchByUnknownCodeBeeps();
    void searchByNameListsMatchesInNameOrder();
    void nameEditMovesTheMemberInTheNameIndex();
    void codeEditToAUsedCodeRestoresTheOwnCode();
    void saveInEditModeRefusesACodeAnotherMemberHolds();
    void codeEditIsFoundUnderTheNewCode();
    void editKeepsTheReservedBytes();
    void editKeepsWhatAnotherWorkstationCountedMeanwhile();
    void editFollowsTheMemberMovedByAPurgeElsewhere();
    void editOfAMemberPurgedElsewhereWritesNothing();
    void valuesStoredAsZeroShowEmpty();
    void closingWithATypedNameAsksAndYesAppends();
    void closingAfterASaveDoesNotAsk();
};

void MemberEditorTest::drawnCodesSkipUsedOnes_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<QList<double>>("numbers");
    QTest::addColumn<int>("expected");
    // 900 × r + 100: 0 gives 100, 0.9999 gives 999 (the guests' code), 0.5 gives 550.
    QTest::newRow("three digits") << 3 << QList<int>{100} << QList<double>{0.0, 0.9999, 0.5} << 550;
    // 9000 × r + 1000: 0 gives 1000, 0.5 gives 5500, 0.25 gives 3250.
    QTest::newRow("four digits") << 4 << QList<int>{1000, 5500} << QList<double>{0.0, 0.5, 0.25} << 3250;
}

void MemberEditorTest::drawnCodesSkipUsedOnes()
{
    QFETCH(int, digits);
    QFETCH(QList<int>, used);
    QFETCH(QList<double>, numbers);
    QFETCH(int, expected);
    DataFolder folder;
    for (int code : used)
        folder.addMember(code, QStringLiteral("USED"));
    // "A" selects random drawing; noCodeIsDrawnWithoutRandomSelection shows that "M", a blank or
    // zero digits draw nothing.
    setCodes(folder.data(), "A", digits);

    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Add, randomSequence(numbers));
    // In Add mode, open draws the first free code at once and puts focus in the last-name box.
    QCOMPARE(editor.open(), Focus::LastNameBox);
    QCOMPARE(editor.form().code, QString::number(expected));
}

void MemberEditorTest::drawnCodesStayInRange_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::newRow("three digits") << 3 << 100 << 999;
    QTest::newRow("four digits") << 4 << 1000 << 9999;
}

void MemberEditorTest::drawnCodesStayInRange()
{
    QFETCH(int, digits);
    QFETCH(int, low);
    QFETCH(int, high);
    DataFolder folder;
    // Every other code of the range is taken.
    for (int code = low; code <= high; code += 2)
        folder.addMember(code, QStringLiteral("USED"));
    setCodes(folder.data(), "A", digits);
    // A fixed seed makes the 500 draws the same on every run, so a failure can be repeated.
    QRandomGenerator generator(20240514);
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Add,
                        [&generator] { return generator.generateDouble(); });
    for (int draw = 0; draw < 500; ++draw) {
        QVERIFY(editor.drawCode());
        const int code = editor.form().code.toInt();
        QVERIFY2(code >= low && code <= high, qPrintable(editor.form().code));
        // Codes at even offsets from low are taken, so an odd offset proves each draw skipped the
        // used codes.
        QVERIFY2((code - low) % 2 == 1, qPrintable(editor.form().code));
    }
}

void MemberEditorTest::noCodeIsDrawnWithoutRandomSelection_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("digits");
    QTest::newRow("manual selection") << "M" << 3;
    QTest::newRow("blank selection") << " " << 3;
    // Random selection alone is not enough: with zero digits there is no range to draw from.
    QTest::newRow("digits not set") << "A" << 0;
}

void MemberEditorTest::noCodeIsDrawnWithoutRandomSelection()
{
    QFETCH(QString, selection);
    QFETCH(int, digits);
    DataFolder folder;
    setCodes(folder.data(), qPrintable(selection), digits);
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Add, randomSequence({0.5}));
    editor.open();
    QCOMPARE(editor.form().code, QString());
}

void MemberEditorTest::manualCodeInUseEmptiesTheBox()
{
    DataFolder folder;
    folder.addMember(123, QStringLiteral("SMITH"));
    setCodes(folder.data(), "M", 3);
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Add);
    editor.open();
    editor.form().code = QStringLiteral("123");

    // In manual selection, leaving the box checks the code, warns and sends focus back to the code
    // box.
    QCOMPARE(editor.leaveCode(), Focus::CodeBox);
    QCOMPARE(folder.feedback().messageTexts(), QStringList{QStringLiteral("Number in Use!")});
    QCOMPARE(folder.feedback().messages.first().title, QStringLiteral("Attention"));
    QCOMPARE(folder.feedback().messages.first().icon, Feedback::Icon::Warning);
    // In Add mode a clashing code is cleared, while in Edit mode the member's own code comes back.
    QCOMPARE(editor.form().code, QString());
}

void MemberEditorTest::manualCodeLosesItsLeadingZeros()
{
    DataFolder folder;
    setCodes(folder.data(), "M", 4);
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Add);
    editor.open();
    editor.form().code = QStringLiteral("0042");

    QCOMPARE(editor.leaveCode(), Focus::Unchanged);
    // The typed code is stored as a number, so "0042" comes back as "42" with no warning.
    QCOMPARE(editor.form().code, QStringLiteral("42"));
    QVERIFY(folder.feedback().messages.isEmpty());
}

void MemberEditorTest::typedOverDrawnCodeIsRefusedAtSave()
{
    DataFolder folder;
    folder.addMember(321, QStringLiteral("SMITH"));
    setCodes(folder.data(), "A", 3);
    const int before = folder.data().members().count();
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Add, randomSequence({0.5}));
    editor.open();
    editor.form().code = QStringLiteral("321");
    editor.form().lastName = QStringLiteral("JONES");

    // Random selection tests nothing when the box is left...
    QCOMPARE(editor.leaveCode(), Focus::Unchanged);
    QVERIFY(folder.feedback().messages.isEmpty());
    // ...but Save does.
    QCOMPARE(editor.save(), Focus::CodeBox);
    QCOMPARE(folder.feedback().messageTexts(), QStringList{QStringLiteral("Number in Use!")});
    // A refused save appends nothing and does not set the saved mark.
    QCOMPARE(folder.data().members().count(), before);
    QVERIFY(!editor.savedMark());
}

void MemberEditorTest::saveInAddModeAppendsAndDrawsTheNextCode()
{
    DataFolder folder;
    setCodes(folder.data(), "A", 3);
    // 550 for the first member, then 775.
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Add, randomSequence({0.5, 0.75}));
    editor.open();
    MemberForm& form = editor.form();
    // The leading spaces are trimmed before writing, as the padded "SMITH" at offset 12 shows.
    form.lastName = QStringLiteral("  SMITH");
    form.firstName = QStringLiteral("JOHN");
    form.street = QStringLiteral("12 FAIRWAY ROAD");
    form.phone1 = QStringLiteral("555-0101");
    form.email = QStringLiteral("john@example.org");
    form.memberClass = 3;

    QCOMPARE(editor.save(), Focus::LastNameBox);
    // The count is 2 because a fresh DataFolder already counts one record, as saveNeedsNameAndCode
    // shows with none added.
    QCOMPARE(folder.data().members().count(), 2);
    const QByteArray bytes = recordBytes(folder.data(), 2);
    // Field layout: first name 0–11, last name 12–26, street 27–58, email 59–90, phone1 133–144,
    // class 160, code 188.
    QCOMPARE(bytes.mid(0, 12), padded("JOHN", 12));
    QCOMPARE(bytes.mid(12, 15), padded("SMITH", 15));
    QCOMPARE(bytes.mid(27, 32), padded("12 FAIRWAY ROAD", 32));
    QCOMPARE(bytes.mid(59, 32), padded("john@example.org", 32));
    QCOMPARE(bytes.mid(133, 12), padded("555-0101", 12));
    // Numbers are stored as two bytes, low byte first: class 3 is 03 00, and 550 = 0x0226 is
    // written 26 02.
    QCOMPARE(bytes.mid(160, 2), QByteArray("\x03\x00", 2));
    QCOMPARE(bytes.mid(188, 2), QByteArray("\x26\x02", 2)); // 550
    // The rest is a blank record.
    QCOMPARE(bytes.mid(192, 14), QByteArray(14, '\0'));
    // The zero bytes from 192 and the spaces from 206 come from the blank record that a new member
    // starts from.
    QCOMPARE(bytes.mid(206, 3), QByteArray(3, ' '));

    // Both indexes know the new member at once.
    QCOMPARE(folder.data().members().findByCode(550), 2);
    QCOMPARE(MemberLookup::find(folder.data().members(), QStringLiteral("SMI"), folder.feedback()).size(), 1);
    // The form is cleared and the next code drawn.
    QCOMPARE(form.lastName, QString());
    QCOMPARE(form.memberClass, 0);
    // The second number, 0.75, draws 900 × 0.75 + 100 = 775 for the next member.
    QCOMPARE(form.code, QStringLiteral("775"));
    QVERIFY(editor.savedMark());
}

void MemberEditorTest::saveNeedsNameAndCode()
{
    DataFolder folder;
    setCodes(folder.data(), "M", 3);
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Add);
    editor.open();
    editor.form().code = QStringLiteral("123");
    // A name of spaces only counts as no name.
    editor.form().lastName = QStringLiteral("   ");
    editor.save();
    editor.form().lastName = QStringLiteral("SMITH");
    editor.form().code = QString();
    editor.save();
    // "000" is the number 0, which counts as no code, so the message repeats.
    editor.form().code = QStringLiteral("000");
    editor.save();

    QCOMPARE(folder.feedback().messageTexts(),
             (QStringList{QStringLiteral("Enter a Member Name!"), QStringLiteral("Enter a Member Code!"),
                          QStringLiteral("Enter a Member Code!")}));
    QCOMPARE(folder.data().members().count(), 1);
    QVERIFY(!editor.savedMark());
}

void MemberEditorTest::searchByCodeChoosesTheMember()
{
    DataFolder folder;
    folder.addMember(123, QStringLiteral("SMITH"), QStringLiteral("JOHN"), 2);
    const int jones = folder.addMember(456, QStringLiteral("JONES"), QStringLiteral("MARY"), 1);
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Edit);
    QCOMPARE(editor.open(), Focus::SearchBox);
    // typed is called before the member is chosen, yet changed() is false afterwards, so choosing
    // a member resets that flag.
    editor.typed();
    editor.form().search = QStringLiteral("456");

    QCOMPARE(editor.leaveSearch(), Focus::LastNameBox);
    QCOMPARE(editor.form().members.size(), 1);
    QCOMPARE(editor.form().chosenMember, 0);
    QCOMPARE(editor.chosenRecord(), jones);
    QCOMPARE(editor.form().lastName, QStringLiteral("JONES"));
    QCOMPARE(editor.form().firstName, QStringLiteral("MARY"));
    QCOMPARE(editor.form().memberClass, 1);
    QCOMPARE(editor.form().code, QStringLiteral("456"));
    // The reservations box shows the rounds count stored in the record, here zero.
    QCOMPARE(editor.form().reservations, QStringLiteral("0"));
    QVERIFY(!editor.changed());
}

void MemberEditorTest::searchByUnknownCodeBeeps()
{
    DataFolder folder;
    folder.addMember(123, QStringLiteral("SMITH"));
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Edit);
    editor.open();
    editor.form().search = QStringLiteral("777");

    QCOMPARE(editor.leaveSearch(), Focus::MemberList);
    QVERIFY(editor.form().members.isEmpty());
    QCOMPARE(folder.feedback().beeps, 1);
    // A chosen record of 0 means no member is chosen.
    QCOMPARE(editor.chosenRecord(), 0);
}

void MemberEditorTest::searchByNameListsMatchesInNameOrder()
{
    DataFolder folder;
    folder.addMember(101, QStringLiteral("SMITHSON"), QStringLiteral("ANN"));
    folder.addMember(102, QStringLiteral("JONES"), QStringLiteral("BOB"));
    folder.addMember(103, QStringLiteral("SMIT"), QStringLiteral("CARL"));
    // Mixed-case "Smith" is left out, so the "SMI" prefix is matched on the exact stored case.
    folder.addMember(104, QStringLiteral("Smith"), QStringLiteral("DORA"));
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Edit);
    editor.open();
    editor.form().search = QStringLiteral("SMI");

    QCOMPARE(editor.leaveSearch(), Focus::MemberList);
    const QList<MemberItem>& items = editor.form().members;
    QCOMPARE(items.size(), 2);
    // SMIT sorts before SMITHSON although it was added later, so the list follows the name index.
    QVERIFY(items[0].text.startsWith(QLatin1String("SMIT CARL")));
    QCOMPARE(items[0].code, 103);
    QVERIFY(items[1].text.startsWith(QLatin1String("SMITHSON ANN")));
    QCOMPARE(items[1].code, 101);
    QCOMPARE(editor.chosenRecord(), 0);

    // Choosing list item 1 loads that member and puts its code into the search box.
    QCOMPARE(editor.chooseMember(1), Focus::LastNameBox);
    QCOMPARE(editor.form().code, QStringLiteral("101"));
    QCOMPARE(editor.form().search, QStringLiteral("101"));
    QCOMPARE(editor.form().lastName, QStringLiteral("SMITHSON"));
}

void MemberEditorTest::nameEditMovesTheMemberInTheNameIndex()
{
    DataFolder folder;
    const int smith = folder.addMember(123, QStringLiteral("SMITH"), QStringLiteral("JOHN"));
    folder.addMember(456, QStringLiteral("JONES"), QStringLiteral("MARY"));
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Edit);
    editor.open();
    chooseByCode(editor, 123);
    editor.form().lastName = QStringLiteral("BROWN");
    editor.typed();

    QCOMPARE(editor.save(), Focus::LastNameBox);
    MemberStore& members = folder.data().members();
    QVERIFY(MemberLookup::find(members, QStringLiteral("SMI"), folder.feedback()).isEmpty());
    const QList<MemberItem> found = MemberLookup::find(members, QStringLiteral("BRO"), folder.feedback());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().code, 123);
    QCOMPARE(members.readOrBlank(smith).LastName.trimmed(), QStringLiteral("BROWN"));
    // Three records: the one a fresh folder starts with plus the two added; renaming adds none.
    QCOMPARE(members.count(), 3);
    // The form keeps showing the member.
    QCOMPARE(editor.form().lastName, QStringLiteral("BROWN"));
    QCOMPARE(editor.chosenRecord(), smith);
}

void MemberEditorTest::codeEditToAUsedCodeRestoresTheOwnCode()
{
    DataFolder folder;
    const int smith = folder.addMember(123, QStringLiteral("SMITH"));
    folder.addMember(456, QStringLiteral("JONES"));
    const QByteArray before = recordBytes(folder.data(), smith);
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Edit);
    editor.open();
    chooseByCode(editor, 123);
    editor.form().code = QStringLiteral("456");

    QCOMPARE(editor.leaveCode(), Focus::CodeBox);
    QCOMPARE(folder.feedback().messageTexts(), QStringList{QStringLiteral("Number in Use!")});
    // In Edit mode a clash restores the member's own code, and nothing is written to its record.
    QCOMPARE(editor.form().code, QStringLiteral("123"));
    QCOMPARE(editor.chosenRecord(), smith);
    QCOMPARE(recordBytes(folder.data(), smith), before);

    // A free code stands.
    editor.form().code = QStringLiteral("789");
    QCOMPARE(editor.leaveCode(), Focus::Unchanged);
    QCOMPARE(editor.form().code, QStringLiteral("789"));
    // The free code 789 adds no second message to the one from the clash.
    QCOMPARE(folder.feedback().messages.size(), 1);
}

void MemberEditorTest::saveInEditModeRefusesACodeAnotherMemberHolds()
{
    DataFolder folder;
    const int smith = folder.addMember(123, QStringLiteral("SMITH"));
    folder.addMember(456, QStringLiteral("JONES"));
    const QByteArray before = recordBytes(folder.data(), smith);
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Edit);
    editor.open();
    chooseByCode(editor, 123);
    editor.form().code = QStringLiteral("456");
    editor.form().street = QStringLiteral("1 FIRST TEE");

    // Save repeats the clash check, so a code typed over another member's code is refused here
    // too, along with the street change.
    QCOMPARE(editor.save(), Focus::CodeBox);
    QCOMPARE(folder.feedback().messageTexts(), QStringList{QStringLiteral("Number in Use!")});
    QCOMPARE(editor.form().code, QStringLiteral("123"));
    QCOMPARE(recordBytes(folder.data(), smith), before);

    // The member's own code is no obstacle.
    QCOMPARE(editor.save(), Focus::LastNameBox);
    // The second save writes the street, since after the refusal the form holds the member's own
    // code again.
    QCOMPARE(folder.data().members().readOrBlank(smith).Street.trimmed(), QStringLiteral("1 FIRST TEE"));
}

void MemberEditorTest::codeEditIsFoundUnderTheNewCode()
{
    DataFolder folder;
    const int smith = folder.addMember(123, QStringLiteral("SMITH"));
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Edit);
    editor.open();
    chooseByCode(editor, 123);
    editor.form().code = QStringLiteral("789");
    QCOMPARE(editor.leaveCode(), Focus::Unchanged);
    editor.save();

    QCOMPARE(folder.data().members().findByCode(789), smith);
    // Saving moves the member in the code index: the new code finds it and the old one finds
    // nothing.
    QCOMPARE(folder.data().members().findByCode(123), 0);
    // Leaving the box again with the saved code is no clash with the member itself.
    QCOMPARE(editor.leaveCode(), Focus::Unchanged);
    QVERIFY(folder.feedback().messages.isEmpty());
}

void MemberEditorTest::editKeepsTheReservedBytes()
{
    DataFolder folder;
    // A member written by another program: every byte outside the fields this screen shows is set.
    QByteArray image(MemberRecord::Length, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(0x20 + i % 90);
    const auto put = [&image](int offset, const QByteArray& bytes) { image.replace(offset, bytes.size(), bytes); };
    put(12, padded("SMITH", 15));
    put(188, QByteArray("\x7b\x00", 2)); // 123
    put(190, QByteArray("\x07\x00", 2)); // 7 rounds
    put(160, QByteArray("\x02\x00", 2));
    MemberRecord stored = MemberRecord::decode(image);
    // Appended after the record a fresh folder starts with, so this member is record 2.
    folder.data().members().append(stored);

    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Edit);
    editor.open();
    chooseByCode(editor, 123);
    // The rounds count at offset 190 is shown as reservations but is not among the fields the save
    // writes back.
    QCOMPARE(editor.form().reservations, QStringLiteral("7"));
    MemberForm& form = editor.form();
    form.lastName = QStringLiteral("BROWN");
    form.firstName = QStringLiteral("PETER");
    form.street = QStringLiteral("9 GREEN LANE");
    form.cityState = QStringLiteral("LINKSVILLE");
    form.postalCode = QStringLiteral("A1B 2C3");
    form.creditCard = QStringLiteral("4111");
    form.phone1 = QStringLiteral("555-0199");
    form.phone2 = QString();
    form.email = QStringLiteral("pb@example.org");
    form.memberClass = 4;
    editor.save();

    QByteArray expected = image;
    const auto expect = [&expected](int offset, const QByteArray& bytes) {
        expected.replace(offset, bytes.size(), bytes);
    };
    expect(0, padded("PETER", 12));
    expect(12, padded("BROWN", 15));
    expect(27, padded("9 GREEN LANE", 32));
    expect(59, padded("pb@example.org", 32));
    expect(91, padded("LINKSVILLE", 32));
    expect(123, padded("A1B 2C3", 10));
    expect(133, padded("555-0199", 12));
    // An empty phone2 is written as 12 spaces, not zeros.
    expect(145, padded("", 12));
    expect(160, QByteArray("\x04\x00", 2));
    expect(162, padded("4111", 20));
    // Only the field bytes set above may differ; the rest of the record, including the rounds at
    // 190, keeps the image's bytes.
    QCOMPARE(recordBytes(folder.data(), 2), expected);
}

void MemberEditorTest::editKeepsWhatAnotherWorkstationCountedMeanwhile()
{
    DataFolder folder;
    const int smith = folder.addMember(123, QStringLiteral("SMITH"), QStringLiteral("JOHN"));
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Edit);
    editor.open();
    chooseByCode(editor, 123);

    // Meanwhile another workstation books for SMITH twice and writes into a block this system
    // never reads.
    QByteArray onFile = recordBytes(folder.data(), smith);
    // Rounds become 2, and text is written at offset 400, a part of the record the editor does not
    // read.
    onFile.replace(190, 2, QByteArray("\x02\x00", 2));
    onFile.replace(400, 8, QByteArray("05-01-24"));
    {
        QFile file(folder.data().dataPath(QStringLiteral("members.txt")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(qint64(smith - 1) * MemberRecord::Length));
        QCOMPARE(file.write(onFile), qint64(MemberRecord::Length));
    }

    editor.form().street = QStringLiteral("9 GREEN LANE");
    editor.typed();
    QCOMPARE(editor.save(), Focus::LastNameBox);
    // Only the street changed: the two rounds and the block stay as the other workstation wrote them.
    QByteArray expected = onFile;
    expected.replace(27, 32, padded("9 GREEN LANE", 32));
    // The save must start from the bytes now on file, not from the copy read when the member was
    // chosen, or the rounds and block would revert.
    QCOMPARE(recordBytes(folder.data(), smith), expected);
}

namespace {
// Another workstation on the same folder purges members while this one has a member on screen.
void purgeElsewhere(DataFolder& folder, const QList<int>& recordNumbers)
{
    // A second DataSet on the same path, with its own feedback, stands for the other workstation.
    RecordingFeedback feedback;
    DataSet other(folder.path());
    QVERIFY(other.open(feedback));
    QList<PurgeItem> listing;
    for (const PurgeItem& item : PurgeMembers(other, feedback).display()) {
        if (recordNumbers.contains(item.recordNumber))
            listing << item;
    }
    // QVERIFY and QCOMPARE in a helper only return from the helper, so a failure here marks the
    // test failed but the caller goes on.
    QCOMPARE(listing.size(), recordNumbers.size());
    // The purge is expected to return 0.
    QCOMPARE(PurgeMembers(other, feedback).purge(listing), 0);
}
} // namespace

void MemberEditorTest::editFollowsTheMemberMovedByAPurgeElsewhere()
{
    DataFolder folder;
    const int adams = folder.addMember(111, QStringLiteral("ADAMS"));
    folder.addMember(123, QStringLiteral("SMITH"));
    folder.addMember(456, QStringLiteral("JONES"));
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Edit);
    editor.open();
    chooseByCode(editor, 123);
    editor.form().street = QStringLiteral("1 FIRST TEE");

    purgeElsewhere(folder, {adams});
    // The editor's record number is out of date after the purge, so the save must find the member
    // again by code 123.
    QCOMPARE(editor.save(), Focus::LastNameBox);

    // SMITH moved up into ADAMS' place and JONES into SMITH's: each keeps its own record.
    MemberStore& members = folder.data().members();
    MemberRecord smith;
    const int smithNow = members.findByCode(123, &smith);
    QCOMPARE(smith.LastName.trimmed(), QStringLiteral("SMITH"));
    QCOMPARE(smith.Street.trimmed(), QStringLiteral("1 FIRST TEE"));
    MemberRecord jones;
    QVERIFY(members.findByCode(456, &jones) != 0);
    QCOMPARE(jones.LastName.trimmed(), QStringLiteral("JONES"));
    // JONES has an empty street, so the street did not land on the record number SMITH had before
    // the purge.
    QVERIFY(jones.Street.trimmed().isEmpty());
    QCOMPARE(members.findByCode(111), 0);
    QCOMPARE(editor.chosenRecord(), smithNow);
    QVERIFY(folder.feedback().messages.isEmpty());
}

void MemberEditorTest::editOfAMemberPurgedElsewhereWritesNothing()
{
    DataFolder folder;
    const int smith = folder.addMember(123, QStringLiteral("SMITH"));
    folder.addMember(456, QStringLiteral("JONES"));
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Edit);
    editor.open();
    chooseByCode(editor, 123);
    editor.form().street = QStringLiteral("1 FIRST TEE");

    purgeElsewhere(folder, {smith});
    const QByteArray left = fileBytes(folder.filePath(QStringLiteral("members.txt")));
    // When the code is no longer on file, save reports "Member Not Found!", keeps focus and writes
    // nothing.
    QCOMPARE(editor.save(), Focus::Unchanged);

    QCOMPARE(folder.feedback().messageTexts(), QStringList{QStringLiteral("Member Not Found!")});
    // The file is byte for byte the same as right after the purge.
    QCOMPARE(fileBytes(folder.filePath(QStringLiteral("members.txt"))), left);
    QVERIFY(!left.contains("SMITH"));
}

void MemberEditorTest::valuesStoredAsZeroShowEmpty()
{
    DataFolder folder;
    MemberRecord member = MemberRecord::blank();
    member.MemberCode = 123;
    member.LastName = QStringLiteral("SMITH");
    // "0", ".00" and "  0 " all count as zero and are shown as empty boxes.
    member.Phone1 = QStringLiteral("0");
    member.Phone2 = QStringLiteral(".00");
    member.CreditCard = QStringLiteral("  0 ");
    folder.data().members().append(member);
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Edit);
    editor.open();
    chooseByCode(editor, 123);

    QCOMPARE(editor.form().phone1, QString());
    QCOMPARE(editor.form().phone2, QString());
    QCOMPARE(editor.form().creditCard, QString());
    QCOMPARE(editor.form().lastName, QStringLiteral("SMITH"));
}

void MemberEditorTest::closingWithATypedNameAsksAndYesAppends()
{
    DataFolder folder;
    setCodes(folder.data(), "A", 3);
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Add, randomSequence({0.5, 0.75}));
    editor.open();
    editor.form().lastName = QStringLiteral("NEWMAN");
    editor.typed();
    // Queues Yes as the answer to the next question the editor asks.
    folder.feedback().answerNext({Feedback::Answer::Yes});

    editor.close();
    QCOMPARE(folder.feedback().questions.size(), 1);
    QCOMPARE(folder.feedback().questions.first().title, QStringLiteral("Save Entries?"));
    // The question has a title only and no text.
    QCOMPARE(folder.feedback().questions.first().text, QString());
    QCOMPARE(folder.data().members().count(), 2);
    QCOMPARE(folder.data().members().readOrBlank(2).LastName.trimmed(), QStringLiteral("NEWMAN"));
    // The typed name is saved under the code drawn at open: 0.5 gives 550.
    QCOMPARE(folder.data().members().readOrBlank(2).MemberCode, qint16(550));

    // No leaves the file alone.
    MemberEditor again(folder.data(), folder.feedback(), MemberEditor::Mode::Add, randomSequence({0.25}));
    again.open();
    again.form().lastName = QStringLiteral("OLDMAN");
    again.typed();
    // Answering No asks once more but appends nothing, so the count stays 2.
    folder.feedback().answerNext({Feedback::Answer::No});
    again.close();
    QCOMPARE(folder.feedback().questions.size(), 2);
    QCOMPARE(folder.data().members().count(), 2);
}

void MemberEditorTest::closingAfterASaveDoesNotAsk()
{
    DataFolder folder;
    setCodes(folder.data(), "A", 3);
    MemberEditor editor(folder.data(), folder.feedback(), MemberEditor::Mode::Add, randomSequence({0.5, 0.75}));
    editor.open();
    editor.form().lastName = QStringLiteral("FIRST");
    editor.typed();
    editor.save();
    editor.form().lastName = QStringLiteral("SECOND");
    editor.typed();

    editor.close();
    QVERIFY(folder.feedback().questions.isEmpty());
    // After a save, close neither asks nor appends the second typed name, so only FIRST was added.
    QCOMPARE(folder.data().members().count(), 2);
}

QTEST_GUILESS_MAIN(MemberEditorTest)
#include "tst_membereditor.moc"
