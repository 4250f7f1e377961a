#pragma once

// ScaffoldScope: what a screen frame (a view or a pagelet) tells the bars shown inside it.
//
// An app bar asks the nearest frame above it whether a start drawer exists (its automatic
// leading button then opens the drawer), whether the screen can be left (the automatic button is
// then a back button) and whether the frame's body is scrolled, so that content runs under the
// bar (the bar then rises to its scrolled-under elevation). The frame's element owns one scope
// and implements ScaffoldFrame, so that `ScaffoldScope::of(item)` finds it by walking up the
// item tree; `changed()` tells the bars to read it again.
//
// Scroll views report whether they are scrolled away from their start (`setScrolled`): the
// scope counts only vertical ones inside the frame's body, so that a scrolled drawer or a bar's
// own content does not raise the bar.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSet>

#include <functional>

class ScaffoldScope : public QObject {
    Q_OBJECT

public:
    explicit ScaffoldScope(QObject *parent = nullptr) : QObject(parent) {}

    // The scope of the nearest frame that holds `item` (none outside a frame).
    static ScaffoldScope *of(const QQuickItem *item);

    bool hasDrawer() const { return hasDrawer_; }
    bool canGoBack() const { return canGoBack_; }
    bool scrolledUnder() const { return !scrolled_.isEmpty(); }

    // Set by the frame.
    void setHasDrawer(bool on);
    void setCanGoBack(bool on);
    void setBody(QQuickItem *body) { body_ = body; }
    void setActions(std::function<void()> openDrawer, std::function<void()> goBack)
    {
        openDrawer_ = std::move(openDrawer);
        goBack_ = std::move(goBack);
    }

    // A scroll view at `item` is (or no longer is) scrolled away from its start. The view keeps
    // the scope it reported to and tells that one when it stops or goes.
    void setScrolled(const QQuickItem *item, bool scrolled);

    // The frame's own item, and the floating action button's place in it (empty without one): a
    // bottom bar cuts its notch around it.
    QQuickItem *frame() const { return frame_; }
    void setFrame(QQuickItem *frame) { frame_ = frame; }
    QRectF guestRect() const { return guest_; }
    void setGuestRect(const QRectF &rect)
    {
        if (rect == guest_)
            return;
        guest_ = rect;
        Q_EMIT guestChanged();
    }

    // Asked by the bars.
    void openDrawer() const
    {
        if (openDrawer_)
            openDrawer_();
    }
    void goBack() const
    {
        if (goBack_)
            goBack_();
    }

Q_SIGNALS:
    void changed();
    void guestChanged();

private:
    bool hasDrawer_ = false, canGoBack_ = false;
    QPointer<QQuickItem> body_;
    QRectF guest_;
    QPointer<QQuickItem> frame_;
    QSet<const QQuickItem *> scrolled_;
    std::function<void()> openDrawer_, goBack_;
};

// Implemented by the element of a screen frame.
class ScaffoldFrame {
public:
    virtual ~ScaffoldFrame() = default;
    virtual ScaffoldScope *scaffoldScope() = 0;
};
