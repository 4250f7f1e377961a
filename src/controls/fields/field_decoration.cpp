/*
 * Resolves a Material text field's decoration for one set of states (focused, hovered, disabled,
 * error) into a DecorationLook. The border is resolved by enabledBorder and, while focused,
 * customFocusedBorder, and is then recolored for disabled and error. Fill and state layer apply
 * only to filled, uncollapsed fields. Padding follows from the border kind and whether a label
 * exists. Each text part takes its type-scale role, a state color, then the control's own style
 * key merged over them.
 */
#include "controls/fields/field_decoration.h"

#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/borders.h"
#include "utils/colors.h"

namespace fields {

namespace {

// Multiplies the color's existing alpha, so a half-transparent color at 0.5 ends at a quarter.
QColor alpha(QColor c, double a)
{
    c.setAlphaF(float(c.alphaF() * a));
    return c;
}

BorderKind borderKind(const Control &c)
{
    // A missing "border" reads as empty text and so gives an outline, as does any unknown name.
    const QString name = getString(c, "border", QString()).toLower();
    if (name == u"underline")
        return BorderKind::Underline;
    if (name == u"none")
        return BorderKind::None;
    return BorderKind::Outline;
}

std::optional<QColor> colorOf(const Control &c, std::string_view key, const ThemeObject *theme)
{
    return parseColorStrict(plainValue(c, key), &theme->scheme(), key);
}

TextStyle styled(const Theme &t, const char *role, const Control &c, std::string_view key, const ThemeObject *theme,
                 QColor color)
{
    TextStyle s = kit::typeScaleStyle(t, role);
    s.color = color;
    if (auto own = parseTextStyle(plainValue(c, key), &theme->scheme()))
        s = s.merged(*own);
    return s;
}

} // namespace

BorderLook enabledBorder(const Control &c, const ThemeObject *theme)
{
    BorderLook b;
    b.kind = borderKind(c);
    const std::optional<QColor> color = colorOf(c, "border_color", theme);
    const std::optional<double> width = getDouble(c, "border_width");
    const std::optional<double> radius = parseRadius(plainValue(c, "border_radius"));
    switch (b.kind) {
    case BorderKind::Underline:
        b.width = width.value_or(1);
        b.color = color.value_or(theme->onSurface());
        // An underline always uses a radius of 4, ignoring "border_radius".
        b.radius = 4;
        break;
    case BorderKind::None: b.width = 0; break;
    case BorderKind::Outline:
        b.radius = radius.value_or(4);
        // Setting either key switches the unset one to its Material default: width 1, or
        // on-surface at alpha 97 of 255.
        if (!color && !width) {
            // The plain side: 1 wide in the text's own color, black on a light scheme and light
            // on a dark one, so that the field stays visible on either.
            b.width = 1;
            b.color = theme->onSurface();
        } else {
            b.width = width.value_or(1);
            QColor fallback = theme->onSurface();
            fallback.setAlpha(97);
            b.color = color.value_or(fallback);
        }
        break;
    }
    return b;
}

std::optional<BorderLook> customFocusedBorder(const Control &c, const ThemeObject *theme)
{
    const std::optional<QColor> color = colorOf(c, "border_color", theme);
    const std::optional<double> width = getDouble(c, "border_width");
    const std::optional<QColor> focusedColor = colorOf(c, "focused_border_color", theme);
    const std::optional<double> focusedWidth = getDouble(c, "focused_border_width");
    // With none of the four keys set, the caller uses the default focused look instead.
    if (!color && !width && !focusedColor && !focusedWidth)
        return std::nullopt;
    BorderLook b = enabledBorder(c, theme);
    // A border kind of "none" stays without a line when focused.
    if (b.kind == BorderKind::None)
        return b;
    // An explicit "border_width" of 0 keeps the field lineless when focused too, even if a focused
    // width is given.
    if (width && *width == 0) {
        b.width = 0;
        return b;
    }
    b.color = focusedColor ? *focusedColor : color ? *color : theme->primary();
    b.width = focusedWidth ? *focusedWidth : width ? *width : 2;
    return b;
}

DecorationLook resolveDecoration(const Control &c, const ThemeObject *theme, const DecorationStates &st)
{
    const Theme &t = theme->theme();
    DecorationLook d;
    d.collapsed = getBool(c, "collapsed", false);
    d.filled = getBool(c, "filled", false);
    d.dense = getBool(c, "dense", false);

    const QColor onSurface = theme->onSurface();
    const QColor variant = theme->onSurfaceVariant();
    const QColor disabledContent = alpha(onSurface, kit::kDisabledContentOpacity);

    // The container.
    BorderLook b = enabledBorder(c, theme);
    // Disabled wins over focused and error; only a visible line is dimmed.
    if (st.disabled) {
        if (b.kind != BorderKind::None && b.width > 0)
            b.color = alpha(onSurface, kit::kDisabledContainerOpacity);
    } else if (st.focused) {
        if (auto custom = customFocusedBorder(c, theme))
            b = *custom;
        else if (b.kind != BorderKind::None)
            b.color = theme->primary(), b.width = 2;
        // The error color replaces any focused color, custom ones included, as long as a line is
        // drawn.
        if (st.error && b.kind != BorderKind::None && b.width > 0)
            b.color = theme->error();
    } else if (st.error && b.kind != BorderKind::None && b.width > 0) {
        b.color = theme->error();
    }
    if (d.filled && !d.collapsed) {
        // The fill is the first color that parses of "fill_color", "focused_bgcolor" (only while
        // focused) and "bgcolor", else the highest surface container.
        std::optional<QColor> fill = colorOf(c, "fill_color", theme);
        if (!fill && st.focused)
            fill = colorOf(c, "focused_bgcolor", theme);
        if (!fill)
            fill = colorOf(c, "bgcolor", theme);
        b.fill = fill.value_or(theme->surfaceContainerHighest());
        // Over the fill: "focus_color" while focused (when set), else the hover layer.
        const std::optional<QColor> focusColor = st.focused ? colorOf(c, "focus_color", theme) : std::nullopt;
        // A disabled field gets a faint on-surface fill and no state layer at all.
        if (st.disabled)
            b.fill = alpha(onSurface, 0.04);
        else if (focusColor)
            b.stateLayer = *focusColor;
        else if (st.hovered)
            b.stateLayer = colorOf(c, "hover_color", theme).value_or(alpha(onSurface, kit::kHoverStateOpacity));
    }
    // A collapsed field has no border and, being skipped above, no fill either.
    if (d.collapsed)
        b.kind = BorderKind::None;
    d.border = b;

    // Padding and height: an outline keeps the text in the middle; a filled or underlined field
    // leaves room above the text for the floating label.
    const bool hasLabel = !plainValue(c, "label").isNull();
    const double v = d.dense ? 12 : 16;
    if (d.collapsed)
        d.padding = {};
    else if (b.kind == BorderKind::Outline || !hasLabel)
        d.padding = {16, v, 16, v};
    else
        d.padding = {16, d.dense ? 4.0 : 8.0, 16, d.dense ? 4.0 : 8.0};
    // An unfilled underline sits close to the text at the sides, 4 instead of 16.
    if (b.kind == BorderKind::Underline && !d.filled && !d.collapsed)
        d.padding.left = d.padding.right = 4;
    // "content_padding" replaces all four sides at once, after every rule above.
    if (auto own = parseEdgeInsets(plainValue(c, "content_padding")))
        d.padding = *own;
    d.minHeight = d.collapsed ? 0 : d.dense ? 48 : 56;

    // Colors of the parts.
    const QColor accent = st.disabled  ? disabledContent
                          : st.error   ? theme->error()
                          : st.focused ? theme->primary()
                                       : variant;
    const QColor partColor = st.disabled ? disabledContent : variant;
    QColor textColor = colorOf(c, "color", theme).value_or(onSurface);
    if (st.focused)
        if (auto f = colorOf(c, "focused_color", theme))
            textColor = *f;
    if (st.disabled)
        textColor = disabledContent;

    d.text = kit::typeScaleStyle(t, "bodyLarge");
    if (auto own = parseTextStyle(plainValue(c, "text_style"), &theme->scheme()))
        d.text = d.text.merged(*own);
    if (auto size = getDouble(c, "text_size"))
        d.text.size = size;
    // A color from "text_style" is kept unless "color", the disabled state, or a focused
    // "focused_color" overrides it.
    if (!d.text.color || !plainValue(c, "color").isNull() || st.disabled ||
        (st.focused && !plainValue(c, "focused_color").isNull()))
        d.text.color = textColor;

    d.label = styled(t, "bodyLarge", c, "label_style", theme, st.error && !st.disabled ? theme->error() : partColor);
    d.floatingLabel = styled(t, "bodySmall", c, "label_style", theme, accent);
    // The floating label shrinks to three quarters of a size given in "label_style"; without one
    // it keeps body-small.
    if (auto own = parseTextStyle(plainValue(c, "label_style"), &theme->scheme()); own && own->size)
        d.floatingLabel.size = *own->size * 0.75;
    d.hint = styled(t, "bodyLarge", c, "hint_style", theme, partColor);
    d.helper = styled(t, "bodySmall", c, "helper_style", theme, partColor);
    d.error = styled(t, "bodySmall", c, "error_style", theme, st.disabled ? disabledContent : theme->error());
    d.counter = styled(t, "bodySmall", c, "counter_style", theme, partColor);
    d.prefix = styled(t, "bodyLarge", c, "prefix_style", theme, partColor);
    d.suffix = styled(t, "bodyLarge", c, "suffix_style", theme, partColor);
    d.iconColor = partColor;
    d.prefixIconColor = partColor;
    d.suffixIconColor = st.disabled ? disabledContent : st.error ? theme->error() : variant;

    // In the error state "cursor_error_color" is used and "cursor_color" is ignored.
    d.cursor = st.error ? colorOf(c, "cursor_error_color", theme).value_or(theme->error())
                        : colorOf(c, "cursor_color", theme).value_or(theme->primary());
    d.selection = colorOf(c, "selection_color", theme).value_or(alpha(theme->primary(), 0.40));
    return d;
}

} // namespace fields
