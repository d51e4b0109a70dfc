// How the filter line's text matches station titles.
#pragma once

#include <QRegularExpression>
#include <QString>

// The text is a case-insensitive, Perl-like regular expression searched anywhere in a
// title. Where it is no valid expression, or one title needs more matching work than
// a bound allows, the text is matched as plain text instead (case-insensitive), and
// note() says why. The bound keeps every keystroke short even for a pattern that
// backtracks without end. Main thread only.
class StationMatcher
{
public:
    enum class Mode
    {
        Everything, // empty text
        Expression,
        PlainText
    };

    // Steps one title may take (PCRE2's match limit); one capped match takes well
    // under a millisecond.
    static constexpr int kMatchSteps = 100000;
    // Matching time of one pass over the whole tree.
    static constexpr int kPassBudgetMs = 150;

    explicit StationMatcher(const QString &pText = QString());

    // Falls back to plain text for good when the bound is hit (see mode()).
    bool matches(const QString &pTitle);
    // A pass over the whole tree has a time budget as well; single rows matched
    // between passes only the step limit.
    void startPass();
    void endPass();

    Mode mode() const { return currentMode; }
    QString text() const { return typed; }
    // Why the text is matched as plain text, for the user; empty otherwise.
    QString note() const { return why; }

private:
    void fallBack(const QString &pWhy);

    QString typed;
    QRegularExpression expression;
    Mode currentMode = Mode::Everything;
    QString why;
    bool inPass = false;
    qint64 passNs = 0; // matching time spent in this pass
};
