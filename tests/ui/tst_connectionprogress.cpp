/*
 * Drives the connection dialog directly, with no playback behind it: the tests call the methods
 * that report progress, success or failure, click its Cancel button, and read the outcome from the
 * result code, the child widgets and the application's cursor. Child widgets are looked up by
 * object name, so renaming one in the dialog breaks these tests. Each test builds its own dialog;
 * the override cursor is the one state they share, as it belongs to the application.
 */
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "ui/connectionprogress.h"

class TestConnectionProgress : public QObject
{
    Q_OBJECT
private slots:
    void modalRunResult_data();
    void modalRunResult();
    void failedSetsCodeWithoutClosing();
    void showsTitleAddressAndProgress();
    void longTextsWrapInsteadOfWidening();
    void waitCursorWhileWaiting();
};

// How the modal run ends, as the playback control drives it.
enum class Ending
{
    Established,
    CancelClicked,
    Failed
};
// Lets the enum travel in a QVariant, which the test table's columns need.
Q_DECLARE_METATYPE(Ending)

void TestConnectionProgress::modalRunResult_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<int>("result");
    // The numbers are QDialog's own codes: 1 is Accepted, 0 is Rejected.
    QTest::addRow("established accepts") << Ending::Established << 1;
    QTest::addRow("cancel rejects") << Ending::CancelClicked << 0;
    // A failure alone leaves the result at 3, as failedSetsCodeWithoutClosing() shows; the click
    // on Cancel afterwards has to replace it with 0.
    QTest::addRow("cancel after a failure still rejects") << Ending::Failed << 0;
}

void TestConnectionProgress::modalRunResult()
{
    QFETCH(Ending, ending);
    QFETCH(int, result);

    ConnectionProgress dialog("Test FM");
    QCOMPARE(dialog.windowTitle(), QString("Connecting to radio"));
    // exec() blocks, so the ending is queued beforehand and runs from the dialog's own event loop,
    // once it is on screen. The locals captured by reference stay alive because exec() returns
    // only after the dialog closes.
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.isModal());
        auto *cancel = dialog.findChild<QPushButton *>("pbCancel");
        switch (ending) {
        case Ending::Established:
            dialog.OnConnectionEstablished();
            break;
        case Ending::Failed:
            dialog.OnConnectionFailed();
            // The failure leaves the dialog open, so without this click exec() would not return.
            QTest::mouseClick(cancel, Qt::LeftButton);
            break;
        case Ending::CancelClicked:
            QTest::mouseClick(cancel, Qt::LeftButton);
            break;
        }
    });
    QCOMPARE(dialog.exec(), result);
    QVERIFY(dialog.isHidden());
}

void TestConnectionProgress::failedSetsCodeWithoutClosing()
{
    ConnectionProgress dialog("Test FM");
    dialog.show();
    dialog.OnConnectionFailed();
    // Neither 0 nor 1, so a failure can be told from both Cancel and success while the dialog is
    // still open.
    QCOMPARE(dialog.result(), 3);
    QVERIFY(dialog.isVisible());
}

namespace {
bool waitCursorShown()
{
    // overrideCursor() is null when no override is set, so it is tested before its shape is read.
    return QApplication::overrideCursor() &&
           QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}
} // namespace

// The wait cursor shows while the dialog waits for a connection: not while it
// says why one failed, not once it is closed or gone.
void TestConnectionProgress::waitCursorWhileWaiting()
{
    {
        // The inner block destroys the dialog while it is open and waiting, so the last check
        // covers the destructor and not just closing.
        ConnectionProgress dialog("Test FM");
        QVERIFY(!waitCursorShown());
        dialog.open();
        QVERIFY(waitCursorShown());
        dialog.OnConnectionFailed("refused");
        // Stricter than !waitCursorShown(): override cursors stack, and one pushed twice but
        // restored once would still be found here.
        QVERIFY(!QApplication::overrideCursor());
        // A new address after a failure means waiting again, so the cursor has to come back
        // without the dialog being reopened.
        dialog.ChangeURL("http://next.example/");
        QVERIFY(waitCursorShown());
        dialog.reject();
        QVERIFY(!QApplication::overrideCursor());
        dialog.open();
        QVERIFY(waitCursorShown());
    }
    QVERIFY(!QApplication::overrideCursor());
}

void TestConnectionProgress::showsTitleAddressAndProgress()
{
    ConnectionProgress dialog("Test FM");
    auto *title = dialog.findChild<QLabel *>("lRadioTitle");
    auto *url = dialog.findChild<QLabel *>("lURL");
    auto *bar = dialog.findChild<QProgressBar *>("lConnectBar");
    QCOMPARE(title->text(), QString("Test FM"));
    QCOMPARE(bar->value(), 25);
    QCOMPARE(bar->maximum(), 1000);

    dialog.setTitle("Other FM");
    dialog.ChangeURL("repulling streams from playlist");
    // Within the bar's range of 0 to 1000, and expected back unscaled as 751.
    dialog.OnConnectionProgressUpdate(751);
    QCOMPARE(title->text(), QString("Other FM"));
    QCOMPARE(url->text(), QString("repulling streams from playlist"));
    QCOMPARE(bar->value(), 751);

    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(
        dialog.findChild<QPushButton *>("pbCancel")->graphicsEffect());
    // The cast gives null both for no effect and for one of another kind.
    QVERIFY(shadow);
    QCOMPARE(shadow->blurRadius(), 2.0);
    QCOMPARE(shadow->offset(), QPointF(3.0, 3.0));
}

void TestConnectionProgress::longTextsWrapInsteadOfWidening()
{
    ConnectionProgress dialog("Test FM");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Taken only after the window is exposed, when the layout has settled its size.
    const int width = dialog.width();

    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QString("Station%1").arg(i);
    // Forty words, Station0 to Station39, joined by spaces so that the label has places to break;
    // the address below gets them from "/ ".
    dialog.setTitle(words.join(' '));
    dialog.ChangeURL("http://example.invalid/" + words.join("/ "));
    // Layout changes are posted as events; they have to be handled before the width is compared.
    QApplication::processEvents();
    QCOMPARE(dialog.width(), width);
    for (const char *name : {"lRadioTitle", "lURL"}) {
        auto *label = dialog.findChild<QLabel *>(name);
        // More than two line heights means at least three lines: at 16 pixels a line, over 32.
        // This proves the text wrapped, where an unchanged width alone could also mean it was cut
        // off.
        QVERIFY2(label->heightForWidth(label->width()) > 2 * label->fontMetrics().height(), name);
    }
}

QTEST_MAIN(TestConnectionProgress)
#include "tst_connectionprogress.moc"
