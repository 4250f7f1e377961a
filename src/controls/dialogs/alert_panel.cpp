/*
 * Builds the Material and Cupertino alert dialog panels. Each read pulls the control's values into
 * a surface, content slots and synced action widgets; the Material panel falls back through themed
 * to the theme's dialog values. read then emits layoutChanged. Each place takes the area the
 * dialog may use, lays the parts out inside the surface and returns the panel's rectangle within
 * that area. The Material panel measures once to find its natural width and again to place at the
 * clamped width; the Cupertino panel uses one pass at a fixed width.
 */
#include "controls/dialogs/alert_panel.h"

#include "kit/content_slot.h"
#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "utils/colors.h"
#include "utils/shapes.h"
#include "utils/text_style.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The control's value, else the dialog theme's.
const Value &themed(const Control &c, const Theme &theme, std::string_view key)
{
    // A null control value, including an unset key, falls back to the dialog_theme component value
    // for the same key.
    const Value &own = plainValue(c, key);
    return own.isNull() ? kit::componentValue(theme, "dialog_theme", key) : own;
}

EdgeInsets paddingOf(const Control &c, const Theme &theme, std::string_view key, EdgeInsets fallback)
{
    return parseEdgeInsets(themed(c, theme, key), fallback);
}

// A role's style with the control's style map over it, in `color` unless the map sets one.
TextStyle roleStyle(const ThemeObject &theme, std::string_view role, const Value &over, QColor color)
{
    // The role style comes first, the given colour then replaces its colour, and the control's own
    // style is merged last, so a colour in that style wins over the default.
    TextStyle base = kit::typeScaleStyle(theme.theme(), role);
    base.color = color;
    if (std::optional<TextStyle> own = parseTextStyle(over, &theme.scheme()))
        base = base.merged(*own);
    return base;
}

void centreLabel(ContentSlot *slot, bool centre)
{
    // Only plain labels are realigned; a control in the slot keeps its own alignment.
    if (slot->kind() == ContentSlot::Kind::Label && slot->contentItem())
        slot->contentItem()->setProperty("horizontalAlignment", centre ? int(Qt::AlignHCenter) : int(Qt::AlignLeft));
}

void placeItem(QQuickItem *item, QPointF at, QSizeF size)
{
    item->setPosition(at);
    item->setSize(size);
}

} // namespace

// ---- Material ---------------------------------------------------------------------------------

MaterialAlertPanel::MaterialAlertPanel(ControlWidget *owner, QQuickItem *parent) : DialogPanel(owner, parent)
{
    surface_ = new Surface(this);
    icon_ = makeSlot<IconSlot>(surface_->contentParent());
    title_ = makeSlot<TextSlot>(surface_->contentParent());
    // The content is cut when the dialog is taller than its area.
    contentClip_ = new QQuickItem(surface_->contentParent());
    contentClip_->setClip(true);
    content_ = makeSlot<TextSlot>(contentClip_);
}

void MaterialAlertPanel::read(const Control &c)
{
    ControlWidget *w = owner();
    const ThemeObject &theme = *w->theme();
    const Theme &t = theme.theme();
    const ColorScheme &scheme = theme.scheme();
    rtl_ = w->isRtl();

    surface_->setTheme(w->theme());
    // Each surface value comes from the control, then the dialog theme, then a built-in default
    // such as the theme's surfaceContainerHigh.
    surface_->setColor(parseColor(themed(c, t, "bgcolor"), &scheme, theme.surfaceContainerHigh()));
    surface_->setElevation(readDouble(themed(c, t, "elevation"), "elevation").value_or(kElevation));
    surface_->setShadowColor(parseColor(themed(c, t, "shadow_color"), &scheme, theme.shadow()));
    surface_->setShape(parseShape(themed(c, t, "shape"), &scheme)
                           .value_or(OutlinedBorder{OutlinedBorder::Type::RoundedRectangle, std::nullopt,
                                                    BorderRadius::all(kRadius)}));
    // clip_behavior is read from the control only, with no theme fallback, and defaults to no
    // clipping.
    surface_->setClipBehavior(parseEnum(plainValue(c, "clip_behavior"), ClipBehavior::None));

    const ContentChoice icon = iconOrControl(c, "icon");
    const ContentChoice title = textOrControl(c, "title");
    const ContentChoice content = textOrControl(c, "content");
    auto fill = [](ContentSlot *slot, const ContentChoice &choice) {
        if (choice.kind == ContentChoice::Kind::Control)
            slot->setControl(choice.control);
        else if (choice.kind == ContentChoice::Kind::Text)
            slot->setText(choice.text);
        else if (choice.kind == ContentChoice::Kind::Icon)
            slot->setIconCode(choice.iconCode);
        else
            slot->clear();
    };
    icon_->setIconColor(parseColor(themed(c, t, "icon_color"), &scheme, theme.secondary()));
    icon_->setIconSize(24);
    fill(icon_, icon);
    title_->setResolvedTextStyle(
        roleStyle(theme, "headlineSmall", themed(c, t, "title_text_style"), theme.onSurface()));
    fill(title_, title);
    content_->setResolvedTextStyle(
        roleStyle(theme, "bodyMedium", themed(c, t, "content_text_style"), theme.onSurfaceVariant()));
    fill(content_, content);
    // The title's label is centred only when an icon is shown above it.
    centreLabel(title_, !icon_->isEmpty());

    const bool hasIcon = !icon_->isEmpty(), hasContent = !content_->isEmpty();
    iconPadding_ = paddingOf(c, t, "icon_padding", {24, 24, 24, 16});
    // The defaults depend on the neighbours: with an icon the title padding's second value drops
    // from 24 to 0, and with content its fourth value drops from 20 to 0; a control or theme value
    // replaces the whole set.
    titlePadding_ = paddingOf(c, t, "title_padding", {24, hasIcon ? 0.0 : 24.0, 24, hasContent ? 0.0 : 20.0});
    contentPadding_ = paddingOf(c, t, "content_padding", {24, 20, 24, 24});
    actionsPadding_ = paddingOf(c, t, "actions_padding", {24, 0, 24, 24});
    actionButtonPadding_ = paddingOf(c, t, "action_button_padding", {});
    insetPadding_ = paddingOf(c, t, "inset_padding", {40, 24, 40, 24});
    alignment_ = parseAlignment(themed(c, t, "alignment"), Alignment{0, 0});
    // actions_alignment and actions_overflow_button_spacing are read from the control only.
    actionsAlignment_ = parseEnum(plainValue(c, "actions_alignment"), MainAxisAlignment::End);
    overflowSpacing_ =
        readDouble(plainValue(c, "actions_overflow_button_spacing"), "actions_overflow_button_spacing").value_or(0);

    syncWidgets(actions_, childControls(c, "actions"), surface_->contentParent());
    Q_EMIT layoutChanged();
}

QRectF MaterialAlertPanel::place(QSizeF area)
{
    // The inset padding comes off the area and the result is capped at kMaxWidth and kept
    // non-negative; minWidth drops to maxWidth when the area is narrower than kMinWidth.
    const double maxWidth = std::max(0.0, std::min(kMaxWidth, area.width() - insetPadding_.horizontal()));
    const double minWidth = std::min(kMinWidth, maxWidth);
    const double maxHeight = std::max(0.0, area.height() - insetPadding_.vertical());
    // The dialog is as wide as its widest part wants, between the minimum and maximum widths.
    const double natural = layoutParts(maxWidth, kInf, false).width();
    const double width = std::clamp(natural, minWidth, maxWidth);
    // Only this placing pass gets the real height limit, so only here can the content be cut.
    const QSizeF size = layoutParts(width, maxHeight, true);
    const QSizeF inner(std::max(0.0, area.width() - insetPadding_.horizontal()), maxHeight);
    const QPointF at = alignment_.inscribe(size, inner) + QPointF(insetPadding_.left, insetPadding_.top);
    // The surface sits at the panel's origin; the caller moves the panel to the returned
    // rectangle.
    placeItem(surface_, QPointF(0, 0), size);
    return QRectF(at, size);
}

QSizeF MaterialAlertPanel::layoutParts(double width, double maxHeight, bool placeParts)
{
    double natural = 0; // the width the parts want (when not placing)
    double y = 0;
    // Measures a slot against the width less its padding, widens natural, places the slot when
    // asked and advances y by the padded height; an empty slot takes no room.
    auto slotPart = [&](ContentSlot *slot, const EdgeInsets &pad, bool centre) -> QSizeF {
        if (slot->isEmpty())
            return {};
        const double avail = std::max(0.0, width - pad.horizontal());
        const QSizeF s = slot->measure({0, avail, 0, kInf});
        natural = std::max(natural, s.width() + pad.horizontal());
        if (placeParts) {
            // A centred part sits in the middle of its available width; otherwise it hugs the
            // right padding in RTL and the left padding in LTR.
            const double x =
                centre ? pad.left + (avail - s.width()) / 2 : (rtl_ ? width - pad.right - s.width() : pad.left);
            placeItem(slot, {x, y + pad.top}, s);
        }
        y += pad.top + s.height() + pad.bottom;
        return s;
    };
    slotPart(icon_, iconPadding_, true);
    slotPart(title_, titlePadding_, !icon_->isEmpty());

    // The actions: measured first, so that the content takes what is left of the height.
    const double actionsAvail = std::max(0.0, width - actionsPadding_.horizontal());
    std::vector<QSizeF> sizes;
    double rowWidth = 0, rowHeight = 0, columnHeight = 0;
    // Hidden actions keep an empty entry so that sizes stays index-aligned with actions_; each
    // shown action adds its padded width, plus kActionSpacing after the first, to the row, and its
    // padded height, plus overflowSpacing_ after the first, to the column.
    for (ControlWidget *a : actions_) {
        if (!a->takesSpace()) {
            sizes.emplace_back();
            continue;
        }
        const QSizeF s = a->measure({0, std::max(0.0, actionsAvail - actionButtonPadding_.horizontal()), 0, kInf});
        const QSizeF padded(s.width() + actionButtonPadding_.horizontal(),
                            s.height() + actionButtonPadding_.vertical());
        sizes.push_back(s);
        rowWidth += padded.width() + (rowWidth > 0 ? kActionSpacing : 0);
        rowHeight = std::max(rowHeight, padded.height());
        columnHeight += padded.height() + (columnHeight > 0 ? overflowSpacing_ : 0);
    }
    const bool anyAction = rowWidth > 0;
    natural = std::max(natural, rowWidth + actionsPadding_.horizontal());
    // The row is kept when it overflows by at most half a pixel, so rounding alone does not force
    // a column.
    const bool row = rowWidth <= actionsAvail + 0.5;
    // With no shown action the actions take no height at all, padding included.
    const double actionsHeight = anyAction ? actionsPadding_.vertical() + (row ? rowHeight : columnHeight) : 0;

    if (!content_->isEmpty()) {
        const EdgeInsets &pad = contentPadding_;
        const double avail = std::max(0.0, width - pad.horizontal());
        const QSizeF s = content_->measure({0, avail, 0, kInf});
        natural = std::max(natural, s.width() + pad.horizontal());
        // Room is what the height limit leaves after the parts above, the content padding and the
        // actions; e.g. a limit of 500, y 120, padding 44 and actions 76 leave 260, so taller
        // content is cut to 260 by contentClip_, while an unbounded pass shows it whole.
        const double room =
            std::isfinite(maxHeight) ? std::max(0.0, maxHeight - y - pad.vertical() - actionsHeight) : s.height();
        const double shown = std::min(s.height(), room);
        if (placeParts) {
            placeItem(contentClip_, {pad.left, y + pad.top}, {avail, shown});
            // The content keeps its measured size inside the clip item, right-aligned in RTL, so a
            // cut hides its lower part.
            placeItem(content_, {rtl_ ? avail - s.width() : 0, 0}, s);
        }
        y += pad.top + shown + pad.bottom;
    }
    // The measuring pass stops here and reports the widest part as its width.
    if (!placeParts)
        return {natural, y + actionsHeight};

    if (anyAction) {
        double top = y + actionsPadding_.top;
        const EdgeInsets &bp = actionButtonPadding_;
        if (row) {
            // Lay out left to right in the reading direction's start-to-end order, then mirror.
            const double free = actionsAvail - rowWidth;
            size_t count = 0;
            for (const QSizeF &s : sizes)
                count += s.isEmpty() ? 0 : 1;
            double x = 0, gap = kActionSpacing;
            // free is the row's leftover width; e.g. with free 100 and two actions, End starts at
            // 100, Center at 50, SpaceBetween adds 100 to the gap, SpaceAround starts at 25 and
            // adds 50, and SpaceEvenly starts at 33.3 and adds 33.3.
            switch (actionsAlignment_) {
            case MainAxisAlignment::Start: break;
            case MainAxisAlignment::End: x = free; break;
            case MainAxisAlignment::Center: x = free / 2; break;
            case MainAxisAlignment::SpaceBetween: gap += count > 1 ? free / double(count - 1) : 0; break;
            case MainAxisAlignment::SpaceAround:
                x = free / double(2 * count);
                gap += free / double(count);
                break;
            case MainAxisAlignment::SpaceEvenly:
                x = free / double(count + 1);
                gap += free / double(count + 1);
                break;
            }
            for (size_t i = 0; i < actions_.size(); ++i) {
                if (sizes[i].isEmpty())
                    continue;
                const QSizeF s = sizes[i];
                const double cellWidth = s.width() + bp.horizontal();
                // In RTL the same offset is measured from the right edge, which mirrors the order.
                const double left = rtl_ ? actionsAvail - x - cellWidth : x;
                // Each action is centred vertically in the row height, inside its button padding.
                placeItem(actions_[i],
                          {actionsPadding_.left + left + bp.left,
                           top + bp.top + (rowHeight - s.height() - bp.vertical()) / 2},
                          s);
                x += cellWidth + gap;
            }
        } else {
            // Too wide for one row: one above the other, at the end.
            for (size_t i = 0; i < actions_.size(); ++i) {
                if (sizes[i].isEmpty())
                    continue;
                const QSizeF s = sizes[i];
                const double cellWidth = s.width() + bp.horizontal();
                // A stacked action hugs the right side in LTR and the left side in RTL.
                const double left = rtl_ ? 0 : actionsAvail - cellWidth;
                placeItem(actions_[i], {actionsPadding_.left + left + bp.left, top + bp.top}, s);
                // Stacked actions are separated by their button padding plus overflowSpacing_.
                top += s.height() + bp.vertical() + overflowSpacing_;
            }
        }
        y += actionsHeight;
    }
    // The placing pass reports the given width, not the natural one.
    return {width, y};
}

// ---- Cupertino --------------------------------------------------------------------------------

CupertinoAlertPanel::CupertinoAlertPanel(ControlWidget *owner, QQuickItem *parent) : DialogPanel(owner, parent)
{
    surface_ = new Surface(this);
    surface_->setRadius(kRadius);
    surface_->setClipsContent(true);
    title_ = makeSlot<TextSlot>(surface_->contentParent());
    content_ = makeSlot<TextSlot>(surface_->contentParent());
}

void CupertinoAlertPanel::read(const Control &c)
{
    ControlWidget *w = owner();
    const ThemeObject &theme = *w->theme();
    // The colours are fixed light or dark values chosen by the theme's brightness, not taken from
    // the colour scheme.
    const bool dark = theme.isDark();
    // The alert's grey, nearly opaque: there is no blur behind it.
    surface_->setColor(dark ? QColor(0x2C, 0x2C, 0x2E, 0xF2) : QColor(0xF2, 0xF2, 0xF2, 0xF2));
    const QColor label = kit::cupertinoColor(kit::CupertinoColor::Label, dark);

    // The title is 17 semibold and the content 13 regular, both in the label colour, with their
    // other fields from the theme's body styles.
    TextStyle titleStyle = kit::typeScaleStyle(theme.theme(), "bodyLarge");
    titleStyle.size = 17;
    titleStyle.weight = 600;
    titleStyle.color = label;
    TextStyle contentStyle = kit::typeScaleStyle(theme.theme(), "bodySmall");
    contentStyle.size = 13;
    contentStyle.weight = 400;
    contentStyle.color = label;
    title_->setResolvedTextStyle(titleStyle);
    content_->setResolvedTextStyle(contentStyle);

    const ContentChoice title = textOrControl(c, "title");
    const ContentChoice content = textOrControl(c, "content");
    for (auto [slot, choice] : {std::pair{title_, &title}, std::pair{content_, &content}}) {
        if (choice->kind == ContentChoice::Kind::Control)
            slot->setControl(choice->control);
        else if (choice->kind == ContentChoice::Kind::Text)
            slot->setText(choice->text);
        else
            slot->clear();
        // Both labels are always centred.
        centreLabel(slot, true);
    }
    syncWidgets(actions_, childControls(c, "actions"), surface_->contentParent());
    const QColor separator = kit::cupertinoColor(kit::CupertinoColor::Separator, dark);
    // Existing hairlines are recoloured here; place colours new ones when it creates them.
    for (Surface *line : lines_)
        line->setColor(separator);
    Q_EMIT layoutChanged();
}

QRectF CupertinoAlertPanel::place(QSizeF area)
{
    constexpr double kSide = 16, kTop = 19, kGap = 4, kBottom = 19, kHairline = 0.5, kMargin = 20;
    // The width is kWidth at most, and less when the area minus 20 on each side is narrower.
    const double width = std::min(kWidth, std::max(0.0, area.width() - 2 * kMargin));
    const double inner = std::max(0.0, width - 2 * kSide);
    double y = 0;
    const bool texts = !title_->isEmpty() || !content_->isEmpty();
    // The 19 px top and bottom insets apply only when there is a title or content.
    if (texts)
        y += kTop;
    for (ContentSlot *slot : {static_cast<ContentSlot *>(title_), static_cast<ContentSlot *>(content_)}) {
        if (slot->isEmpty())
            continue;
        if (slot == content_ && !title_->isEmpty())
            y += kGap;
        const QSizeF s = slot->measure({0, inner, 0, kInf});
        // A label spans the width and centres its lines; a control is centred as it is.
        const QSizeF placed = slot->kind() == ContentSlot::Kind::Label ? QSizeF(inner, s.height()) : s;
        placeItem(slot, {kSide + (inner - placed.width()) / 2, y}, placed);
        y += s.height();
    }
    if (texts)
        y += kBottom;

    std::vector<ControlWidget *> shown;
    for (ControlWidget *a : actions_)
        if (a->takesSpace())
            shown.push_back(a);
    // Side by side when there are two and each fits in half the width.
    row_ = shown.size() == 2;
    std::vector<QSizeF> sizes;
    for (ControlWidget *a : shown) {
        // Each action is measured loosely up to the full width for the half-width test; e.g. in a
        // 270 wide alert, an action 140 wide forces the column.
        const QSizeF s = a->measure({0, width, 0, kInf});
        sizes.push_back(s);
        if (s.width() > width / 2)
            row_ = false;
    }
    // Hairlines: one above the actions, then one between each two.
    const size_t lineCount = shown.empty() ? 0 : shown.size();
    // Line surfaces follow the number of shown actions; they are made on demand above the actions
    // with z 1 and deleted when fewer are needed.
    while (lines_.size() < lineCount) {
        auto *line = new Surface(surface_->contentParent());
        line->setColor(kit::cupertinoColor(kit::CupertinoColor::Separator, owner()->theme()->isDark()));
        line->setZ(1);
        lines_.push_back(line);
    }
    while (lines_.size() > lineCount) {
        delete lines_.back();
        lines_.pop_back();
    }
    if (!shown.empty()) {
        placeItem(lines_[0], {0, y}, {width, kHairline});
        y += kHairline;
        if (row_) {
            // The row is at least kActionHeight tall, and as tall as the taller action.
            const double h = std::max({kActionHeight, sizes[0].height(), sizes[1].height()});
            // Two halves share the width less the vertical hairline; the first action goes on the
            // left in LTR and on the right in RTL, and each is measured tight to its half cell
            // before placing.
            const double half = (width - kHairline) / 2;
            for (size_t i = 0; i < 2; ++i) {
                const bool first = (i == 0) != owner()->isRtl();
                const double x = first ? 0 : half + kHairline;
                const QSizeF cell(half, h);
                shown[i]->measure(box::tight(cell));
                placeItem(shown[i], {x, y}, cell);
            }
            // lines_[1] is the vertical divider between the two halves.
            placeItem(lines_[1], {half, y}, {kHairline, h});
            y += h;
        } else {
            for (size_t i = 0; i < shown.size(); ++i) {
                if (i > 0) {
                    placeItem(lines_[i], {0, y}, {width, kHairline});
                    y += kHairline;
                }
                // Stacked actions span the full width and are at least kActionHeight tall, each
                // measured tight to its cell.
                const QSizeF cell(width, std::max(kActionHeight, sizes[i].height()));
                shown[i]->measure(box::tight(cell));
                placeItem(shown[i], {0, y}, cell);
                y += cell.height();
            }
        }
    }
    // The height is capped at the area's height, and the panel is centred in the area.
    const double height = std::min(y, area.height());
    placeItem(surface_, {0, 0}, {width, height});
    return QRectF((area.width() - width) / 2, (area.height() - height) / 2, width, height);
}
