/*
 * Builds and lays out an action sheet from its control. refresh reads the theme and the control
 * into the title and message slots, the action widgets and an optional cancel widget. layout
 * stacks these in one rounded group with hairlines, plus a separate cancel group. sizeFor runs
 * layout without placing to report a size, and updatePolish runs it again with placing at the
 * item's width. A content change, child layout change or size change always ends in invalidate or
 * polish, so the placing pass follows the updated state.
 */
#include "controls/dialogs/action_sheet_item.h"

#include "kit/content_slot.h"
#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_access.h"
#include "utils/decode_error.h"
#include "utils/text_style.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

void placeItem(QQuickItem *item, QPointF at, QSizeF size)
{
    item->setPosition(at);
    item->setSize(size);
}

} // namespace

ActionSheetItem::ActionSheetItem(QQuickItem *parent) : QQuickItem(parent)
{
    group_ = new Surface(this);
    group_->setRadius(kRadius);
    group_->setClipsContent(true);
    // Title and message live inside the clipped group, and their layout changes re-run layout
    // through invalidate.
    for (TextSlot **slot : {&title_, &message_}) {
        *slot = new TextSlot(group_->contentParent());
        (*slot)->setMeasuredByOwner(true);
        connect(*slot, &ContentSlot::layoutChanged, this, &ActionSheetItem::invalidate);
    }
}

void ActionSheetItem::setWidget(ControlWidget *widget)
{
    // Setting the same widget again does nothing: no refresh and no signal.
    if (widget == widget_)
        return;
    widget_ = widget;
    title_->setWidget(widget);
    message_->setWidget(widget);
    refresh();
    Q_EMIT widgetChanged();
}

void ActionSheetItem::refresh()
{
    Control *c = widget_ ? widget_->target() : nullptr;
    // Without a target control nothing is read and the layout stays as it was.
    if (!c)
        return;
    try {
        const ThemeObject &theme = *widget_->theme();
        const bool dark = theme.isDark();
        group_->setColor(dark ? QColor(0x25, 0x25, 0x25, 0xF2) : QColor(0xF9, 0xF9, 0xF9, 0xF2));
        lineColor_ = kit::cupertinoColor(kit::CupertinoColor::Separator, dark);
        // Existing hairlines are recoloured here; layout gives new ones lineColor_ when it creates
        // them.
        for (Surface *line : lines_)
            line->setColor(lineColor_);
        TextStyle style = kit::typeScaleStyle(theme.theme(), "bodySmall");
        style.size = 13;
        style.color = kit::cupertinoColor(kit::CupertinoColor::SecondaryLabel, dark);
        TextStyle titleStyle = style;
        titleStyle.weight = 600;
        title_->setResolvedTextStyle(titleStyle);
        message_->setResolvedTextStyle(style);
        // Each slot takes a control, a plain text or nothing, and a text label is then centred.
        for (auto [slot, key] : {std::pair{title_, "title"}, std::pair{message_, "message"}}) {
            const ContentChoice choice = textOrControl(*c, key);
            if (choice.kind == ContentChoice::Kind::Control)
                slot->setControl(choice.control);
            else if (choice.kind == ContentChoice::Kind::Text)
                slot->setText(choice.text);
            else
                slot->clear();
            if (slot->kind() == ContentSlot::Kind::Label && slot->contentItem())
                slot->contentItem()->setProperty("horizontalAlignment", int(Qt::AlignHCenter));
        }
        const std::vector<Control *> controls = childControls(*c, "actions");
        // Action widgets are matched to controls by position: a widget whose control differs is
        // retargeted rather than rebuilt, new positions get new widgets in the group, and surplus
        // widgets are retired from the end.
        for (size_t i = 0; i < controls.size(); ++i) {
            if (i < actions_.size()) {
                if (actions_[i]->control() != controls[i])
                    actions_[i]->setControl(controls[i]);
            } else {
                actions_.push_back(ControlWidget::create(controls[i], group_->contentParent()));
            }
        }
        while (actions_.size() > controls.size()) {
            actions_.back()->retire();
            actions_.pop_back();
        }
        Control *cancel = childControl(*c, "cancel");
        // The cancel group is made the first time a cancel control appears and is then kept, only
        // hidden when the cancel control goes away.
        if (cancel && !cancelGroup_) {
            cancelGroup_ = new Surface(this);
            cancelGroup_->setRadius(kRadius);
            cancelGroup_->setClipsContent(true);
        }
        if (cancelGroup_)
            cancelGroup_->setColor(kit::cupertinoColor(kit::CupertinoColor::SecondarySystemGroupedBackground, dark));
        // The cancel widget is created, retargeted or retired to follow the cancel control;
        // creation relies on the group made just above.
        if (cancel && !cancel_)
            cancel_ = ControlWidget::create(cancel, cancelGroup_->contentParent());
        else if (cancel && cancel_->control() != cancel)
            cancel_->setControl(cancel);
        else if (!cancel && cancel_) {
            cancel_->retire();
            cancel_ = nullptr;
        }
        if (cancelGroup_)
            cancelGroup_->setVisible(cancel_ != nullptr);
    } catch (const DecodeError &e) {
        // A decoding error shows the failure and returns before invalidate, leaving the last
        // layout in place.
        widget_->fail(QStringLiteral("Error displaying CupertinoActionSheet"), QString::fromUtf8(e.what()));
        return;
    }
    invalidate();
}

void ActionSheetItem::invalidate()
{
    ControlWidget::elementLayoutChanged(this);
    polish();
}

void ActionSheetItem::childLayoutChanged(ControlWidget *)
{
    invalidate();
}

QSizeF ActionSheetItem::sizeFor(const BoxConstraints &c)
{
    // An unbounded width falls back to kMaxWidth, or to the minimum width if that is larger; e.g.
    // min 0 and max infinity give 600, while a finite max of 375 gives 375.
    const double width = std::isfinite(c.maxWidth) ? c.maxWidth : std::max(c.minWidth, kMaxWidth);
    return c.constrain(layout(width, false));
}

void ActionSheetItem::updatePolish()
{
    // Nothing is placed before the item has a width.
    if (width() > 0)
        layout(width(), true);
}

void ActionSheetItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A size change needs a new placing pass; a move alone does not.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

QSizeF ActionSheetItem::layout(double width, bool place)
{
    // The group is inset by kMargin on both sides; e.g. a 400 wide sheet gives an inner width of
    // 384, and the header texts get 384 - 32 = 352.
    const double inner = std::max(0.0, width - 2 * kMargin);
    constexpr double kSide = 16, kHeaderPad = 14, kTextGap = 12;
    double y = 0;
    size_t lineCount = 0;
    std::vector<std::pair<double, double>> lines; // y and width of each hairline
    const bool header = !title_->isEmpty() || !message_->isEmpty();
    if (header) {
        y += kHeaderPad;
        for (TextSlot *slot : {title_, message_}) {
            if (slot->isEmpty())
                continue;
            if (slot == message_ && !title_->isEmpty())
                y += kTextGap;
            const QSizeF s = slot->measure({0, std::max(0.0, inner - 2 * kSide), 0, kInf});
            // A text label is widened to the full text width so that its own centring applies; a
            // control keeps its measured size and is centred.
            const QSizeF placed = slot->kind() == ContentSlot::Kind::Label ? QSizeF(inner - 2 * kSide, s.height()) : s;
            if (place)
                placeItem(slot, {(inner - placed.width()) / 2, y}, placed);
            y += s.height();
        }
        y += kHeaderPad;
    }
    for (ControlWidget *a : actions_) {
        if (!a->takesSpace())
            continue;
        // A hairline goes above each shown action unless nothing precedes it, that is, when there
        // is no header and it is the first action.
        if (y > 0) {
            lines.emplace_back(y, inner);
            y += kHairline;
        }
        // Each action is forced to the group's inner width, with its height free.
        const QSizeF s = a->measure({inner, inner, 0, kInf});
        if (place)
            placeItem(a, {0, y}, s);
        y += s.height();
    }
    const double groupHeight = y;
    double total = kMargin + groupHeight;
    if (cancel_ && cancel_->takesSpace()) {
        const QSizeF s = cancel_->measure({inner, inner, 0, kInf});
        if (place) {
            // The cancel group starts kMargin below the main group; e.g. groupHeight 100 and a
            // cancel 57 tall put the group at 8..108, the cancel at 116..173 and the total at 181.
            placeItem(cancelGroup_, {kMargin, total + kMargin}, s);
            placeItem(cancel_, {0, 0}, s);
        }
        total += kMargin + s.height();
    }
    total += kMargin;
    if (place) {
        placeItem(group_, {kMargin, kMargin}, {inner, groupHeight});
        // An empty group, with no header and no shown action, is hidden.
        group_->setVisible(groupHeight > 0);
        lineCount = lines.size();
        // Hairline surfaces are added or deleted to match this pass's count, only while placing,
        // and are drawn above the actions by z 1.
        while (lines_.size() < lineCount) {
            auto *line = new Surface(group_->contentParent());
            line->setColor(lineColor_);
            line->setZ(1);
            lines_.push_back(line);
        }
        while (lines_.size() > lineCount) {
            delete lines_.back();
            lines_.pop_back();
        }
        for (size_t i = 0; i < lineCount; ++i)
            placeItem(lines_[i], {0, lines[i].first}, {lines[i].second, kHairline});
    }
    // The width is returned as given; sizeFor clamps it to the constraints.
    return {width, total};
}
