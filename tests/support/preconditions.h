// What a test needs from the machine: outside programs on the PATH and the
// private sound server of scripts/test-env.sh.
#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

namespace testsupport {

// The first of these programs that is not on the PATH, or empty.
QString missingTool(const QStringList &pTools);

} // namespace testsupport

// Skips the test (or the whole test program from initTestCase) when one of
// the programs is missing, e.g. WAVORIA_SKIP_UNLESS_INSTALLED({"ffmpeg", "parec"}).
#define WAVORIA_SKIP_UNLESS_INSTALLED(...)                                                         \
    do {                                                                                           \
        const QString missingTool_ = testsupport::missingTool(__VA_ARGS__);                        \
        if (!missingTool_.isEmpty())                                                               \
            QSKIP(qPrintable(missingTool_ + QStringLiteral(" is not installed")));                 \
    } while (false)

// Sound tests play into the test desktop's own sound server, never the user's.
#define WAVORIA_REQUIRE_TEST_SOUND_SERVER()                                                        \
    do {                                                                                           \
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))                                           \
            QFAIL("run under scripts/test-env.sh (PULSE_SERVER is not set)");                      \
    } while (false)
