#pragma once

// Keys the UI automation presses, named by the labels the page's "keyboard_event" reports
// ("A", "1", "/", "Enter", "Escape", "Arrow Left", "Page Down", "F5", " " or "Space"), matched
// ignoring case: the Qt key and the text the key types without modifiers.

#include <QString>

#include <optional>

struct TesterKey {
    int key = 0;
    QString text; // what the key types (empty for keys that type nothing)
};

std::optional<TesterKey> testerKeyFromLabel(const QString &label);
