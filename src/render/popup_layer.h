#pragma once

// Popups over the whole window: menus, cascades, lifted previews. A Popup is an item that its
// owner fills and hands to the window's PopupLayer, which puts it on the window's content item
// above everything else (the page, its overlay and dialog layers) and keeps the stack of open
// popups:
//   - one open at a time: a popup opened without a parent closes every open one first; a
//     cascade opened on a parent closes what was stacked above that parent, so a menu shows one
//     submenu at a time;
//   - a press outside every open popup (and outside the items the popups exclude, such as the
//     button that opened them) closes them all; the press itself goes on to what lies under it,
//     so a press on another menu button or a right click elsewhere still acts;
//   - closing a popup closes those above it too; each tells how it closed (`closed`) and is
//     deleted once the current event is done.
// A popup is a theme scope: the controls shown in it take the theme of the control that opened
// it, as if they stood where it stands.
//
// Placement (`placePopup`) keeps the popup's box inside the window: below (or above) a button,
// over it, beside a menu entry for a cascade, or at a point for a context menu, flipped to the
// other side when it does not fit and moved back inside when it still does not.

#include "render/theme_object.h"

#include <QPointer>
#include <QQuickItem>
#include <QRectF>

#include <vector>

class QQuickWindow;

enum class PopupPlacement {
    Below,  // under the anchor, its start edges aligned; above it when there is no room below
    Over,   // over the anchor, top-left corners together
    Beside, // at the anchor's end edge, its top at the anchor's top; at the start edge when there
            // is no room at the end
    At,     // its top-left corner at the anchor's top-left point; to the left of and above the
            // point when there is no room to the right or below
};

// The popup's box for `size` against `anchor` (scene coordinates), inside `bounds` (the window).
// A popup larger than the bounds is cut to them.
QRectF placePopup(QSizeF size, const QRectF &anchor, const QRectF &bounds, PopupPlacement placement);

class Popup : public QQuickItem, public ThemeScope {
    Q_OBJECT

public:
    enum class CloseReason {
        Closed,       // closed by its owner or by a choice in it
        Key,          // closed from the keyboard (Escape, or Left back to the menu it cascades from)
        OutsidePress, // a press outside every popup
        Replaced,     // another popup took its place
    };
    Q_ENUM(CloseReason)

    explicit Popup(QQuickItem *parent = nullptr);
    ~Popup() override;

    void setTheme(ThemeObject *theme) { theme_ = theme; }
    ThemeObject *scopeTheme() const override { return theme_; }

    // Presses inside these items do not count as outside (the button that opened the popup
    // handles its own presses, e.g. to close it again).
    void addExcludedItem(QQuickItem *item) { excluded_.emplace_back(item); }
    // Whether a press at `scene` lies inside the popup or an excluded item.
    virtual bool holdsScenePoint(QPointF scene) const;

    bool isOpen() const { return open_; }
    // Closes this popup and the ones above it.
    void close(CloseReason reason = CloseReason::Closed);

Q_SIGNALS:
    void closed(Popup::CloseReason reason);

private:
    friend class PopupLayer;

    QPointer<ThemeObject> theme_;
    std::vector<QPointer<QQuickItem>> excluded_;
    bool open_ = false;
};

class PopupLayer : public QObject {
    Q_OBJECT

public:
    // The window's layer, made on first use (and owned by the window).
    static PopupLayer *of(QQuickWindow *window);

    // Shows `popup` on top. Without `parent`, every open popup closes first; with it, the
    // popups above `parent` close and `popup` is stacked on it.
    void open(Popup *popup, Popup *parent = nullptr);
    // Closes `popup` and the ones above it.
    void close(Popup *popup, Popup::CloseReason reason = Popup::CloseReason::Closed);
    void closeAll(Popup::CloseReason reason = Popup::CloseReason::Closed);

    // The open popups, bottom first.
    std::vector<Popup *> openPopups() const;
    Popup *top() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PopupLayer(QQuickWindow *window);
    void prune();

    QQuickWindow *window_;
    std::vector<QPointer<Popup>> stack_;
};
