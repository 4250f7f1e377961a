/*
 * Shows one panel of an expansion panel list: a header (the panel's control or a placeholder
 * text), a chevron in a round hit area, and content inside a clipping item whose shown height
 * follows openness_ from 0 to 1. A change to the panel control reads and restyles it. A change of
 * "expanded" starts the animation, whose values drive setOpenness, and each step asks the list to
 * lay out again through panelChanged. layout computes the height and, when asked, places the
 * parts. A press on the hit area (the whole header with can_tap_header, else the icon) toggles the
 * panel through the list.
 */
#include "controls/tables/expansion_panel_item.h"

#include "controls/tables/expansion_panel_list_item.h"
#include "controls/tables/table_icons.h"
#include "kit/content_slot.h"
#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/decode_error.h"

#include <QCursor>
#include <QMouseEvent>
#include <QSGSimpleRectNode>

#include <algorithm>

namespace {

constexpr double kHeaderMinHeight = 48;
constexpr double kIconBox = 48;
constexpr double kIconMargin = 8; // after the icon's circle
constexpr double kIconSize = 24;
constexpr int kDuration = 200;

ContentSlot *placeholder(QQuickItem *parent, ControlWidget *widget, const QString &text)
{
    // A body-large text slot measured by its owner, shown where the panel gives no control.
    auto *slot = new TextSlot(parent);
    slot->setMeasuredByOwner(true);
    slot->setWidget(widget);
    slot->setRole(QStringLiteral("bodyLarge"));
    slot->setText(text);
    return slot;
}

// The clip around the content: the content's ControlWidget tells it of changes, which it passes
// on to the list.
class ContentClip : public QQuickItem, public LayoutHost {
public:
    ContentClip(QQuickItem *parent, LayoutHost *panel) : QQuickItem(parent), panel_(panel) { setClip(true); }
    void childLayoutChanged(ControlWidget *child) override { panel_->childLayoutChanged(child); }

private:
    LayoutHost *panel_;
};

} // namespace

ExpansionPanelItem::ExpansionPanelItem(ExpansionPanelListItem *list, Control *panel, QQuickItem *parent)
    : QQuickItem(parent), list_(list), control_(panel)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    // The fill sits at z -1, behind the header, chevron and content.
    fill_ = new Surface(this);
    fill_->setZ(-1);
    headerLayer_ = new Surface(this);
    iconLayer_ = new Surface(this);
    chevron_ = new IconSlot(this);
    chevron_->setMeasuredByOwner(true);
    chevron_->setWidget(list->widget());
    chevron_->setIconSize(kIconSize);
    chevron_->setIconCode(tables::expandMoreIconCode());
    chevron_->setTransformOrigin(QQuickItem::Center);
    contentClip_ = new ContentClip(this, this);
    animation_.setDuration(kDuration);
    animation_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setOpenness(v.toDouble()); });
    // When read or restyle throws DecodeError, the list gets the error and no panelChanged call.
    if (control_)
        connect(control_, &Control::changed, this, [this] {
            try {
                read();
                restyle();
            } catch (const DecodeError &e) {
                list_->fail(e);
                return;
            }
            list_->panelChanged();
        });
}

ExpansionPanelItem::~ExpansionPanelItem()
{
    // Stopping the animation keeps further values from reaching setOpenness while the item is
    // destroyed.
    animation_.stop();
}

void ExpansionPanelItem::read()
{
    if (!control_)
        return;
    const Control &c = *control_;
    ControlWidget *widget = list_->widget();
    const bool expanded = getBool(c, "expanded", false);
    canTapHeader_ = getBool(c, "can_tap_header", false);

    // The header and the content: the panel's controls, or the placeholders.
    auto show = [&](const char *key, ControlWidget *&shown, ContentSlot *&fallback, QQuickItem *parent,
                    const QString &text) {
        // Each slot shows either the panel's control or a placeholder, never both. An existing
        // widget is kept and given the new control instead of being rebuilt.
        if (Control *child = childControl(c, key)) {
            delete fallback;
            fallback = nullptr;
            if (!shown)
                shown = ControlWidget::create(child, parent);
            else
                shown->setControl(child);
        } else {
            delete shown;
            shown = nullptr;
            if (!fallback)
                fallback = placeholder(parent, widget, text);
        }
    };
    show("header", header_, headerPlaceholder_, this, QStringLiteral("Header Placeholder"));
    show("content", content_, contentPlaceholder_, contentClip_, QStringLiteral("Body Placeholder"));

    // The first read jumps straight to the state. Later changes animate from the current openness,
    // so reversing midway starts from where the panel is.
    if (!read_) {
        read_ = true;
        expanded_ = expanded;
        setOpenness(expanded ? 1 : 0);
    } else if (expanded != expanded_) {
        expanded_ = expanded;
        animation_.stop();
        animation_.setStartValue(openness_);
        animation_.setEndValue(expanded ? 1.0 : 0.0);
        animation_.start();
    }
}

void ExpansionPanelItem::restyle()
{
    ControlWidget *widget = list_->widget();
    if (!widget || !control_)
        return;
    ThemeObject *theme = widget->theme();
    const ColorScheme *scheme = &theme->theme().colorScheme;
    const Control &c = *control_;
    const std::optional<QColor> bg = parseColorStrict(plainValue(c, "bgcolor"), scheme, "bgcolor");
    const std::optional<QColor> highlight =
        parseColorStrict(plainValue(c, "highlight_color"), scheme, "highlight_color");
    const std::optional<QColor> splash = parseColorStrict(plainValue(c, "splash_color"), scheme, "splash_color");
    fill_->setTheme(theme);
    fill_->setColor(bg.value_or(Qt::transparent));
    for (Surface *layer : {headerLayer_, iconLayer_}) {
        layer->setTheme(theme);
        // Highlight and splash default to on-surface.
        layer->setStateColor(highlight.value_or(theme->onSurface()));
        layer->setRippleColor(splash.value_or(theme->onSurface()));
        layer->setDisabled(widget->isDisabled());
    }
    // Half the 48 px box makes the icon layer a circle.
    iconLayer_->setRadius(kIconBox / 2);
    // The header-wide layer shows only when the header takes taps.
    headerLayer_->setVisible(canTapHeader_);
    chevron_->setIconColor(list_->look().iconColor);
    update();
}

void ExpansionPanelItem::setOpenness(double t)
{
    openness_ = t;
    // The chevron turns from 0 to 180 degrees as the panel opens. The content is hidden while
    // fully closed.
    chevron_->setRotation(180 * t);
    contentClip_->setVisible(t > 0);
    list_->panelChanged();
}

void ExpansionPanelItem::childLayoutChanged(ControlWidget *)
{
    list_->panelChanged();
}

double ExpansionPanelItem::layout(double width, bool place)
{
    const EdgeInsets &pad = list_->look().expandedHeaderPadding;
    // The icon box and its margin are kept free beside the header: a width of 400 leaves 344.
    const double headerWidth = std::max(0.0, width - kIconBox - kIconMargin);
    const BoxConstraints headerC{headerWidth, headerWidth, 0, BoxConstraints::kInfinity};
    QSizeF header;
    if (header_)
        header = header_->measure(headerC);
    else if (headerPlaceholder_)
        header =
            headerPlaceholder_->measure(box::loose(QSizeF(std::max(0.0, headerWidth - 32), qInf()))) + QSizeF(32, 32);
    // The padding grows with openness: a top padding of 16 at openness 0.5 adds 8.
    const double padTop = pad.top * openness_, padBottom = pad.bottom * openness_;
    // The header keeps its minimum height inside the padding an open panel adds around it.
    headerHeight_ = std::max(kHeaderMinHeight, header.height()) + padTop + padBottom;

    const BoxConstraints contentC{width, width, 0, BoxConstraints::kInfinity};
    QSizeF content;
    // Content is measured only while the panel is at least partly open; otherwise it adds nothing.
    if (openness_ > 0) {
        if (content_)
            content = content_->measure(contentC);
        else if (contentPlaceholder_)
            content =
                contentPlaceholder_->measure(box::loose(QSizeF(std::max(0.0, width - 32), qInf()))) + QSizeF(32, 32);
    }
    // Content 200 high at openness 0.25 adds 50 to the header height.
    const double height = headerHeight_ + content.height() * openness_;
    if (place) {
        const bool rtl = list_->widget() && list_->widget()->isRtl();
        auto mirrored = [&](QRectF r) {
            if (rtl)
                r.moveLeft(width - r.right());
            return r;
        };
        // The header is centered in the space between the top and bottom padding.
        const double headerY = padTop + (headerHeight_ - padTop - padBottom - header.height()) / 2;
        if (header_) {
            const QRectF r = mirrored(QRectF(0, headerY, headerWidth, header.height()));
            header_->setPosition(r.topLeft());
            header_->setSize(r.size());
        } else if (headerPlaceholder_) {
            const QRectF r = mirrored(QRectF(16, headerY + 16, header.width() - 32, header.height() - 32));
            headerPlaceholder_->setPosition(r.topLeft());
            headerPlaceholder_->setSize(r.size());
        }
        // The icon box follows the header area and is centered in the full header height, padding
        // included.
        iconRect_ = mirrored(QRectF(headerWidth, (headerHeight_ - kIconBox) / 2, kIconBox, kIconBox));
        iconLayer_->setPosition(iconRect_.topLeft());
        iconLayer_->setSize(iconRect_.size());
        chevron_->setPosition(iconRect_.center() - QPointF(kIconSize / 2, kIconSize / 2));
        chevron_->setSize(QSizeF(kIconSize, kIconSize));
        headerLayer_->setPosition(QPointF(0, 0));
        headerLayer_->setSize(QSizeF(width, headerHeight_));
        contentClip_->setPosition(QPointF(0, headerHeight_));
        // The clip shows content.height * openness of content kept at full size, so the content is
        // revealed gradually rather than squeezed.
        contentClip_->setSize(QSizeF(width, content.height() * openness_));
        if (content_) {
            content_->setPosition(QPointF(0, 0));
            content_->setSize(content);
        } else if (contentPlaceholder_) {
            contentPlaceholder_->setPosition(QPointF(16, 16));
            contentPlaceholder_->setSize(content - QSizeF(32, 32));
        }
        fill_->setSize(QSizeF(width, height));
    }
    return height;
}

bool ExpansionPanelItem::hits(QPointF position) const
{
    // With header taps the whole header row hits; otherwise only the icon box from the last
    // placing layout does.
    if (canTapHeader_)
        return position.y() >= 0 && position.y() < headerHeight_ && position.x() >= 0 && position.x() < width();
    return iconRect_.contains(position);
}

void ExpansionPanelItem::mousePressEvent(QMouseEvent *event)
{
    ControlWidget *widget = list_->widget();
    // Presses while disabled or outside the hit area are ignored, so they pass on.
    if ((widget && widget->isDisabled()) || !hits(event->position()))
        return event->ignore();
    pressing_ = true;
    Surface *layer = canTapHeader_ ? headerLayer_ : iconLayer_;
    // The ripple starts at the press point, mapped into the layer that shows it.
    layer->setPressPosition(mapToItem(layer, event->position()));
    layer->setPressed(true);
    event->accept();
}

void ExpansionPanelItem::mouseReleaseEvent(QMouseEvent *event)
{
    // inside is taken before the ungrab clears pressing_. Only a press that began here and ends on
    // the hit area toggles the panel.
    const bool inside = pressing_ && hits(event->position());
    mouseUngrabEvent();
    if (inside)
        list_->togglePanel(this);
}

void ExpansionPanelItem::mouseUngrabEvent()
{
    pressing_ = false;
    headerLayer_->setPressed(false);
    iconLayer_->setPressed(false);
}

void ExpansionPanelItem::hoverMoveEvent(QHoverEvent *event)
{
    // The hover layer and the pointing-hand cursor show only over the hit area, and never while
    // disabled.
    const bool on = hits(event->position()) && !(list_->widget() && list_->widget()->isDisabled());
    (canTapHeader_ ? headerLayer_ : iconLayer_)->setHovered(on);
    setCursor(QCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor));
}

void ExpansionPanelItem::hoverLeaveEvent(QHoverEvent *)
{
    headerLayer_->setHovered(false);
    iconLayer_->setHovered(false);
    unsetCursor();
}
