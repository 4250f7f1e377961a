// A control tree arriving over the protocol renders through the factory: elements, their
// properties, updates of one property, unknown types and faulty properties in place.

#include "render/control_widget.h"
#include "support/log_capture.h"
#include "support/render_fixture.h"
#include "utils/icons.h"

#include <QSignalSpy>

namespace {

class RenderBasics : public RenderTest {};

TEST_F(RenderBasics, ElementTakesTheControlsValues)
{
    show(R"({"_c": "Box", "_i": 10, "bgcolor": "#ff0000", "box_width": 60, "box_height": 30})");
    const QImage image = grab();
    // The red fill must cover exactly the 60 × 30 box from the window origin, so the element is
    // drawn at the widget's own position and with its size.
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(0, 0, 60, 30));
    ControlWidget *w = widgetOf(10);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->size(), QSizeF(60, 30));
}

TEST_F(RenderBasics, APatchUpdatesOnlyTheNamedPropertyOfTheSameElement)
{
    show(R"({"_c": "Box", "_i": 10, "bgcolor": "#ff0000"})");
    ControlWidget *w = widgetOf(10);
    ASSERT_TRUE(w && w->element());
    QQuickItem *element = w->element();
    // The "__taps" marker lives only on this element object, so finding it unchanged after the
    // patch shows the same element was updated in place.
    element->setProperty("__taps", 7);
    // Counts rebuilds of the element; a property patch is expected to cause none.
    QSignalSpy built(w, &ControlWidget::built);

    // One patch carries two property changes, and the 80-wide green fill shows that both were
    // applied before the grab.
    const QImage image = patch(10, R"([[0], [0, 0, "bgcolor", "#00ff00"], [0, 0, "box_width", 80]])");
    EXPECT_EQ(colorBounds(image, Qt::green), QRect(0, 0, 80, 20));
    EXPECT_EQ(w->element(), element);
    EXPECT_EQ(element->property("__taps").toInt(), 7);
    EXPECT_EQ(built.count(), 0);

    // Not set again: the element's declared default comes back.
    const QImage reset = patch(10, R"([[0], [0, 0, "bgcolor", null]])");
    // The width of 80 survives the reset: clearing one property leaves the others as they were
    // patched.
    EXPECT_EQ(colorBounds(reset, Qt::blue), QRect(0, 0, 80, 20));
}

TEST_F(RenderBasics, UnknownTypesAndFaultyPropertiesShowTheErrorElementInPlace)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Box", "_i": 11, "bgcolor": "#00ff00", "on_click": true},
        {"_c": "Box", "_i": 12, "width": "wide"},
        {"_c": "text", "_i": 13},
        {"_c": "Markdown", "_i": 14},
        {"_c": "Box", "_i": 15, "bgcolor": "#0000ff", "box_width": 10}
    ]})");
    const QImage image = grab();
    saveForReview(image, "errors_in_place");

    // Each faulty control still gets a widget of its own, so its error element can be inspected.
    ASSERT_TRUE(widgetOf(12) && widgetOf(13) && widgetOf(14));
    EXPECT_TRUE(widgetOf(12)->hasError());
    EXPECT_EQ(widgetOf(12)->errorElement()->property("message").toString(), "Error displaying Box");
    // The string "wide" where a width is expected fails this control, and the details name the
    // property.
    EXPECT_TRUE(widgetOf(12)->errorElement()->property("details").toString().contains("width"));
    // Type names are compared exactly: "text" is not "Text".
    EXPECT_EQ(widgetOf(13)->errorElement()->property("message").toString(), "Unknown control: text");
    // An unknown type has no details, only the message.
    EXPECT_EQ(widgetOf(13)->errorElement()->property("details").toString(), "");
    // A built-in type whose element is still to be written.
    EXPECT_EQ(widgetOf(14)->errorElement()->property("message").toString(), "Unknown control: Markdown");

    // The error elements are red boxes in the column; the good controls around them render.
    const QRectF good = geometryOf(11), after = geometryOf(15);
    EXPECT_EQ(colorBounds(image, Qt::green), good.toRect());
    EXPECT_EQ(colorBounds(image, Qt::blue), after.toRect());
    // Box 15 starts at or below the end of 14's error element, so error elements take space in the
    // column like any control.
    EXPECT_GT(after.top(), geometryOf(14).bottom() - 1);
    // Samples 2 px in from the left edge of 13's error element, at its vertical middle, where the
    // error fill is expected.
    EXPECT_EQ(pixelAt(image, geometryOf(13).center().toPoint() - QPoint(int(geometryOf(13).width() / 2) - 2, 0)),
              QColor("#f44336"));

    // ... and stay interactive.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, good.center().toPoint());
    // The click on the good box must reach control 11 even though error siblings surround it.
    ASSERT_TRUE(waitForEvent("click"));
    EXPECT_EQ(events("click").front().target, 11);

    // A fixed property brings the element back.
    patch(12, R"([[0], [0, 0, "width", 30]])");
    // Once the property is valid again, the error element is replaced and the box takes width 30
    // with its usual height of 20.
    EXPECT_FALSE(widgetOf(12)->hasError());
    EXPECT_EQ(widgetOf(12)->size(), QSizeF(30, 20));
}

TEST_F(RenderBasics, ElementsReadTheirControlThroughTheWidget)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Probe", "_i": 11, "side": 30, "icon": 65536},
        {"_c": "Probe", "_i": 12, "side": "big"}]})");
    QQuickItem *probe = widgetOf(11)->element();
    EXPECT_EQ(geometryOf(11).size(), QSizeF(30, 30));
    EXPECT_EQ(probe->property("color").value<QColor>(), view->scopeTheme()->primary());
    EXPECT_EQ(probe->property("platform").toString(), "linux");
    // The glyph is compared with the core icon table's entry rather than with a literal text.
    EXPECT_EQ(probe->property("glyph").toMap().value("text").toString(),
              coreIconGlyph(iconCode(IconSet::Material, 0))->text);
    // A getter that meets a value of the wrong kind fails that control only.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(12)->hasError(); }, 2000));
    EXPECT_TRUE(widgetOf(12)->errorElement()->property("details").toString().contains("side"));
    EXPECT_FALSE(widgetOf(11)->hasError());

    // Page state reaches bindings when it changes.
    patch(1, R"([[0], [0, 0, "platform", "macos"]])");
    EXPECT_EQ(probe->property("platform").toString(), "macos");
}

TEST_F(RenderBasics, ErrorElementLogsItsBuild)
{
    // The capture must exist before show so that the error element's build message is recorded.
    LogCapture log;
    show(R"({"_c": "Nope", "_i": 10})");
    EXPECT_TRUE(log.contains("ErrorControl build: Unknown control: Nope"));
}

TEST_F(RenderBasics, InvisibleControlsHaveNoElementAndTakeNoSpace)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Box", "_i": 11, "bgcolor": "#ff0000"},
        {"_c": "Box", "_i": 12, "visible": false},
        {"_c": "Box", "_i": 13, "bgcolor": "#00ff00"}
    ]})");
    EXPECT_EQ(widgetOf(12)->element(), nullptr);
    // Box 13 starts right below 11's 20 pixels, so the invisible box 12 takes no height.
    EXPECT_EQ(geometryOf(13).top(), 20);

    const QImage image = patch(12, R"([[0], [0, 0, "visible", true]])");
    ASSERT_NE(widgetOf(12)->element(), nullptr);
    // 40 = 20 for box 11 + 20 for box 12, now shown.
    EXPECT_EQ(geometryOf(13).top(), 40);
    EXPECT_EQ(colorBounds(image, Qt::green), QRect(0, 40, 40, 20));
}

TEST_F(RenderBasics, TheMinimalTextElementShowsItsValue)
{
    show(R"({"_c": "Text", "_i": 10, "value": "Hello", "color": "#ff0000", "size": 20})");
    const QImage image = grab();
    const QRect ink = colorBounds(image, Qt::red, 60);
    EXPECT_TRUE(ink.isValid());
    // More than 20 px of ink means more than a glyph or two of "Hello" was drawn.
    EXPECT_GT(ink.width(), 20);
    // The ink may not extend past the element's bottom edge, allowing 1 px for rounding.
    EXPECT_LE(ink.bottom(), int(geometryOf(10).bottom()) + 1);
}

} // namespace
