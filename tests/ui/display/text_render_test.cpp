// The Text element rendered offscreen: wrapping and line limits, styles from the theme's type
// scale, colors from the scheme, decorations, spans with their styles and events, selection and
// its cursor.

#include "render/control_widget.h"
#include "support/log_capture.h"
#include "support/render_fixture.h"

#include <QFont>
#include <QQuickPaintedItem>

#include <functional>

namespace {

class TextRender : public RenderTest {
protected:
    // Returns null when no widget is known for the id.
    QQuickItem *textItem(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? w->element() : nullptr;
    }
    // Reads the font the element reports through its "font" property, so tests see the resolved
    // size, weight, style and family.
    QFont fontOf(int64_t id) const { return textItem(id)->property("font").value<QFont>(); }
};

// Long enough to take four or more lines at 120 px wide in the default style.
const char *kLong = "The quick brown fox jumps over the lazy dog and keeps running far away";

TEST_F(TextRender, WrapsAtItsWidthAndLimitsLinesWithAnEllipsis)
{
    show(std::string(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Text", "_i": 11, "value": "Short", "width": 120},
        {"_c": "Text", "_i": 12, "width": 120, "value": ")") +
         kLong + R"("},
        {"_c": "Text", "_i": 13, "width": 120, "max_lines": 2, "overflow": "ellipsis", "value": ")" +
         kLong + R"("},
        {"_c": "Text", "_i": 14, "width": 120, "no_wrap": true, "value": ")" +
         kLong + R"("},
        {"_c": "Text", "_i": 15, "width": 120, "max_lines": 1, "overflow": "ellipsis", "color": "#ff0000",
         "value": ")" +
         kLong + R"("}
    ]})");
    const QImage image = grab();
    saveForReview(image, "text_wrapping");

    // One line of text 11 gives the line height that the other heights are measured in.
    const double line = geometryOf(11).height();
    // Body medium: 14 px on 20 px lines.
    EXPECT_NEAR(line, 20, 1);
    EXPECT_EQ(fontOf(11).pixelSize(), 14);
    // Wrapped freely, the long text takes at least four lines and keeps exactly its given width.
    EXPECT_GE(geometryOf(12).height(), 4 * line - 1);
    EXPECT_EQ(geometryOf(12).width(), 120);
    // max_lines 2 cuts to two lines, while no_wrap and max_lines 1 each keep one line. The
    // tolerance of 1 allows for rounding.
    EXPECT_NEAR(geometryOf(13).height(), 2 * line, 1);
    EXPECT_NEAR(geometryOf(14).height(), line, 1);
    EXPECT_NEAR(geometryOf(15).height(), line, 1);
    // The element's truncated property reports that the ellipsis cut text.
    EXPECT_TRUE(textItem(15)->property("truncated").toBool());

    // The elided line stays inside the text's width.
    const QRect ink = colorBounds(image, Qt::red, 90);
    // Only text 15 is red, so the red bounds are its elided line alone. A width over 80 shows the
    // line was drawn across most of the 120 px rather than cut short.
    ASSERT_TRUE(ink.isValid());
    EXPECT_GE(ink.left(), int(geometryOf(15).left()));
    EXPECT_LE(ink.right(), int(geometryOf(15).right()));
    EXPECT_GT(ink.width(), 80);
}

TEST_F(TextRender, TextWithSpansIsCutToItsLinesWithAnEllipsisAtEachWidth)
{
    show(R"({"_c": "Text", "_i": 20, "width": 120, "max_lines": 2, "overflow": "ellipsis",
             "value": "The quick brown fox ", "spans": [{"_c": "TextSpan", "_i": 21, "on_click": true,
             "text": "jumps over the lazy dog and keeps running far away", "style": {"color": "#ff0000"}}]})");
    QImage image = grab();
    saveForReview(image, "text_spans_ellipsis");
    // Lines of the default body style are 20 px tall, as measured in the wrapping test.
    const double line = 20;
    QQuickItem *t = textItem(20);
    // The cut shows as the "…" character in the element's text.
    EXPECT_TRUE(t->property("text").toString().contains(QStringLiteral("…")));
    EXPECT_NEAR(geometryOf(20).height(), 2 * line, 1);
    // The span keeps its color up to the cut, inside the text's width.
    const QRect ink = colorBounds(image, Qt::red, 90);
    ASSERT_TRUE(ink.isValid());
    EXPECT_LE(ink.right(), int(geometryOf(20).right()));
    // The red ink starts at least half a line below the top, because "The quick brown fox " fills
    // the first line and the span begins on the second.
    EXPECT_GE(ink.top(), int(geometryOf(20).top() + line / 2));
    // What is left of the span still sends its events.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, ink.center());
    ASSERT_TRUE(waitForEvent("click"));
    EXPECT_EQ(events("click").front().target, 21);

    // Wider, it all fits on its two lines: shown whole.
    image = patch(20, R"([[0], [0, 0, "width", 390]])");
    saveForReview(image, "text_spans_whole");
    // At 390 px both parts fit on the two lines, so no ellipsis is added and more than 250 px of
    // red shows.
    EXPECT_FALSE(t->property("text").toString().contains(QStringLiteral("…")));
    EXPECT_NEAR(geometryOf(20).height(), 2 * line, 1);
    EXPECT_GT(colorBounds(image, Qt::red, 90).width(), 250);
}

TEST_F(TextRender, ShadowsArePaintedBeneathTheTextAtTheirOffset)
{
    show(R"({"_c": "Text", "_i": 30, "value": "Shadow", "size": 30, "color": "#000000",
             "style": {"shadow": {"color": "#ff0000", "offset": {"x": 4, "y": 3}}}})");
    QImage image = grab();
    saveForReview(image, "text_shadow");
    // Black finds the glyphs and red finds the shadow, each within tolerance 60 so that
    // antialiased edges count.
    const QRect glyphs = colorBounds(image, Qt::black, 60);
    const QRect shadow = colorBounds(image, Qt::red, 60);
    ASSERT_TRUE(glyphs.isValid());
    ASSERT_TRUE(shadow.isValid());
    // A sharp shadow is the glyphs moved by the offset (the text covers part of it).
    EXPECT_NEAR(shadow.right() - glyphs.right(), 4, 1);
    EXPECT_NEAR(shadow.bottom() - glyphs.bottom(), 3, 1);

    // Blurred, it spreads beyond the moved glyphs and nowhere is it as strong as the color.
    image = patch(
        30,
        R"([[0], [0, 0, "style", {"shadow": {"color": "#ff0000", "offset": {"x": 4, "y": 3}, "blur_radius": 8}}]])");
    // Pale red within 40 of (255, 200, 200) finds the faded blur, which must reach more than 3 px
    // past the sharp shadow's right edge.
    const QRect soft = colorBounds(image, QColor(255, 200, 200), 40);
    EXPECT_GT(soft.right(), shadow.right() + 3);
    // No pixel comes within 30 of pure red, so the blur thins the color everywhere.
    EXPECT_FALSE(colorBounds(image, Qt::red, 30).isValid());

    // Taken away, no red is left.
    image = patch(30, R"([[0], [0, 0, "style", null]])");
    // A null style drops the shadow along with the rest of the style.
    EXPECT_FALSE(colorBounds(image, Qt::red, 90).isValid());
}

TEST_F(TextRender, ShadowsFollowWrappedCenteredLines)
{
    // Laid out again for the shadow, the lines must break and center as the text's own do.
    show(R"({"_c": "Text", "_i": 30, "value": "Shadows follow the lines of the text", "size": 20, "width": 160,
             "text_align": "center", "color": "#000000",
             "style": {"shadow": {"color": "#ff0000", "offset": {"x": 3, "y": 3}}}})");
    const QImage image = grab();
    saveForReview(image, "text_shadow_wrapped");
    const QRect glyphs = colorBounds(image, Qt::black, 60), shadow = colorBounds(image, Qt::red, 60);
    ASSERT_TRUE(glyphs.isValid() && shadow.isValid());
    // At size 20, more than 40 px of ink means the text wrapped onto several lines.
    EXPECT_GT(glyphs.height(), 40); // several lines
    // The left edge matters here as well. If the shadow's lines broke or centered differently from
    // the text's, its left offset would not be 3.
    EXPECT_NEAR(shadow.left() - glyphs.left(), 3, 1);
    EXPECT_NEAR(shadow.right() - glyphs.right(), 3, 1);
    EXPECT_NEAR(shadow.bottom() - glyphs.bottom(), 3, 1);

    // Without an offset the glyphs hide their shadow entirely, line by line.
    const QImage hidden = patch(30, R"([[0], [0, 0, "style", {"shadow": {"color": "#ff0000"}}]])");
    // A shadow with no offset sits exactly under the glyphs, so none of its red shows.
    EXPECT_FALSE(colorBounds(hidden, Qt::red, 60).isValid());
    // The same when the text is cut to two lines with an ellipsis.
    deliverPatch(30, R"([[0], [0, 0, "max_lines", 2], [0, 0, "overflow", "ellipsis"]])");
    const QImage cut = grab();
    saveForReview(cut, "text_shadow_cut");
    // The cut text is shorter than the uncut glyphs were, which shows the patch took effect before
    // the grab.
    EXPECT_LT(geometryOf(30).height(), glyphs.height());
    EXPECT_FALSE(colorBounds(cut, Qt::red, 60).isValid());

    // Rich text on tall lines: the shadow follows its lines too.
    show(R"({"_c": "Text", "_i": 40, "value": "Shadows follow ", "size": 20, "width": 160, "color": "#000000",
             "style": {"height": 2.5, "shadow": {"color": "#ff0000", "offset": {"x": 3, "y": 3}}},
             "spans": [{"_c": "TextSpan", "_i": 41, "text": "the lines of the text"}]})");
    const QImage rich = grab();
    saveForReview(rich, "text_shadow_rich");
    const QRect richGlyphs = colorBounds(rich, Qt::black, 60), richShadow = colorBounds(rich, Qt::red, 60);
    ASSERT_TRUE(richGlyphs.isValid() && richShadow.isValid());
    // A style height of 2.5 at size 20 gives 50 px lines. Three lines put the top of the first and
    // the bottom of the third more than 80 px apart.
    EXPECT_GT(richGlyphs.height(), 2 * 50 - 20); // three lines 50 apart
    EXPECT_NEAR(richShadow.left() - richGlyphs.left(), 3, 1);
    EXPECT_NEAR(richShadow.bottom() - richGlyphs.bottom(), 3, 1);
    // The element is three lines of 50 px, 150 px in all.
    EXPECT_NEAR(geometryOf(40).height(), 3 * 50, 1);
}

TEST_F(TextRender, DecorationsInTheirStyleColorAndThickness)
{
    // Blue lines under black text: the blue pixels are the decoration alone.
    struct Case {
        const char *style;
        int thickness;
        bool fullRow;             // some row of blue runs under the whole word
        int minHeight, maxHeight; // rows the blue lines take
    };
    // Double at thickness 1 takes 4 to 6 rows and wavy takes 4 to 9, so both exceed their
    // thickness.
    const Case cases[] = {{"solid", 1, true, 1, 2},   {"solid", 3, true, 3, 4},  {"dotted", 1, false, 1, 3},
                          {"dashed", 1, false, 1, 3}, {"double", 1, true, 4, 6}, {"wavy", 1, false, 4, 9}};
    // The same style on plain text, on a span, and on a text whose span inherits it.
    const auto plain = [](const std::string &style) {
        return R"({"_c": "Text", "_i": 30, "value": "xxxxxxxxxx", "size": 30, "color": "#000000", "style": )" + style +
               "}";
    };
    const auto span = [](const std::string &style) {
        return R"({"_c": "Text", "_i": 30, "value": "", "size": 30, "color": "#000000", "spans": [
                   {"_c": "TextSpan", "_i": 31, "text": "xxxxxxxxxx", "style": )" +
               style + "}]}";
    };
    const auto inherited = [](const std::string &style) {
        return R"({"_c": "Text", "_i": 30, "value": "", "size": 30, "color": "#000000", "style": )" + style +
               R"(, "spans": [{"_c": "TextSpan", "_i": 31, "text": "xxxxxxxxxx"}]})";
    };
    // Each form builds the same ten letters. The decoration is set on the text, on the span, or on
    // the text for the span to inherit.
    const std::pair<const char *, std::function<std::string(const std::string &)>> forms[] = {
        {"plain", plain}, {"span", span}, {"inherited", inherited}};
    for (const auto &[form, text] : forms) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(form) + " " + c.style + " " + std::to_string(c.thickness));
            show(text(R"({"decoration": 1, "decoration_color": "#0000ff", "decoration_thickness": )" +
                      std::to_string(c.thickness) + R"(, "decoration_style": ")" + c.style + R"("})"));
            const QImage image = grab();
            saveForReview(image, (std::string(form) + "_" + c.style).c_str());
            const QRect text = colorBounds(image, Qt::black, 60);
            const QRect line = colorBounds(image, Qt::blue, 100);
            ASSERT_TRUE(line.isValid());
            // The line's top is no higher than one pixel above the bottom of the letters.
            EXPECT_GE(line.top(), text.bottom() - 1); // under the letters
            EXPECT_GE(line.height(), c.minHeight);
            EXPECT_LE(line.height(), c.maxHeight);
            // The line spans the word's width within 4 px.
            EXPECT_NEAR(line.width(), text.width(), 4);
            bool full = false;
            // A pixel counts as blue when its blue channel is above 150 and its red below 150,
            // which excludes white, black and grey letter edges. full turns true when some row is
            // blue from end to end. That holds for solid and double lines, not for dotted, dashed
            // or wavy ones.
            for (int y = line.top(); y <= line.bottom(); ++y) {
                int blue = 0;
                for (int x = line.left(); x <= line.right(); ++x)
                    blue += qBlue(image.pixel(x, y)) > 150 && qRed(image.pixel(x, y)) < 150 ? 1 : 0;
                full = full || blue == line.width();
            }
            EXPECT_EQ(full, c.fullRow);
            // At the vertical middle of a double decoration, blue minus red must stay below 100.
            // Pure blue would give 255 and white 0, so this finds the gap between the two lines.
            if (std::string_view(c.style) == "double") { // two lines with a gap between them
                EXPECT_LT(qBlue(image.pixel(line.center().x(), line.top() + line.height() / 2)) -
                              qRed(image.pixel(line.center().x(), line.top() + line.height() / 2)),
                          100);
            }
        }
        // A plain solid underline in the text's color stays Qt's own: no painted item.
        show(text(R"({"decoration": 1})"));
        // Checked once per form, so the rule holds for plain text, spans and inherited styles
        // alike.
        EXPECT_EQ(textItem(30)->findChildren<QQuickPaintedItem *>().size(), 0) << form;
    }
}

TEST_F(TextRender, SpansTakeTheirSpacingLineHeightAndBackground)
{
    // The same red span (20 px) in texts whose span styles add one thing each.
    struct Case {
        const char *style;
        // widthChange is the expected growth of the red ink over the plain span, and minChange
        // widens its tolerance. height is the expected text height, and green is whether a
        // background shows.
        double widthChange;       // of the span's ink, against the plain span
        double minChange, height; // of the text (0: the plain text's)
        bool green;               // a green background behind the span
    };
    // The plain case must come first, because it records the baseline width and height that the
    // later cases compare with.
    const Case cases[] = {
        {"", 0, 0, 0, false},
        {R"(, "word_spacing": 12)", 36, 3, 0, false},  // three spaces
        {R"(, "letter_spacing": 4)", 24, 4, 0, false}, // after each of the first six letters
        {R"(, "height": 3)", 0, 2, 60, false},
        {R"(, "bgcolor": "#00ff00")", 0, 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        show(std::string(R"({"_c": "Text", "_i": 30, "value": "", "spans": [{"_c": "TextSpan", "_i": 31,
                             "text": "a b c d", "style": {"color": "#ff0000", "size": 20)") +
             c.style + "}}]}");
        const QImage image = grab();
        saveForReview(image, "text_span_spacing");
        // Static, so the plain case's values survive into later iterations.
        static double plainWidth = 0, plainHeight = 0;
        const QRect ink = colorBounds(image, Qt::red, 90);
        ASSERT_TRUE(ink.isValid());
        if (std::string_view(c.style).empty()) {
            plainWidth = ink.width();
            plainHeight = geometryOf(30).height();
            // The plain text is under 40 px tall, so the 60 px case is a real change.
            EXPECT_LT(plainHeight, 40);
        }
        // The tolerance is minChange + 1, for example 5 for letter spacing.
        EXPECT_NEAR(ink.width() - plainWidth, c.widthChange, c.minChange + 1);
        EXPECT_NEAR(geometryOf(30).height(), c.height ? c.height : plainHeight, 2);
        // Green within 8 finds a background only where bgcolor is set.
        EXPECT_EQ(colorBounds(image, Qt::green, 8).isValid(), c.green);
    }

    // A text with a line height of its own takes the taller one of its span on every line.
    show(R"({"_c": "Text", "_i": 30, "value": "a\n", "style": {"size": 20, "height": 2}, "spans": [
             {"_c": "TextSpan", "_i": 31, "text": "b\nc", "style": {"height": 3}}]})");
    // The text's own height of 2 gives 40 px lines and the span's 3 gives 60. "a\nb\nc" is three
    // lines, all 60 px tall, even the first, which holds only the value's "a".
    EXPECT_NEAR(geometryOf(30).height(), 3 * 60, 2);

    // A span's painted decoration lies under the span alone, wherever the span is in the text.
    show(R"({"_c": "Text", "_i": 30, "value": "Hello ", "size": 24, "color": "#000000", "spans": [
             {"_c": "TextSpan", "_i": 31, "text": "world", "style": {"color": "#ff0000", "decoration": 1,
              "decoration_color": "#0000ff", "decoration_thickness": 2}},
             {"_c": "TextSpan", "_i": 32, "text": " again"}]})");
    const QImage image = grab();
    saveForReview(image, "text_span_decoration");
    const QRect red = colorBounds(image, Qt::red, 90), blue = colorBounds(image, Qt::blue, 100);
    ASSERT_TRUE(red.isValid() && blue.isValid());
    // The blue line starts and ends with the red span within 3 px, so it covers neither "Hello "
    // nor " again".
    EXPECT_NEAR(blue.left(), red.left(), 3);
    EXPECT_NEAR(blue.right(), red.right(), 3);
    EXPECT_GE(blue.top(), red.bottom() - 1);
}

TEST_F(TextRender, StylesComeFromTheTypeScaleWithOverrides)
{
    struct Case {
        const char *props;
        int pixelSize;
        int weight;
        bool italic;
    };
    // labelLarge shows the scale's weight of 500, and DISPLAYSMALL shows that scale names match
    // regardless of case. bodySmall combines a style weight with a top-level italic, and an
    // unknown name gives 14 px regular.
    const Case cases[] = {
        {R"("theme_style": "titleLarge")", 22, 400, false},
        {R"("theme_style": "titleLarge", "size": 40)", 40, 400, false},
        {R"("theme_style": "labelLarge")", 14, 500, false},
        {R"("theme_style": "DISPLAYSMALL", "weight": "bold")", 36, 700, false},
        {R"("style": {"size": 18, "italic": true})", 18, 400, true},
        {R"("theme_style": "bodySmall", "style": {"weight": "w600"}, "italic": true)", 12, 600, true},
        {R"("theme_style": "nonsense")", 14, 400, false},
    };
    std::string controls;
    int64_t id = 20;
    // Builds one Text per case, with ids counting up from 20, joined by commas.
    for (const Case &c : cases)
        controls += (controls.empty() ? "" : ",") + std::string(R"({"_c": "Text", "_i": )") + std::to_string(id++) +
                    R"(, "value": "Type", )" + c.props + "}";
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [)" + controls + "]}");
    // Reset so the second loop reads the Texts in the order they were built.
    id = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.props);
        const QFont f = fontOf(id++);
        EXPECT_EQ(f.pixelSize(), c.pixelSize);
        EXPECT_EQ(f.weight(), QFont::Weight(c.weight));
        EXPECT_EQ(f.italic(), c.italic);
        EXPECT_EQ(f.family(), "Roboto");
    }
    // Taller styles take taller lines.
    EXPECT_GT(geometryOf(21).height(), geometryOf(20).height());
    EXPECT_GT(geometryOf(20).height(), geometryOf(25).height());
}

TEST_F(TextRender, ColorsComeFromTheScheme)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Text", "_i": 11, "value": "MMMMMMMM", "size": 30},
        {"_c": "Text", "_i": 12, "value": "MMMMMMMM", "size": 30, "color": "primary"},
        {"_c": "Text", "_i": 13, "value": "MMMMMMMM", "size": 30, "style": {"color": "error"}}
    ]})");
    const QImage image = grab();
    // The scope's theme supplies the expected colors.
    ThemeObject *theme = view->scopeTheme();
    const QRectF first = geometryOf(11), second = geometryOf(12), third = geometryOf(13);
    // Each color must be present and lie inside its own text. Text 11 takes onSurface with no
    // color set, text 12 takes primary by name, and text 13 takes error from its style.
    EXPECT_TRUE(first.contains(colorBounds(image, theme->onSurface(), 12)));
    EXPECT_TRUE(colorBounds(image, theme->onSurface(), 12).isValid());
    EXPECT_TRUE(second.contains(colorBounds(image, theme->primary(), 12)));
    EXPECT_TRUE(colorBounds(image, theme->primary(), 12).isValid());
    EXPECT_TRUE(third.contains(colorBounds(image, theme->error(), 12)));
    EXPECT_TRUE(colorBounds(image, theme->error(), 12).isValid());
}

TEST_F(TextRender, SpansRenderAfterTheValueAndSendTheirEvents)
{
    Control *text = show(R"({"_c": "Text", "_i": 10, "value": "Hello ", "size": 24, "spans": [
        {"_c": "TextSpan", "_i": 11, "text": "world", "style": {"color": "#ff0000", "weight": "bold"},
         "on_click": true, "on_enter": true, "on_exit": true},
        {"_c": "TextSpan", "_i": 12, "text": " again", "style": {"color": "#0000ff"}}
    ]})");
    ASSERT_TRUE(text);
    const QImage image = grab();
    saveForReview(image, "text_spans");
    const QRect red = colorBounds(image, Qt::red, 90), blue = colorBounds(image, Qt::blue, 90);
    ASSERT_TRUE(red.isValid() && blue.isValid());
    // "Hello " at 24 px takes more than 30 px, so the red ink begins after it.
    EXPECT_GT(red.left(), 30); // after "Hello "
    EXPECT_GT(blue.left(), red.right());
    // All three parts share one line.
    EXPECT_EQ(textItem(10)->property("lineCount").toInt(), 1);

    // A click over the span sends "click" with the span as target and no data.
    QTest::mouseMove(window.get(), red.center());
    // Moving onto the span sends enter with span 11 as the target.
    ASSERT_TRUE(waitForEvent("enter"));
    EXPECT_EQ(events("enter").front().target, 11);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, red.center());
    ASSERT_TRUE(waitForEvent("click"));
    EXPECT_EQ(events("click").front().target, 11);
    EXPECT_TRUE(events("click").front().data.isNull());
    QTest::mouseMove(window.get(), blue.center());
    // Moving onto the blue span leaves span 11, which sends exit.
    ASSERT_TRUE(waitForEvent("exit"));
    EXPECT_EQ(events("exit").front().target, 11);

    // A click on the plain span sends nothing.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, blue.center());
    // Lets a pending click be handled before counting. Span 12 has no on_click, so the count stays
    // at the one earlier click.
    QCoreApplication::processEvents();
    EXPECT_EQ(events("click").size(), 1u);

    // A change of a span styles the text again.
    const QImage changed = patch(12, R"([[0], [0, 0, "style", {"color": "#00ff00"}]])");
    // Restyling span 12 alone replaces its blue with green in the same text.
    EXPECT_TRUE(colorBounds(changed, Qt::green, 90).isValid());
    EXPECT_FALSE(colorBounds(changed, Qt::blue, 90).isValid());
}

TEST_F(TextRender, UpdatesRestyleTheSameElement)
{
    show(R"({"_c": "Text", "_i": 10, "value": "One"})");
    QQuickItem *item = textItem(10);
    patch(10, R"([[0], [0, 0, "value", "Two"], [0, 0, "theme_style", "headlineLarge"]])");
    // The patch restyles the existing element rather than building a new one.
    EXPECT_EQ(textItem(10), item);
    EXPECT_EQ(item->property("text").toString(), "Two");
    EXPECT_EQ(fontOf(10).pixelSize(), 32);
    patch(10, R"([[0], [0, 0, "theme_style", null]])");
    // A null theme_style returns the text to the default 14 px.
    EXPECT_EQ(fontOf(10).pixelSize(), 14);
}

TEST_F(TextRender, AStyleOfTheWrongKindShowsTheErrorElement)
{
    show(R"({"_c": "Text", "_i": 10, "value": "x", "size": "big"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10)->hasError(); }, 2000));
    EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(), "Error displaying Text");
}

TEST_F(TextRender, SelectableTextReportsTheWholeValueAndTheSelection)
{
    show(R"({"_c": "Text", "_i": 10, "value": "Hello world", "size": 24, "selectable": true,
             "on_selection_change": true})");
    // Selection is handled by the inner edit item, reached through the element's "__edit"
    // property.
    QQuickItem *edit = textItem(10)->property("__edit").value<QQuickItem *>();
    ASSERT_TRUE(edit);
    // Selects characters 6 to 8 by calling select.
    QMetaObject::invokeMethod(edit, "select", Q_ARG(int, 6), Q_ARG(int, 8));
    ASSERT_TRUE(waitForEvent("selection_change"));
    const Value data = events("selection_change").back().data;
    // selected_text is the whole value, not just 6..8, while the offsets carry the selected range.
    EXPECT_EQ(data["selected_text"], "Hello world");
    EXPECT_EQ(data["selection"]["base_offset"].toInt(), 6);
    EXPECT_EQ(data["selection"]["extent_offset"].toInt(), 8);
    // A selection made by calling select reports the cause "unknown".
    EXPECT_EQ(data["cause"], "unknown");
}

TEST_F(TextRender, SelectionCursorFollowsPatchesOfItsProperties)
{
    show(R"({"_c": "Text", "_i": 10, "value": "Hello", "size": 24, "selectable": true,
             "show_selection_cursor": true, "selection_cursor_color": "#ff0000"})");
    QQuickItem *text = textItem(10);
    auto *edit = text->property("__edit").value<QQuickItem *>();
    ASSERT_TRUE(edit);
    // The window must be active and the edit focused for the cursor to be painted.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    edit->forceActiveFocus();
    // Where the edit puts the cursor: the line's height at its start.
    const QRectF line = edit->mapRectToScene(edit->property("cursorRectangle").toRectF());

    // Each patch changes the cursor of the same text in place.
    struct Case {
        const char *patch;
        QColor color;
        int width, height; // height 0: the line's
    };
    // Cases run in order, and each patch builds on the ones before. Width 6 stays when the height
    // is set, and the color change keeps both. The last patch clears both, back to 2 px wide and
    // the line's height.
    const Case cases[] = {
        {nullptr, Qt::red, 2, 0},
        {R"([[0], [0, 0, "selection_cursor_width", 6]])", Qt::red, 6, 0},
        {R"([[0], [0, 0, "selection_cursor_height", 10]])", Qt::red, 6, 10},
        {R"([[0], [0, 0, "selection_cursor_color", "#00ff00"]])", Qt::green, 6, 10},
        {R"([[0], [0, 0, "selection_cursor_height", null], [0, 0, "selection_cursor_width", null]])", Qt::green, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.patch ? c.patch : "as shown");
        if (c.patch)
            patch(10, c.patch);
        QRect cursor;
        // Grabs repeatedly for up to 3000 ms until a cursor of the case's color shows, since a
        // blinking cursor may be hidden at the first grab.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (cursor = colorBounds(grab(), c.color, 60)).isValid(); }, 3000));
        EXPECT_EQ(cursor.width(), c.width);
        EXPECT_NEAR(cursor.height(), c.height ? c.height : line.height(), 1);
        EXPECT_NEAR(cursor.center().y(), line.center().y(), 1); // centred on the line
        // The text and edit items stay the same objects after each patch.
        EXPECT_EQ(textItem(10), text);
        EXPECT_EQ(text->property("__edit").value<QQuickItem *>(), edit);
    }
    // It blinks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !colorBounds(grab(), Qt::green, 60).isValid(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return colorBounds(grab(), Qt::green, 60).isValid(); }, 3000));
    // Hidden, then shown again.
    EXPECT_FALSE(colorBounds(patch(10, R"([[0], [0, 0, "show_selection_cursor", false]])"), Qt::green, 60).isValid());
    patch(10, R"([[0], [0, 0, "show_selection_cursor", true]])");
    EXPECT_TRUE(QTest::qWaitFor([&] { return colorBounds(grab(), Qt::green, 60).isValid(); }, 3000));
}

TEST_F(TextRender, TextsInsideASelectionAreaReportTheSelectedText)
{
    show(R"({"_c": "SelectionArea", "_i": 10, "on_change": true, "content":
             {"_c": "Text", "_i": 11, "value": "Select me", "size": 24}})");
    QQuickItem *edit = textItem(11)->property("__edit").value<QQuickItem *>();
    ASSERT_TRUE(edit);
    // Selects "Select", characters 0 to 6, in the Text inside the area.
    QMetaObject::invokeMethod(edit, "select", Q_ARG(int, 0), Q_ARG(int, 6));
    ASSERT_TRUE(waitForEvent("change"));
    // The area, id 10, sends change rather than the Text, and its data is the selected string
    // alone.
    EXPECT_EQ(events("change").back().target, 10);
    EXPECT_EQ(events("change").back().data, "Select");
}

TEST_F(TextRender, BuildsAreLogged)
{
    // Created before show, so the build's log line falls within what it captures.
    LogCapture log;
    show(R"({"_c": "Text", "_i": 10, "value": "x"})");
    // The log line names the element kind and its id.
    EXPECT_TRUE(log.contains("Text build: 10"));
}

} // namespace
