// The main() of a test program with a system bus of its own.
#pragma once

#include <QApplication>
#include <QtTest>

#include "tests/support/sessionbus.h"

namespace testsupport {

// main() of a test program whose system bus is a private one of its own,
// there before anything looks for it (a fake logind answers on it).
template <typename Test> int execWithPrivateSystemBus(int argc, char **argv)
{
    SessionBus systemBus;
    if (!systemBus.start()) {
        qWarning("dbus-daemon did not start");
        return 1;
    }
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", systemBus.address().toUtf8());
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace testsupport
