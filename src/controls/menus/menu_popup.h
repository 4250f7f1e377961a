#pragma once

// MenuPopup: a menu's panel over the window (a render/popup_layer Popup): a kit Surface in the
// menu look (menu_look.h) holding the entries in a column, as wide as the widest entry (112 to
// 280 px, in steps of 56 for popup entries), placed inside the window next to what opened it.
// The entries are either the elements of a list of controls ("MenuItemButton" and
// "SubmenuButton" in a submenu: a MenuColumn) or rows built from popup entries (PopupEntryRow).
//
// Keyboard (the panel takes the focus when it opens): Up and Down move the highlight over the
// enabled entries (wrapping), Home and End to the first and last, a letter to the next entry
// whose text starts with it; Enter, Return and Space activate the highlighted entry; Right opens
// its submenu; Left and Escape close this panel (back to the menu it cascades from), and at the
// top level Left and Right go to the owner (a menu bar moves to its neighbouring menu).

#include "controls/menus/menu_entry.h"
#include "controls/menus/menu_look.h"
#include "controls/menus/popup_entries.h"
#include "render/control_host.h"
#include "render/popup_layer.h"
#include "utils/animations.h"

#include <QPointer>

#include <functional>
#include <vector>

class ControlWidget;
class QQmlContext;
class Surface;
class PopupEntryRow;

namespace menus {
// The QML context of `item` or of its nearest ancestor that has one: what items made over the
// window's content for a control take, so that the elements inside find their engine.
QQmlContext *contextOf(const QQuickItem *item);
} // namespace menus

// The controls of one list property of a submenu, one under the other, all as wide as the
// widest.
class MenuColumn : public ControlHost {
    Q_OBJECT

public:
    explicit MenuColumn(QQuickItem *parent = nullptr) : ControlHost(parent) {}
    void childLayoutChanged(ControlWidget *child) override;

Q_SIGNALS:
    void contentChanged();

protected:
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
};

class MenuPopup : public Popup {
    Q_OBJECT

public:
    MenuPopup(ControlWidget *owner, const menus::MenuLook &look);
    ~MenuPopup() override;

    // The entries are the controls of `listName` of `control`, each shown by its element.
    void setControls(Control *control, const QString &listName);
    // The entries are rows built from `entries`; `chosen(index)` is called for the one activated
    // (by a click or the keyboard), after which the menu closes.
    void setPopupEntries(std::vector<menus::PopupEntry> entries, std::function<void(int)> chosen);
    // Sizes the panel for its entries and places it against `anchor` (scene coordinates),
    // inside the window; again by itself whenever the entries change size.
    void placeAt(const QRectF &anchor, PopupPlacement placement);

    // The menu panel that holds `item`, if any.
    static MenuPopup *enclosing(const QQuickItem *item);

    ControlWidget *owner() const { return owner_; }
    Surface *surface() const { return surface_; }
    MenuColumn *column() const { return column_; }
    const std::vector<PopupEntryRow *> &rows() const { return rows_; }

    void setParentMenu(MenuPopup *menu) { parentMenu_ = menu; }
    MenuPopup *parentMenu() const { return parentMenu_; }
    // Left (-1) and Right (+1) at the top level that the panel does not use itself; true when
    // taken.
    std::function<bool(int direction)> sideKeys;

    // ---- highlight ----
    std::vector<MenuEntry *> entries() const;
    int highlighted() const;
    MenuEntry *highlightedEntry() const;
    void highlight(MenuEntry *entry);
    // The first (or with `last`, the last) enabled entry.
    void highlightEdge(bool last = false);
    // Moves the highlight by `step` enabled entries, wrapping around.
    void moveHighlight(int step);
    // The next enabled entry after the highlight whose text starts with `text`.
    bool typeAhead(const QString &text);

    // The panel takes the keyboard focus.
    void takeFocus();
    // The panel fades in over the style's duration and curve (none: it shows at once).
    void fadeIn(const std::optional<AnimationStyle> &style);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void updatePolish() override;

private:
    void activateRow(int index);
    QSizeF bodySize();
    void placeBody();

    QPointer<ControlWidget> owner_;
    menus::MenuLook look_;
    Surface *surface_ = nullptr;
    MenuColumn *column_ = nullptr;
    QQuickItem *rowsItem_ = nullptr;
    std::vector<PopupEntryRow *> rows_;
    std::function<void(int)> chosen_;
    QPointer<QQuickItem> highlighted_;
    QPointer<MenuPopup> parentMenu_;
    QRectF anchor_;
    PopupPlacement placement_ = PopupPlacement::Below;
    bool placed_ = false;
};
