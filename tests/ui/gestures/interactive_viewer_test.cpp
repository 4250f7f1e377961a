// InteractiveViewer: the zoom and pan rules on plain matrices (scale limits, the boundary that
// must cover the viewport, a pan that stops at the content's edge or along one axis only, the
// glide of a fling); then the element rendered offscreen: the program's methods and their
// errors, save and restore, the animated reset, mouse drags, the wheel zooming about the
// pointer, trackpad scrolls, pinches with two fingers and the platform's zoom gesture, the
// throttled "interaction_update" against the session clock, a disabled viewer that zooms in
// silence, and the error without content.

#include "controls/gestures/interactive_viewer_item.h"
#include "controls/gestures/viewer_transform.h"
#include "support/render_fixture.h"
#include "support/sent_tree.h"

#include <QPointingDevice>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kEps = 1e-9;

ViewerBounds boundsOf(QSizeF viewport, QRectF boundary, double minScale = 0.8, double maxScale = 2.5)
{
    ViewerBounds b;
    b.viewport = QRectF(QPointF(0, 0), viewport);
    b.boundary = boundary;
    b.minScale = minScale;
    b.maxScale = maxScale;
    return b;
}

ViewerMatrix scaledBy(double s)
{
    return ViewerMatrix().scaled(s);
}

} // namespace

// ---- the rules on plain matrices -----------------------------------------------------------------

TEST(ViewerRules, ZoomStaysWithinTheLimitsAndNeverShowsLessThanTheViewport)
{
    struct Case {
        const char *name;
        double start, factor;
        ViewerBounds bounds;
        double expected;
    };
    const QRectF content(0, 0, 200, 100);
    const std::vector<Case> table{
        {"up to the maximum", 1, 10, boundsOf({200, 100}, content), 2.5},
        {"down to the viewport with zero margin", 1, 0.1, boundsOf({200, 100}, content, 0.1), 1.0},
        {"down to the minimum inside a wide margin", 1, 0.1,
         boundsOf({200, 100}, content.adjusted(-100, -100, 100, 100)), 0.8},
        {"down to the viewport inside a wide margin", 1, 0.1,
         boundsOf({200, 100}, content.adjusted(-100, -100, 100, 100), 0.1), 0.5},
        {"unknown bounds: the limits only", 1, 0.1, ViewerBounds{}, 0.8},
        {"infinite boundary: the limits only", 2, 0.25,
         boundsOf({200, 100}, QRectF(QPointF(-qInf(), -qInf()), QPointF(qInf(), qInf())), 0.1), 0.5},
        {"within the limits as asked", 1.5, 1.5, boundsOf({200, 100}, content), 2.25},
        {"factor 1 keeps even a scale beyond the limits", 4, 1, boundsOf({200, 100}, content), 4},
        {"a minimum above the maximum gives the maximum", 1, 0.5, boundsOf({200, 100}, content, 3, 2), 2},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        const ViewerMatrix m = viewer::zoomed(scaledBy(c.start), c.factor, c.bounds);
        EXPECT_NEAR(m.maxScaleOnAxis(), c.expected, kEps);
        EXPECT_EQ(m.translation(), QPointF(0, 0)) << "a zoom scales about the origin";
    }
    // A matrix of scale 0 is kept as it is.
    const ViewerMatrix zero = scaledBy(0);
    EXPECT_EQ(viewer::zoomed(zero, 2, boundsOf({200, 100}, content)), zero);
}

TEST(ViewerRules, PanStopsAtTheBoundary)
{
    struct Case {
        const char *name;
        ViewerMatrix start;
        QPointF delta;
        ViewerBounds bounds;
        QPointF expected; // the translation after the pan
    };
    const QRectF content(0, 0, 200, 100);
    const QRectF infinite(QPointF(-qInf(), -qInf()), QPointF(qInf(), qInf()));
    const std::vector<Case> table{
        {"a large pan stops at the right edge", scaledBy(2), {-10000, 0}, boundsOf({200, 100}, content), {-200, 0}},
        {"and at the bottom-left corner", scaledBy(2), {10000, -10000}, boundsOf({200, 100}, content), {0, -100}},
        {"within the content as asked", scaledBy(2), {-20, -10}, boundsOf({200, 100}, content), {-40, -20}},
        {"at scale 1 the content cannot move", ViewerMatrix(), {-30, 15}, boundsOf({200, 100}, content), {0, 0}},
        {"the margin lets it move further",
         ViewerMatrix(),
         {-30, 15},
         boundsOf({200, 100}, content.adjusted(-50, -50, 50, 50)),
         {-30, 15}},
        {"an infinite boundary takes any pan",
         ViewerMatrix(),
         {-5000, 7000},
         boundsOf({200, 100}, infinite),
         {-5000, 7000}},
        {"unknown bounds take any pan", ViewerMatrix(), {-5000, 7000}, ViewerBounds{}, {-5000, 7000}},
        // A boundary lower than the viewport: the vertical part is dropped and set to 0.
        {"one axis too small moves along the other",
         ViewerMatrix(),
         {-50, -10},
         boundsOf({200, 100}, QRectF(0, 0, 300, 50)),
         {-50, 0}},
        {"both axes too small keep the view",
         ViewerMatrix().translated(3, 4),
         {10, 10},
         boundsOf({200, 100}, QRectF(0, 0, 100, 50)),
         {3, 4}},
        {"a zero pan keeps the view", ViewerMatrix().translated(3, 4), {0, 0}, boundsOf({200, 100}, content), {3, 4}},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        const ViewerMatrix m = viewer::panned(c.start, c.delta, c.bounds);
        EXPECT_NEAR(m.translation().x(), c.expected.x(), kEps);
        EXPECT_NEAR(m.translation().y(), c.expected.y(), kEps);
        EXPECT_NEAR(m.maxScaleOnAxis(), c.start.maxScaleOnAxis(), kEps) << "a pan keeps the scale";
    }
}

TEST(ViewerRules, FittingMovesTheViewBackWithinTheBoundary)
{
    const ViewerBounds b = boundsOf({200, 100}, QRectF(0, 0, 200, 100));
    // At scale 1.2 the content is 240 x 120: a view at x -200 shows 160 px beyond its right edge.
    const ViewerMatrix beyond = ViewerMatrix().translated(-200, 10).scaled(1.2);
    const ViewerMatrix fit = viewer::fitted(beyond, b);
    EXPECT_NEAR(fit.translation().x(), -40, kEps);
    EXPECT_NEAR(fit.translation().y(), 0, kEps);
    EXPECT_NEAR(fit.maxScaleOnAxis(), 1.2, kEps);
    const ViewerMatrix inside = ViewerMatrix().translated(-20, -10).scaled(1.2);
    EXPECT_EQ(viewer::fitted(inside, b), inside);
}

TEST(ViewerRules, ExcessKeepsTheLargestOffenderPerAxisRoundedTo9Places)
{
    const QRectF r(0, 0, 100, 50);
    // Inside: none. Outside on both sides of an axis: the larger wins, an earlier one on a tie.
    EXPECT_EQ(viewer::excess(r, {QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50)}), QPointF(0, 0));
    EXPECT_EQ(viewer::excess(r, {QPointF(-5, 0), QPointF(120, 0), QPointF(100, 60), QPointF(0, -3)}),
              QPointF(-20, -10));
    EXPECT_EQ(viewer::excess(r, {QPointF(-7, 0), QPointF(107, 0), QPointF(50, 25), QPointF(50, 25)}), QPointF(7, 0));
    // Rounding errors of a transformed corner are no excess.
    EXPECT_EQ(viewer::excess(r, {QPointF(-1e-12, 0), QPointF(100 + 3e-11, 0), QPointF(50, 50), QPointF(0, 50)}),
              QPointF(0, 0));
}

TEST(ViewerRules, MatrixArithmetic)
{
    const ViewerMatrix m = ViewerMatrix().translated(10, 20).scaled(2);
    EXPECT_EQ(m.map(QPointF(1, 1)), QPointF(12, 22));
    const std::optional<ViewerMatrix> inverse = m.inverted();
    ASSERT_TRUE(inverse);
    EXPECT_EQ(inverse->map(QPointF(12, 22)), QPointF(1, 1));
    EXPECT_TRUE((m * *inverse).isIdentity());
    EXPECT_FALSE(scaledBy(0).inverted());
    // A translation after a scale is a translation in content coordinates.
    EXPECT_EQ(m.translated(5, 0).translation(), QPointF(20, 20));
    EXPECT_EQ(ViewerMatrix::lerp(m, ViewerMatrix(), 0.5).translation(), QPointF(5, 10));
    EXPECT_DOUBLE_EQ(ViewerMatrix::lerp(m, ViewerMatrix(), 0.5).maxScaleOnAxis(), 1.5);
}

TEST(ViewerRules, AFlingGlidesUnderFriction)
{
    // With the default coefficient a fling of 1000 px/s goes on for about 89 px and 0.41 s.
    const std::optional<viewer::Glide> g = viewer::glideOf({1000, 0}, 0.0000135);
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->distance.x(), 89.18, 0.01);
    EXPECT_EQ(g->distance.y(), 0);
    EXPECT_NEAR(g->seconds, 0.4107, 0.001);
    EXPECT_FALSE(viewer::glideOf({30, 0}, 0.0000135)) << "too slow to glide";
    for (double c : {0.0, -1.0, 1.0, 2.0, qQNaN()})
        EXPECT_FALSE(viewer::glideOf({1000, 0}, c)) << c;
}

// ---- the element ---------------------------------------------------------------------------------

namespace {

class InteractiveViewerTest : public RenderTest {
protected:
    InteractiveViewerTest() { fakeClock = true; }

    void SetUp() override
    {
        start();
        QTest::mouseMove(window.get(), QPoint(390, 290));
        clockMs = 1000;
    }

    // A viewer (id 10) over a 200 x 100 blue Container with a red 20 x 20 square at its top
    // left, subscribed to its three events.
    void showViewer(const std::string &extra = {})
    {
        show(sentTree(R"({"_c": "InteractiveViewer", "_i": 10, "on_interaction_start": true,
            "on_interaction_update": true, "on_interaction_end": true)" +
                      extra + R"(, "content": {"_c": "Container", "_i": 11, "width": 200, "height": 100,
            "bgcolor": "#2060c0", "alignment": {"x": -1, "y": -1},
            "content": {"_c": "Container", "_i": 12, "width": 20, "height": 20, "bgcolor": "#e02020"}}})"));
    }

    InteractiveViewerItem *viewer() const
    {
        ControlWidget *w = widgetOf(10);
        return w ? qobject_cast<InteractiveViewerItem *>(w->element()) : nullptr;
    }
    double scale() const { return viewer()->matrix().maxScaleOnAxis(); }
    QPointF translation() const { return viewer()->matrix().translation(); }

    MethodResult invoke(const QString &name, const std::string &args = "null")
    {
        std::optional<MethodResult> result;
        backend->findControl(10)->invokeMethod(name, json(args.c_str()), 3000, [&](MethodResult r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
        grab();
        return result.value_or(MethodResult::failure("no answer"));
    }

    std::vector<QString> names() const
    {
        std::vector<QString> out;
        for (const ControlEventBody &e : events())
            out.push_back(e.name);
        return out;
    }

    void wheel(QPoint at, QPoint angle, QPoint pixels = {}, const QPointingDevice *device = nullptr,
               Qt::ScrollPhase phase = Qt::NoScrollPhase)
    {
        QWheelEvent e(at, window->mapToGlobal(at), pixels, angle, Qt::NoButton, {}, phase, false,
                      Qt::MouseEventNotSynthesized, device ? device : QPointingDevice::primaryPointingDevice());
        QCoreApplication::sendEvent(window.get(), &e);
        grab();
    }

    // A drag in `steps` moves; held still at the end (`fling` false) it does not glide on.
    void drag(QPoint from, QPoint to, int steps = 4, bool fling = false)
    {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i) {
            clockMs += 10;
            QTest::mouseMove(window.get(), from + (to - from) * i / steps);
        }
        // The events' own time stamps measure the velocity: a release 300 ms after the last
        // move comes from a pointer at rest.
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, to, fling ? -1 : 300);
        grab();
    }

    static QPointingDevice *touchScreen()
    {
        static QPointingDevice *device = QTest::createTouchDevice();
        return device;
    }

    static QPointingDevice *touchPad()
    {
        static QPointingDevice device(QStringLiteral("test touchpad"), 4711, QInputDevice::DeviceType::TouchPad,
                                      QPointingDevice::PointerType::Finger,
                                      QInputDevice::Capability::Position | QInputDevice::Capability::Scroll |
                                          QInputDevice::Capability::PixelScroll,
                                      5, 2);
        return &device;
    }
};

} // namespace

TEST_F(InteractiveViewerTest, MethodsZoomPanAndAreClamped)
{
    showViewer();
    ASSERT_TRUE(viewer());
    EXPECT_EQ(geometryOf(10).size(), QSizeF(200, 100));

    EXPECT_FALSE(invoke("zoom", R"({"factor": 10})").error);
    EXPECT_DOUBLE_EQ(scale(), 2.5) << "max_scale";
    EXPECT_FALSE(invoke("zoom", R"({"factor": 0.1})").error);
    EXPECT_DOUBLE_EQ(scale(), 1.0) << "not smaller than the viewport with zero margin";

    invoke("zoom", R"({"factor": 2})");
    EXPECT_FALSE(invoke("pan", R"({"dx": -10000})").error);
    EXPECT_EQ(translation(), QPointF(-200, 0)) << "the content's right edge at the viewport's";
    invoke("pan", R"({"dx": 30, "dy": -10000})");
    EXPECT_EQ(translation(), QPointF(-140, -100));

    // What the view shows: the red square at its top-left corner, twice as big, and nothing
    // outside the viewer.
    invoke("pan", R"({"dx": 10000, "dy": 10000})");
    const QImage image = grab();
    saveForReview(image, "interactive_viewer_zoomed");
    EXPECT_EQ(colorBounds(image, QColor("#e02020"), 24), QRect(0, 0, 40, 40));
    EXPECT_EQ(colorBounds(image, QColor("#2060c0"), 24).bottomRight(), QPoint(199, 99)) << "clipped to the viewer";

    // Zooming out at the right edge would show what lies beyond the content: the view moves
    // back within it.
    invoke("pan", R"({"dx": -10000})");
    invoke("zoom", R"({"factor": 0.6})");
    EXPECT_DOUBLE_EQ(scale(), 1.2);
    EXPECT_NEAR(translation().x(), -40, 1e-9);
    invoke("reset");
    invoke("zoom", R"({"factor": 2})");

    // dz translates along z after the pan, in content units like dx and dy (at scale 2).
    invoke("pan", R"({"dx": 0, "dz": 5})");
    EXPECT_EQ(viewer()->matrix().at(2, 3), 10);
    EXPECT_EQ(translation(), QPointF(0, 0));

    // Absent or non-numeric required numbers do nothing; the call still succeeds.
    const ViewerMatrix before = viewer()->matrix();
    for (const char *args : {"null", "{}", R"({"factor": "2"})", R"({"dy": 50})", R"({"dx": null, "dy": 5})"}) {
        SCOPED_TRACE(args);
        EXPECT_FALSE(invoke("zoom", args).error);
        EXPECT_FALSE(invoke("pan", args).error);
        EXPECT_EQ(viewer()->matrix(), before);
    }

    const MethodResult unknown = invoke("rotate", R"({"angle": 1})");
    ASSERT_TRUE(unknown.error);
    EXPECT_EQ(*unknown.error, "Unknown InteractiveViewer method: rotate");
}

TEST_F(InteractiveViewerTest, SaveGesturesRestoreReturnsExactly)
{
    showViewer();
    // Restoring without a saved state does nothing.
    invoke("zoom", R"({"factor": 1.7})");
    const ViewerMatrix zoomed = viewer()->matrix();
    EXPECT_FALSE(invoke("restore_state").error);
    EXPECT_EQ(viewer()->matrix(), zoomed);

    invoke("pan", R"({"dx": -13.3, "dy": -7.1})");
    const ViewerMatrix saved = viewer()->matrix();
    EXPECT_FALSE(invoke("save_state").error);
    wheel(QPoint(120, 40), QPoint(0, 120));
    drag(QPoint(100, 50), QPoint(60, 30));
    ASSERT_NE(viewer()->matrix(), saved);
    EXPECT_FALSE(invoke("restore_state").error);
    EXPECT_EQ(viewer()->matrix(), saved) << "exactly, in every entry";
}

TEST_F(InteractiveViewerTest, ResetAtOnceOrAnimated)
{
    showViewer();
    invoke("zoom", R"({"factor": 2})");
    invoke("pan", R"({"dx": -40, "dy": -20})");
    EXPECT_FALSE(invoke("reset").error);
    EXPECT_TRUE(viewer()->matrix().isIdentity());

    invoke("zoom", R"({"factor": 2})");
    invoke("pan", R"({"dx": -40, "dy": -20})");
    EXPECT_FALSE(invoke("reset", R"({"animation_duration": 300})").error);
    EXPECT_TRUE(viewer()->animating());
    // On the way the matrix lies between the two: a scale between 1 and 2, the translation
    // going back along its line.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scale() < 1.9 && scale() > 1.1; }, 2000));
    const QPointF t = translation();
    EXPECT_NEAR(t.y() / t.x(), 0.5, 1e-6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer()->animating(); }, 3000));
    EXPECT_TRUE(viewer()->matrix().isIdentity());
}

TEST_F(InteractiveViewerTest, MouseDragPansAndReportsTheInteraction)
{
    showViewer();
    invoke("zoom", R"({"factor": 2})");
    script->sent.clear();
    drag(QPoint(150, 60), QPoint(100, 40));
    EXPECT_EQ(translation(), QPointF(-50, -20)) << "the content follows the pointer";
    EXPECT_EQ(names(), (std::vector<QString>{"interaction_start", "interaction_end"}))
        << "updates within 200 ms of the viewer's creation are dropped";

    clockMs += 1000;
    script->sent.clear();
    drag(QPoint(100, 40), QPoint(120, 50));
    EXPECT_EQ(translation(), QPointF(-30, -10));
    ASSERT_EQ(names(), (std::vector<QString>{"interaction_start", "interaction_update", "interaction_end"}));
    const Value start = events("interaction_start").front().data;
    EXPECT_EQ(start["lfp"]["x"].toDouble(), 100);
    EXPECT_EQ(start["gfp"]["y"].toDouble(), 40);
    EXPECT_EQ(start["pc"].toInt(), 1);
    const Value update = events("interaction_update").front().data;
    EXPECT_EQ(update["s"].toDouble(), 1);
    EXPECT_EQ(update["fpd"]["x"].toDouble(), 5) << "the first step of four";
    EXPECT_TRUE(events("interaction_end").front().data["v"].isMap());

    // With pan_enabled false the view stays, and the gesture is still reported.
    patch(10, R"([[0], [0, 0, "pan_enabled", false]])");
    script->sent.clear();
    clockMs += 1000;
    drag(QPoint(100, 40), QPoint(150, 80));
    EXPECT_EQ(translation(), QPointF(-30, -10));
    EXPECT_EQ(names().front(), "interaction_start");
}

TEST_F(InteractiveViewerTest, AFlingGlidesOnAndStopsAtTheEdge)
{
    showViewer(R"(, "max_scale": 4)");
    invoke("zoom", R"({"factor": 4})");
    invoke("pan", R"({"dx": -100, "dy": -50})");
    ASSERT_EQ(translation(), QPointF(-400, -200));
    // Quick moves (the test's events are a millisecond apart) and a release at once.
    drag(QPoint(150, 50), QPoint(130, 50), 4, true);
    ASSERT_TRUE(viewer()->animating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer()->animating(); }, 5000));
    EXPECT_LT(translation().x(), -420) << "further than the drag";
    EXPECT_GE(translation().x(), -600) << "never past the content's edge";
    EXPECT_EQ(translation().y(), -200);

    // A press stops a glide where it is.
    drag(QPoint(50, 50), QPoint(70, 50), 4, true);
    ASSERT_TRUE(viewer()->animating());
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_FALSE(viewer()->animating());
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(60, 60), 300);
}

TEST_F(InteractiveViewerTest, WheelZoomsAboutThePointer)
{
    showViewer(R"(, "max_scale": 8)");
    const QPoint at(50, 40);
    wheel(at, QPoint(0, 120));
    const double notch = std::pow(2.0, InteractiveViewerItem::kWheelNotchPixels / 200.0);
    EXPECT_NEAR(scale(), notch, 1e-9);
    // The content point under the pointer stays under it.
    EXPECT_NEAR(viewer()->matrix().map(QPointF(at)).x(), at.x(), 1e-9);
    EXPECT_NEAR(viewer()->matrix().map(QPointF(at)).y(), at.y(), 1e-9);
    EXPECT_EQ(names(), (std::vector<QString>{"interaction_start", "interaction_end"}));

    // scale_factor is the wheel's pixels per doubling; sideways turns do nothing.
    patch(10, R"([[0], [0, 0, "scale_factor", 50]])");
    invoke("reset");
    wheel(at, QPoint(0, 120));
    EXPECT_NEAR(scale(), 2, 1e-9);
    wheel(at, QPoint(120, 0));
    EXPECT_NEAR(scale(), 2, 1e-9);
    wheel(at, QPoint(0, -120));
    EXPECT_NEAR(scale(), 1, 1e-9);

    // With scale_enabled false the wheel leaves the scale alone.
    patch(10, R"([[0], [0, 0, "scale_enabled", false]])");
    wheel(at, QPoint(0, 120));
    EXPECT_NEAR(scale(), 1, 1e-9);
}

TEST_F(InteractiveViewerTest, TrackpadScrollPansUnlessItCausesScale)
{
    showViewer();
    invoke("zoom", R"({"factor": 2})");
    wheel(QPoint(100, 50), QPoint(0, -30), QPoint(-12, -30), touchPad(), Qt::ScrollUpdate);
    EXPECT_EQ(scale(), 2);
    EXPECT_EQ(translation(), QPointF(-12, -30));

    patch(10, R"([[0], [0, 0, "trackpad_scroll_causes_scale", true]])");
    wheel(QPoint(100, 50), QPoint(0, -100), QPoint(0, -100), touchPad(), Qt::ScrollUpdate);
    EXPECT_NEAR(scale(), 2 * std::pow(2.0, -0.5), 1e-9);
}

TEST_F(InteractiveViewerTest, PinchZoomsAboutTheFingersAndThrottlesUpdates)
{
    showViewer(R"(, "max_scale": 4)");
    script->sent.clear();
    // Two fingers 40 px apart around (100, 50) spread to 80 px in steps of 25 ms over a second.
    QTest::touchEvent(window.get(), touchScreen()).press(0, QPoint(80, 50)).press(1, QPoint(120, 50));
    std::vector<qint64> sentAt;
    for (int i = 1; i <= 40; ++i) {
        clockMs += 25;
        const int half = 20 + i / 2;
        QTest::touchEvent(window.get(), touchScreen()).move(0, QPoint(100 - half, 50)).move(1, QPoint(100 + half, 50));
        if (events("interaction_update").size() > sentAt.size())
            sentAt.push_back(clockMs);
    }
    QTest::touchEvent(window.get(), touchScreen()).release(0, QPoint(60, 50)).release(1, QPoint(140, 50));
    grab();
    EXPECT_NEAR(scale(), 2, 1e-9);
    // The content point between the fingers stays between them.
    EXPECT_NEAR(viewer()->matrix().map(QPointF(100, 50)).x(), 100, 1e-6);
    EXPECT_NEAR(viewer()->matrix().map(QPointF(100, 50)).y(), 50, 1e-6);

    ASSERT_FALSE(sentAt.empty());
    EXPECT_LE(sentAt.size(), 5u) << "one update at most every 200 ms in one second";
    for (size_t i = 1; i < sentAt.size(); ++i)
        EXPECT_GT(sentAt[i] - sentAt[i - 1], 200);
    EXPECT_EQ(names().front(), "interaction_start");
    EXPECT_EQ(names().back(), "interaction_end");
    EXPECT_EQ(events("interaction_start").front().data["pc"].toInt(), 2);
    const Value last = events("interaction_update").back().data;
    EXPECT_GT(last["s"].toDouble(), 1.5);
    EXPECT_EQ(last["pc"].toInt(), 2);
}

TEST_F(InteractiveViewerTest, PlatformZoomGestureScales)
{
    showViewer();
    auto send = [&](Qt::NativeGestureType type, double value) {
        const QPointF at(100, 50);
        QNativeGestureEvent e(type, touchPad(), 2, at, at, window->mapToGlobal(at), value, QPointF());
        QCoreApplication::sendEvent(window.get(), &e);
    };
    send(Qt::BeginNativeGesture, 0);
    send(Qt::ZoomNativeGesture, 0.25);
    send(Qt::ZoomNativeGesture, 0.2);
    send(Qt::EndNativeGesture, 0);
    grab();
    EXPECT_NEAR(scale(), 1.5, 1e-9);
    EXPECT_NEAR(viewer()->matrix().map(QPointF(100, 50)).x(), 100, 1e-6);
    EXPECT_EQ(names().front(), "interaction_start");
    EXPECT_EQ(names().back(), "interaction_end");
}

TEST_F(InteractiveViewerTest, DisabledSendsNothingButStillZooms)
{
    showViewer(R"(, "disabled": true)");
    clockMs += 1000;
    wheel(QPoint(50, 40), QPoint(0, 120));
    drag(QPoint(100, 50), QPoint(60, 30));
    EXPECT_GT(scale(), 1.1);
    EXPECT_TRUE(events().empty());
}

TEST_F(InteractiveViewerTest, TheContentKeepsItsTapsAndDragsOnItPan)
{
    show(sentTree(R"({"_c": "InteractiveViewer", "_i": 10, "on_interaction_start": true,
        "content": {"_c": "GestureDetector", "_i": 11, "on_tap": true, "on_tap_cancel": true,
        "content": {"_c": "Container", "width": 200, "height": 100, "bgcolor": "#2060c0"}}})"));
    // A drag at scale 1 moves nothing, and the click after it is the content's.
    drag(QPoint(100, 60), QPoint(60, 40));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(60, 40));
    ASSERT_TRUE(waitForEvent("tap"));
    EXPECT_EQ(events("tap").front().data["l"]["x"].toDouble(), 60);
    invoke("zoom", R"({"factor": 2})");
    script->sent.clear();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(60, 40));
    ASSERT_TRUE(waitForEvent("tap"));
    EXPECT_EQ(events("tap").front().data["l"]["x"].toDouble(), 30) << "in the zoomed content's own coordinates";
    EXPECT_TRUE(events("interaction_start").empty());

    script->sent.clear();
    drag(QPoint(100, 60), QPoint(60, 40));
    EXPECT_EQ(translation(), QPointF(-40, -20));
    EXPECT_EQ(names(), (std::vector<QString>{"tap_cancel", "interaction_start"}));

    // A finger too.
    script->sent.clear();
    QTest::touchEvent(window.get(), touchScreen()).press(0, QPoint(100, 60));
    for (int i = 1; i <= 4; ++i)
        QTest::touchEvent(window.get(), touchScreen()).move(0, QPoint(100 - 10 * i, 60));
    QTest::touchEvent(window.get(), touchScreen()).release(0, QPoint(60, 60));
    grab();
    EXPECT_LT(translation().x(), -79) << "at least the 40 px the finger moved";
    EXPECT_EQ(events("interaction_start").size(), 1u);
    EXPECT_TRUE(events("tap").empty());
}

TEST_F(InteractiveViewerTest, ConstrainedAlignmentAndMargin)
{
    // In a 300 x 150 box: constrained, the content is laid out to the box; unconstrained it
    // keeps its own size and the viewer still fills the box.
    const std::string tree = R"({"_c": "Container", "_i": 5, "width": 300, "height": 150,
        "content": {"_c": "InteractiveViewer", "_i": 10, %s
        "content": {"_c": "Container", "_i": 11, "width": 200, "height": 100, "bgcolor": "#2060c0"}}})";
    auto showWith = [&](const std::string &props) {
        std::string t = tree;
        t.replace(t.find("%s"), 2, props);
        show(sentTree(t));
    };
    showWith("");
    EXPECT_EQ(geometryOf(10).size(), QSizeF(300, 150));
    EXPECT_EQ(geometryOf(11).size(), QSizeF(300, 150));
    showWith(R"("constrained": false,)");
    EXPECT_EQ(geometryOf(10).size(), QSizeF(300, 150));
    EXPECT_EQ(geometryOf(11).size(), QSizeF(200, 100));
    EXPECT_EQ(viewer()->findChild<QQuickItem *>(), widgetOf(11)) << "the content sits in the viewer itself";

    // About the centre: zooming keeps the content's centre where it is.
    showWith(R"("alignment": {"x": 0, "y": 0}, "boundary_margin": 20,)");
    invoke("zoom", R"({"factor": 2})");
    EXPECT_EQ(widgetOf(11)->mapToItem(viewer(), QPointF(150, 75)), QPointF(150, 75));
    EXPECT_EQ(geometryOf(11).topLeft(), QPointF(-150, -75));
    invoke("reset");
    // The margin lets a pan go 20 px beyond the content's edges, no further.
    invoke("pan", R"({"dx": -1000, "dy": 1000})");
    EXPECT_EQ(translation(), QPointF(-20, 20));

    // clip_behavior "none" lets the content draw beyond the viewer.
    EXPECT_TRUE(viewer()->clip());
    showWith(R"("clip_behavior": "none",)");
    EXPECT_FALSE(viewer()->clip());
}

TEST_F(InteractiveViewerTest, WithoutContentTheErrorShows)
{
    show(R"({"_c": "InteractiveViewer", "_i": 10})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10)->hasError(); }, 2000));
    EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(),
              "InteractiveViewer.content must be provided and visible");
}
