// PageView: where its pages lie, the page methods (answered once their animation ends), the page
// in view written back to "selected_index" with a "change" event, the controller kept unless
// "keep_page" or "viewport_fraction" changes, the user's drags, flicks and wheel turns settling on
// a page, and the unbounded-size errors.

#include "controls/lists/page_controller.h"
#include "controls/lists/page_view_layout.h"
#include "list_fixture.h"
#include "render/control_access.h"

#include <QWheelEvent>

#include <map>

namespace {

class PageViewTest : public ListFixture {
protected:
    PageViewLayout *pages(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<PageViewLayout *>(w->element()) : nullptr;
    }
    // Five pages, ids 11 … 15, filling the view unless told otherwise.
    void showPages(const std::string &props = {})
    {
        show(R"({"_c": "PageView", "_i": 10, "on_change": true)" + props + R"(, "controls": [)" + rows(5, 11, 0) +
             "]}");
    }
    // The "selected_index" values the client sent to the Python program.
    std::vector<int64_t> indexesWritten() const
    {
        std::vector<int64_t> out;
        for (const Message &m : script->sentOf(MessageAction::updateControl)) {
            const UpdateControlBody b = UpdateControlBody::fromJson(m.payload);
            if (b.id == 10 && b.props.contains("selected_index"))
                out.push_back(b.props["selected_index"].toInt());
        }
        return out;
    }
    std::vector<int64_t> changesSent() const
    {
        std::vector<int64_t> out;
        for (const ControlEventBody &e : events("change"))
            out.push_back(e.data.toInt());
        return out;
    }
};

TEST_F(PageViewTest, PagesFollowTheirForm)
{
    struct Case {
        const char *name;
        std::string props;
        std::map<int64_t, QRectF> expected; // built pages
        std::vector<int64_t> notBuilt;
    };
    const Case cases[] = {
        {"horizontal", "", {{11, {0, 0, 400, 300}}}, {12}},
        {"starts at selected_index", R"(, "selected_index": 2)", {{13, {0, 0, 400, 300}}}, {12, 14}},
        {"implicit scrolling builds the neighbours",
         R"(, "selected_index": 2, "implicit_scrolling": true)",
         {{12, {-400, 0, 400, 300}}, {13, {0, 0, 400, 300}}, {14, {400, 0, 400, 300}}},
         {11, 15}},
        {"vertical", R"(, "horizontal": false, "selected_index": 1)", {{12, {0, 0, 400, 300}}}, {11, 13}},
        {"a fraction with padded ends centres the first page",
         R"(, "viewport_fraction": 0.5)",
         {{11, {100, 0, 200, 300}}, {12, {300, 0, 200, 300}}},
         {13}},
        {"a fraction without padded ends starts at the edge",
         R"(, "viewport_fraction": 0.5, "pad_ends": false)",
         {{11, {0, 0, 200, 300}}, {12, {200, 0, 200, 300}}},
         {13}},
        {"reverse puts the next page on the left",
         R"(, "reverse": true, "selected_index": 1, "implicit_scrolling": true)",
         {{11, {400, 0, 400, 300}}, {12, {0, 0, 400, 300}}, {13, {-400, 0, 400, 300}}},
         {14}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        showPages(c.props);
        EXPECT_FALSE(widgetOf(10)->hasError());
        for (const auto &[id, rect] : c.expected)
            EXPECT_EQ(geometryOf(id), rect) << "page " << id;
        for (int64_t id : c.notBuilt)
            EXPECT_EQ(widgetOf(id), nullptr) << "page " << id;
        EXPECT_TRUE(changesSent().empty()) << "no page change at the start";
    }
}

TEST_F(PageViewTest, MethodsAnswerWhenTheirAnimationEnds)
{
    showPages();
    // Called, the animation runs and the answer waits for its end.
    std::optional<MethodResult> answer;
    backend->findControl(10)->invokeMethod(QStringLiteral("go_to_page"), json(R"({"index": 3, "duration": 300})"), 5000,
                                           [&](MethodResult r) { answer = r; });
    QTest::qWait(0);
    EXPECT_FALSE(answer.has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    EXPECT_FALSE(answer->error);
    EXPECT_DOUBLE_EQ(pages(10)->scroller()->offset(), 1200) << "there when answered";
    grab();
    EXPECT_EQ(geometryOf(14), QRectF(0, 0, 400, 300));

    struct Step {
        const char *method;
        const char *args;
        double offset; // afterwards
    };
    const Step steps[] = {
        {"next_page", R"({"duration": 50})", 1600},
        {"next_page", R"({"duration": 50})", 1600}, // the last page stays
        {"previous_page", R"({"duration": 50, "curve": "easeInOut"})", 1200},
        {"jump_to_page", R"({"index": 1})", 400},
        {"jump_to", R"({"value": 500})", 500},
        {"go_to_page", R"({"index": "two"})", 500}, // not an integer: nothing
        {"jump_to_page", R"({})", 500},
        {"jump_to", R"({"value": "far"})", 500},
        {"go_to_page", R"({"index": 0, "duration": 0})", 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(std::string(s.method) + s.args);
        const MethodResult r = invoke(10, QString::fromLatin1(s.method), s.args);
        EXPECT_FALSE(r.error);
        EXPECT_DOUBLE_EQ(pages(10)->scroller()->offset(), s.offset);
    }

    const MethodResult unknown = invoke(10, QStringLiteral("scroll_to"), R"({"offset": 10})");
    EXPECT_EQ(unknown.error, QStringLiteral("Unknown PageView method: scroll_to"));
}

TEST_F(PageViewTest, APageChangeIsWrittenBackAndSent)
{
    showPages();
    invoke(10, QStringLiteral("go_to_page"), R"({"index": 2, "duration": 100})");
    // Each page passed on the way is reported, up to the one it stops at.
    const std::vector<int64_t> changes = changesSent();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), 2);
    EXPECT_TRUE(std::is_sorted(changes.begin(), changes.end()));
    EXPECT_EQ(indexesWritten(), changes);
    EXPECT_EQ(getInt(*backend->findControl(10), "selected_index"), 2);
    // A jump between pages reports the nearest.
    invoke(10, QStringLiteral("jump_to"), R"({"value": 1900})");
    EXPECT_EQ(changesSent().back(), 4);
    EXPECT_EQ(indexesWritten().back(), 4);
}

// A press at `from`, moves of 10 pixels `stepMs` apart by `by`, and a release `holdMs` after the
// last move (on the events' own clock: QTest advances their time stamps and does not wait).
void drag(QQuickWindow &window, QPoint from, QPoint by, int stepMs, int holdMs)
{
    QTest::mousePress(&window, Qt::LeftButton, {}, from);
    const int steps = std::max(1, std::max(std::abs(by.x()), std::abs(by.y())) / 10);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(&window, from + by * i / steps, stepMs);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, from + by, holdMs);
}

TEST_F(PageViewTest, TheUserSettlesOnAPage)
{
    // Pages of 400: a slow drag or a wheel turn that ends between pages settles on one; a flick
    // turns one page in its direction, however fast.
    struct Case {
        const char *name;
        std::string props;
        std::function<void(QQuickWindow &)> act;
        double offset; // at rest afterwards
    };
    auto wheel = [](int degrees) {
        return [degrees](QQuickWindow &w) {
            const QPointF at(200, 150);
            QWheelEvent e(at, w.mapToGlobal(at), QPoint(), QPoint(0, degrees), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(&w, &e);
        };
    };
    const Case cases[] = {
        {"a short slow drag settles back", R"(, "selected_index": 1)",
         [](QQuickWindow &w) {
             drag(w, {300, 150}, {-150, 0}, 20, 300);
         },
         400},
        {"a long slow drag settles on the next page", R"(, "selected_index": 1)",
         [](QQuickWindow &w) {
             drag(w, {300, 150}, {-260, 0}, 20, 300);
         },
         800},
        {"a fast flick turns one page", R"(, "selected_index": 1)",
         [](QQuickWindow &w) {
             drag(w, {300, 150}, {-100, 0}, 2, 0);
         },
         800},
        {"a fast flick back turns one page", R"(, "selected_index": 3)",
         [](QQuickWindow &w) {
             drag(w, {100, 150}, {100, 0}, 2, 0);
         },
         800},
        {"a wheel turn down shows the next page", R"(, "selected_index": 1)", wheel(-120), 800},
        {"a wheel turn up shows the previous page", R"(, "selected_index": 1)", wheel(120), 0},
        {"a vertical page view follows the wheel too", R"(, "horizontal": false, "selected_index": 1)", wheel(-120),
         600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        showPages(c.props);
        PageViewLayout *view = pages(10);
        ASSERT_NE(view, nullptr);
        QQuickItem *flick = view->scroller()->view()->property("flickable").value<QQuickItem *>();
        c.act(*window);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                grab();
                const double at = view->scroller()->offset();
                return !view->controller()->animating() && !flick->property("moving").toBool() &&
                       std::abs(at - c.offset) < 0.5;
            },
            3000))
            << "at " << view->scroller()->offset();
    }
}

TEST_F(PageViewTest, TheControllerIsReplacedOnlyForKeepPageAndViewportFraction)
{
    showPages(R"(, "selected_index": 1)");
    PageController *first = pages(10)->controller();
    ASSERT_NE(first, nullptr);
    QPointer<PageController> watch(first);

    struct Case {
        const char *name;
        std::string props; // patched: [0, 0, name, value] each
        bool newController;
        int64_t page;    // in view afterwards, at once
        QRectF geometry; // of that page
    };
    const Case cases[] = {
        {"selected_index jumps", R"([0, 0, "selected_index", 3])", false, 14, {0, 0, 400, 300}},
        {"other properties keep it",
         R"([0, 0, "snap", false], [0, 0, "animation_duration", 100])",
         false,
         14,
         {0, 0, 400, 300}},
        {"viewport_fraction",
         R"([0, 0, "viewport_fraction", 0.5], [0, 0, "selected_index", 2])",
         true,
         13,
         {100, 0, 200, 300}},
        {"keep_page", R"([0, 0, "keep_page", false])", true, 13, {100, 0, 200, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Watched by a guarded pointer: a new controller may take the freed one's address.
        QPointer<PageController> current(pages(10)->controller());
        patch(10, "[[0], " + c.props + "]");
        EXPECT_EQ(current.isNull(), c.newController);
        EXPECT_NE(pages(10)->controller(), nullptr);
        EXPECT_EQ(geometryOf(c.page), c.geometry);
    }
    EXPECT_TRUE(watch.isNull()) << "a replaced controller is gone";
}

TEST_F(PageViewTest, UnboundedCrossAxis)
{
    // A horizontal page view needs a bounded height, a vertical one a bounded width.
    struct Case {
        const char *name;
        std::string tree;
        const char *message;
        const char *details;
    };
    const Case cases[] = {
        {"horizontal in a scrolling column",
         R"({"_c": "Column", "_i": 9, "scroll": "auto", "controls": [
             {"_c": "PageView", "_i": 10, "controls": [)" +
             rows(2, 11, 0) + "]}]}",
         "Error displaying PageView: height is unbounded.",
         "Set a fixed height, a non-zero expand, or place it inside a control with bounded height."},
        {"vertical in a scrolling row",
         R"({"_c": "Row", "_i": 9, "scroll": "auto", "controls": [
             {"_c": "PageView", "_i": 10, "horizontal": false, "controls": [)" +
             rows(2, 11, 0) + "]}]}",
         "Error displaying PageView: width is unbounded.",
         "Set a fixed width, a non-zero expand, or place it inside a control with bounded width."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(c.tree);
        ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10) && widgetOf(10)->hasError(); }, 2000));
        EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(), QString::fromUtf8(c.message));
        EXPECT_EQ(widgetOf(10)->errorElement()->property("details").toString(), QString::fromUtf8(c.details));
    }
    // With a height it shows its pages.
    show(R"({"_c": "Column", "_i": 9, "scroll": "auto", "controls": [
             {"_c": "PageView", "_i": 10, "height": 120, "controls": [)" +
         rows(2, 11, 0) + "]}]}");
    EXPECT_FALSE(widgetOf(10)->hasError());
    EXPECT_EQ(geometryOf(11), QRectF(0, 0, 400, 120));
}

} // namespace
