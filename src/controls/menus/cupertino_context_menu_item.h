#pragma once

// CupertinoContextMenuItem: the root of "CupertinoContextMenu" (CupertinoContextMenuControl.qml):
// its "content", which a long press (kLongPressMs, a finger or the primary button held still)
// lifts into an overlay over the whole window: the page dimmed by a scrim, the content itself
// drawn live a little larger where it stood (CupertinoMenuPreview.qml), and the "actions"
// ("CupertinoContextMenuAction" controls) in a rounded iOS-style list under it (over it when
// there is no room below). A press on the scrim or Escape puts it back; an action closes it once
// pressed. "actions" needs a visible control ("at least one action in
// CupertinoContextMenu.actions must be visible"), checked before "content" ("CupertinoContextMenu
// .content must be visible"). "enable_haptic_feedback" has nothing to drive on a desktop.

#include "controls/menus/delayed_action.h"
#include "render/popup_layer.h"
#include "render/single_child_host.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class MenuColumn;
class Surface;

// The lifted overlay: a Popup over the whole window.
class CupertinoMenuOverlay : public Popup {
    Q_OBJECT

public:
    CupertinoMenuOverlay(ControlWidget *owner, Control *control, QQuickItem *content);

    Surface *actionsSurface() const { return actions_; }
    MenuColumn *column() const { return column_; }
    QQuickItem *preview() const { return preview_; }
    // The overlay that holds `item` (an action), if any.
    static CupertinoMenuOverlay *enclosing(const QQuickItem *item);

    bool holdsScenePoint(QPointF) const override { return true; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void updatePolish() override;

private:
    QPointer<QQuickItem> content_;
    QPointer<ControlWidget> owner_;
    Surface *scrim_ = nullptr;
    Surface *actions_ = nullptr;
    MenuColumn *column_ = nullptr;
    QQuickItem *preview_ = nullptr;
};

class CupertinoContextMenuItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int kLongPressMs = 500;
    static constexpr double kSlop = 18;

    explicit CupertinoContextMenuItem(QQuickItem *parent = nullptr);
    ~CupertinoContextMenuItem() override;

    // For tests and tools.
    CupertinoMenuOverlay *overlay() const { return overlay_; }
    DelayedAction &longPress() { return longPress_; }
    bool hapticFeedback() const { return hapticFeedback_; }
    void openMenu();

protected:
    void readProperties(const Control &control) override;
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void contentChanged() override;
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool checkChildren(const Control &control);
    bool pointerDown(QMouseEvent *event);
    void pointerMoved(QMouseEvent *event);

    QPointer<CupertinoMenuOverlay> overlay_;
    DelayedAction longPress_;
    bool hapticFeedback_ = false;
    QPointF pressScene_;
    const QEvent *lastPress_ = nullptr;
    quint64 lastPressStamp_ = 0;
};
