/*
 * Styles a card's surface from the control, the theme's card_theme and the variant, and lays its
 * single child out inside the margin. readProperties resolves each property from the control's
 * value, then the card theme's, then a default set by the variant and the Material version, and
 * passes the results to the Surface. layoutBox then sizes the surface to the child and the child
 * to the surface.
 */
#include "controls/display/card_item.h"

#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "kit/surface_shape.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "utils/colors.h"
#include "utils/control_enums.h"
#include "utils/numbers.h"
#include "utils/shapes.h"

#include <algorithm>

namespace {

const QStringList kKeys{"variant",           "elevation", "shape",        "margin",
                        "clip_behavior",     "bgcolor",   "shadow_color", "show_border_on_foreground",
                        "semantic_container"};

constexpr double kDefaultMargin = 4;
constexpr double kElevatedElevation = 1; // level 1
// A card's corners: the medium step of the shape scale.
const double kCornerRadius = kit::kShapeRadii[size_t(kit::ShapeScale::Medium)];
const double kOlderCornerRadius = kit::kShapeRadii[size_t(kit::ShapeScale::ExtraSmall)]; // 4

} // namespace

CardItem::CardItem(QQuickItem *parent) : SingleChildHost(parent), surface_(new Surface(this)) {}

CardItem::~CardItem() = default;

bool CardItem::readsKey(const QString &key) const
{
    return kKeys.contains(key);
}

void CardItem::readProperties(const Control &c)
{
    const ThemeObject *theme = widget() ? widget()->theme() : ThemeObject::fallback();
    const ColorScheme *scheme = &theme->scheme();
    // The card theme's value of `key` (null when the theme has none).
    const Value &cardTheme = theme->theme().raw.isMap() ? theme->theme().raw["card_theme"] : Value::null();
    auto themed = [&cardTheme](const char *key) -> const Value & {
        return cardTheme.isMap() ? cardTheme[key] : Value::null();
    };

    const CardVariant variant = parseCardVariant(plainValue(c, "variant"));
    margin_ = parseEdgeInsets(plainValue(c, "margin"))
                  .value_or(parseEdgeInsets(themed("margin"), EdgeInsets::all(kDefaultMargin)));

    // Only Elevated cards default to a shadow (level 1); every other variant defaults to 0.
    const double fallbackElevation = variant == CardVariant::Elevated ? kElevatedElevation : 0;
    const double elevation = getDouble(c, "elevation").value_or(parseDouble(themed("elevation"), fallbackElevation));
    // The default fill by variant: Filled uses the highest surface container, Outlined the
    // surface, and any other variant the low surface container.
    const ColorRole role = variant == CardVariant::Filled     ? ColorRole::SurfaceContainerHighest
                           : variant == CardVariant::Outlined ? ColorRole::Surface
                                                              : ColorRole::SurfaceContainerLow;
    // The theme's "card_bgcolor" is the default of every variant; the older design's cards are
    // the surface color.
    const QColor base = theme->theme()
                            .globalColor(GlobalColor::CardBackground)
                            .value_or(theme->theme().useMaterial3 ? theme->role(role) : theme->surface());
    const QColor color =
        parseColor(plainValue(c, "bgcolor"), scheme).value_or(parseColor(themed("color"), scheme, base));
    const QColor shadow = parseColor(plainValue(c, "shadow_color"), scheme)
                              .value_or(parseColor(themed("shadow_color"), scheme, theme->shadow()));

    // Material 3 cards round by the medium shape step and older ones by the extra-small step; an
    // Outlined card gets the 1 px outline-variant border only on this default shape.
    OutlinedBorder fallbackShape = kit::roundedShape(theme->theme().useMaterial3 ? kCornerRadius : kOlderCornerRadius);
    if (variant == CardVariant::Outlined)
        fallbackShape.side = BorderSide{theme->outlineVariant(), 1.0};
    const OutlinedBorder shape = parseOutlinedBorder(plainValue(c, "shape"), scheme)
                                     .value_or(parseOutlinedBorder(themed("shape"), scheme).value_or(fallbackShape));
    const ClipBehavior clip = parseEnum<ClipBehavior>(plainValue(c, "clip_behavior"))
                                  .value_or(parseEnum(themed("clip_behavior"), ClipBehavior::None));

    surface_->setTheme(widget() ? widget()->theme() : nullptr);
    surface_->setShape(shape);
    surface_->setColor(color);
    // Negative elevations are clamped to 0.
    surface_->setElevation(std::max(0.0, elevation));
    surface_->setShadowColor(shadow);
    surface_->setClipBehavior(clip);
    surface_->setBorderOnForeground(getBool(c, "show_border_on_foreground", true));

    const bool semantic = getBool(c, "semantic_container", true);
    if (semantic != semanticContainer_) {
        semanticContainer_ = semantic;
        Q_EMIT semanticsChanged();
    }
}

QSizeF CardItem::layoutBox(const BoxConstraints &c, bool place)
{
    // The margin comes off the constraints before the child is measured and is added back at the
    // end: with a maximum width of 300 and a margin of 4, the child gets at most 292 and a card
    // that fills it is 300 wide.
    const BoxConstraints inner = box::deflate(c, margin_);
    ControlWidget *content = child() && child()->takesSpace() ? child() : nullptr;
    // Without a child, or with one that takes no space, the surface takes the smallest size the
    // inner constraints allow.
    const QSizeF boxSize = content ? content->measure(inner) : inner.constrain({0, 0});
    if (place) {
        surface_->setPosition(QPointF(margin_.left, margin_.top));
        surface_->setSize(boxSize);
        if (content) {
            // The child is moved into the surface's content parent so that it is drawn within the
            // surface.
            if (content->parentItem() != surface_->contentParent())
                content->setParentItem(surface_->contentParent());
            content->setPosition(QPointF(0, 0));
            content->setSize(boxSize);
        }
    }
    return c.constrain({boxSize.width() + margin_.horizontal(), boxSize.height() + margin_.vertical()});
}
