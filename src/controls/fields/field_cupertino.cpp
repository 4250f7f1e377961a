/*
 * Resolves the iOS-style field's decoration and the placeholder, prefix, suffix and clear button
 * it shows. resolveCupertinoDecoration fills the same DecorationLook as the Material path, with
 * the Cupertino palette for the page's brightness as defaults that the control's own keys
 * override. The visibility modes are parsed by parseVisibility and decided by isShown, where
 * editing means the field holds text; cupertinoParts applies them to the control's strings.
 */
#include "controls/fields/field_cupertino.h"

#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/borders.h"
#include "utils/colors.h"

namespace fields {

namespace {

constexpr double kCupertinoTextSize = 17;
constexpr double kCupertinoRadius = 5;

} // namespace

DecorationLook resolveCupertinoDecoration(const Control &c, const ThemeObject *theme, const DecorationStates &st)
{
    const bool dark = theme->isDark();
    const ColorScheme *scheme = &theme->scheme();
    DecorationLook d;
    // No minimum height: the box is as tall as its padding and text make it.
    d.minHeight = 0;
    d.padding = parseEdgeInsets(plainValue(c, "padding"), EdgeInsets::all(7));

    BorderLook b;
    b.radius = parseRadius(plainValue(c, "border_radius")).value_or(kCupertinoRadius);
    // Black on a light page, white on a dark one: the label color.
    const QColor defaultBorder = kit::cupertinoColor(kit::CupertinoColor::Label, dark);
    const Value &border = plainValue(c, "border");
    if (border.isMap()) {
        const std::optional<Border> object = parseBorder(border, scheme);
        // A border object gives one side for the whole outline: its top side when set, else its
        // bottom side; with neither, no line is drawn but the default color is kept.
        const std::optional<BorderSide> side = object ? (object->top ? object->top : object->bottom) : std::nullopt;
        // A border object always draws an outline, even when it sets only a bottom side.
        b.kind = BorderKind::Outline;
        b.width = side && side->isVisible() ? side->width : 0;
        b.color = side ? side->color : defaultBorder;
    } else {
        // A missing or non-text "border" means an outline; any other text than "underline" or
        // "none" does too.
        const QString mode = border.isString() ? border.toQString().toLower() : QStringLiteral("outline");
        b.kind = mode == u"underline" ? BorderKind::Underline
                 : mode == u"none"    ? BorderKind::None
                                      : BorderKind::Outline;
        b.width = getDouble(c, "border_width", 1);
        b.color = parseColorStrict(plainValue(c, "border_color"), scheme, "border_color").value_or(defaultBorder);
        // An underline has no rounded corners here, whatever "border_radius" says.
        if (b.kind == BorderKind::Underline)
            b.radius = 0;
    }
    b.fill = parseColorStrict(plainValue(c, "bgcolor"), scheme, "bgcolor")
                 .value_or(kit::cupertinoColor(kit::CupertinoColor::SystemBackground, dark));
    // A disabled field takes the tertiary fill, over any "bgcolor".
    if (st.disabled)
        b.fill = kit::cupertinoColor(kit::CupertinoColor::TertiarySystemFill, dark);
    d.border = b;

    const QColor label = kit::cupertinoColor(kit::CupertinoColor::Label, dark);
    TextStyle base;
    base.size = kCupertinoTextSize;
    base.color = label;
    d.text = base;
    // The control's "text_style" is merged over the 17 px label-colored base; "text_size" and
    // "color" then win over it.
    if (auto own = parseTextStyle(plainValue(c, "text_style"), scheme))
        d.text = d.text.merged(*own);
    if (auto size = getDouble(c, "text_size"))
        d.text.size = size;
    if (auto color = parseColorStrict(plainValue(c, "color"), scheme, "color"))
        d.text.color = color;
    // "focused_color" applies only while focused and only when it parses, leaving "color"
    // otherwise.
    if (st.focused)
        if (auto color = parseColorStrict(plainValue(c, "focused_color"), scheme, "focused_color"))
            d.text.color = color;
    // Disabled text is always the tertiary label color, whatever the keys say.
    if (st.disabled)
        d.text.color = kit::cupertinoColor(kit::CupertinoColor::TertiaryLabel, dark);

    // The hint starts as a copy of the text style, so it keeps the text's size and font, only
    // recolored.
    d.hint = d.text;
    d.hint.color = kit::cupertinoColor(kit::CupertinoColor::TertiaryLabel, dark);
    // "label_style" styles the placeholder only when "placeholder_style" is absent.
    const Value &placeholderStyle =
        plainValue(c, "placeholder_style").isNull() ? plainValue(c, "label_style") : plainValue(c, "placeholder_style");
    if (auto own = parseTextStyle(placeholderStyle, scheme))
        d.hint = d.hint.merged(*own);
    d.prefix = d.text;
    d.suffix = d.text;
    d.suffixIconColor = kit::cupertinoColor(kit::CupertinoColor::TertiaryLabel, dark);
    d.cursor = parseColorStrict(plainValue(c, "cursor_color"), scheme, "cursor_color")
                   .value_or(kit::cupertinoColor(kit::CupertinoColor::SystemBlue, dark));
    QColor selection = kit::cupertinoColor(kit::CupertinoColor::SystemBlue, dark);
    // The selection is the system blue at 20% opacity unless "selection_color" is set.
    selection.setAlphaF(0.2f);
    d.selection = parseColorStrict(plainValue(c, "selection_color"), scheme, "selection_color").value_or(selection);
    return d;
}

Visibility parseVisibility(const Value &value, Visibility fallback)
{
    if (!value.isString())
        return fallback;
    // Lowercasing before comparing makes "notEditing" match "notediting".
    const QString name = value.toQString().toLower();
    if (name == u"never")
        return Visibility::Never;
    if (name == u"editing")
        return Visibility::Editing;
    if (name == u"notediting")
        return Visibility::NotEditing;
    if (name == u"always")
        return Visibility::Always;
    return fallback;
}

bool isShown(Visibility mode, bool editing)
{
    switch (mode) {
    case Visibility::Never: return false;
    case Visibility::Editing: return editing;
    case Visibility::NotEditing: return !editing;
    case Visibility::Always: return true;
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

CupertinoParts cupertinoParts(const Control &c, bool empty, bool focused)
{
    CupertinoParts p;
    // "placeholder_text" wins over "label" whenever it is a text; a non-text "label" leaves no
    // placeholder.
    if (auto text = getString(c, "placeholder_text"))
        p.placeholder = *text;
    else if (plainValue(c, "label").isString())
        p.placeholder = plainValue(c, "label").toQString();
    // As iOS counts it: a field is being edited while it holds text.
    (void)focused;
    const bool editing = !empty;
    // Prefix and suffix default to always shown; a non-text value shows nothing.
    if (isShown(parseVisibility(plainValue(c, "prefix_visibility_mode"), Visibility::Always), editing))
        p.prefix = plainValue(c, "prefix").isString() ? plainValue(c, "prefix").toQString() : QString();
    if (isShown(parseVisibility(plainValue(c, "suffix_visibility_mode"), Visibility::Always), editing))
        p.suffix = plainValue(c, "suffix").isString() ? plainValue(c, "suffix").toQString() : QString();
    // The clear button defaults to never, and an empty field never shows it, whatever its mode.
    p.clearButton =
        !empty && isShown(parseVisibility(plainValue(c, "clear_button_visibility_mode"), Visibility::Never), editing);
    return p;
}

} // namespace fields
