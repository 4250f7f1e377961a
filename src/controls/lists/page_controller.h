#pragma once

// PageController: the scroll position of a PageView in pages. It holds what the page view was
// made with ("viewport_fraction", "keep_page", the page it starts at), turns pages into offsets
// and back for a viewport, and animates the offset to a page, answering the method calls that
// asked for the animation once it ends (or is cut short by another one, or by the controller
// going away). A page view keeps its controller until "keep_page" or "viewport_fraction"
// changes.

#include "models/method_call.h"
#include "utils/animations.h"
#include "utils/durations.h"

#include <QEasingCurve>
#include <QObject>

#include <optional>
#include <vector>

class QPropertyAnimation;

class PageController : public QObject {
    Q_OBJECT

public:
    PageController(double viewportFraction, bool keepPage, int64_t initialPage, QObject *parent = nullptr);
    ~PageController() override;

    double viewportFraction() const { return viewportFraction_; }
    bool keepPage() const { return keepPage_; }
    int64_t initialPage() const { return initialPage_; }

    // A page's extent along the axis in a viewport of `viewport`.
    double pageExtent(double viewport) const { return viewport * viewportFraction_; }
    // The offset that shows `page`, and the page (fractional) an offset shows.
    double offsetOf(double page, double viewport) const { return page * pageExtent(viewport); }
    double pageAt(double offset, double viewport) const;

    // Moves `target`'s `property` to `to` over `duration` with `curve`; answers `reply` (when
    // given) when the move ends. A duration under a millisecond sets the value at once.
    void animate(QObject *target, const QByteArray &property, double to, Micros duration, const QEasingCurve &curve,
                 std::optional<MethodReply> reply = std::nullopt);
    void stop();
    bool animating() const;

private:
    void answerAll();

    double viewportFraction_;
    bool keepPage_;
    int64_t initialPage_;
    QPropertyAnimation *animation_;
    std::vector<MethodReply> waiting_;
};
