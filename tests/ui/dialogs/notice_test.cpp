// Snack bars and banners on a real page: shown once and reported as dismissed however they
// close (the program, their action, the close icon, a swipe, the time-out, a newer notice of
// their kind); "visible" when in; the time-out only for snack bars that do not persist; the
// fixed and floating geometry; the error in place of a notice that lacks its content.

#include "controls/dialogs/notice_button.h"
#include "controls/dialogs/notice_element.h"
#include "controls/dialogs/notice_panel.h"
#include "kit/surface.h"
#include "support/log_capture.h"
#include "support/page_fixture.h"

#include <QPointingDevice>

#include <string>
#include <vector>

namespace {

class NoticeTest : public PageTest {
protected:
    // A new window and session for the next case of a table.
    void fresh()
    {
        TearDown();
        peer.stop();
        peer.messages.clear();
    }

    void startWith(const std::string &dialogs, QSize size = QSize(800, 600))
    {
        start(R"({"views": [{"_c": "View", "_i": 3, "bgcolor": "#ffffff"}],
                  "_overlay": {"_c": "Overlay", "_i": 5, "controls": []},
                  "_dialogs": {"_c": "Dialogs", "_i": 6, "controls": [)" +
                  dialogs + "]}}",
              size);
    }

    NoticeElement *element(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<NoticeElement *>(w->element()) : nullptr;
    }
    NoticePanel *panel(int64_t id) const
    {
        NoticeElement *e = element(id);
        return e ? e->panel() : nullptr;
    }
    QRectF panelRect(int64_t id) const
    {
        NoticePanel *p = panel(id);
        return p ? p->mapRectToScene(QRectF(QPointF(), p->size())) : QRectF();
    }
    size_t count(const QString &name, int64_t id) const
    {
        size_t n = 0;
        for (const ControlEventBody &e : events(name))
            n += e.target == id ? 1 : 0;
        return n;
    }
    bool waitVisible(int64_t id, size_t n = 1)
    {
        return QTest::qWaitFor([&] { return count(QStringLiteral("visible"), id) >= n; }, 3000);
    }
    // The last value of `key` the client sent to the program for control `id`.
    Value sent(int64_t id, const char *key) const
    {
        Value out;
        for (const Message &m : peer.messages)
            if (m.action == MessageAction::updateControl) {
                const UpdateControlBody b = UpdateControlBody::fromJson(m.payload);
                if (const Value *v = b.props.find(key); b.id == id && v)
                    out = *v;
            }
        return out;
    }
    void expectDismissedOnce(int64_t id)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return count(QStringLiteral("dismiss"), id) >= 1; }, 5000));
        EXPECT_EQ(sent(id, "_dismissed"), Value(true));
        EXPECT_EQ(sent(id, "open"), Value(false));
        EXPECT_FALSE(panel(id));
        grab();
        EXPECT_EQ(count(QStringLiteral("dismiss"), id), 1u);
    }
    void click(QPointF at) { QTest::mouseClick(window.get(), Qt::LeftButton, {}, at.toPoint()); }
};

std::string snack(int id, const std::string &extra = {})
{
    return R"({"_c": "SnackBar", "_i": )" + std::to_string(id) +
           R"(, "on_visible": true, "on_dismiss": true, "on_action": true, "content": "Saved")" + extra + "}";
}

} // namespace

// Shown by the program at the bottom on the inverse surface, "visible" once in, closed by the
// program: dismissed for good, so opening it again shows nothing.
TEST_F(NoticeTest, ASnackBarIsShownOnceAndDismissedForGood)
{
    startWith(snack(10, R"(, "persist": true)"));
    EXPECT_FALSE(panel(10));
    patch(10, R"([[0], [0, 0, "open", true]])");
    ASSERT_TRUE(waitVisible(10));
    const QRectF r = panelRect(10);
    EXPECT_EQ(r.width(), 800) << "fixed: the whole width";
    EXPECT_NEAR(r.bottom(), 600, 0.5);
    EXPECT_EQ(r.height(), SnackBarPanel::kMinHeight) << "one line: 48 high";
    const QColor fill = panel(10)->surface()->color();
    EXPECT_EQ(fill, widgetOf(10)->theme()->inverseSurface());

    patch(10, R"([[0], [0, 0, "open", false]])");
    expectDismissedOnce(10);
    patch(10, R"([[0], [0, 0, "open", true]])");
    grab();
    grab();
    EXPECT_FALSE(panel(10)) << "a dismissed notice never shows again";
}

// A second snack bar replaces the first, which is dismissed and reported closed.
TEST_F(NoticeTest, ASecondSnackBarReplacesTheFirst)
{
    startWith(snack(10, R"(, "open": true, "persist": true)") + "," + snack(20, R"(, "persist": true)"));
    ASSERT_TRUE(waitVisible(10));
    patch(20, R"([[0], [0, 0, "open", true]])");
    ASSERT_TRUE(waitVisible(20));
    expectDismissedOnce(10);
    EXPECT_TRUE(panel(20));
    EXPECT_EQ(count(QStringLiteral("dismiss"), 20), 0u);
}

// Without an action a snack bar times out after "duration"; with one it persists unless told.
TEST_F(NoticeTest, SnackBarsTimeOutUnlessTheyPersist)
{
    struct Row {
        const char *name;
        std::string extra;
        bool times;
        int ms;
    };
    for (const Row &row :
         {Row{"plain: 4 s by default", "", true, 4000}, Row{"an action persists", R"(, "action": "Undo")", false, 0},
          Row{"an action that does not persist", R"(, "action": "Undo", "persist": false)", true, 4000},
          Row{"persist without an action", R"(, "persist": true)", false, 0},
          Row{"its own duration", R"(, "duration": 1500)", true, 1500}}) {
        SCOPED_TRACE(row.name);
        fresh();
        startWith(snack(10, R"(, "open": true)" + row.extra));
        ASSERT_TRUE(waitVisible(10));
        EXPECT_EQ(element(10)->timing(), row.times);
        if (row.times) {
            EXPECT_EQ(element(10)->timeoutMs(), row.ms);
        }
    }
    // A short time-out runs out and closes it.
    fresh();
    startWith(snack(10, R"(, "open": true, "duration": 50)"));
    ASSERT_TRUE(waitVisible(10));
    expectDismissedOnce(10);
}

// The text action sends "action" to the snack bar; an action control gets "click"; the close
// icon closes it without either.
TEST_F(NoticeTest, SnackBarActionsAndTheCloseIcon)
{
    startWith(snack(10, R"(, "open": true, "action": "Undo")"));
    ASSERT_TRUE(waitVisible(10));
    auto *snackPanel = qobject_cast<SnackBarPanel *>(panel(10));
    ASSERT_TRUE(snackPanel && snackPanel->actionButton());
    EXPECT_EQ(snackPanel->actionButton()->label(), "Undo");
    click(snackPanel->actionButton()->mapToScene(QPointF(10, 10)));
    expectDismissedOnce(10);
    EXPECT_EQ(count(QStringLiteral("action"), 10), 1u);

    fresh();
    startWith(snack(
        10, R"(, "open": true, "action": {"_c": "SnackBarAction", "_i": 11, "label": "Retry", "on_click": true})"));
    ASSERT_TRUE(waitVisible(10));
    snackPanel = qobject_cast<SnackBarPanel *>(panel(10));
    ASSERT_TRUE(snackPanel && snackPanel->actionButton());
    EXPECT_EQ(snackPanel->actionButton()->label(), "Retry");
    click(snackPanel->actionButton()->mapToScene(QPointF(10, 10)));
    expectDismissedOnce(10);
    EXPECT_EQ(count(QStringLiteral("click"), 11), 1u);
    EXPECT_EQ(count(QStringLiteral("action"), 10), 0u);

    fresh();
    startWith(snack(10, R"(, "open": true, "show_close_icon": true, "persist": true)"));
    ASSERT_TRUE(waitVisible(10));
    snackPanel = qobject_cast<SnackBarPanel *>(panel(10));
    ASSERT_TRUE(snackPanel && snackPanel->closeButton());
    click(snackPanel->closeButton()->mapToScene(QPointF(24, 20)));
    expectDismissedOnce(10);
    EXPECT_EQ(count(QStringLiteral("action"), 10), 0u);
}

// Floating: "width" wins over "margin"; fixed: neither applies.
TEST_F(NoticeTest, FloatingSnackBarsTakeTheirWidthOrMargin)
{
    struct Row {
        const char *name;
        std::string extra;
        QRectF rect;
    };
    for (const Row &row :
         {Row{"floating with width and margin: the width",
              R"(, "behavior": "floating", "width": 300, "margin": 50)",
              {250, 600 - 10 - 48, 300, 48}},
          Row{"floating with a margin", R"(, "behavior": "floating", "margin": 20)", {20, 600 - 20 - 48, 760, 48}},
          Row{"floating by default margins", R"(, "behavior": "FLOATING")", {15, 600 - 10 - 48, 770, 48}},
          Row{"fixed ignores both", R"(, "behavior": "fixed", "width": 300, "margin": 50)", {0, 552, 800, 48}}}) {
        SCOPED_TRACE(row.name);
        fresh();
        startWith(snack(10, R"(, "open": true, "persist": true)" + row.extra));
        ASSERT_TRUE(waitVisible(10));
        ASSERT_TRUE(QTest::qWaitFor([&] { return panelRect(10).bottom() <= row.rect.bottom() + 0.5; }, 3000));
        const QRectF r = panelRect(10);
        EXPECT_NEAR(r.x(), row.rect.x(), 0.5);
        EXPECT_NEAR(r.y(), row.rect.y(), 0.5);
        EXPECT_NEAR(r.width(), row.rect.width(), 0.5);
    }
}

// A swipe down past 40 % of its height closes a snack bar; a short one slides it back.
TEST_F(NoticeTest, ASwipeDownDismissesASnackBar)
{
    startWith(snack(10, R"(, "open": true, "persist": true)"));
    ASSERT_TRUE(waitVisible(10));
    const QRectF r = panelRect(10);
    auto drag = [&](double by) {
        static ulong t = 0;
        const QPointF from(200, r.center().y());
        auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton b, Qt::MouseButtons bs) {
            QMouseEvent e(type, at, at, window->mapToGlobal(at), b, bs, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
            e.setTimestamp(t += 300);
            QCoreApplication::sendEvent(window.get(), &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 5; ++i)
            send(QEvent::MouseMove, from + QPointF(0, by * i / 5), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + QPointF(0, by), Qt::LeftButton, Qt::NoButton);
    };
    drag(10);
    EXPECT_TRUE(panel(10));
    EXPECT_EQ(panel(10)->swipeOffset(), 0);
    drag(-40); // up is not the allowed direction
    EXPECT_TRUE(panel(10));
    drag(30);
    expectDismissedOnce(10);
}

// A banner shows at the top with its actions, which reach the program; the program hides it.
TEST_F(NoticeTest, ABannerShowsItsActionsAndIsHiddenByTheProgram)
{
    LogCapture log;
    startWith(R"({"_c": "Banner", "_i": 10, "open": true, "on_visible": true, "on_dismiss": true,
                  "content": "No connection", "leading": {"_c": "Box", "_i": 13, "bgcolor": "#00ff00", "box_width": 24, "box_height": 24},
                  "actions": [{"_c": "Box", "_i": 11, "bgcolor": "#ff0000", "box_width": 60, "box_height": 36, "on_click": true},
                              {"_c": "Box", "_i": 12, "bgcolor": "#0000ff", "box_width": 60, "box_height": 36, "on_click": true}]})");
    ASSERT_TRUE(waitVisible(10));
    auto *banner = qobject_cast<BannerPanel *>(panel(10));
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->actionsBelow()) << "two actions go in a bar below the content";
    ASSERT_TRUE(QTest::qWaitFor([&] { return panelRect(10).top() >= -0.5; }, 3000));
    EXPECT_NEAR(panelRect(10).top(), 0, 0.5);
    const QImage image = grab();
    const QRect red = colorBounds(image, QColor("#ff0000")), blue = colorBounds(image, QColor("#0000ff"));
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    EXPECT_LT(red.right(), blue.left()) << "in order, at the end";
    EXPECT_GT(blue.right(), 780);
    EXPECT_GT(red.top(), colorBounds(image, QColor("#00ff00")).bottom()) << "the bar is below the leading icon";
    click(blue.center());
    ASSERT_TRUE(waitForEvent("click"));
    EXPECT_EQ(events("click")[0].target, 12);
    EXPECT_TRUE(panel(10)) << "an action's click does not close the banner by itself";

    patch(10, R"([[0], [0, 0, "open", false]])");
    expectDismissedOnce(10);
    EXPECT_TRUE(log.contains(QStringLiteral("Closing Banner(10) with reason: hide")));
    EXPECT_TRUE(log.contains(QStringLiteral("Dismissing Banner(10) with reason: hide")));
}

// Notices without what they need show their error in place and stay closed.
TEST_F(NoticeTest, NoticesWithoutTheirPartsShowTheirErrors)
{
    struct Row {
        std::string control;
        const char *message;
    };
    for (
        const Row &row :
        {Row{R"({"_c": "SnackBar", "_i": 10, "open": true})", "SnackBar.content must be provided and visible"},
         Row{R"({"_c": "Banner", "_i": 10, "open": true, "actions": [{"_c": "Box", "_i": 11}]})",
             "Banner.content must be provided and visible"},
         Row{R"({"_c": "Banner", "_i": 10, "open": true, "content": "x", "actions": [{"_c": "Box", "_i": 11, "visible": false}]})",
             "Banner.actions must be provided and at least one action should be visible"}}) {
        SCOPED_TRACE(row.message);
        fresh();
        startWith(row.control);
        ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10) && widgetOf(10)->hasError(); }, 3000));
        EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(), QString::fromUtf8(row.message));
        EXPECT_FALSE(panel(10));
        EXPECT_TRUE(events("dismiss").empty());
    }
}
