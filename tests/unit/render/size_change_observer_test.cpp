// The size-report throttle, driven by a hand-moved clock.

#include "render/size_change_observer.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Tests SizeChangeObserver, which decides when a control's size is reported. The first change is
// reported at once, and later changes in a burst are held until the interval since the last report
// has passed, then only the newest size goes out. The fixture gives it three callbacks: a clock
// returning now, which tests move by hand, a subscription flag, and a sink that collects reports.
// The held report is sent by a real timer, so tests wait with QTest::qWaitFor. laidOut defers its
// check to the event loop.
class Throttle : public ::testing::Test {
protected:
    qint64 now = 5000;
    bool subscribed = true;
    std::vector<QSizeF> reports;
    // The lambdas capture this, and now, subscribed and reports are declared before observer, so
    // they are initialised before it is built.
    SizeChangeObserver observer{[this] { return now; }, [this] { return subscribed; },
                                [this](QSizeF s) { reports.push_back(s); }};
};

TEST_F(Throttle, ReportsTheFirstAtOnceAndTheLastOfABurstOnce)
{
    observer.setInterval(100);
    observer.check({10, 10});
    ASSERT_EQ(reports.size(), 1u);

    for (int i = 1; i <= 5; ++i) {
        now += 6;
        observer.check({10.0 + i, 10});
    }
    EXPECT_EQ(reports.size(), 1u);
    // Due 100 ms after the first report.
    EXPECT_EQ(observer.pendingDelayMs(), 100 - 30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 2; }, 2000));
    // Only the last size of the burst, 15, is sent.
    EXPECT_EQ(reports.back(), QSizeF(15, 10));

    // The same size again is no news.
    now += 500;
    observer.check({15, 10});
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(Throttle, ABurstThatEndsWhereItStartedReportsNothingMore)
{
    observer.setInterval(100);
    observer.check({10, 10});
    now += 10;
    observer.check({20, 10});
    EXPECT_TRUE(observer.hasPending());
    now += 10;
    observer.check({10, 10});
    // The pending 20 would be stale: it is dropped.
    EXPECT_FALSE(observer.hasPending());
    // -1 means no report is waiting.
    EXPECT_EQ(observer.pendingDelayMs(), -1);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(Throttle, NoIntervalReportsEveryChangeAndUnsubscribedNone)
{
    // With interval 0, each change is reported at once.
    observer.setInterval(0);
    observer.check({1, 1});
    observer.check({2, 2});
    EXPECT_EQ(reports.size(), 2u);

    subscribed = false;
    // With no subscription, a change is not reported.
    observer.check({3, 3});
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(Throttle, ATrailingReportWaitsForTheSubscription)
{
    observer.setInterval(20);
    observer.check({1, 1});
    observer.check({2, 2});
    subscribed = false;
    // The timer fires, but the control no longer listens.
    ASSERT_TRUE(QTest::qWaitFor([&] { return observer.pendingDelayMs() == -1; }, 2000));
    // Only the first, immediate report was delivered.
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(Throttle, LayoutsCollapseIntoOneCheckPerFrame)
{
    observer.setInterval(0);
    observer.laidOut({1, 1});
    observer.laidOut({2, 2});
    observer.laidOut({3, 3});
    EXPECT_TRUE(reports.empty());
    // Three layouts within one turn of the event loop give a single report carrying the last size.
    QCoreApplication::processEvents();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front(), QSizeF(3, 3));
}

} // namespace
