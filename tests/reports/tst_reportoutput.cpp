/*
 * Drives ReportOutput directly against RecordingPrinter, which logs each printer step and can be
 * scripted to fail a step with a given error number. RecordingFeedback records messages and
 * questions and replays scripted answers. The tests fix the print sequence: pageSetUp prints an
 * empty line and chooses the font, and pageCheck starts a new page once the check row is reached.
 * They also cover error handling: Check Printer questions, where OK repeats the failed step and
 * Cancel abandons the job; warnings for a refused font or any other error number; a stop with no
 * message; and error numbers set to be ignored.
 */
#include "recordingprinter.h"
#include "reports/reportdisplay.h"
#include "reports/reportoutput.h"
#include "support/recordingfeedback.h"

#include <QTest>

using Step = RecordingPrinter::Step;
using Answer = Feedback::Answer;

class TestReportOutput : public QObject
{
    Q_OBJECT
private slots:
    void pageSetUpOpensTheJobAndChoosesTheFont()
    {
        RecordingPrinter printer;
        RecordingFeedback feedback;
        ReportOutput output(ReportTarget::Print, feedback, &printer, nullptr);
        output.pageSetUp();
        output.WriteReportLine(QStringLiteral("first"));

        // pageSetUp's empty opening line comes before the report's first line.
        QCOMPARE(printer.lines.size(), 2);
        QCOMPARE(printer.lines[0].text, QString());
        QCOMPARE(printer.lines[1].text, QStringLiteral("first"));
        // Lines start three characters in, as the title does on paper.
        QCOMPARE(printer.lines[1].position, 3.0);
        QCOMPARE(printer.lines[1].font, QStringLiteral("Liberation Mono"));
        QCOMPARE(printer.lines[1].size, 12.0);
        // The font is cleared before it is chosen.
        QCOMPARE(printer.steps.mid(1, 3), (QList<Step>{Step::FontName, Step::FontName, Step::FontSize}));
    }

    void pageCheckStartsAPageWithAnEmptyLineAndTheRememberedFont()
    {
        RecordingPrinter printer;
        printer.substituteFont = QStringLiteral("Nimbus Mono");
        RecordingFeedback feedback;
        ReportOutput output(ReportTarget::Print, feedback, &printer, nullptr);
        output.pageSetUp();
        output.setBold(true);
        output.setPosition(56);
        output.WriteReportLine(QStringLiteral("below the check"));
        // From position 56, one line leaves the page below the check, so no page is begun; the
        // next line reaches the check and pageCheck starts page 2.
        output.pageCheck();
        QCOMPARE(printer.pages, 1);
        output.WriteReportLine(QStringLiteral("at the check"));
        output.pageCheck();
        output.WriteReportLine(QStringLiteral("next page"));

        QCOMPARE(printer.pages, 2);
        QCOMPARE(printer.textsOfPage(2), (QStringList{QString(), QStringLiteral("next page")}));
        // The new page's opening empty line, second from last, carries the font the printer
        // substituted rather than the one first asked for.
        const RecordingPrinter::Line first = printer.lines[printer.lines.size() - 2];
        QCOMPARE(first.position, 3.0);
        QCOMPARE(first.font, QStringLiteral("Nimbus Mono"));
        QCOMPARE(first.size, 12.0);
        // Bold is not set again: it stays as the page before left it.
        QVERIFY(printer.lines.last().bold);
    }

    void displayWritesToTheListOnly()
    {
        struct List : ReportDisplay
        {
            QString caption;
            QStringList lines;
            bool shown = false;
            void setCaption(const QString& text) override { caption = text; }
            void showList() override { shown = true; }
            void appendLine(const QString& text) override { lines << text; }
            void showPicture(const Painting&) override {}
            void offerPaper(const PaperReport&) override {}
        } list;
        RecordingFeedback feedback;
        // Display target with no printer: only lines written with WriteReportLine reach the list,
        // while pageSetUp, pageCheck and printEnd add nothing to it.
        ReportOutput output(ReportTarget::Display, feedback, nullptr, &list);
        output.showDisplay(QStringLiteral("Caption "));
        output.pageSetUp();
        output.WriteReportLine(QStringLiteral("one"));
        output.pageCheck();
        output.printEnd();
        QCOMPARE(list.caption, QStringLiteral("Caption "));
        QVERIFY(list.shown);
        QCOMPARE(list.lines, QStringList{QStringLiteral("one")});
    }

    void checkPrinterOkRepeatsTheFailedStep_data()
    {
        QTest::addColumn<int>("error");
        QTest::newRow("printer not available") << 68;
        QTest::newRow("printer failure") << 482;
    }
    void checkPrinterOkRepeatsTheFailedStep()
    {
        QFETCH(int, error);
        RecordingPrinter printer;
        // The first two PrintLine steps fail; each OK repeats the step, and the third attempt
        // succeeds.
        printer.failNext(Step::PrintLine, error, 2);
        RecordingFeedback feedback;
        feedback.answerNext({Answer::Ok, Answer::Ok});
        ReportOutput output(ReportTarget::Print, feedback, &printer, nullptr);
        output.pageSetUp();
        output.WriteReportLine(QStringLiteral("line"));
        output.printEnd();

        QCOMPARE(feedback.questions.size(), 2);
        QCOMPARE(feedback.questions[0].text, QString());
        QCOMPARE(feedback.questions[0].title, QStringLiteral(" Check Printer! "));
        QCOMPARE(printer.texts(), (QStringList{QString(), QStringLiteral("line")}));
        // After the retries the job is ended normally, once, and not marked stopped.
        QCOMPARE(printer.ended, 1);
        QVERIFY(!output.stopped());
    }

    void checkPrinterCancelAbandonsTheReport()
    {
        RecordingPrinter printer;
        printer.failNext(Step::PrintLine, 68);
        RecordingFeedback feedback;
        feedback.answerNext({Answer::Cancel});
        ReportOutput output(ReportTarget::Print, feedback, &printer, nullptr);
        output.pageSetUp();
        // Once Cancel has stopped the output, later writes and page checks print nothing, and the
        // job is abandoned rather than ended.
        output.WriteReportLine(QStringLiteral("never"));
        output.pageCheck();
        output.printEnd();

        QVERIFY(output.stopped());
        QCOMPARE(feedback.questions.size(), 1);
        QVERIFY(printer.lines.isEmpty());
        QCOMPARE(printer.ended, 0);
        QCOMPARE(printer.abandoned, 1);
    }

    void aRefusedFontStopsWithNoFontSelected()
    {
        RecordingPrinter printer;
        printer.failNext(Step::FontSize, 380);
        RecordingFeedback feedback;
        ReportOutput output(ReportTarget::Print, feedback, &printer, nullptr);
        output.pageSetUp();
        output.WriteReportLine(QStringLiteral("never"));

        QCOMPARE(feedback.messages.size(), 1);
        QCOMPARE(feedback.messages[0].text, QStringLiteral("No Font Selected"));
        QCOMPARE(feedback.messages[0].title, QStringLiteral("Attention"));
        QCOMPARE(feedback.messages[0].icon, Feedback::Icon::Warning);
        // Only the opening empty line is printed, since the refused font size stops the output
        // before the report's first line.
        QCOMPARE(printer.texts(), QStringList{QString()});
        QVERIFY(output.stopped());
    }

    void anyOtherErrorStopsUnderItsNumber()
    {
        RecordingPrinter printer;
        printer.failNext(Step::NewPage, 57);
        RecordingFeedback feedback;
        ReportOutput output(ReportTarget::Print, feedback, &printer, nullptr);
        output.pageSetUp();
        output.setPosition(58);
        output.pageCheck();
        output.WriteReportLine(QStringLiteral("never"));

        QCOMPARE(feedback.messages.size(), 1);
        QCOMPARE(feedback.messages[0].text, QString());
        // The error number is shown in the title, padded with spaces, and the message text is
        // empty.
        QCOMPARE(feedback.messages[0].title, QStringLiteral(" Error Number  57"));
        QCOMPARE(feedback.messages[0].icon, Feedback::Icon::Warning);
        QCOMPARE(printer.texts(), QStringList{QString()});
        QCOMPARE(printer.abandoned, 1);
    }

    void aCancelledDialogStopsSilently()
    {
        RecordingPrinter printer;
        printer.failNext(Step::PrintLine, 32755);
        RecordingFeedback feedback;
        ReportOutput output(ReportTarget::Print, feedback, &printer, nullptr);
        output.pageSetUp();
        // The opening empty line already fails, so the output stops inside pageSetUp without a
        // message or question.
        QVERIFY(output.stopped());
        QVERIFY(feedback.messages.isEmpty());
        QVERIFY(feedback.questions.isEmpty());
    }

    void ignoredErrorsSkipTheStepAndGoOn()
    {
        RecordingPrinter printer;
        printer.failNext(Step::PrintLine, 5);
        RecordingFeedback feedback;
        ReportOutput output(ReportTarget::Print, feedback, &printer, nullptr);
        // Error 5 is in the ignored list, so the failing step is skipped without a question or
        // message.
        output.ignoreErrors({5, 9, 11});
        output.pageSetUp();
        output.WriteReportLine(QStringLiteral("skipped"));
        output.WriteReportLine(QStringLiteral("printed"));
        output.printEnd();

        // The failing step was the opening empty line; everything after it is printed.
        QCOMPARE(printer.texts(), (QStringList{QStringLiteral("skipped"), QStringLiteral("printed")}));
        QVERIFY(feedback.messages.isEmpty());
        QCOMPARE(printer.ended, 1);
    }
};

QTEST_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
