// What the main window and its dialogs share: the button drop shadow (their
// background drag is widgets/backgrounddrag.h).
#pragma once

class QPushButton;

// Gives the button its own drop shadow: blur radius 2, offset (3, 3).
void applyButtonShadow(QPushButton *pButton);
