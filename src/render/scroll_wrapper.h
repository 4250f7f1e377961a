#pragma once

// The scroll wrapper of the lines that scroll (Row, Column, ResponsiveRow and the View's body).
//
// A line that does not ask to scroll has none: its ControlWidgets are its own children. When the
// control's "scroll" property turns scrolling on, the host makes a ScrollWrapper: a viewport
// (LineScrollView.qml: a Flickable and a scrollbar drawn on QtQuick.Templates) whose content item
// is a ScrollContent, and moves its ControlWidgets into that content item. ScrollContent passes
// the children's layout requests on to the host, so the host contract holds unchanged; the host
// lays its children out along the scroll axis without an upper bound (but at least as long as
// the viewport, so that alignments work as in a line that does not scroll) and tells the wrapper
// the viewport and content sizes.
//
// The wrapper also reports scrolling through a ScrollNotificationControl ("scroll" events,
// throttled per kind by "scroll_interval"), follows the end of growing content ("auto_scroll") and
// carries out "scroll_to".

#include "protocol/value.h"
#include "render/box_layout.h"
#include "render/scroll_notification_control.h"
#include "utils/animations.h"
#include "utils/scrollbar.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class Control;
class ControlWidget;
class QPropertyAnimation;
class MethodReply;
class ScrollWrapper;
class ScaffoldScope;

// The scroll properties of a control ("scroll", "auto_scroll", "auto_scroll_animation",
// "scroll_interval", "on_scroll"). Throws DecodeError for values of a wrong kind.
struct ScrollSettings {
    std::optional<ScrollbarConfiguration> bar; // scrolling is on when set
    bool autoScroll = false;
    ImplicitAnimation autoScrollAnimation{Micros(1'000'000), Curve::Ease};
    int64_t interval = 10;

    static ScrollSettings read(const Control &control);
    static bool isScrollKey(const QString &key);
};

// The content item of a scroll view: the ControlWidgets of the host live here while it scrolls.
class ScrollContent : public QQuickItem, public LayoutHost {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ScrollContent(QQuickItem *parent = nullptr) : QQuickItem(parent) {}
    void setHost(LayoutHost *host) { host_ = host; }
    void childLayoutChanged(ControlWidget *child) override;
    // The wrapper whose viewport shows this content.
    ScrollWrapper *wrapper() const { return wrapper_; }
    void setWrapper(ScrollWrapper *wrapper) { wrapper_ = wrapper; }

private:
    LayoutHost *host_ = nullptr;
    QPointer<ScrollWrapper> wrapper_;
};

class ScrollWrapper : public QObject {
    Q_OBJECT

public:
    // A viewport over the whole of `host`; `layoutHost` receives the children's layout requests.
    ScrollWrapper(QQuickItem *host, LayoutHost *layoutHost, ControlWidget *widget);
    ~ScrollWrapper() override;

    // Whether the viewport could be made (its file compiles in this engine).
    bool isValid() const { return view_ != nullptr; }
    // Where the host's children go while it scrolls.
    QQuickItem *content() const { return content_; }
    // The viewport item (a child of the host).
    QQuickItem *view() const { return view_; }

    void apply(const ScrollSettings &settings, bool vertical);
    bool vertical() const { return vertical_; }
    // After each layout of the host: the viewport (the host's size) and the content's size.
    void setSizes(QSizeF viewport, QSizeF content);

    double offset() const;
    double maxExtent() const;
    // "scroll_to" with its arguments (offset, delta, scroll_key, duration, curve). A key whose
    // element is shown, in this view or anywhere else, brings that element into view in the
    // scroll views that hold it; an unknown key, or one whose element is not shown, falls back
    // to "offset" and "delta".
    void scrollTo(const Value &args);
    // Scrolls every scroll view that holds `item` (the innermost first) so that the item starts
    // at the viewport's start.
    static void ensureVisible(QQuickItem *item, Micros duration, Curve curve);
    // How an item inside the content maps to an offset, where the content is not laid out from
    // its start (a reversed list); by default its position along the axis.
    void setItemOffset(std::function<double(QQuickItem *)> offsetOf) { itemOffset_ = std::move(offsetOf); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void onOffsetChanged();
    void onMovingChanged();
    void onOvershootChanged();

private:
    void setOffset(double offset);
    void animateTo(double target, Micros duration, Curve curve);
    ScrollNotificationControl::Metrics metrics() const;
    void scheduleScrollToEnd();
    Control *control() const;

    QQuickItem *host_;
    QPointer<ControlWidget> widget_;
    QQuickItem *view_ = nullptr;
    QQuickItem *flick_ = nullptr;
    ScrollContent *content_ = nullptr;
    QPropertyAnimation *animation_ = nullptr;
    ScrollSettings settings_;
    bool vertical_ = true;
    ScrollNotificationControl notifications_;
    std::function<double(QQuickItem *)> itemOffset_;
    // Auto-scroll.
    bool followingEnd_ = true;
    bool scrollToEndScheduled_ = false;
    double lastMaxExtent_ = 0;
    double lastPixels_ = 0;
    // The screen this view told it is scrolled (while it is).
    QPointer<ScaffoldScope> scaffold_;
    bool scrolledUnder_ = false;
    double lastOvershoot_ = 0; // of the drag or fling beyond an end
};
