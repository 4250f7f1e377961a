// The page's window service on a real X server with a window manager: what the program sets
// reaches the window, and what the window does is reported back.

#include "support/page_fixture.h"

class WindowTest : public PageTest {
protected:
    // Waits until the window manager is there: a window can only be maximized with one.
    void SetUp() override
    {
        start(R"({"views": [{"_c": "View", "_i": 3, "bgcolor": "#ff0000"}]})");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        patch(2, R"([[0], [0, 0, "on_event", true]])");
        ASSERT_TRUE(QTest::qWaitFor([this] { return backend()->findControl(2)->value("on_event").toBool(); }, 3000));
    }

    std::vector<QString> windowEvents() const
    {
        std::vector<QString> out;
        for (const ControlEventBody &e : events("event"))
            if (e.target == 2)
                out.push_back(e.data["type"].toQString());
        return out;
    }

    bool waitForWindowEvent(const QString &type, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(
            [&] {
                const auto all = windowEvents();
                return std::find(all.begin(), all.end(), type) != all.end();
            },
            timeoutMs);
    }
};

TEST_F(WindowTest, MaximizeMinimizeAndRestoreAreAppliedAndReported)
{
    patch(2, R"([[0], [0, 0, "maximized", true]])");
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->visibility() == QWindow::Maximized; }, 5000));
    ASSERT_TRUE(waitForWindowEvent("maximize"));
    // The page follows the new size: one "resize" with the maximized size.
    ASSERT_TRUE(waitForEvent("resize"));
    EXPECT_GT(events("resize").back().data["width"].toDouble(), 400);
    EXPECT_TRUE(backend()->findControl(2)->value("maximized").toBool());

    patch(2, R"([[0], [0, 0, "maximized", false]])");
    ASSERT_TRUE(waitForWindowEvent("unmaximize"));
    patch(2, R"([[0], [0, 0, "minimized", true]])");
    ASSERT_TRUE(waitForWindowEvent("minimize"));
    EXPECT_EQ(window->visibility(), QWindow::Minimized);
}

TEST_F(WindowTest, SizeAndFocusReachTheWindow)
{
    patch(2, R"([[0], [0, 0, "width", 520], [0, 0, "height", 380]])");
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->size() == QSize(520, 380); }, 5000));
    ASSERT_TRUE(waitForEvent("resize"));
    EXPECT_EQ(events("resize").back().data, json(R"({"width": 520.0, "height": 380.0})"));

    // Another window takes the focus; the program gives it back.
    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActive(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !backend()->findControl(2)->value("focused").toBool(); }, 5000));
    patch(2, R"([[0], [0, 0, "focused", true]])");
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->isActive(); }, 5000));
    EXPECT_TRUE(waitForWindowEvent("focus"));
}

TEST_F(WindowTest, CloseIsInterceptedWhenThePageAsks)
{
    patch(2, R"([[0], [0, 0, "prevent_close", true]])");
    ASSERT_TRUE(QTest::qWaitFor([this] { return backend()->findControl(2)->value("prevent_close").toBool(); }, 3000));
    QCoreApplication::processEvents();
    window->close();
    ASSERT_TRUE(waitForWindowEvent("close"));
    EXPECT_TRUE(window->isVisible());
}
