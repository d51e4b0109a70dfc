/*
 * Drives the delete confirmation dialog as a user would: by its buttons, by closing it and by
 * dragging its background. Widgets are found by object name, so renaming "pbOk", "pbCancel" or
 * "lItemTitle" in the dialog breaks these tests. The answers are checked through the return value
 * of exec().
 */
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "stations/delconfirmdialogcl.h"
#include "tests/stations/modaldialog.h"

class TestDelConfirmDialogCL : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void draggingTheBackgroundMovesIt();
};

void TestDelConfirmDialogCL::answers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addRow("ok") << "pbOk" << 1;
    QTest::addRow("cancel") << "pbCancel" << 0;
    // An empty name means that no button is clicked. Closing the dialog counts as a refusal, like
    // Cancel.
    QTest::addRow("closed") << "" << 0;
}

void TestDelConfirmDialogCL::answers()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    DelConfirmDialogCL dialog;
    dialog.setRemovingItemStr("Jazz & Blues");
    QCOMPARE(dialog.findChild<QLabel *>("lItemTitle")->text(), QStringLiteral("Jazz & Blues"));
    for (const char *name : {"pbOk", "pbCancel"}) {
        auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(
            dialog.findChild<QPushButton *>(name)->graphicsEffect());
        QVERIFY(shadow);
        QCOMPARE(shadow->blurRadius(), 2.0);
        QCOMPARE(shadow->offset(), QPointF(3.0, 3.0));
    }
    // Must be set up before exec(), which blocks until the dialog closes: the helper's timer fires
    // inside exec()'s own event loop.
    onNextModalDialog([button](QDialog *pShown) {
        if (button.isEmpty())
            pShown->close();
        else
            pShown->findChild<QPushButton *>(button)->click();
    });
    QCOMPARE(dialog.exec(), result);
}

void TestDelConfirmDialogCL::draggingTheBackgroundMovesIt()
{
    DelConfirmDialogCL dialog;
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Read after the window is shown, as a window manager may have placed it elsewhere than at
    // (100, 100).
    const QPoint start = dialog.pos();
    const QPoint grab(2, 2); // the margin around the panel
    QTest::mousePress(&dialog, Qt::LeftButton, {}, grab);
    const QPoint moveTo = grab + QPoint(-20, 35);
    // Built by hand so that the move carries the held left button. The global position is computed
    // before the dialog moves, so the pointer travels exactly (-20, 35).
    QMouseEvent move(QEvent::MouseMove, moveTo, dialog.mapToGlobal(moveTo), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&dialog, &move);
    // Retries for a while, because the window system may apply the move late.
    QTRY_COMPARE(dialog.pos(), start + QPoint(-20, 35));
}

QTEST_MAIN(TestDelConfirmDialogCL)
#include "tst_delconfirmdialogcl.moc"
