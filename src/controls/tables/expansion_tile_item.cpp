/*
 * Shows an expansion tile: a header with title, subtitle, leading and trailing parts and a turning
 * chevron, over a clipped body that lists the "controls". expanded_ is the state being moved
 * toward; it picks colours, shape and whether the body model is kept. openness_ runs from 0 to 1
 * and drives the chevron's angle, the body's visible height and the dividers' alpha. follow()
 * builds the parts once and takes the first state without animation. refresh() checks values,
 * reads the look and fills the slots. A header click reaches toggle(), and a program change of
 * "expanded" reaches widgetPropertiesChanged(); both end in animateTo(), whose animation steps
 * setOpenness().
 */
#include "controls/tables/expansion_tile_item.h"

#include "controls/tables/expansion_body.h"
#include "controls/tables/table_icons.h"
#include "kit/content_slot.h"
#include "kit/interaction.h"
#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/decode_error.h"
#include "utils/enums.h"
#include "utils/numbers.h"
#include "utils/theme_enums.h"

#include <QSGSimpleRectNode>

#include <algorithm>
#include <cmath>

namespace {

// The component key under which theme defaults for the tile are looked up.
constexpr std::string_view kTheme = "expansion_tile_theme";
constexpr double kLeadingMinWidth = 24;
constexpr double kGap = 16;
constexpr double kIconSize = 24;
constexpr double kVerticalPadding = 8;

const char *const kBaselineError =
    "CrossAxisAlignment.BASELINE is not supported since the expanded controls are aligned in a column, not a row. "
    "Try aligning the controls differently.";

// Builds an icon slot or a text slot; its size and position are set by the tile's layout().
ContentSlot *makeSlot(QQuickItem *parent, ControlWidget *widget, bool icon)
{
    ContentSlot *slot = icon ? static_cast<ContentSlot *>(new IconSlot(parent)) : new TextSlot(parent);
    slot->setMeasuredByOwner(true);
    slot->setWidget(widget);
    return slot;
}

// Keeps `slot` showing `content`: made when there is something to show, dropped when not.
void showIn(ContentSlot *&slot, QQuickItem *parent, ControlWidget *widget, const ContentChoice &content, bool icon)
{
    // Any kind other than Control, Text or Icon, such as None, removes the slot.
    if (content.kind != ContentChoice::Kind::Control && content.kind != ContentChoice::Kind::Text &&
        content.kind != ContentChoice::Kind::Icon) {
        delete slot;
        slot = nullptr;
        return;
    }
    if (!slot) {
        slot = makeSlot(parent, widget, icon);
        // A control inside that changes its size preferences: the tile lays out again.
        QObject::connect(slot, &ContentSlot::layoutChanged, parent, [parent] {
            if (QQuickItem *tile = parent->parentItem())
                tile->polish(), ControlWidget::elementLayoutChanged(tile);
        });
    }
    if (content.kind == ContentChoice::Kind::Control)
        slot->setControl(content.control);
    else if (content.kind == ContentChoice::Kind::Icon)
        slot->setIconCode(content.iconCode);
    else
        slot->setText(content.text);
}

QEasingCurve easingOf(std::optional<Curve> curve, QEasingCurve fallback)
{
    // Without a curve the given fallback is used.
    return curve ? toEasingCurve(*curve) : fallback;
}

} // namespace

ExpansionTileItem::ExpansionTileItem(QQuickItem *parent) : SizedItem(parent)
{
    setFlag(ItemHasContents, true);
    // Every animation step becomes the openness.
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setOpenness(v.toDouble()); });
    connect(&animation_, &QVariantAnimation::finished, this, [this] {
        // On finish the openness is snapped exactly to 0 or 1. The body model is updated again, so
        // a closed tile without maintain_state drops its body.
        setOpenness(expanded_ ? 1 : 0);
        updateBodyModel();
    });
}

ExpansionTileItem::~ExpansionTileItem()
{
    // The animation is stopped before the members its handlers touch are torn down.
    animation_.stop();
}

void ExpansionTileItem::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    widget_ = widget;
    Q_EMIT widgetChanged();
    if (isComponentComplete())
        follow();
}

void ExpansionTileItem::componentComplete()
{
    QQuickItem::componentComplete();
    follow();
}

QQuickItem *ExpansionTileItem::chevron() const
{
    return chevron_;
}

void ExpansionTileItem::follow()
{
    control_ = widget_ ? widget_->target() : nullptr;
    if (!control_)
        return;
    // The parts are made only once, when the first control arrives; the background's z of -1 keeps
    // it under the header and body.
    if (!background_) {
        background_ = new Surface(this);
        background_->setZ(-1);
        header_ = new QQuickItem(this);
        headerSurface_ = new Surface(header_);
        interaction_ = new Interaction(header_);
        interaction_->setWidget(widget_);
        interaction_->setClickable(true);
        interaction_->setTracksHover(true);
        interaction_->setEvents(Interaction::Click | Interaction::Focus);
        connect(interaction_, &Interaction::clicked, this, &ExpansionTileItem::toggle);
        for (auto signal : {&Interaction::hoveredChanged, &Interaction::pressedChanged,
                            &Interaction::focusVisibleChanged, &Interaction::pressPositionChanged})
            connect(interaction_, signal, this, &ExpansionTileItem::updateSurfaceStates);
        bodyClip_ = new QQuickItem(this);
        bodyClip_->setClip(true);
        body_ = new ExpansionBody(bodyClip_);
        // A body control that changes its size preferences lays the tile out again.
        body_->setOnChildLayout([this] { invalidate(); });
    }
    // Repeated on every follow, since the widget may have changed since the parts were made.
    interaction_->setWidget(widget_);
    // The first state is the control's, shown without animating.
    try {
        // The first state is applied directly; no animation runs for it.
        expanded_ = getBool(*control_, "expanded", false);
    } catch (const DecodeError &) {
        expanded_ = false; // refresh() shows the fault
    }
    openness_ = expanded_ ? 1 : 0;
    started_ = true;
    refresh();
}

void ExpansionTileItem::widgetPropertiesChanged(const QStringList &keys)
{
    if (!control_)
        return;
    if (keys.contains(QStringLiteral("expanded"))) {
        bool now = expanded_;
        try {
            now = getBool(*control_, "expanded", false);
        } catch (const DecodeError &) {
        }
        // The new state is recorded at once but played in a queued call. If a later change arrives
        // first, e.g. true then false, the stale call sees expanded_ differ from its value and
        // does nothing. After toggle(), which already set expanded_, an echo of the same value
        // finds no change.
        if (now != expanded_) {
            // The program's change: played once this frame is done, while the element lives.
            expanded_ = now;
            QMetaObject::invokeMethod(
                this,
                [this, now] {
                    if (expanded_ == now)
                        animateTo(now, true);
                },
                Qt::QueuedConnection);
        }
        // A change to "expanded" alone needs no full refresh.
        if (keys.size() == 1)
            return;
    }
    refresh();
}

void ExpansionTileItem::refresh()
{
    if (!control_ || !widget_ || !background_)
        return;
    const Control &c = *control_;
    try {
        const ContentChoice title = textOrControl(c, "title");
        // Without a title the tile fails rather than drawing an empty header.
        if (title.kind != ContentChoice::Kind::Control && title.kind != ContentChoice::Kind::Text) {
            widget_->fail(QStringLiteral("ExpansionTile.title must be provided and visible"));
            return;
        }
        if (parseEnum<CrossAxisAlignment>(plainValue(c, "expanded_cross_axis_alignment")) ==
            CrossAxisAlignment::Baseline) {
            widget_->fail(QString::fromLatin1(kBaselineError));
            return;
        }
        // The value is only checked here; its state is taken by follow() and
        // widgetPropertiesChanged().
        getBool(c, "expanded", false); // a value of the wrong kind shows the error element
        readLook(c);
        showIn(title_, header_, widget_, title, false);
        showIn(subtitle_, header_, widget_, textOrControl(c, "subtitle"), false);
        ContentChoice leading = iconOrControl(c, "leading");
        ContentChoice trailing = iconOrControl(c, "trailing");
        // The chevron stands on its side unless a part of the program's is there.
        const bool chevron =
            look_.showTrailingIcon && (look_.chevronLeading ? leading.kind == ContentChoice::Kind::None
                                                            : trailing.kind == ContentChoice::Kind::None);
        if (!look_.showTrailingIcon)
            trailing = ContentChoice{};
        showIn(leading_, header_, widget_, leading, true);
        showIn(trailing_, header_, widget_, trailing, true);
        if (chevron && !chevron_) {
            chevron_ = makeSlot(header_, widget_, true);
            chevron_->setIconSize(kIconSize);
            chevron_->setIconCode(tables::expandMoreIconCode());
            chevron_->setTransformOrigin(QQuickItem::Center);
        } else if (!chevron && chevron_) {
            delete chevron_;
            chevron_ = nullptr;
        }
    } catch (const DecodeError &e) {
        // Any decode error shows the error element with the control's type name and stops the
        // refresh.
        widget_->fail(QStringLiteral("Error displaying ") + c.typeName(), QString::fromUtf8(e.what()));
        return;
    }
    body_->setCrossAlignment(look_.cross);
    body_->setPadding(look_.controlsPadding);
    // Re-applies the current openness so a newly made chevron gets its angle.
    setOpenness(openness_);
    updateBodyModel();
    applyColors();
    updateSurfaceStates();
    invalidate();
}

void ExpansionTileItem::readLook(const Control &c)
{
    const ThemeObject &theme = *widget_->theme();
    const Theme &t = theme.theme();
    const ColorScheme *scheme = &t.colorScheme;
    auto themed = [&](std::string_view key) -> const Value & { return kit::componentValue(t, kTheme, key); };
    auto own = [&](std::string_view key) -> const Value & { return plainValue(c, key); };
    // A value set on the control beats the theme's value. The booleans and strings read through
    // getBool and getString are taken only from the control.
    auto either = [&](std::string_view key) -> const Value & {
        const Value &v = own(key);
        return v.isNull() ? themed(key) : v;
    };
    auto color = [&](std::string_view key) { return parseColorStrict(either(key), scheme, key); };
    const bool rtl = widget_->isRtl();

    Look look;
    // The default puts 16 on the start side and 24 on the end side, swapped for right-to-left.
    const EdgeInsets tilePadding = rtl ? EdgeInsets{24, 0, 16, 0} : EdgeInsets{16, 0, 24, 0};
    look.tilePadding = parseEdgeInsets(either("tile_padding"), tilePadding);
    look.controlsPadding = parseEdgeInsets(either("controls_padding"), EdgeInsets{});
    look.expandedAlignment = parseAlignment(either("expanded_alignment"), Alignment{0, 0});
    look.cross = parseEnum(either("expanded_cross_axis_alignment"), CrossAxisAlignment::Center);
    look.bg = color("bgcolor").value_or(Qt::transparent);
    look.collapsedBg = color("collapsed_bgcolor").value_or(Qt::transparent);
    look.icon = color("icon_color").value_or(theme.primary());
    look.collapsedIcon = color("collapsed_icon_color").value_or(theme.onSurfaceVariant());
    look.text = color("text_color");
    look.collapsedText = color("collapsed_text_color");
    look.shape = parseOutlinedBorder(either("shape"), scheme);
    look.collapsedShape = parseOutlinedBorder(either("collapsed_shape"), scheme);
    look.divider = theme.outlineVariant();
    look.dense = parseBool(either("dense"), false);
    const VisualDensity density = parseVisualDensity(either("visual_density"), t.visualDensity);
    // The visual density's vertical step is scaled by 4 into pixels added to the base header
    // height.
    look.densityDy = densityDelta(density).vertical * 4;
    look.title = kit::typeScaleStyle(t, "bodyLarge");
    look.title.color = theme.onSurface();
    look.subtitle = kit::typeScaleStyle(t, "bodyMedium");
    look.subtitle.color = theme.onSurfaceVariant();
    if (look.dense) {
        look.title.size = 13;
        look.subtitle.size = 12;
    }
    // -1 means unset; layout() then uses the base height from density and subtitle.
    look.minHeight = parseDouble(either("min_tile_height"), -1);
    look.maintainState = getBool(c, "maintain_state", false);
    look.showTrailingIcon = getBool(c, "show_trailing_icon", true);
    look.chevronLeading =
        getString(c, "affinity", QString()).compare(QLatin1String("leading"), Qt::CaseInsensitive) == 0;
    const QString clip = getString(c, "clip_behavior", QString());
    // Clipping is on unless "clip_behavior" is "none", ignoring case.
    look.clips = clip.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0;
    if (std::optional<AnimationStyle> style = parseAnimationStyle(either("animation_style"))) {
        if (style->duration)
            look.duration = int(style->duration->count() / 1000);
        // The reverse duration falls back to the forward one, and the reverse curve to the forward
        // curve just read.
        look.reverseDuration = style->reverseDuration ? int(style->reverseDuration->count() / 1000) : look.duration;
        look.curve = easingOf(style->curve, look.curve);
        look.reverseCurve = easingOf(style->reverseCurve, look.curve);
    }
    look_ = std::move(look);
}

void ExpansionTileItem::applyColors()
{
    const bool open = expanded_;
    TextStyle title = look_.title;
    // A set text colour overrides both the title's and the subtitle's own colour.
    if (const auto &c = open ? look_.text : look_.collapsedText)
        title.color = *c;
    TextStyle subtitle = look_.subtitle;
    if (const auto &c = open ? look_.text : look_.collapsedText)
        subtitle.color = *c;
    const QColor icon = open ? look_.icon : look_.collapsedIcon;
    if (title_) {
        title_->setResolvedTextStyle(title);
        title_->setIconColor(icon);
    }
    if (subtitle_) {
        subtitle_->setResolvedTextStyle(subtitle);
        subtitle_->setIconColor(icon);
    }
    // The leading, trailing and chevron slots take the icon colour and the subtitle's text style.
    for (ContentSlot *s : {leading_, trailing_, chevron_})
        if (s) {
            s->setIconColor(icon);
            s->setResolvedTextStyle(subtitle);
        }
    background_->setTheme(widget_->theme());
    background_->setColor(open ? look_.bg : look_.collapsedBg);
    const std::optional<OutlinedBorder> &shape = open ? look_.shape : look_.collapsedShape;
    if (shape)
        background_->setShape(*shape);
    else
        background_->setShapeValue(QVariant());
    // Clipping applies only when it is allowed and the current state has a shape.
    setClip(look_.clips && shape.has_value());
    update();
}

// Mirrors the header's hover, press, focus and press position onto its surface so the surface
// shows state layers and ripples.
void ExpansionTileItem::updateSurfaceStates()
{
    if (!headerSurface_ || !widget_)
        return;
    const QColor onSurface = widget_->theme()->onSurface();
    headerSurface_->setTheme(widget_->theme());
    headerSurface_->setStateColor(onSurface);
    headerSurface_->setRippleColor(onSurface);
    headerSurface_->setHovered(interaction_->hovered());
    headerSurface_->setPressed(interaction_->pressed());
    headerSurface_->setFocusVisible(interaction_->focusVisible());
    headerSurface_->setPressPosition(interaction_->pressPosition());
    headerSurface_->setDisabled(widget_->isDisabled());
}

void ExpansionTileItem::toggle()
{
    if (!control_ || !widget_ || widget_->isDisabled())
        return;
    const bool open = !expanded_;
    // expanded_ is set before the property write, so a notice of "expanded" carrying this value
    // queues no second animation.
    expanded_ = open;
    updateProperties(*control_, ValueMap{{"expanded", Value(open)}}, true, false);
    // The "change" event's data is the new state.
    triggerEventWithoutSubscribers(*control_, QStringLiteral("change"), Value(open));
    animateTo(open, true);
}

void ExpansionTileItem::animateTo(bool open, bool animated)
{
    // Stopping first lets a new run start from the current openness, even mid-animation.
    animation_.stop();
    // Colours and shape switch at once. Setting the body model here keeps the body present while
    // opening.
    applyColors();
    updateBodyModel();
    const double target = open ? 1 : 0;
    const int duration = open ? look_.duration : look_.reverseDuration;
    // With animation off, a zero duration or no distance to go, the tile jumps straight to the end
    // state.
    if (!animated || duration <= 0 || openness_ == target) {
        setOpenness(target);
        updateBodyModel();
        return;
    }
    animation_.setStartValue(openness_);
    animation_.setEndValue(target);
    // The time is scaled by the distance left. Closing from 0.75 with a reverse duration of 200
    // takes 150.
    animation_.setDuration(int(duration * std::abs(target - openness_)));
    animation_.setEasingCurve(open ? look_.curve : look_.reverseCurve);
    animation_.start();
}

void ExpansionTileItem::setOpenness(double t)
{
    openness_ = t;
    // Half a turn when open: at openness 0.5 the chevron is at 90 degrees.
    if (chevron_)
        chevron_->setRotation(180 * t);
    // update() repaints the dividers; invalidate() re-lays out the body height.
    update();
    invalidate();
}

void ExpansionTileItem::updateBodyModel()
{
    if (!body_ || !widget_)
        return;
    // The body lives while open, while still closing (openness above 0), or always with
    // maintain_state.
    const bool alive = expanded_ || openness_ > 0 || look_.maintainState;
    body_->setModel(alive ? widget_->childList(QStringLiteral("controls")) : nullptr);
    bodyClip_->setVisible(openness_ > 0);
}

void ExpansionTileItem::invalidate()
{
    ControlWidget::elementLayoutChanged(this);
    polish();
}

QSizeF ExpansionTileItem::layout(const BoxConstraints &constraints, bool place)
{
    if (!header_)
        return QSizeF(constraints.minWidth, constraints.minHeight);
    const EdgeInsets &pad = look_.tilePadding;
    const bool rtl = widget_ && widget_->isRtl();
    auto measure = [](ContentSlot *s, const BoxConstraints &c) { return s ? s->measure(c) : QSizeF(); };
    // The base heights are 56, or 72 with a subtitle, and 48 or 64 when dense, plus the density
    // delta.
    const double baseHeight = (subtitle_ ? (look_.dense ? 64 : 72) : (look_.dense ? 48 : 56)) + look_.densityDy;
    const double minHeight = look_.minHeight >= 0 ? look_.minHeight : baseHeight;

    // The chevron, when shown, takes the place of the part on its side.
    ContentSlot *start = look_.chevronLeading && chevron_ ? chevron_ : leading_;
    ContentSlot *end = !look_.chevronLeading && chevron_ ? chevron_ : trailing_;
    const BoxConstraints side = box::loose(QSizeF(qInf(), minHeight));
    const QSizeF startSize = measure(start, side), endSize = measure(end, side);
    // A start part reserves at least 24 plus the 16 gap.
    const double startW = start ? std::max(kLeadingMinWidth, startSize.width()) + kGap : 0;
    const double endW = end ? endSize.width() + kGap : 0;

    const bool bounded = box::boundedWidth(constraints);
    double width = bounded ? constraints.maxWidth : 0;
    double textWidth = bounded ? std::max(0.0, width - pad.horizontal() - startW - endW) : qInf();
    const QSizeF titleSize = measure(title_, box::loose(QSizeF(textWidth, qInf())));
    const QSizeF subtitleSize = measure(subtitle_, box::loose(QSizeF(textWidth, qInf())));
    // With unbounded width, the header is made as wide as the wider text plus padding and sides.
    if (!bounded) {
        textWidth = std::max(titleSize.width(), subtitleSize.width());
        width = pad.horizontal() + startW + endW + textWidth;
    }
    const double texts = titleSize.height() + subtitleSize.height();
    // For example, a 24-high title with no subtitle and no vertical padding needs 24 + 16 = 40, so
    // the header takes the 56 minimum.
    headerHeight_ = std::max({minHeight, texts + 2 * kVerticalPadding + pad.vertical()});

    QSizeF bodySize;
    // The body is measured only while it has a model and is at least partly open.
    if (body_ && body_->model() && openness_ > 0)
        bodySize = body_->sizeFor(box::loose(QSizeF(width, qInf())));
    // Only the opened fraction of the body counts: a 200-high body at openness 0.25 adds 50.
    const double height = headerHeight_ + bodySize.height() * openness_;

    if (place) {
        header_->setSize(QSizeF(width, headerHeight_));
        headerSurface_->setSize(header_->size());
        background_->setSize(QSizeF(width, height));
        auto put = [&](ContentSlot *s, double x, double w, double h, double y) {
            if (!s)
                return;
            // In right-to-left layouts x is mirrored across the width.
            s->setPosition(QPointF(rtl ? width - x - w : x, y));
            s->setSize(QSizeF(w, h));
        };
        // The title and subtitle block is centred vertically inside the padding.
        const double top = pad.top + (headerHeight_ - pad.vertical() - texts) / 2;
        put(start, pad.left, startSize.width(), startSize.height(), (headerHeight_ - startSize.height()) / 2);
        put(end, width - pad.right - endSize.width(), endSize.width(), endSize.height(),
            (headerHeight_ - endSize.height()) / 2);
        const double textX = pad.left + startW;
        put(title_, textX, std::min(textWidth, titleSize.width()), titleSize.height(), top);
        put(subtitle_, textX, std::min(textWidth, subtitleSize.width()), subtitleSize.height(),
            top + titleSize.height());
        bodyClip_->setPosition(QPointF(0, headerHeight_));
        bodyClip_->setSize(QSizeF(width, bodySize.height() * openness_));
        // The body is placed within the full width by "expanded_alignment"; bodyClip_ hides what
        // is not yet open.
        body_->setPosition(look_.expandedAlignment.inscribe(bodySize, QSizeF(width, bodySize.height())));
        body_->setSize(bodySize);
    }
    // The upper bound is raised to the minimum so clamp never gets a maximum below its minimum.
    return QSizeF(std::clamp(width, constraints.minWidth, std::max(constraints.minWidth, constraints.maxWidth)),
                  std::clamp(height, constraints.minHeight, std::max(constraints.minHeight, constraints.maxHeight)));
}

QSGNode *ExpansionTileItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    delete old;
    auto *root = new QSGNode;
    // An open tile without a shape of its own shows a divider above and below.
    const bool shaped = expanded_ ? look_.shape.has_value() : look_.collapsedShape.has_value();
    if (!shaped && openness_ > 0 && width() > 0) {
        QColor c = look_.divider;
        c.setAlphaF(float(c.alphaF() * openness_));
        root->appendChildNode(new QSGSimpleRectNode(QRectF(0, 0, width(), 1), c));
        root->appendChildNode(new QSGSimpleRectNode(QRectF(0, height() - 1, width(), 1), c));
    }
    return root;
}
