#pragma once

// ScrollableControl: what the elements of all scrollable controls share, whether they scroll on
// request (the lines of scrollable_host.h: Row, Column, ResponsiveRow, the View's body) or always
// (the lists, grids and page views of src/controls/lists, which have scroll views of their own).
//
// It follows the element's control: the control's changes that name a property the element reads
// or a scroll property (ScrollSettings::isScrollKey) call the element back, and so does a change
// that names none (anything may have changed); the control's method calls go to the element's
// handler, by default "scroll_to" carried out by the scroll wrapper and every other name ignored
// (answered at once). It reads the scroll properties and makes or drops the scroll wrapper
// (scroll_wrapper.h: the viewport, scrollbar, throttled "scroll" events, "auto_scroll" and
// "scroll_to"); a value of the wrong kind shows the error element "Error displaying <type>".

#include "render/scroll_wrapper.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class Control;
class ControlWidget;
class DecodeError;
class LayoutHost;
class QQuickItem;

class ScrollableControl : public QObject {
    Q_OBJECT

public:
    using MethodHandler = std::function<void(const QString &name, const Value &args, const MethodReply &reply)>;

    // `readsKey` tells whether the element reads a property; `changed` is called with the keys
    // of a change that concerns the element (empty: anything may have changed).
    ScrollableControl(QQuickItem *host, LayoutHost *layoutHost, std::function<bool(const QString &)> readsKey,
                      std::function<void(const QStringList &)> changed);
    ~ScrollableControl() override;

    // Follows `control` (changes, and method calls unless `answersMethods` is false: an element
    // that never scrolls answers none). Returns whether the control is another one than before.
    bool follow(Control *control, bool answersMethods = true);
    Control *control() const { return control_; }
    // Replaces the default method handler (the page view answers methods of its own).
    void setMethodHandler(MethodHandler handler) { methodHandler_ = std::move(handler); }

    // The scroll properties of the followed control; throws DecodeError.
    ScrollSettings readSettings() const;
    // Shows the error element of `widget` for a value of the wrong kind.
    void fail(ControlWidget *widget, const DecodeError &error) const;

    // The scroll wrapper, made on the first call (null when its viewport cannot be made), then
    // the same one until dropped.
    ScrollWrapper *makeWrapper(ControlWidget *widget);
    void dropWrapper();
    ScrollWrapper *wrapper() const { return wrapper_; }

private:
    void onChanged(const QStringList &keys);
    void answer(const QString &name, const Value &args, const MethodReply &reply);

    QQuickItem *host_;
    LayoutHost *layoutHost_;
    std::function<bool(const QString &)> readsKey_;
    std::function<void(const QStringList &)> changed_;
    MethodHandler methodHandler_;
    QPointer<Control> control_;
    int methodHandle_ = -1;
    ScrollWrapper *wrapper_ = nullptr;
};
