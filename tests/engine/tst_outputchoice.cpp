// The output choice over the fake engine: the chosen device going away is told
// once however often the list is read, its return too, and the default never.
#include <QSignalSpy>
#include <QtTest>

#include "engine/outputchoice.h"
#include "tests/engine/fakeengine.h"

namespace {

OutputDevice device(const QString &pName, bool pDefault = false)
{
    OutputDevice d;
    d.name = pName;
    d.description = pName.toUpper();
    d.isDefault = pDefault;
    return d;
}

} // namespace

class TestOutputChoice : public QObject
{
    Q_OBJECT
private slots:
    void goneAndBackToldOnce();
    void absentAtStartToldOnce();
    void defaultNeverTold();
};

void TestOutputChoice::goneAndBackToldOnce()
{
    FakeEngine engine;
    engine.devices = {device("a", true), device("b")};
    OutputChoice choice(&engine);
    QSignalSpy gone(&choice, &OutputChoice::chosenGone);
    QSignalSpy back(&choice, &OutputChoice::chosenBack);
    choice.choose("b");
    QCOMPARE(engine.chosenDevice, QString("b"));
    QCOMPARE(choice.chosenDescription(), QString("B"));

    engine.devices = {device("a", true)};
    for (int tick = 0; tick < 3; ++tick) {
        ++engine.deviceChanges;
        choice.sync();
    }
    QCOMPARE(gone.count(), 1);
    QCOMPARE(gone.first().first().toString(), QString("B"));
    // A server not answering (an empty list) is not a return, nor a new loss.
    engine.devices.clear();
    ++engine.deviceChanges;
    choice.sync();
    engine.devices = {device("a", true), device("b")};
    ++engine.deviceChanges;
    choice.sync();
    choice.sync();
    QCOMPARE(back.count(), 1);
    QCOMPARE(gone.count(), 1);
}

void TestOutputChoice::absentAtStartToldOnce()
{
    FakeEngine engine;
    engine.devices = {device("a", true)};
    OutputChoice choice(&engine);
    QSignalSpy gone(&choice, &OutputChoice::chosenGone);
    choice.choose("usb");
    choice.sync();
    QCOMPARE(gone.count(), 1);
    QCOMPARE(gone.first().first().toString(), QString("usb"));
}

void TestOutputChoice::defaultNeverTold()
{
    FakeEngine engine;
    engine.devices = {device("a", true), device("b")};
    OutputChoice choice(&engine);
    QSignalSpy gone(&choice, &OutputChoice::chosenGone);
    choice.choose(QString());
    engine.devices = {device("b", true)};
    ++engine.deviceChanges;
    choice.sync();
    QCOMPARE(gone.count(), 0);
    QCOMPARE(engine.chosenDevice, QString());
}

QTEST_GUILESS_MAIN(TestOutputChoice)
#include "tst_outputchoice.moc"
