/*
 * Drives QtFeedback against real QMessageBox dialogs. Before each blocking call, a zero-delay
 * timer is queued; once the dialog's modal loop runs, the timer finds the active modal box,
 * records what it shows, and clicks a button or presses Return. The tests check each box's title,
 * text, icon, buttons and parent. They also check how the pressed button maps back to
 * Feedback::Answer, which button Return picks for question and for cautiousQuestion, and that
 * pointerNote shows and hides the PointerNote singleton.
 */
#include "ui/pointernote.h"
#include "ui/qtfeedback.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {
// Holds what the answered box showed. It is filled in from inside the timer, so the test can
// compare it after the blocking call returns.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
};

// Waits for the modal box, notes what it shows and presses one of its buttons.
void answerBox(SeenBox& seen, QMessageBox::StandardButton press)
{
    // The single-shot fires only once the dialog's modal event loop is running. So answerBox must
    // be called before the feedback method it answers, and seen, captured by reference, must
    // outlive that call.
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->parentWidget()};
        // button(press) returns null when the box lacks that button, so every press must be one of
        // the buttons the call asks for.
        box->button(press)->click();
    });
}
} // namespace

class TestQtFeedback : public QObject
{
    Q_OBJECT
private slots:
    void attentionIsAWarningBox();
    void questionAnswersWithTheButtonPressed_data();
    void questionAnswersWithTheButtonPressed();
    void enterAnswersWithTheDefaultButton_data();
    void enterAnswersWithTheDefaultButton();
    void boxesBelongToTheParentWindow();
    void pointerNoteGoesToTheNoteWindow();
};

void TestQtFeedback::attentionIsAWarningBox()
{
    QtFeedback feedback;
    SeenBox seen;
    answerBox(seen, QMessageBox::Ok);
    feedback.attention(QStringLiteral("Membership Number Not Found"));
    QCOMPARE(seen.title, QStringLiteral("Attention"));
    QCOMPARE(seen.text, QStringLiteral("Membership Number Not Found"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestQtFeedback::questionAnswersWithTheButtonPressed_data()
{
    // Each row pairs a Feedback::Buttons choice with the QMessageBox buttons it must show, the
    // button pressed, and the Answer expected. For example, YesNoCancel must show Yes, No and
    // Cancel, and pressing Cancel must give Answer::Cancel.
    QTest::addColumn<Feedback::Buttons>("buttons");
    QTest::addColumn<QMessageBox::StandardButtons>("shown");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<Feedback::Answer>("answer");
    QTest::newRow("yes") << Feedback::Buttons::YesNo << (QMessageBox::Yes | QMessageBox::No) << QMessageBox::Yes
                         << Feedback::Answer::Yes;
    QTest::newRow("no") << Feedback::Buttons::YesNo << (QMessageBox::Yes | QMessageBox::No) << QMessageBox::No
                        << Feedback::Answer::No;
    QTest::newRow("cancel") << Feedback::Buttons::YesNoCancel
                            << (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << QMessageBox::Cancel
                            << Feedback::Answer::Cancel;
    QTest::newRow("retry") << Feedback::Buttons::RetryCancel << (QMessageBox::Retry | QMessageBox::Cancel)
                           << QMessageBox::Retry << Feedback::Answer::Retry;
    QTest::newRow("ok") << Feedback::Buttons::OkCancel << (QMessageBox::Ok | QMessageBox::Cancel) << QMessageBox::Ok
                        << Feedback::Answer::Ok;
}

void TestQtFeedback::questionAnswersWithTheButtonPressed()
{
    QFETCH(Feedback::Buttons, buttons);
    QFETCH(QMessageBox::StandardButtons, shown);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(Feedback::Answer, answer);
    QtFeedback feedback;
    SeenBox seen;
    answerBox(seen, press);
    QCOMPARE(feedback.question(QStringLiteral("Save files before exiting?"), QStringLiteral("Attention"), buttons,
                               Feedback::Icon::Question),
             answer);
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.buttons, shown);
    QCOMPARE(seen.text, QStringLiteral("Save files before exiting?"));
}

void TestQtFeedback::enterAnswersWithTheDefaultButton_data()
{
    QTest::addColumn<bool>("cautious");
    QTest::addColumn<Feedback::Buttons>("buttons");
    QTest::addColumn<Feedback::Answer>("answer");
    // With question, Return takes the box's default button, here Yes. cautiousQuestion must make
    // the negative button the default instead: Cancel for OK/Cancel, No for Yes/No.
    QTest::newRow("question, Yes/No") << false << Feedback::Buttons::YesNo << Feedback::Answer::Yes;
    // Before a purge, a restore or clearing the counters a hasty Enter changes nothing.
    QTest::newRow("cautious, OK/Cancel") << true << Feedback::Buttons::OkCancel << Feedback::Answer::Cancel;
    QTest::newRow("cautious, Yes/No") << true << Feedback::Buttons::YesNo << Feedback::Answer::No;
}

void TestQtFeedback::enterAnswersWithTheDefaultButton()
{
    QFETCH(bool, cautious);
    QFETCH(Feedback::Buttons, buttons);
    QFETCH(Feedback::Answer, answer);
    QtFeedback feedback;
    // Presses Return instead of clicking, so the answer is whichever button the box made its
    // default.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    const QString text = QStringLiteral("This Deletes Tee-Times Older Than -7 Days!");
    const Feedback::Answer given =
        cautious ? feedback.cautiousQuestion(text, QStringLiteral("Attention!"), buttons, Feedback::Icon::Critical)
                 : feedback.question(text, QStringLiteral("Attention!"), buttons, Feedback::Icon::Critical);
    QCOMPARE(given, answer);
}

void TestQtFeedback::boxesBelongToTheParentWindow()
{
    QWidget window;
    QtFeedback feedback;
    // After setParentWindow, later boxes must have this window as their parentWidget.
    feedback.setParentWindow(&window);
    SeenBox seen;
    answerBox(seen, QMessageBox::Ok);
    feedback.message(QStringLiteral("Program Already Activated!"), QStringLiteral("Linkstar"), Feedback::Icon::Warning);
    QCOMPARE(seen.parent, &window);
    QCOMPARE(seen.title, QStringLiteral("Linkstar"));
}

void TestQtFeedback::pointerNoteGoesToTheNoteWindow()
{
    QtFeedback feedback;
    // The text must appear on the PointerNote singleton, and an empty string must hide it again.
    feedback.pointerNote(QStringLiteral("Time Reserved!"));
    QVERIFY(PointerNote::instance().isVisible());
    QCOMPARE(PointerNote::instance().text(), QStringLiteral("Time Reserved!"));
    feedback.pointerNote(QString());
    QVERIFY(!PointerNote::instance().isVisible());
}

QTEST_MAIN(TestQtFeedback)
#include "tst_qtfeedback.moc"
