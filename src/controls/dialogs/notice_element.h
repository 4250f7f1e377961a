#pragma once

// NoticeElement: the element of "SnackBar" and "Banner". It draws nothing in place; while its
// control is open it shows the notice's panel (notice_panel.h) over the view that holds it:
// snack bars at the bottom, banners at the top. A view shows one notice of each kind at a time:
// a notice that opens removes the one of its kind already shown (without animation), which then
// closes with the reason "remove".
//
// The cycle, at every change of the control:
//   - while "_dismissed" is true nothing happens: a notice is shown once;
//   - "open" true and "_open" not: the control is checked (the snack bar needs its "content";
//     the banner its "content" and at least one visible action); a failure shows the error
//     element in place; else "_open" is set locally and, once the current frame's work is done,
//     the notice is shown: it slides in, then sends "visible". A snack bar that does not
//     "persist" (by default: one without an action) closes with "timeout" after "duration"
//     (4 s);
//   - "open" not true and "_open" true: the notice is hidden ("hide"), the snack bar at once, the
//     banner with its closing animation, and "_open" cleared locally.
// The user closes a notice with its action ("action"), the snack bar's close icon ("dismiss") or
// a swipe ("swipe"). However it closes, the control then gets "_dismissed" true and "open" false,
// both reported, and one "dismiss" event.
//
// The snack bar's action: a text sends "action" to the snack bar; an action control gets "click".

#include "controls/dialogs/overlay_element.h"

#include <QTimer>

class NoticePanel;
class QVariantAnimation;

class NoticeElement : public OverlayElement {
    Q_OBJECT
    QML_ELEMENT

public:
    enum class Kind { SnackBar, Banner };

    explicit NoticeElement(QQuickItem *parent = nullptr);
    ~NoticeElement() override;

    NoticePanel *panel() const { return panel_; }
    // Whether the time-out is running (a shown snack bar that does not persist).
    bool timing() const { return timer_.isActive(); }
    int timeoutMs() const { return timer_.interval(); }
    // Closes the shown notice for `reason`; `animated` runs its exit first.
    void closeNotice(const QString &reason, bool animated);

protected:
    void sync(const QStringList &keys) override;
    void themeChanged() override;
    void areaChanged() override;

private:
    Kind kind() const;
    QString validate(const Control &control) const;
    void show();
    void cover();
    void applyTransition();
    void animateTo(double target, int ms);
    void finish(const QString &reason);
    void onAction();

    QQuickItem *host_ = nullptr; // covers the area; holds the panel
    NoticePanel *panel_ = nullptr;
    QRectF rect_;
    QVariantAnimation *animation_ = nullptr;
    double progress_ = 0;
    bool closing_ = false;
    bool persist_ = false;
    QTimer timer_;
    QPointer<QQuickItem> coveredArea_;
    QString closeReason_;
};
