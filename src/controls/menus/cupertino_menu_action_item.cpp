/*
 * Draws one row of the Cupertino action list. refresh reads the control behind the widget and
 * restyles a background surface, a bottom hairline, a one-line label slot and a trailing icon
 * slot, all created on the first refresh that gets past the checks. layout measures the icon and
 * the label and places them. refresh runs when the component completes, when the widget is set
 * after completion, and when the widget's control changes. While the row is enabled, a click
 * handler emits "click" and queues closing the enclosing overlay.
 */
#include "controls/menus/cupertino_menu_action_item.h"

#include "controls/menus/cupertino_context_menu_item.h"
#include "kit/content_slot.h"
#include "kit/interaction.h"
#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_access.h"

namespace {

constexpr double kHeight = kit::kCupertinoMinTapSize;
constexpr double kPadding = 16;
constexpr double kIconSize = 20;
constexpr double kFontSize = 17;

QColor systemRed(bool dark)
{
    // The destructive colour has separate dark and light values.
    return dark ? QColor(0xff, 0x45, 0x3a) : QColor(0xff, 0x3b, 0x30);
}

} // namespace

CupertinoMenuActionItem::CupertinoMenuActionItem(QQuickItem *parent) : SizedItem(parent)
{
    // The row paints nothing itself; its child items draw it.
    setFlag(ItemHasContents, false);
}

void CupertinoMenuActionItem::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    widget_ = widget;
    Q_EMIT widgetChanged();
    // Before completion, componentComplete does the first refresh.
    if (isComponentComplete())
        refresh();
}

void CupertinoMenuActionItem::componentComplete()
{
    SizedItem::componentComplete();
    refresh();
}

void CupertinoMenuActionItem::refresh()
{
    control_ = widget_ ? widget_->target() : nullptr;
    // Without a control or a theme nothing is restyled, and the children keep their last state.
    if (!control_ || !widget_->theme())
        return;
    const Control &c = *control_;
    const ThemeObject *theme = widget_->theme();
    const bool dark = theme->isDark();
    const ContentChoice content = textOrControl(c, "content");
    // This fails before any child exists on a first refresh, so such a row lays out with an empty
    // size for text and icon.
    if (content.kind != ContentChoice::Kind::Text && content.kind != ContentChoice::Kind::Control) {
        widget_->fail(QStringLiteral("content (string or visible Control) must be provided"));
        return;
    }
    const bool destructive = getBool(c, "destructive", false);
    const bool isDefault = getBool(c, "default", false);
    const bool disabled = widget_->isDisabled();
    const QColor color = destructive ? systemRed(dark) : kit::cupertinoColor(kit::CupertinoColor::Label, dark);

    if (!surface_) {
        surface_ = new Surface(this);
        // The background sits at z -1 and the interaction at -0.5, so both stay under the label
        // and icon.
        surface_->setZ(-1);
        separator_ = new Surface(this);
        label_ = new TextSlot(this);
        // The row measures the label itself in layout, and a layout change in the label relayouts
        // the row.
        label_->setMeasuredByOwner(true);
        label_->setLineLimit(1);
        label_->setWidget(widget_);
        connect(label_, &ContentSlot::layoutChanged, this, &CupertinoMenuActionItem::invalidate);
        trailing_ = new IconSlot(this);
        trailing_->setMeasuredByOwner(true);
        trailing_->setWidget(widget_);
    }
    surface_->setTheme(widget_->theme());
    separator_->setColor(kit::cupertinoColor(kit::CupertinoColor::Separator, dark));
    TextStyle style;
    style.size = kFontSize;
    style.color = color;
    style.weight = isDefault ? 600 : 400;
    style.overflow = TextOverflow::Ellipsis;
    label_->setResolvedTextStyle(style);
    if (content.kind == ContentChoice::Kind::Text)
        label_->setText(content.text);
    else
        label_->setControl(content.control);
    // Without "trailing_icon" the slot is cleared, and layout then skips the icon and gives its
    // space to the label.
    if (const std::optional<int64_t> icon = getInt(c, "trailing_icon"))
        trailing_->setIconCode(*icon);
    else
        trailing_->clear();
    trailing_->setIconColor(color);
    trailing_->setIconSize(kIconSize);
    setOpacity(disabled ? kit::kCupertinoDisabledOpacity : 1);

    // The interaction exists only while the row is enabled. setParentItem(nullptr) takes it out of
    // the scene at once, and deleteLater frees it afterwards.
    if (!disabled && !interaction_) {
        interaction_ = new Interaction(this);
        interaction_->setZ(-0.5);
        interaction_->setClickable(true);
        interaction_->setEvents(Interaction::Click);
        interaction_->setWidget(widget_);
        connect(interaction_, &Interaction::pressedChanged, this, [this] {
            // The pressed colour reads the current theme at each press.
            surface_->setColor(interaction_->pressed()
                                   ? kit::cupertinoColor(kit::CupertinoColor::SystemGray4,
                                                         widget_ && widget_->theme() && widget_->theme()->isDark())
                                   : QColor(Qt::transparent));
        });
        connect(interaction_, &Interaction::clicked, this, &CupertinoMenuActionItem::pressed);
    } else if (disabled && interaction_) {
        interaction_->setParentItem(nullptr);
        interaction_->deleteLater();
        interaction_ = nullptr;
    }
    invalidate();
}

void CupertinoMenuActionItem::pressed()
{
    // "click" goes out right after this signal; the menu closes once it has.
    QPointer<CupertinoMenuOverlay> overlay = CupertinoMenuOverlay::enclosing(this);
    QMetaObject::invokeMethod(
        this,
        [overlay] {
            if (overlay)
                overlay->close();
        },
        Qt::QueuedConnection);
}

void CupertinoMenuActionItem::invalidate()
{
    // Tells the owning widget that the layout changed, then polishes this item.
    ControlWidget::elementLayoutChanged(this);
    polish();
}

QSizeF CupertinoMenuActionItem::layout(const BoxConstraints &constraints, bool place)
{
    // An unbounded width falls back to 250, the list's width.
    const double maxW = box::boundedWidth(constraints) ? constraints.maxWidth : 250;
    const QSizeF icon =
        trailing_ && !trailing_->isEmpty() ? trailing_->measure(box::loose(QSizeF(kIconSize, kHeight))) : QSizeF();
    // Example: with maxW 250 and a 20-wide icon, labelMax = 250 - 32 - 28 = 190; with no icon it
    // is 218.
    const double labelMax = std::max(0.0, maxW - 2 * kPadding - (icon.isEmpty() ? 0 : icon.width() + 8));
    const QSizeF text = label_ ? label_->measure(box::loose(QSizeF(labelMax, kHeight))) : QSizeF();
    // Text padded by 8 above and below, never shorter than kHeight. A 30-high text asks for 46,
    // and kHeight wins when it is larger.
    const QSizeF size = constraints.constrain(QSizeF(maxW, std::max(kHeight, text.height() + 16)));
    if (place) {
        if (surface_)
            surface_->setSize(size);
        if (separator_) {
            // A 0.5-high hairline along the bottom edge.
            separator_->setPosition(QPointF(0, size.height() - 0.5));
            separator_->setSize(QSizeF(size.width(), 0.5));
        }
        if (label_) {
            label_->setPosition(QPointF(kPadding, (size.height() - text.height()) / 2));
            label_->setSize(text);
        }
        if (trailing_ && !icon.isEmpty()) {
            // The icon is right-aligned inside the padding and centred vertically.
            trailing_->setPosition(
                QPointF(size.width() - kPadding - icon.width(), (size.height() - icon.height()) / 2));
            trailing_->setSize(icon);
        }
    }
    return size;
}
