#pragma once

// PopupEntryRow: one row of a popup menu built from a popup entry (popup_entries.h): a kit
// Surface for the highlight, hover and press, a kit Interaction for the pointer, and the parts
// as kit slots: the icon, an 8 px gap and the content, after a check-mark column when the entry
// is checkable. A divider is a 1 px outline-variant line in the middle of its 16 px. Label-large
// text in the on-surface color, icons in on-surface-variant; a disabled entry is faded and
// takes no input.

#include "controls/menus/menu_entry.h"
#include "controls/menus/popup_entries.h"

#include <QPointer>
#include <QQuickItem>

class ContentSlot;
class ControlWidget;
class Interaction;
class Surface;
class ThemeObject;

class PopupEntryRow : public QQuickItem, public MenuEntry {
    Q_OBJECT

public:
    PopupEntryRow(QQuickItem *parent, ControlWidget *owner, const menus::PopupEntry &entry, ThemeObject *theme);

    // The width the row needs for its parts.
    double naturalWidth();
    const menus::PopupEntry &entry() const { return entry_; }
    Surface *surface() const { return surface_; }
    Interaction *interaction() const { return interaction_; }
    bool highlighted() const { return highlighted_; }

    QQuickItem *entryItem() override { return this; }
    bool entryEnabled() const override { return !entry_.divider && entry_.enabled; }
    QString entryText() const override { return entry_.text; }
    void setEntryHighlighted(bool on) override;
    void activateEntry() override { Q_EMIT activated(); }

Q_SIGNALS:
    void activated();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void placeParts();
    void updateStates();

    menus::PopupEntry entry_;
    Surface *surface_ = nullptr;
    Interaction *interaction_ = nullptr;
    ContentSlot *icon_ = nullptr, *label_ = nullptr, *check_ = nullptr;
    bool highlighted_ = false;
};
