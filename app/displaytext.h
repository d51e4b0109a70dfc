// Text from outside the player (station and folder names, track texts, addresses,
// directory fields, tags, history lines) on its way to the screen: shown as the
// characters it holds, never as markup, and never reordered by hidden controls.
#pragma once

#include <QString>

// The text without the bidirectional controls that reorder what follows them
// (embeddings, overrides and isolates: U+202A to U+202E, U+2066 to U+2069). For
// plain-text labels, window titles, menus and list rows; the stored text keeps them.
QString shownText(const QString &pText);

// shownText with "<", ">", "&" and quotes as character references: for a body that
// a desktop notification server reads as markup.
QString escapedText(const QString &pText);

// shownText as a tool tip: plain text, or, where the text holds "<" or "&", markup
// that shows exactly those characters, blanks and line breaks included (a tool tip
// renders whatever looks like markup).
QString toolTipText(const QString &pText);
