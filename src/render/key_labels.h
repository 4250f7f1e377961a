#pragma once

// Labels of keys as the page's "keyboard_event" and a KeyboardListener's events report them:
// letters in upper case ("A"), digits and symbols as typed without modifiers ("1", "/"), named
// keys in words ("Enter", "Escape", "Arrow Left", "Page Down", "F5", "Space").

#include <QString>

class QKeyEvent;

QString keyLabel(const QKeyEvent &event);
// The modifier keys themselves (Shift, Control, Alt, Meta and their left and right forms), whose
// presses the page does not report.
bool isModifierKey(int key);
// The key a named label stands for ("Enter", "Arrow Left", "Page Down", "F5", " "), matched
// ignoring case: the inverse of keyLabel for keys that are not characters. 0 for other labels.
int namedKeyOfLabel(const QString &label);
