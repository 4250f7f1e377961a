/*
 * Lays out a single child inside a margin, a box and padding, and draws the box with helper items
 * made only when needed: a Surface for the decoration, a foreground Surface above the content, a
 * BackdropBlur beneath it, a ColorFilterLayer and an Interaction for pointer input. readProperties
 * parses every key and then updates, in order, the tweens, the interaction, the surface and the
 * filter bounds, and layoutBox then places the box, the helpers and the child. A plain
 * single-color box is painted by the item's own rectangle node, with no Surface. With "animate",
 * StepTweens move size, padding, margin, alignment and color, and the getters return their values
 * mid-flight.
 */
#include "controls/layout/container_item.h"

#include "controls/layout/backdrop_blur.h"
#include "controls/layout/color_filter_layer.h"
#include "kit/interaction.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/element_factory.h"
#include "render/step_tween.h"
#include "utils/borders.h"
#include "utils/colors.h"
#include "utils/gradients.h"
#include "utils/shadows.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

#include <cmath>
#include <limits>

namespace {

// ContainerControl.qml is the bare item: containers are made by its constructor.
[[maybe_unused]] const bool kMadeInCpp =
    element_factory::addItemMaker("ContainerControl", []() -> QQuickItem * { return new ContainerItem; });

// readsKey answers true for exactly these keys.
const QStringList kKeys{"width",
                        "height",
                        "margin",
                        "padding",
                        "alignment",
                        "bgcolor",
                        "gradient",
                        "image",
                        "border",
                        "border_radius",
                        "shape",
                        "shadow",
                        "blend_mode",
                        "clip_behavior",
                        "url",
                        "ink",
                        "ink_color",
                        "disabled",
                        "on_click",
                        "on_tap_down",
                        "on_long_press",
                        "on_hover",
                        "foreground_decoration",
                        "animate",
                        "ignore_interactions",
                        "on_animation_end",
                        "color_filter",
                        "blur"};

// A tween holds four doubles, so NaN stands for an unset value such as a missing width, and
// unlessNan turns it back into nullopt.
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
// The ink's default splash: on-surface at this opacity.
constexpr double kInkSplashOpacity = 0.12;

std::optional<double> unlessNan(double v)
{
    return std::isnan(v) ? std::nullopt : std::optional<double>(v);
}

bool paints(const BoxDecoration &d)
{
    // Radius, shape and blend mode on their own paint nothing, so they do not count.
    return d.color || d.gradient || d.image || d.border || !d.shadows.empty();
}

// A square box of one color: the container fills it itself, without a surface.
bool plainColor(const BoxDecoration &d)
{
    // Any radius, blend mode or non-rectangular shape rules out the self-painted rectangle node.
    return d.color && !d.gradient && !d.image && !d.border && d.shadows.empty() && !d.borderRadius && !d.blendMode &&
           d.shape == BoxShape::Rectangle;
}

} // namespace

ContainerItem::ContainerItem(QQuickItem *parent) : SingleChildHost(parent) {}

ContainerItem::~ContainerItem() = default;

template <typename T> T *ContainerItem::ownedItem(T *item)
{
    // Owned by the container (not by a color filter's surface, which goes with its filter), drawn
    // where the visual children are.
    item->setParentItem(surface());
    return item;
}

bool ContainerItem::readsKey(const QString &key) const
{
    return kKeys.contains(key);
}

void ContainerItem::readProperties(const Control &c)
{
    // Without a widget or theme, the scheme is null and colors are parsed without it.
    const ThemeObject *theme = widget() ? widget()->theme() : nullptr;
    const ColorScheme *scheme = theme ? &theme->scheme() : nullptr;
    width_ = getDouble(c, "width");
    height_ = getDouble(c, "height");
    margin_ = parseEdgeInsets(plainValue(c, "margin"), EdgeInsets{});
    padding_ = parseEdgeInsets(plainValue(c, "padding"), EdgeInsets{});
    alignment_ = parseAlignment(plainValue(c, "alignment"));

    BoxDecoration d;
    d.shape = parseEnum(plainValue(c, "shape"), BoxShape::Rectangle);
    d.color = parseColor(plainValue(c, "bgcolor"), scheme);
    d.image = parseDecorationImage(plainValue(c, "image"), scheme);
    d.border = parseBorder(plainValue(c, "border"), scheme);
    d.borderRadius = parseBorderRadius(plainValue(c, "border_radius"));
    d.shadows = parseBoxShadows(plainValue(c, "shadow"), scheme);
    d.gradient = parseGradient(plainValue(c, "gradient"), scheme);
    d.blendMode = parseEnum<BlendMode>(plainValue(c, "blend_mode"));
    decoration_ = boxDecorationFromDetails(d);
    // The backdrop blur stays outside the filter: inside it, it would read the filter's empty
    // texture instead of what lies behind the container. The interaction stays with the container.
    ColorFilterLayer::assign(colorFilter_, this, parseColorFilter(plainValue(c, "color_filter"), scheme),
                             [this](const QQuickItem *item) { return item == backdrop_ || item == interaction_; });

    readForeground(c, scheme);
    // Comes after the decoration is read, because the blur's shape copies its border radius and
    // shape.
    readBlur(c);

    // Anti-aliased by default where the box has rounded corners or is a circle.
    clip_ = parseEnum<ClipBehavior>(plainValue(c, "clip_behavior"))
                .value_or(decoration_.borderRadius || decoration_.shape == BoxShape::Circle ? ClipBehavior::AntiAlias
                                                                                            : ClipBehavior::None);
    // When set, the container presumably ignores pointer input; the name is used as it stands.
    setPointerBlind(getBool(c, "ignore_interactions", false));

    // animate_ has to be set before updateTweens, since tween() creates or drops each tween
    // according to it.
    animate_ = parseAnimation(plainValue(c, "animate"));
    updateTweens();
    readInteraction(c);
    // Runs after readInteraction, since it reads ink_ and the interaction's focus state, and after
    // updateTweens, since painting reads the color tween.
    updateSurface();
    updateFilterBounds();
}

void ContainerItem::updateFilterBounds()
{
    // An empty item sized to what the surfaces paint, shadows included, placed in the filter's
    // surface so its bounds cover them: surface paintedBounds (-10, -10, 120, 120) with the box at
    // (5, 5) give (-5, -5, 120, 120).
    QRectF bounds;
    if (colorFilter_ && colorFilter_->isActive())
        for (const Surface *s : {surface_, foreground_})
            if (s && s->isVisible())
                bounds |= s->paintedBounds().translated(boxRect_.topLeft());
    // With the filter inactive or nothing visible, the bounds item is not needed and is deleted.
    if (bounds.isEmpty()) {
        delete filterBounds_;
        filterBounds_ = nullptr;
        return;
    }
    if (!filterBounds_)
        filterBounds_ = ownedItem(new QQuickItem(this));
    filterBounds_->setPosition(bounds.topLeft());
    filterBounds_->setSize(bounds.size());
}

void ContainerItem::readForeground(const Control &c, const ColorScheme *scheme)
{
    const std::optional<BoxDecoration> decoration = parseBoxDecoration(plainValue(c, "foreground_decoration"), scheme);
    // Made once; when the decoration is later removed, the foreground is hidden instead of
    // deleted.
    if (decoration && !foreground_) {
        foreground_ = ownedItem(new Surface(this));
        // Z 1 puts it above the content.
        foreground_->setZ(1);
        foreground_->setPosition(boxRect_.topLeft());
        foreground_->setSize(boxRect_.size());
    }
    if (foreground_) {
        foreground_->setVisible(decoration.has_value());
        foreground_->setDecoration(decoration.value_or(BoxDecoration{}));
        foreground_->setRightToLeft(widget() && widget()->isRtl());
    }
}

void ContainerItem::readInteraction(const Control &c)
{
    url_ = parseUrl(plainValue(c, "url"));
    const bool interactive = url_ || hasEventHandler(c, "click") || hasEventHandler(c, "tap_down") ||
                             hasEventHandler(c, "long_press") || hasEventHandler(c, "hover");
    // "ink" has effect only on an interactive container.
    ink_ = interactive && getBool(c, "ink", false);
    const ThemeObject *theme = widget() ? widget()->theme() : nullptr;
    stateColor_ = theme ? theme->onSurface() : QColor(Qt::black);
    // The default splash is onSurface at 12% opacity, for example black with alpha 0.12.
    QColor splash = stateColor_;
    splash.setAlphaF(float(kInkSplashOpacity));
    inkColor_ = parseColor(plainValue(c, "ink_color"), theme ? &theme->scheme() : nullptr, splash);

    // A container with no url and no handler keeps no Interaction.
    if (!interactive) {
        delete interaction_;
        interaction_ = nullptr;
        return;
    }
    if (!interaction_) {
        interaction_ = new Interaction(this);
        // The interaction is clickable only when there is a url (see setClickable below), and a
        // click then opens it.
        connect(interaction_, &Interaction::clicked, this, [this] {
            if (url_)
                openUrl(*url_);
        });
        // Hover, press and focus changes restyle the surface right away.
        for (auto signal :
             {&Interaction::hoveredChanged, &Interaction::pressedChanged, &Interaction::focusVisibleChanged})
            connect(interaction_, signal, this, &ContainerItem::updateSurfaceStates);
    }
    interaction_->setWidget(widget());
    interaction_->setClickable(url_.has_value());
    interaction_->setTracksHover(ink_);
}

Surface *ContainerItem::boxSurfaceMade()
{
    if (!surface_) {
        surface_ = ownedItem(new Surface(this));
        // Z -1 keeps the decoration beneath the content; the backdrop blur sits at -2, beneath
        // that.
        surface_->setZ(-1);
        surface_->setPosition(boxRect_.topLeft());
        surface_->setSize(boxRect_.size());
    }
    return surface_;
}

void ContainerItem::updateSurface()
{
    const bool focusRing = interaction_ && interaction_->focusVisible();
    // A container with ink, a clip, a focus ring or a color filter always needs a Surface.
    const bool plain = !ink_ && clip_ == ClipBehavior::None && !focusRing && !colorFilter_;
    // Once a Surface exists the container keeps it and never goes back to painting itself.
    if (!surface_ && (plain && plainColor(decoration_))) {
        // The most common container, a colored box, costs no item of its own.
        fillsItself_ = true;
        setFlag(ItemHasContents, true);
        update();
        return;
    }
    // Leaving self-painting: the update lets updatePaintNode delete the rectangle node.
    if (fillsItself_) {
        fillsItself_ = false;
        update();
    }
    // Nothing to paint and nothing that needs a surface: neither a node nor a surface.
    if (!surface_ && !paints(decoration_) && plain)
        return;
    Surface *s = boxSurfaceMade();
    paintBackground();
    s->setTheme(widget() ? widget()->theme() : nullptr);
    s->setRightToLeft(widget() && widget()->isRtl());
    s->setClipBehavior(clip_);
    s->setStateColor(ink_ ? stateColor_ : QColor());
    s->setRippleColor(ink_ ? inkColor_ : QColor());
    updateSurfaceStates();
}

void ContainerItem::updateSurfaceStates()
{
    const bool focusRing = interaction_ && interaction_->focusVisible();
    if (!surface_) {
        // The first keyboard focus of a container that draws nothing else.
        if (focusRing)
            updateSurface();
        return;
    }
    // The interaction measures from the container's corner (the margin included), the surface
    // from the box's.
    const bool ink = ink_ && interaction_;
    // A press at (30, 40) with the box at (10, 10) reaches the surface as (20, 30).
    surface_->setPressPosition(interaction_ ? interaction_->pressPosition() - boxRect_.topLeft() : QPointF());
    surface_->setHovered(ink && interaction_->hovered());
    surface_->setPressed(ink && interaction_->pressed());
    surface_->setFocusVisible(focusRing);
}

QQuickItem *ContainerItem::surface()
{
    return colorFilter_ ? colorFilter_->surface() : this;
}

void ContainerItem::readBlur(const Control &c)
{
    // A blur of zero in both directions changes nothing: no item, no read-back.
    const std::optional<Blur> blur = parseBlur(plainValue(c, "blur"));
    // Removing the blur deletes the item, so no read-back is done.
    if (!blur || (blur->sigmaX <= 0 && blur->sigmaY <= 0)) {
        delete backdrop_;
        backdrop_ = nullptr;
        return;
    }
    if (!backdrop_) {
        backdrop_ = new BackdropBlur(this);
        backdrop_->setZ(-2);
        backdrop_->setPosition(boxRect_.topLeft());
        backdrop_->setSize(boxRect_.size());
    }
    backdrop_->setBlur(*blur);
    // The shape is copied here only, so it follows the decoration each time properties are read.
    backdrop_->setShape(decoration_.borderRadius.value_or(BorderRadius{}), decoration_.shape == BoxShape::Circle);
}

StepTween *ContainerItem::tween(std::unique_ptr<StepTween> &slot, bool layout)
{
    // Without "animate" the tween is dropped and the getters fall back to the plain values.
    if (!animate_) {
        slot.reset();
        return nullptr;
    }
    if (!slot) {
        // Size, padding, margin and alignment tweens change layout, so they invalidate it; the
        // color tween only repaints.
        auto onChange = layout ? std::function<void()>([this] { invalidate(); })
                               : std::function<void()>([this] { paintBackground(); });
        slot = std::make_unique<StepTween>(onChange, [this] { animationEnded(); });
    }
    slot->setAnimation(*animate_);
    return slot.get();
}

void ContainerItem::updateTweens()
{
    // A missing width becomes NaN, so boxWidth reports nullopt while the tween holds it.
    if (StepTween *t = tween(sizeTween_, true))
        t->setTarget({width_.value_or(kUnset), height_.value_or(kUnset), 0, 0});
    if (StepTween *t = tween(paddingTween_, true))
        t->setTarget({padding_.left, padding_.top, padding_.right, padding_.bottom});
    if (StepTween *t = tween(marginTween_, true))
        t->setTarget({margin_.left, margin_.top, margin_.right, margin_.bottom});
    if (StepTween *t = tween(alignTween_, true))
        t->setTarget(alignment_ ? StepTween::Values{alignment_->x, alignment_->y, 0, 0}
                                : StepTween::Values{kUnset, kUnset, 0, 0});
    if (StepTween *t = tween(colorTween_, false)) {
        const QColor c = decoration_.color.value_or(QColor());
        t->setTarget(decoration_.color ? StepTween::Values{c.redF(), c.greenF(), c.blueF(), c.alphaF()}
                                       : StepTween::Values{kUnset, kUnset, kUnset, kUnset});
    }
}

std::optional<double> ContainerItem::boxWidth() const
{
    return sizeTween_ ? unlessNan(sizeTween_->value()[0]) : width_;
}

std::optional<double> ContainerItem::boxHeight() const
{
    return sizeTween_ ? unlessNan(sizeTween_->value()[1]) : height_;
}

EdgeInsets ContainerItem::padding() const
{
    if (!paddingTween_)
        return padding_;
    const auto &v = paddingTween_->value();
    return EdgeInsets{v[0], v[1], v[2], v[3]};
}

EdgeInsets ContainerItem::margin() const
{
    if (!marginTween_)
        return margin_;
    const auto &v = marginTween_->value();
    return EdgeInsets{v[0], v[1], v[2], v[3]};
}

std::optional<Alignment> ContainerItem::alignment() const
{
    // A NaN x means the alignment target is unset, so the plain value is used.
    if (!alignTween_ || std::isnan(alignTween_->value()[0]))
        return alignment_;
    return Alignment{alignTween_->value()[0], alignTween_->value()[1]};
}

QColor ContainerItem::backgroundColor() const
{
    if (!colorTween_ || std::isnan(colorTween_->value()[0]))
        return decoration_.color.value_or(QColor(Qt::transparent));
    const auto &v = colorTween_->value();
    return QColor::fromRgbF(float(v[0]), float(v[1]), float(v[2]), float(v[3]));
}

QSGNode *ContainerItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // Only a self-painting container with a window and a non-empty box keeps a node.
    if (!fillsItself_ || !window() || boxRect_.isEmpty()) {
        delete old;
        return nullptr;
    }
    // The only node this item returns is a rectangle node, so the old one can be cast to it.
    auto *node = static_cast<QSGRectangleNode *>(old);
    if (!node)
        node = window()->createRectangleNode();
    node->setRect(boxRect_);
    node->setColor(backgroundColor());
    return node;
}

void ContainerItem::paintBackground()
{
    if (fillsItself_)
        update();
    if (!surface_)
        return;
    // With no color tween or an unset color, the decoration is used unchanged.
    if (!colorTween_ || std::isnan(colorTween_->value()[0])) {
        surface_->setDecoration(decoration_);
        return;
    }
    const auto &v = colorTween_->value();
    BoxDecoration d = decoration_;
    d.color = QColor::fromRgbF(float(v[0]), float(v[1]), float(v[2]), float(v[3]));
    surface_->setDecoration(d);
}

void ContainerItem::animationEnded()
{
    // The parts that end together send one event, once none of them is still moving.
    if (endPending_)
        return;
    endPending_ = true;
    // Queued, so that tweens ending in the same pass have all stopped before the check runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            endPending_ = false;
            // If any tween is still running, no event is sent; its own end will call this again.
            for (const auto *t : {&sizeTween_, &paddingTween_, &marginTween_, &alignTween_, &colorTween_})
                if (*t && (*t)->isRunning())
                    return;
            if (Control *c = control())
                triggerEvent(*c, QStringLiteral("animation_end"), Value(QStringLiteral("container")));
        },
        Qt::QueuedConnection);
}

QSizeF ContainerItem::layoutBox(const BoxConstraints &c, bool place)
{
    // The values in effect (animated ones mid-flight).
    const EdgeInsets margins = margin(), pad = padding();
    const std::optional<Alignment> align = alignment();
    // The margins come off the incoming constraints first, and then width and height, when set,
    // tighten what is left.
    const BoxConstraints outer = box::deflate(c, margins);
    const BoxConstraints inner = box::tighten(outer, boxWidth(), boxHeight());
    // A child that takes no space is laid out as if there were none.
    ControlWidget *content = child() && child()->takesSpace() ? child() : nullptr;
    QSizeF boxSize, childSize;
    QPointF childAt(pad.left, pad.top);
    // With no content the box fills a bounded maximum and is zero along an unbounded axis.
    if (!content) {
        boxSize = inner.constrain(
            {box::boundedWidth(inner) ? inner.maxWidth : 0, box::boundedHeight(inner) ? inner.maxHeight : 0});
    } else if (align) {
        // Aligned content is measured loosely inside the padding, and the box grows to the bounded
        // maximum.
        const BoxConstraints childC = box::loosen(box::deflate(inner, pad));
        childSize = content->measure(childC);
        const QSizeF padded(childSize.width() + pad.horizontal(), childSize.height() + pad.vertical());
        boxSize = inner.constrain({box::boundedWidth(inner) ? inner.maxWidth : padded.width(),
                                   box::boundedHeight(inner) ? inner.maxHeight : padded.height()});
        const QSizeF area(boxSize.width() - pad.horizontal(), boxSize.height() - pad.vertical());
        // The child starts at the padding's corner, moved by the offset inscribe returns within
        // the padded area.
        childAt += align->inscribe(childSize, area);
    } else {
        // Without alignment the child receives the padded constraints as they are and the box
        // wraps it.
        childSize = content->measure(box::deflate(inner, pad));
        boxSize = inner.constrain({childSize.width() + pad.horizontal(), childSize.height() + pad.vertical()});
    }
    // The container's own size adds the margins back and keeps within the incoming constraints.
    const QSizeF own = c.constrain({boxSize.width() + margins.horizontal(), boxSize.height() + margins.vertical()});
    if (place) {
        const QRectF box(QPointF(margins.left, margins.top), boxSize);
        if (box != boxRect_) {
            boxRect_ = box;
            // A moved box also changes the press position the surface receives.
            updateSurfaceStates(); // the press position is measured from the box
            if (fillsItself_)
                update();
        }
        // Surface, foreground and backdrop all cover exactly the box.
        for (QQuickItem *part : {static_cast<QQuickItem *>(surface_), static_cast<QQuickItem *>(foreground_),
                                 static_cast<QQuickItem *>(backdrop_)})
            if (part) {
                part->setPosition(box.topLeft());
                part->setSize(boxSize);
            }
        updateFilterBounds();
        // The content sits in the surface's clip while it is cut to the box's shape, else on the
        // item above the surface (a surface made later, for a first decoration or focus, does not
        // move it).
        const bool clipped = surface_ && surface_->clipsContent();
        QQuickItem *holder = clipped ? surface_->contentParent() : surface();
        if (content) {
            if (content->parentItem() != holder)
                content->setParentItem(holder);
            // Inside the surface's clip the child is measured from the box's corner, so only
            // childAt applies.
            content->setPosition((clipped ? QPointF() : box.topLeft()) + childAt);
            content->setSize(childSize);
        }
    }
    return own;
}
