/*
 * Builds and lays out an iOS-style list row on top of TileItem. readControl turns the control's
 * properties into content slots, input handling and a Look of sizes, padding and colors.
 * applyStates paints the background for the pressed state, and layoutTile measures the slots and,
 * when place is true, positions them. The Look and the slot pointers are the state these steps
 * share, so layoutTile and applyStates read what the last readControl left. Sizes switch by the
 * "notched" flag and by whether a leading part or a subtitle was built.
 */
#include "controls/display/cupertino_list_tile_item.h"

#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_widget.h"
#include "render/theme_object.h"
#include "utils/colors.h"

#include <algorithm>

namespace {

// This gap is added only when both the additional information and the trailing part exist.
constexpr double kInfoToTrailing = 6;
constexpr double kLetterSpacing = -0.41; // the iOS body text

TextStyle iosText(const ThemeObject &theme, double size, kit::CupertinoColor color)
{
    TextStyle s;
    s.size = size;
    s.letterSpacing = kLetterSpacing;
    s.color = kit::cupertinoColor(color, theme.isDark());
    // The family is set only when the theme names one; otherwise the style keeps its default
    // family.
    if (theme.theme().fontFamily)
        s.fontFamily = theme.theme().fontFamily;
    return s;
}

} // namespace

CupertinoListTileItem::CupertinoListTileItem(QQuickItem *parent) : TileItem(parent) {}

void CupertinoListTileItem::readControl(const Control &c)
{
    const ContentChoice title = textOrControl(c, "title", true);
    // Anything but a text or a control title fails the whole tile and returns before input or any
    // slot is set up.
    if (title.kind != ContentChoice::Kind::Text && title.kind != ContentChoice::Kind::Control) {
        widget()->fail(QStringLiteral("CupertinoListTile.title must be provided and visible"));
        return;
    }
    // Input first: the click scope is in place before the parts' controls are built.
    const std::optional<UrlValue> url = parseUrl(plainValue(c, "url"));
    const bool toggleInputs = getBool(c, "toggle_inputs", false);
    // The row reacts to input when there is a click handler, toggle_inputs is set, or a url
    // parses.
    setInput(hasEventHandler(c, "click") || toggleInputs || url, false, toggleInputs, url, false);
    const ContentChoice leading = iconOrControl(c, "leading");
    const ContentChoice subtitle = textOrControl(c, "subtitle");
    updateSlot(leading_, leading, true);
    updateSlot(title_, title, false);
    updateSlot(subtitle_, subtitle, false);
    updateSlot(info_, textOrControl(c, "additional_info"), false);
    updateSlot(trailing_, iconOrControl(c, "trailing"), true);

    const bool notched = getBool(c, "notched", false);
    // These checks read the slots after updateSlot, so they follow what was built rather than the
    // raw properties.
    const bool hasLeading = leading_ != nullptr, hasSubtitle = subtitle_ != nullptr;
    const ColorScheme *scheme = &widget()->theme()->scheme();
    Look look;
    look.leadingSize = getDouble(c, "leading_size", notched ? 30 : 28);
    look.leadingToTitle = getDouble(c, "leading_to_title", notched ? 12 : 16);
    look.titleToSubtitle = notched ? 3 : 0;
    // For example, a plain tile with a subtitle gets minHeight 48 and padding 20/10/14/10, while a
    // notched tile without a leading part gets 50 and 28/10/14/10.
    look.minHeight = notched ? (hasLeading ? 54 : 50) : (hasSubtitle ? 48 : 44);
    const EdgeInsetsDirectional padding =
        notched ? (hasLeading ? EdgeInsetsDirectional{14, 0, 14, 0} : EdgeInsetsDirectional{28, 10, 14, 10})
                : EdgeInsetsDirectional{20, hasSubtitle ? 10.0 : 0.0, 14, hasSubtitle ? 10.0 : 0.0};
    // content_padding replaces the default as a whole; the directional default maps start and end
    // to left and right by the current layout direction.
    look.padding = parseEdgeInsets(plainValue(c, "content_padding")).value_or(padding.resolve(isRtl()));
    // Unset colors stay empty, and applyStates supplies the fallbacks.
    look.bgcolor = parseColorStrict(plainValue(c, "bgcolor"), scheme, "bgcolor");
    look.bgcolorActivated = parseColorStrict(plainValue(c, "bgcolor_activated"), scheme, "bgcolor_activated");
    look_ = look;

    // The iOS styles of the parts; controls inside inherit them.
    const ThemeObject &theme = *widget()->theme();
    using kit::CupertinoColor;
    // The title is 16 only when notched with a subtitle, and 17 otherwise.
    title_->setResolvedTextStyle(iosText(theme, notched && hasSubtitle ? 16 : 17, CupertinoColor::Label));
    title_->setIconColor(kit::cupertinoColor(CupertinoColor::Label, theme.isDark()));
    title_->setLineLimit(1);
    if (subtitle_) {
        subtitle_->setResolvedTextStyle(iosText(theme, notched ? 14 : 12, CupertinoColor::SecondaryLabel));
        subtitle_->setIconColor(kit::cupertinoColor(CupertinoColor::SecondaryLabel, theme.isDark()));
        subtitle_->setLineLimit(1);
    }
    if (info_) {
        info_->setResolvedTextStyle(iosText(theme, 17, CupertinoColor::SecondaryLabel));
        info_->setIconColor(kit::cupertinoColor(CupertinoColor::SecondaryLabel, theme.isDark()));
        info_->setLineLimit(1);
    }
    if (leading_) {
        leading_->setResolvedTextStyle(iosText(theme, 17, CupertinoColor::Label));
        leading_->setIconColor(theme.primary());
    }
    if (trailing_) {
        trailing_->setResolvedTextStyle(iosText(theme, 17, CupertinoColor::SecondaryLabel));
        trailing_->setIconColor(kit::cupertinoColor(CupertinoColor::TertiaryLabel, theme.isDark()));
    }

    // Only a text title gives an accessible name; a control title clears it.
    setAccessibleName(title.kind == ContentChoice::Kind::Text ? title.text : QString());
}

void CupertinoListTileItem::applyStates()
{
    // Without a widget the light palette is used.
    const bool dark = widget() && widget()->theme()->isDark();
    const QColor fill =
        pressed() ? look_.bgcolorActivated.value_or(kit::cupertinoColor(kit::CupertinoColor::SystemGray4, dark))
                  : look_.bgcolor.value_or(QColor(Qt::transparent));
    // iOS rows show a press by their background alone: no state layer, no ripple.
    setSurface(fill, QColor(), QColor(), QVariant());
    // The cursor follows whether any interaction was enabled in readControl.
    setCursorShape(interaction() ? MouseCursor::Click : MouseCursor::Basic);
}

QSizeF CupertinoListTileItem::layoutTile(const BoxConstraints &constraints, bool place)
{
    // Without a title, for example after readControl failed, the tile collapses to the smallest
    // size the limits allow.
    if (!title_)
        return constraints.constrain({0, 0});
    const EdgeInsets &pad = look_.padding;
    // The padding is taken off and the limits are loosened, so parts may be smaller than the row.
    const BoxConstraints inner = box::loosen(box::deflate(constraints, pad));
    const bool bounded = box::boundedWidth(inner);

    // Leading sits centered in its square; trailing and the additional information take their
    // own width; the texts the rest.
    const QSizeF square(look_.leadingSize, look_.leadingSize);
    // Leading is measured loosely within its square, so it never exceeds leadingSize.
    const QSizeF leading = leading_ ? leading_->measure(box::loose(square)) : QSizeF();
    const QSizeF trailing = trailing_ ? trailing_->measure(inner) : QSizeF();
    const QSizeF info = info_ ? info_->measure(inner) : QSizeF();
    const double start = leading_ ? look_.leadingSize + look_.leadingToTitle : 0;
    const double infoGap = info_ && trailing_ ? kInfoToTrailing : 0;
    const double end = info.width() + infoGap + trailing.width();
    // The texts get what the start and end columns leave, never below zero. For example, a width
    // of 300 with leading 28+16, info 60, gap 6 and trailing 20 gives 300−44−86 = 170.
    double textWidth = bounded ? std::max(0.0, inner.maxWidth - start - end) : BoxConstraints::kInfinity;
    const BoxConstraints text{0, textWidth, 0, BoxConstraints::kInfinity};
    QSizeF title = title_->measure(text);
    QSizeF subtitle = subtitle_ ? subtitle_->measure(text) : QSizeF();
    // Under unbounded width the text column shrinks to the wider text, so the row is only as wide
    // as its content.
    if (!bounded)
        textWidth = std::max(title.width(), subtitle.width());
    const double texts = title.height() + (subtitle_ ? look_.titleToSubtitle + subtitle.height() : 0);
    const double rowHeight = std::max({texts, leading_ ? look_.leadingSize : 0.0, trailing.height(), info.height()});
    const double width = bounded ? inner.maxWidth : start + textWidth + end;
    const QSizeF size =
        constraints.constrain({width + pad.horizontal(), std::max(look_.minHeight, rowHeight + pad.vertical())});
    if (!place)
        return size;

    const double contentHeight = size.height() - pad.vertical();
    const bool rtl = isRtl();
    // x is measured from the content's start edge; in RTL it is mirrored across the content width,
    // and each part is centred vertically.
    auto put = [&](ContentSlot *slot, double x, QSizeF s) {
        if (!slot)
            return;
        const double left = rtl ? width - x - s.width() : x;
        slot->setPosition({pad.left + left, pad.top + (contentHeight - s.height()) / 2});
        slot->setSize(s);
    };
    if (leading_) {
        // Centered in its square.
        const double left = (look_.leadingSize - leading.width()) / 2;
        put(leading_, left, leading);
    }
    // Title and subtitle are centred vertically as one block.
    const double textsTop = pad.top + (contentHeight - texts) / 2;
    // In RTL the text column is mirrored, and each text is aligned to the column's right edge.
    const double textLeft = rtl ? pad.left + width - start - textWidth : pad.left + start;
    title_->setPosition({rtl ? textLeft + textWidth - title.width() : textLeft, textsTop});
    title_->setSize(title);
    if (subtitle_) {
        subtitle_->setPosition({rtl ? textLeft + textWidth - subtitle.width() : textLeft,
                                textsTop + title.height() + look_.titleToSubtitle});
        subtitle_->setSize(subtitle);
    }
    // The information starts the end column, and the trailing part ends it at the full width.
    put(info_, width - end, info);
    put(trailing_, width - trailing.width(), trailing);
    return size;
}
