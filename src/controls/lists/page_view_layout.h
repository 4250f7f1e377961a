#pragma once

// PageViewLayout: the element of "PageView" (PageViewControl.qml): the visible "controls" as pages
// side by side along the axis (horizontal by default), each "viewport_fraction" of the viewport
// long and as wide as it across, scrolled page by page.
//
// Pages are items of one slot each, built when they come into the viewport ("implicit_scrolling"
// builds the page on either side too); the built range, its edits by patches, "reverse", clipping
// and focus are the shared LazyItemsLayout's (lazy_items_layout.h). With "pad_ends" (the default)
// the first and last pages can be centred when a page is shorter than the viewport.
//
// The position is a PageController's (page_controller.h), made with "selected_index" as its first
// page and kept until "keep_page" or "viewport_fraction" changes; a new one starts at
// "selected_index". A change of "selected_index" alone jumps to that page. Whenever the page in
// view (the one nearest the offset) changes, by the user or a method, the element writes
// "selected_index" back to the control and sends "change" with the page's index. With "snap" a
// drag (or a touchpad's scroll) that ends between pages settles on the nearest one, a flick turns
// one page in its direction, and each notch of a mouse wheel turns a page (down or right: the
// next); the keys of list_keys.h turn pages. The methods "go_to_page", "jump_to_page", "jump_to", "next_page" and
// "previous_page" answer once their animation ends; any other fails with "Unknown PageView
// method: <name>".

#include "controls/lists/extent_index.h"
#include "controls/lists/lazy_items_layout.h"
#include "controls/lists/page_view_settings.h"

#include <QtQml/qqmlregistration.h>

class PageController;

class PageViewLayout : public LazyItemsLayout {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PageViewLayout(QQuickItem *parent = nullptr);

    int accessibleItemCount() const override;
    QSizeF sizeFor(const BoxConstraints &constraints) override;
    PageController *controller() const { return controller_; }
    // The page in view: the one nearest the offset.
    int64_t currentPage() const;

protected:
    QString elementName() const override { return QStringLiteral("PageViewControl"); }
    Axis readSettings(const Control &control) override;
    bool readsKey(const QString &key) const override { return PageViewSettings::readsKey(key); }
    ScrollbarConfiguration defaultScrollbar() const override;
    void layoutItems() override;
    double startOfItem(int row) const override;
    double lineExtent() const override { return pageExtent(); }
    void scrolled() override { notePage(); }
    void handleMethod(const QString &name, const Value &args, const MethodReply &reply) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void scrollerMade() override;
    void itemsInserted(int first, int n) override { slots_.insert(first, n); }
    void itemRemoved(int row) override { slots_.remove(row); }
    void itemMoved(int from, int to) override { slots_.move(from, to); }
    void itemsReset(int count) override { slots_.reset(count); }

private Q_SLOTS:
    void onDraggingChanged();
    void onFlickStarted();
    void onMovementEnded();

private:
    double viewport() const { return mainOf(size()); }
    // Where the user's turn (a flick, wheel notches) goes from: the page an animation is heading
    // for, else the page in view.
    int64_t turnFrom() const;
    double pageExtent() const;
    int64_t pageCount() const;
    double offsetOfPage(int64_t page) const;
    // Moves to `page` (kept within the pages) over `duration`; answers `reply` when there.
    void goTo(int64_t page, Micros duration, const QEasingCurve &curve, std::optional<MethodReply> reply);
    void jumpTo(double offset);
    // Reports the page in view when it changed.
    void notePage();
    void snap();

    PageViewSettings settings_;
    PageController *controller_ = nullptr;
    ExtentIndex slots_;             // one unit per shown page
    int64_t reported_ = 0;          // the page last written to "selected_index" (or read from it)
    std::optional<int64_t> jump_;   // a page to show once the viewport has its size
    bool snapPending_ = false;      // a movement ended: settle on a page
    double dragStart_ = 0;          // the offset where the user's drag began
    bool wheelWatched_ = false;     // the wheel filter is on the flickable
    int wheelAngle_ = 0;            // wheel turn not yet a page (eighths of a degree)
    std::optional<int64_t> turnTo_; // the page the user's last turn is heading for
};
