/*
 * Builds one button of an iOS alert or action sheet. An Interaction on the item takes clicks and
 * press state, and a CupertinoPressOpacity wraps the TextSlot, so a press dims only the content.
 * refresh reads the control into a text style, the content and the disabled state, then reports a
 * layout change and re-places the slot. sizeFor and placeContent both measure the slot inside 10
 * of padding on each side, and placeContent runs again whenever the slot's layout or the item's
 * size changes.
 */
#include "controls/dialogs/cupertino_action_item.h"

#include "kit/content_slot.h"
#include "kit/cupertino_press_opacity.h"
#include "kit/interaction.h"
#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "utils/decode_error.h"
#include "utils/mouse_cursor.h"
#include "utils/text_style.h"

#include <QCursor>

#include <algorithm>

namespace {

// The iOS system red, light and dark.
QColor systemRed(bool dark)
{
    return dark ? QColor(0xFF, 0x45, 0x3A) : QColor(0xFF, 0x3B, 0x30);
}

} // namespace

CupertinoActionItem::CupertinoActionItem(QQuickItem *parent) : QQuickItem(parent)
{
    interaction_ = new Interaction(this);
    interaction_->setEvents(Interaction::Click);
    // The slot is a child of the press wrapper, not of this item, so the dimming covers the
    // content and nothing else.
    press_ = new CupertinoPressOpacity(this);
    slot_ = new TextSlot(press_);
    // The slot does not size itself: sizeFor and placeContent call its measure with their own
    // limits.
    slot_->setMeasuredByOwner(true);
    connect(interaction_, &Interaction::pressedChanged, this, [this] { press_->setPressed(interaction_->pressed()); });
    // A change in the content's size is passed on to the parent's layout first, then the content
    // is centred again within the current size.
    connect(slot_, &ContentSlot::layoutChanged, this, [this] {
        ControlWidget::elementLayoutChanged(this);
        placeContent();
    });
}

void CupertinoActionItem::setWidget(ControlWidget *widget)
{
    // Setting the same widget again neither refreshes nor emits widgetChanged.
    if (widget == widget_)
        return;
    widget_ = widget;
    interaction_->setWidget(widget);
    slot_->setWidget(widget);
    refresh();
    Q_EMIT widgetChanged();
}

void CupertinoActionItem::refresh()
{
    // With no widget or no target control nothing is read, and the item keeps whatever it showed
    // last.
    Control *c = widget_ ? widget_->target() : nullptr;
    if (!c)
        return;
    try {
        // sheet_ is set first because the error text, the text size, the minimum height and the
        // cursor handling all depend on it.
        sheet_ = c->type() == "CupertinoActionSheetAction";
        const ContentChoice content = textOrControl(*c, "content");
        // On a failure it returns before elementLayoutChanged, so the layout is not told about a
        // change.
        if (content.kind == ContentChoice::Kind::None) {
            widget_->fail(sheet_
                              ? QStringLiteral("CupertinoActionSheetAction.content must be a string or visible Control")
                              : QStringLiteral("CupertinoDialogAction.content must be a string or visible Control"));
            return;
        }
        const ThemeObject &theme = *widget_->theme();
        const bool dark = theme.isDark();
        TextStyle style = kit::typeScaleStyle(theme.theme(), "bodyLarge");
        // For example, a default sheet action gets size 20 and weight 600 in blue, while a
        // destructive dialog action gets size 17 and weight 400 in red.
        style.size = sheet_ ? 20 : 17;
        style.weight = getBool(*c, "default", false) ? 600 : 400;
        style.color = getBool(*c, "destructive", false) ? systemRed(dark)
                                                        : kit::cupertinoColor(kit::CupertinoColor::SystemBlue, dark);
        // The style parsed from "text_style" is merged over the computed one, so the fields it
        // sets replace size, weight and colour.
        if (std::optional<TextStyle> own = parseTextStyle(plainValue(*c, "text_style"), &theme.scheme()))
            style = style.merged(*own);
        slot_->setResolvedTextStyle(style);
        if (content.kind == ContentChoice::Kind::Control)
            slot_->setControl(content.control);
        else
            slot_->setText(content.text);
        // Only a plain label gets centred lines; a control given as content keeps its own
        // alignment.
        if (slot_->kind() == ContentSlot::Kind::Label && slot_->contentItem())
            slot_->contentItem()->setProperty("horizontalAlignment", int(Qt::AlignHCenter));
        const bool disabled = widget_->isDisabled();
        press_->setDisabled(disabled);
        // The dialog action has no press handler while disabled; the sheet's keeps it and
        // sends nothing.
        interaction_->setDisabled(disabled);
        interaction_->setClickable(!disabled);
        // Only the sheet's action reads "mouse_cursor", and it falls back to the pointing hand
        // when that is absent. The dialog action's cursor is never set here.
        if (sheet_) {
            const std::optional<MouseCursor> cursor = parseMouseCursor(plainValue(*c, "mouse_cursor"));
            setCursor(QCursor(cursor ? toCursorShape(*cursor) : Qt::PointingHandCursor));
        }
    } catch (const DecodeError &e) {
        widget_->fail(QStringLiteral("Error displaying ") + c->typeName(), QString::fromUtf8(e.what()));
        return;
    }
    ControlWidget::elementLayoutChanged(this);
    placeContent();
}

QSizeF CupertinoActionItem::sizeFor(const BoxConstraints &c)
{
    constexpr double kPadX = 10, kPadY = 10;
    // Example: for maxWidth 270 the slot may use 250. A 20 high label gives 40, which is raised to
    // 44 for a dialog or 57 for a sheet, and constrain then clamps the result to c.
    const QSizeF s = slot_->measure({0, std::max(0.0, c.maxWidth - 2 * kPadX), 0, c.maxHeight});
    const double minHeight = sheet_ ? kSheetHeight : kDialogHeight;
    return c.constrain({s.width() + 2 * kPadX, std::max(minHeight, s.height() + 2 * kPadY)});
}

void CupertinoActionItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a change of size re-places the content; a move alone does not.
    if (newGeometry.size() != oldGeometry.size())
        placeContent();
}

void CupertinoActionItem::placeContent()
{
    press_->setSize(size());
    const QSizeF s = slot_->measure({0, std::max(0.0, width() - 20), 0, height()});
    // A label spans the width and centres its lines.
    const bool label = slot_->kind() == ContentSlot::Kind::Label;
    // A label takes the full inner width so that its centred lines sit in the middle. Example: at
    // 270 by 44, an 18 high label is placed at (10, 13) with size 250 by 18. A control keeps the
    // size it measured and is centred as a box.
    const QSizeF placed = label ? QSizeF(std::max(0.0, width() - 20), s.height()) : s;
    slot_->setPosition({(width() - placed.width()) / 2, (height() - placed.height()) / 2});
    slot_->setSize(placed);
}
