// Icons from each set render: the fonts registered at start-up draw pixels inside each glyph's box.
// Icon controls draw their shadows beneath the glyph, blend it with what lies behind, and pick
// the static font form nearest to their variable-font axes.

#include "support/render_fixture.h"
#include "utils/icons.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRawFont>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Dark pixels inside `box` of a white image.
int inkIn(const QImage &image, QRectF box)
{
    // Counts pixels darker than mid-gray (qGray below 128) as ink. toAlignedRect rounds the box
    // outward to whole pixels, and the intersection with the image keeps a box that runs past the
    // edge from reading outside it.
    int ink = 0;
    QRect r = box.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

// Uses its own QML engine and window rather than the render fixture, so it checks only that the
// registered fonts draw each glyph. Each code gets one 48-pixel black Text in a row, and each
// Text's box is then inspected in a grab of the window.
TEST(IconRendering, GlyphsOfEverySetDraw)
{
    ASSERT_TRUE(registerIconFonts());

    const int64_t codes[] = {
        iconCode(IconSet::Material, 4),  // ac_unit
        iconCode(IconSet::Material, 5),  // ac_unit_outlined
        iconCode(IconSet::Material, 6),  // ac_unit_rounded
        iconCode(IconSet::Material, 7),  // ac_unit_sharp
        iconCode(IconSet::Cupertino, 0), // airplane
        iconCode(IconSet::Cupertino, 1), // alarm
    };

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Window {
            width: 480; height: 80; visible: true; color: "white"
            property alias row: row
            Row { id: row; x: 8; y: 8; spacing: 16 }
        })",
                      QUrl());
    // The window is the component's root; the unique_ptr destroys it when the test returns, after
    // the Text items are deleted below.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    ASSERT_TRUE(window);
    auto *row = root->property("row").value<QQuickItem *>();

    QQmlComponent textComponent(&engine);
    textComponent.setData("import QtQuick\nText { font.pixelSize: 48; color: 'black' }", QUrl());
    std::vector<QQuickItem *> texts;
    std::vector<IconGlyph> glyphs;
    for (int64_t code : codes) {
        // A code that coreIconGlyph cannot resolve stops the test here, before an empty Text is
        // added.
        auto glyph = coreIconGlyph(code);
        ASSERT_TRUE(glyph);
        auto *text = qobject_cast<QQuickItem *>(textComponent.create());
        ASSERT_TRUE(text) << textComponent.errorString().toStdString();
        text->setProperty("text", glyph->text);
        // Read, change and write back the whole font, so the pixel size of 48 set in QML stays and
        // only the family changes.
        QFont font = text->property("font").value<QFont>();
        font.setFamily(glyph->fontFamily);
        text->setProperty("font", font);
        text->setParentItem(row);
        texts.push_back(text);
        glyphs.push_back(*glyph);
    }
    window->show();
    QImage image;
    // Grabs again, with events processed in between, until some ink appears or 50 attempts pass.
    // An early grab may not show the glyphs yet, and a blank image would fail every check below.
    for (int attempt = 0; attempt < 50 && (image.isNull() || inkIn(image, image.rect()) == 0); ++attempt) {
        QCoreApplication::processEvents();
        image = window->grabWindow();
    }
    ASSERT_FALSE(image.isNull());
    // A fixed 32-bit format makes image.pixel and qGray read every pixel the same way, whatever
    // format the grab returned.
    image = image.convertToFormat(QImage::Format_RGB32);
    // Only when the variable is set is the grab saved, to the path the variable holds.
    if (qEnvironmentVariableIsSet("HARBOLT_SAVE_ICON_IMAGE"))
        image.save(qEnvironmentVariable("HARBOLT_SAVE_ICON_IMAGE"));

    for (size_t i = 0; i < texts.size(); ++i) {
        // Item geometry is in logical pixels and the grab is in device pixels. At a device pixel
        // ratio of 2, a box at (8, 8) of size 48 becomes (16, 16) of size 96.
        QRectF box = texts[i]->mapRectToScene(QRectF(0, 0, texts[i]->width(), texts[i]->height()));
        box = QRectF(box.topLeft() * image.devicePixelRatio(), box.size() * image.devicePixelRatio());
        SCOPED_TRACE(glyphs[i].name.toStdString() + " in " + glyphs[i].fontFamily.toStdString());
        // A glyph is a compact square mark: ink inside its box, and its box about as wide as
        // tall (a ligature that failed to form would be a run of letters many times wider).
        EXPECT_GT(inkIn(image, box), 50);
        EXPECT_LT(texts[i]->width(), texts[i]->height() * 1.6);
        // A code-point glyph comes from the icon font itself, not from a fallback font's box.
        if (glyphs[i].codePoint) {
            QRawFont raw = QRawFont::fromFont(texts[i]->property("font").value<QFont>());
            EXPECT_TRUE(raw.supportsCharacter(glyphs[i].codePoint));
            EXPECT_EQ(raw.familyName(), glyphs[i].fontFamily);
        }
    }
    // The Text items came from textComponent.create() and only have a visual parent, so the test
    // deletes them itself.
    for (QQuickItem *t : texts)
        delete t;
}

// The code of the icon named `name` in `set`.
int64_t iconNamed(IconSet set, const char *name)
{
    // A linear search of the set's name list. A name's index becomes its code through iconCode,
    // and an absent name gives -1.
    const IconTable &table = iconTable(set);
    const auto it = std::find(table.names.begin(), table.names.end(), QLatin1String(name));
    return it == table.names.end() ? -1 : iconCode(set, it - table.names.begin());
}

std::string codeOf(IconSet set, const char *name)
{
    // An absent name yields the string "-1", which then goes into the JSON as the icon code.
    return std::to_string(iconNamed(set, name));
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    // Compares red, green and blue each within the tolerance and ignores alpha.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Registers the icon fonts before each test in this fixture; a failure there stops the test.
class IconControlRender : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_TRUE(registerIconFonts());
    }

    // Scales the control's logical geometry by the image's device pixel ratio and rounds it
    // outward to whole pixels, so the crop covers the control's full box.
    QImage crop(const QImage &image, int64_t id) const
    {
        const QRectF box = geometryOf(id);
        return image.copy(
            QRectF(box.topLeft() * image.devicePixelRatio(), box.size() * image.devicePixelRatio()).toAlignedRect());
    }
};

TEST_F(IconControlRender, ShadowsLieBeneathTheGlyphAtTheirOffsets)
{
    show(R"({"_c": "Icon", "_i": 10, "icon": )" + codeOf(IconSet::Material, "circle") +
         R"(, "size": 48, "color": "#000000", "margin": 10, "shadows": [
             {"color": "#ff0000", "offset": {"x": 5, "y": 4}}, {"color": "#0000ff", "offset": {"x": -4, "y": -3}}]})");
    QImage image = grab();
    saveForReview(image, "icon_shadows");
    // A tolerance of 60 lets antialiased edge pixels count toward each color's bounds.
    const QRect glyph = colorBounds(image, Qt::black, 60);
    const QRect red = colorBounds(image, Qt::red, 60), blue = colorBounds(image, Qt::blue, 60);
    ASSERT_TRUE(glyph.isValid() && red.isValid() && blue.isValid());
    // Sharp shadows are the glyph moved by their offsets, the glyph over them.
    EXPECT_NEAR(red.right() - glyph.right(), 5, 1);
    EXPECT_NEAR(red.bottom() - glyph.bottom(), 4, 1);
    EXPECT_NEAR(blue.left() - glyph.left(), -4, 1);
    EXPECT_NEAR(blue.top() - glyph.top(), -3, 1);
    // Black at the glyph's centre shows that the glyph is painted over both shadows.
    EXPECT_EQ(pixelAt(image, glyph.center()), QColor(Qt::black));

    // One shadow as a map; then none.
    image = patch(10, R"([[0], [0, 0, "shadows", {"color": "#ff0000", "offset": {"x": 0, "y": 6}}]])");
    // The blue shadow from the earlier list is gone, so a patch replaces the whole shadow list.
    EXPECT_NEAR(colorBounds(image, Qt::red, 60).bottom() - glyph.bottom(), 6, 1);
    EXPECT_FALSE(colorBounds(image, Qt::blue, 60).isValid());
    image = patch(10, R"([[0], [0, 0, "shadows", null]])");
    EXPECT_FALSE(colorBounds(image, Qt::red, 60).isValid());
    // With no shadows, the glyph's bounds stay within 2 pixels of where they lay with shadows.
    const QRect alone = colorBounds(image, Qt::black, 60);
    EXPECT_LE((alone.topLeft() - glyph.topLeft()).manhattanLength(), 2);
    EXPECT_LE((alone.bottomRight() - glyph.bottomRight()).manhattanLength(), 2);
}

TEST_F(IconControlRender, BlendModesMixTheGlyphWithWhatLiesBehind)
{
    // An orange circle (1, 0.5, 0) over a blue-gray box (0.2, 0.4, 0.6).
    show(
        R"({"_c": "Stack", "_i": 10, "width": 100, "height": 100, "_internals": {"host_positioned": true}, "controls": [
        {"_c": "Box", "_i": 11, "box_width": 100, "box_height": 100, "bgcolor": "#336699"},
        {"_c": "Icon", "_i": 12, "left": 10, "top": 10, "size": 80, "color": "#ff8000", "icon": )" +
        codeOf(IconSet::Material, "circle") + "}]}");
    // The icon box's centre is inside the circle glyph; the point 2 pixels in from its top-left
    // corner is outside the circle.
    const QPoint inside = geometryOf(12).center().toPoint();
    const QPoint corner = (geometryOf(12).topLeft() + QPointF(2, 2)).toPoint();
    const QColor behind(0x33, 0x66, 0x99);
    struct Case {
        const char *mode;
        QColor expected;
    };
    // Each expected value follows from the two colors. Multiply gives (1·0.2, 0.5·0.4, 0·0.6) =
    // (51, 51, 0). Screen computes 1 − (1 − a)(1 − b) per channel, giving (255, 179, 153).
    // Difference gives |1 − 0.2|, |0.5 − 0.4| and |0 − 0.6|, which is (204, 26, 153).
    const Case cases[] = {
        {"srcOver", QColor(255, 128, 0)},     {"dst", behind},
        {"multiply", QColor(51, 51, 0)},      {"screen", QColor(255, 179, 153)},
        {"difference", QColor(204, 26, 153)}, {"lighten", QColor(255, 128, 153)},
        {"plus", QColor(255, 230, 153)},      {"modulate", QColor(51, 51, 0)},
        {"color", QColor(155, 78, 0)},        {"luminosity", QColor(111, 162, 213)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const QImage image = patch(12, std::string(R"([[0], [0, 0, "blend_mode", ")") + c.mode + R"("]])");
        saveForReview(image, (std::string("icon_blend_") + c.mode).c_str());
        // A tolerance of 3 per channel allows for rounding in the blend.
        EXPECT_TRUE(near(pixelAt(image, inside), c.expected, 3)) << pixelAt(image, inside).name().toStdString();
        // Where the glyph does not reach, what lies behind stays as it is.
        EXPECT_EQ(pixelAt(image, corner), behind);
    }
    // Taken away: the glyph in its color again.
    const QImage image = patch(12, R"([[0], [0, 0, "blend_mode", null]])");
    // Setting the blend mode to null removes it, and the glyph paints plainly over the box again.
    EXPECT_EQ(pixelAt(image, inside), QColor(255, 128, 0));
}

TEST_F(IconControlRender, FillPicksTheFilledOrOutlinedForm)
{
    // Each case draws the icon with "fill", the form it should pick, and the icon without "fill".
    struct Case {
        IconSet set;
        const char *icon;
        double fill;
        const char *form;
        bool changes;
    };
    // When `changes` is false, the form equals the plain icon, so the fill must have no visible
    // effect.
    const Case cases[] = {
        {IconSet::Material, "home", 0, "home_outlined", true},
        {IconSet::Material, "home_outlined", 1, "home", true},
        {IconSet::Material, "home", 0.7, "home", false},
        {IconSet::Material, "home_rounded", 0, "home_rounded", false}, // no outlined rounded form
        {IconSet::Cupertino, "heart", 1, "heart_fill", true},
        {IconSet::Cupertino, "heart_fill", 0.2, "heart", true},
    };
    // One row per case.
    std::string rows;
    int64_t id = 100;
    for (const Case &c : cases) {
        // Each icon call takes the next id, and the row takes the id after the three icons. Each
        // case therefore uses four ids, in the order fill, form, plain, row.
        auto icon = [&](const char *name, const std::string &more) {
            return R"({"_c": "Icon", "_i": )" + std::to_string(id++) + R"(, "icon": )" + codeOf(c.set, name) +
                   R"(, "size": 40, "color": "#000000")" + more + "}";
        };
        const std::string fill = icon(c.icon, R"(, "fill": )" + std::to_string(c.fill));
        const std::string form = icon(c.form, ""), plain = icon(c.icon, "");
        rows += std::string(rows.empty() ? "" : ",") + R"({"_c": "TestRow", "_i": )" + std::to_string(id++) +
                R"(, "controls": [)" + fill + "," + form + "," + plain + "]}";
    }
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [)" + rows + "]}");
    const QImage image = grab();
    saveForReview(image, "icon_fill");
    id = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " fill " + std::to_string(c.fill));
        // The crops follow the id order above; adding 4 skips the row's id to reach the next case.
        const QImage filled = crop(image, id), form = crop(image, id + 1), plain = crop(image, id + 2);
        id += 4;
        // Requires pixel-identical crops, so the filled icon must draw exactly the chosen form.
        EXPECT_EQ(filled, form);
        EXPECT_EQ(filled != plain, c.changes);
    }
}

// Sums darkness (255 minus gray) over all pixels, so antialiased edge pixels add partial ink,
// unlike the thresholded count in inkIn.
int inkOf(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

TEST_F(IconControlRender, WeightsFromBoldUpDrawHeavierStrokes)
{
    // The icon fonts have one weight: Qt draws the bold weights emboldened, the others as they are.
    struct Case {
        const char *weight;
        bool heavier;
    };
    const Case cases[] = {{"100", false}, {"400", false}, {"600", false}, {"700", true}, {"900", true}};
    // Icon 100 has no weight and gives the reference ink the weighted icons are measured against.
    std::string controls =
        R"({"_c": "Icon", "_i": 100, "size": 40, "icon": )" + codeOf(IconSet::Material, "home_outlined") + "}";
    int64_t id = 101;
    for (const Case &c : cases)
        controls += R"(, {"_c": "Icon", "_i": )" + std::to_string(id++) + R"(, "size": 40, "weight": )" + c.weight +
                    R"(, "icon": )" + codeOf(IconSet::Material, "home_outlined") + "}";
    show(R"({"_c": "TestRow", "_i": 10, "controls": [)" + controls + "]}");
    const QImage image = grab();
    saveForReview(image, "icon_weight");
    const int regular = inkOf(crop(image, 100));
    id = 101;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.weight);
        const int ink = inkOf(crop(image, id++));
        // "Heavier" means more than 25% more ink in integer arithmetic: with a regular ink of
        // 10000, it must exceed 12500. The lighter weights must match the reference exactly.
        if (c.heavier)
            EXPECT_GT(ink, regular * 5 / 4);
        else
            EXPECT_EQ(ink, regular);
    }
}

} // namespace
