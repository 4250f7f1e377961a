// Page-wide state for elements: the platform and the page size with its breakpoint, each
// notifying when its own value changes and only then.

#include "backend/mivo_backend.h"
#include "render/page_state.h"
#include "support/json_value.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Checks PageState, the page-wide object elements read for the platform, the page size and its
// breakpoint. PageState::of returns the same instance for a backend each time. It follows page
// patches and updatePageSize, and each signal fires only when its own value changes.
TEST(PageState, NotifiesThePlatformOnlyWhenItChanges)
{
    MivoBackend backend{MivoAppOptions{}};
    PageState *page = PageState::of(&backend);
    ASSERT_EQ(PageState::of(&backend), page);
    // A fresh backend reports "linux" before any patch arrives.
    EXPECT_EQ(page->platform(), "linux");
    QSignalSpy platform(page, &PageState::platformChanged);
    QSignalSpy size(page, &PageState::sizeChanged);

    // The patch sets the page's "platform" property, and the stored value is lower-cased: "iOS"
    // becomes "ios".
    backend.page()->applyPatch(json(R"([[0], [0, 0, "platform", "iOS"]])").list());
    EXPECT_EQ(page->platform(), "ios");
    EXPECT_EQ(platform.count(), 1);
    // Other page state changes leave the platform alone.
    backend.onRouteUpdated("/settings");
    backend.page()->applyPatch(json(R"([[0], [0, 0, "title", "x"]])").list());
    EXPECT_EQ(platform.count(), 1);
    EXPECT_EQ(size.count(), 0);
}

TEST(PageState, FollowsThePageSizeAndItsBreakpoint)
{
    MivoBackend backend{MivoAppOptions{}};
    PageState *page = PageState::of(&backend);
    QSignalSpy size(page, &PageState::sizeChanged);
    QSignalSpy breakpoint(page, &PageState::breakpointChanged);

    backend.updatePageSize(QSizeF(500, 400));
    EXPECT_EQ(page->width(), 500);
    EXPECT_EQ(page->breakpoint(), "xs");
    backend.updatePageSize(QSizeF(560, 400));
    // Both widths change the size, but the breakpoint was already "xs", so only the later move to
    // 800 ("md") emits breakpointChanged.
    EXPECT_EQ(size.count(), 2);
    backend.updatePageSize(QSizeF(800, 400));
    EXPECT_EQ(page->breakpoint(), "md");
    EXPECT_EQ(breakpoint.count(), 1);
    // Thresholds are inclusive: 1400 is already "xxl", while 1399.5 is still "xl".
    EXPECT_EQ(PageState::breakpointFor(1400), "xxl");
    EXPECT_EQ(PageState::breakpointFor(1399.5), "xl");
    EXPECT_EQ(page->breakpoints().value("lg").toDouble(), 992);
}

} // namespace
