#pragma once

// MenuEntry: what a menu panel asks of the entries it lists, whatever they are (the element of
// a "MenuItemButton" or "SubmenuButton" control, or a row built from a "PopupMenuItem"). The
// panel keeps the highlight (the entry the keyboard acts on, which the pointer moves too) and
// hands activation and cascades to the entries.

#include <QString>

class QQuickItem;

class MenuEntry {
public:
    virtual ~MenuEntry() = default;

    virtual QQuickItem *entryItem() = 0;
    // Whether the entry can be highlighted and activated (dividers and disabled entries cannot).
    virtual bool entryEnabled() const = 0;
    // The text that type-ahead matches (empty when the entry shows no text).
    virtual QString entryText() const = 0;
    virtual void setEntryHighlighted(bool on) = 0;
    // Enter, Return or Space on the highlighted entry.
    virtual void activateEntry() = 0;
    virtual bool hasSubmenu() const { return false; }
    // Opens the entry's submenu; from the keyboard, its first entry is highlighted.
    virtual void openSubmenu(bool fromKeyboard) { (void)fromKeyboard; }
};
