#include "controls/display/icon_styling.h"

#include "controls/display/icon_blend.h"
#include "controls/display/icon_forms.h"
#include "controls/display/text_shadow_paint.h"
#include "kit/kit_styles.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/numbers.h"
#include "utils/shadows.h"
#include "utils/text_style.h"

#include <QQuickItem>

#include <algorithm>
#include <cmath>

namespace {

// The factor the app scales text by. This desktop host has no text scale setting of its own (the
// system's font settings reach the fonts, not a factor): it is 1.
constexpr double kTextScaleFactor = 1.0;

// The font weight nearest to a "wght" axis value.
QFont::Weight nearestWeight(double axis)
{
    return toQtWeight(int(std::clamp(std::round(axis / 100), 1.0, 9.0)) * 100);
}

} // namespace

void IconStyling::apply(QQuickItem *root, QQuickItem *glyph, ControlWidget *widget, QObject *) const
{
    if (!root || !glyph || !widget || !widget->target())
        return;
    const Control &c = *widget->target();
    const ThemeObject *theme = widget->theme();
    try {
        const kit::IconStyle look = kit::iconStyleAt(widget, theme);
        double size = getDouble(c, "size").value_or(0);
        if (size <= 0)
            size = look.size;
        if (getBool(c, "apply_text_scaling", false))
            size *= kTextScaleFactor;

        std::optional<int64_t> code = parseInt(plainValue(c, "icon"));
        if (code)
            if (const std::optional<double> fill = getDouble(c, "fill"))
                code = iconCodeForFill(*code, *fill);
        const QVariantMap found = code ? widget->icon(QVariant::fromValue(*code)) : QVariantMap();
        const QString text = found.value(QStringLiteral("text")).toString();

        QFont font;
        font.setFamily(found.value(QStringLiteral("fontFamily")).toString());
        font.setPixelSize(std::max(1, int(std::lround(size))));
        if (const std::optional<double> weight = getDouble(c, "weight"))
            font.setWeight(nearestWeight(*weight));

        const ColorScheme *scheme = &theme->scheme();
        const QColor color = parseColorStrict(plainValue(c, "color"), scheme, "color").value_or(look.color);
        const BlendMode mode = parseEnum<BlendMode>(plainValue(c, "blend_mode"), BlendMode::SrcOver);
        const std::vector<BoxShadow> shadows = parseBoxShadows(plainValue(c, "shadows"), scheme);

        root->setImplicitWidth(size);
        root->setImplicitHeight(size);
        root->setOpacity(look.opacity);
        glyph->setProperty("font", font);
        glyph->setProperty("text", text);
        // A blended glyph is drawn by its blend item; the Text keeps the layout and the shadows.
        glyph->setProperty("color", mode == BlendMode::SrcOver ? color : QColor(Qt::transparent));
        const TextLayoutParams layout{text, QString(), font, Qt::AlignLeft, false, 0, false, 0};
        TextShadowPaint::assign(glyph, layout, shadows);
        IconBlend::assign(glyph, layout, color, mode);
    } catch (const std::exception &e) {
        widget->fail(QStringLiteral("Error displaying ") + c.typeName(), QString::fromUtf8(e.what()));
    }
}
