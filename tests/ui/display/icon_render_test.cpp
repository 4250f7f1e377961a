// Icons from each set render: the fonts registered at start-up draw pixels inside each glyph's box.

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
    int ink = 0;
    QRect r = box.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

TEST(IconRendering, GlyphsOfEverySetDraw)
{
    ASSERT_TRUE(registerIconFonts());

    const int64_t codes[] = {
        iconCode(IconSet::Material, 4),      // ac_unit
        iconCode(IconSet::Material, 5),      // ac_unit_outlined
        iconCode(IconSet::Material, 6),      // ac_unit_rounded
        iconCode(IconSet::Material, 7),      // ac_unit_sharp
        iconCode(IconSet::Cupertino, 0),     // airplane
        iconCode(IconSet::Cupertino, 1),     // alarm
    };

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Window {
            width: 480; height: 80; visible: true; color: "white"
            property alias row: row
            Row { id: row; x: 8; y: 8; spacing: 16 }
        })", QUrl());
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
        auto glyph = coreIconGlyph(code);
        ASSERT_TRUE(glyph);
        auto *text = qobject_cast<QQuickItem *>(textComponent.create());
        ASSERT_TRUE(text) << textComponent.errorString().toStdString();
        text->setProperty("text", glyph->text);
        QFont font = text->property("font").value<QFont>();
        font.setFamily(glyph->fontFamily);
        text->setProperty("font", font);
        text->setParentItem(row);
        texts.push_back(text);
        glyphs.push_back(*glyph);
    }
    window->show();
    QImage image;
    for (int attempt = 0; attempt < 50 && (image.isNull() || inkIn(image, image.rect()) == 0); ++attempt) {
        QCoreApplication::processEvents();
        image = window->grabWindow();
    }
    ASSERT_FALSE(image.isNull());
    image = image.convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("HARBOLT_SAVE_ICON_IMAGE"))
        image.save(qEnvironmentVariable("HARBOLT_SAVE_ICON_IMAGE"));

    for (size_t i = 0; i < texts.size(); ++i) {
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
    for (QQuickItem *t : texts)
        delete t;
}

} // namespace
