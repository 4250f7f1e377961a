#pragma once

// TabController: the selection of a tab set, owned by the "Tabs" element and shared by the tab
// bars and tab views inside it.
//
// `index` is the selected tab, `previousIndex` the one before it, `length` the number of tabs.
// `value` is the position the bar's indicator and the view's pages show, in tabs (1.5 lies
// half-way between the second and the third): it runs to a new index over the animation
// duration, and follows a drag of the tab view. `indexChanged` comes when the index changes;
// `changing` is true until the animation to it ends. `settled` comes when an index change has
// come to rest (at once without animation): the "Tabs" element reports it then, once.

#include "utils/animations.h"

#include <QObject>
#include <QVariantAnimation>

class TabController : public QObject {
    Q_OBJECT

public:
    TabController(int length, int initialIndex, int durationMs, QObject *parent = nullptr);

    int index() const { return index_; }
    int previousIndex() const { return previous_; }
    int length() const { return length_; }
    double value() const { return value_; }
    bool changing() const { return changing_; }
    int durationMs() const { return durationMs_; }
    void setDurationMs(int ms) { durationMs_ = ms; }

    // Animates to `index` (clamped) over `durationMs` (the controller's when negative).
    void animateTo(int index, int durationMs = -1, Curve curve = Curve::Ease);
    // Jumps to `index` (clamped) without animation.
    void setIndex(int index);
    // A drag of the tab view moves the shown position (no index change).
    void setDragValue(double value);

Q_SIGNALS:
    void indexChanged();
    void valueChanged();
    void settled();

private:
    int clamp(int index) const;
    void setValue(double value);

    int index_ = 0, previous_ = 0, length_ = 0, durationMs_ = 100;
    double value_ = 0;
    bool changing_ = false;
    QVariantAnimation animation_;
};
