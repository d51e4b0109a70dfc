/*
 * Tests titles in a mode chosen from the typed text at construction; the only later change is from
 * expression to plain text. A single title is bounded by the step limit written into the pattern.
 * A pass is also bounded by the time summed over its titles, which startPass() sets back to zero.
 */
#include "stations/stationmatcher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>

StationMatcher::StationMatcher(const QString &pText) : typed(pText)
{
    if (typed.isEmpty())
        return;
    // The limit is PCRE2's own; a pattern can only lower it.
    expression.setPattern(QStringLiteral("(*LIMIT_MATCH=%1)").arg(kMatchSteps) + typed);
    expression.setPatternOptions(QRegularExpression::CaseInsensitiveOption |
                                 QRegularExpression::UseUnicodePropertiesOption);
    currentMode = Mode::Expression;
    if (!expression.isValid()) {
        fallBack(QCoreApplication::translate("StationMatcher",
                                             "Not a valid regular expression (%1): "
                                             "matched as plain text")
                     .arg(expression.errorString()));
        return;
    }
    expression.optimize();
}

void StationMatcher::startPass()
{
    inPass = true;
    passNs = 0;
}

void StationMatcher::endPass()
{
    inPass = false;
}

bool StationMatcher::matches(const QString &pTitle)
{
    if (currentMode == Mode::Everything)
        return true;
    if (currentMode == Mode::PlainText)
        return pTitle.contains(typed, Qt::CaseInsensitive);

    QElapsedTimer clock;
    clock.start();
    const QRegularExpressionMatch match = expression.match(pTitle);
    // Within a pass the times add up: at 0.2 ms a title, the budget of 150 ms is used up after
    // about 750 titles.
    passNs += clock.nsecsElapsed();
    // An invalid match is one that ran into the step limit.
    if (!match.isValid() || (inPass && passNs > qint64(kPassBudgetMs) * 1000000)) {
        qDebug() << "Filter pattern too costly, after" << passNs / 1000 << "us:" << typed;
        fallBack(QCoreApplication::translate(
            "StationMatcher", "Too much work as a regular expression: matched as plain text"));
        // This recurses only once: fallBack() has switched to plain text, so the second call
        // answers from the branch above and the title still gets a result.
        return matches(pTitle);
    }
    return match.hasMatch();
}

void StationMatcher::fallBack(const QString &pWhy)
{
    currentMode = Mode::PlainText;
    why = pWhy;
}
