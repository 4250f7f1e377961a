/*
 * Lays out an app bar in either a Material or an iOS form, chosen by the cupertino property. read
 * makes sure the background and title children exist and follows the nearest ScaffoldScope. It
 * then hands off to readMaterial or readCupertino, which fill the height, colour, leading-kind and
 * title fields and create, rebind or retire the child widgets. layout then places the children
 * from those fields in a fixed order: background and border, the leading part from the start edge,
 * trailing and actions from the end edge, and the title in the space left between them. Scope
 * changes and reparenting re-run refresh, so the drawer, back and scrolled-under state stay
 * current.
 */
#include "controls/navigation/app_bar_item.h"

#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/page_state.h"
#include "render/scaffold_scope.h"
#include "render/theme_object.h"
#include "utils/borders.h"
#include "utils/colors.h"
#include "utils/log.h"

#include <cmath>

namespace {

// The iOS bar row is 44 high; a large title adds a 52 band below it, 96 in all.
constexpr double kCupertinoBarHeight = 44;
constexpr double kCupertinoLargeTitleHeight = 52;
constexpr double kIconButtonSize = 40; // the state layer of an icon button

} // namespace

AppBarItem::~AppBarItem() = default;

void AppBarItem::setCupertino(bool on)
{
    // formChanged is emitted only when the value actually changes.
    if (on == cupertino_)
        return;
    cupertino_ = on;
    Q_EMIT formChanged();
}

void AppBarItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    NavItem::itemChange(change, data);
    // Moved into (or out of) a screen: follow that screen's frame.
    if (change == ItemParentHasChanged && control())
        refresh();
}

void AppBarItem::followScope()
{
    // The bar reconnects only when the nearest scope differs. The old connection is dropped so a
    // scope the bar has left no longer triggers refresh.
    ScaffoldScope *scope = ScaffoldScope::of(this);
    if (scope == scope_)
        return;
    if (scope_)
        disconnect(scope_, nullptr, this, nullptr);
    scope_ = scope;
    if (scope_)
        connect(scope_, &ScaffoldScope::changed, this, [this] { refresh(); });
}

void AppBarItem::syncActions(const std::vector<Control *> &actions)
{
    // Surplus widgets are retired from the end. The remaining widgets are reused by index: new
    // positions get a created widget, and a position whose control differs is rebound. For
    // example, 3 widgets and 1 action leaves the first, rebound if needed.
    while (actions_.size() > actions.size()) {
        actions_.back()->retire();
        actions_.pop_back();
    }
    for (size_t i = 0; i < actions.size(); ++i) {
        if (i == actions_.size())
            actions_.push_back(ControlWidget::create(actions[i], this));
        else if (actions_[i]->control() != actions[i])
            actions_[i]->setControl(actions[i]);
    }
}

void AppBarItem::read(Control &c)
{
    // Nothing is read until a theme is available.
    if (!theme())
        return;
    followScope();
    if (!background_) {
        background_ = new Surface(this);
        // The background sits at z -10 and the iOS border at -9, so both lie beneath every other
        // part.
        background_->setZ(-10);
    }
    if (!title_) {
        title_ = new TextSlot(this);
        title_->setMeasuredByOwner(true);
        title_->setWidget(widget());
        title_->setLineLimit(1);
        connect(title_, &ContentSlot::layoutChanged, this, [this] { invalidate(); });
    }
    if (cupertino_)
        readCupertino(c);
    else
        readMaterial(c);
}

void AppBarItem::readMaterial(Control &c)
{
    qCDebug(lcControls).noquote().nospace() << "AppBar build: " << c.id();
    ThemeObject *t = theme();
    const char *section = "appbar_theme";
    // A key's own value wins; a null value falls back to the same key in the theme's
    // "appbar_theme" section.
    auto themed = [&](const char *key) -> const Value & {
        const Value &own = plainValue(c, key);
        return own.isNull() ? nav::themeValue(t, section, key) : own;
    };
    height_ = readDouble(themed("toolbar_height"), "toolbar_height").value_or(56);
    // leading_width is not themed; it and the other sizes default to the Material values 56, 56
    // and 16.
    leadingWidth_ = getDouble(c, "leading_width").value_or(56);
    titleSpacing_ = readDouble(themed("title_spacing"), "title_spacing").value_or(16);
    // Opacity is clamped to 0..1 and applied to the leading control, the title and the actions,
    // not to the background or the automatic button.
    toolbarOpacity_ = std::clamp(getDouble(c, "toolbar_opacity", 1.0), 0.0, 1.0);
    actionsPadding_ = parseEdgeInsets(themed("actions_padding"), EdgeInsets{});
    const bool apple =
        widget()->page() && (widget()->page()->platform() == u"ios" || widget()->page()->platform() == u"macos");
    const std::vector<Control *> actions = childControls(c, "actions");
    // The toolkit centres titles on Apple platforms when there are fewer than two actions.
    centerTitle_ = readBool(themed("center_title"), "center_title").value_or(apple && actions.size() < 2);

    // Colors: the bar rises to surface-container while content scrolls under it.
    scrolledUnder_ = scope_ && scope_->scrolledUnder();
    const bool transparent = getBool(c, "force_material_transparency", false);
    const QColor foreground = parseColor(themed("color"), scheme()).value_or(t->onSurface());
    // The default background is surface-container while content is scrolled under the bar, and
    // surface otherwise.
    QColor bg = parseColor(themed("bgcolor"), scheme()).value_or(scrolledUnder_ ? t->surfaceContainer() : t->surface());
    double elevation = readDouble(themed("elevation"), "elevation").value_or(0);
    // While scrolled under, "elevation_on_scroll" (default 3) replaces "elevation" altogether.
    if (scrolledUnder_)
        elevation = readDouble(themed("elevation_on_scroll"), "elevation_on_scroll").value_or(3);
    // Forced transparency overrides both the colour and the elevation chosen above.
    if (transparent) {
        bg = Qt::transparent;
        elevation = 0;
    }
    background_->setColor(bg);
    background_->setElevation(elevation);
    background_->setShadowColor(parseColor(themed("shadow_color"), scheme()).value_or(Qt::transparent));
    background_->setShape(parseOutlinedBorder(themed("shape"), scheme()).value_or(OutlinedBorder{}));
    // The Material form has no border surface; a null border_ makes layout skip it.
    delete border_;
    border_ = nullptr;

    // Leading: the control, else the automatic menu or back button.
    Control *leading = childControl(c, "leading");
    leading_ = leading ? Leading::Control : Leading::None;
    // An automatic button is used only when there is no "leading" control, the imply flag is on,
    // and a scope exists. A drawer takes precedence over going back.
    if (!leading && getBool(c, "automatically_imply_leading", true) && scope_) {
        if (scope_->hasDrawer())
            leading_ = Leading::Menu;
        else if (scope_->canGoBack())
            leading_ = Leading::Back;
    }
    if (leading) {
        if (!leadingWidget_)
            leadingWidget_ = ControlWidget::create(leading, this);
        else if (leadingWidget_->control() != leading)
            leadingWidget_->setControl(leading);
    } else if (leadingWidget_) {
        leadingWidget_->retire();
        leadingWidget_ = nullptr;
    }
    // autoLeading_ holds exactly one button for Menu or Back, and none otherwise.
    syncButtons(autoLeading_, leading_ == Leading::Menu || leading_ == Leading::Back ? 1 : 0);
    if (!autoLeading_.empty()) {
        ContentChoice icon;
        icon.kind = ContentChoice::Kind::Icon;
        icon.iconCode = nav::materialIcon(leading_ == Leading::Menu ? "menu" : "arrow_back");
        autoLeading_[0]->setContent(icon, {});
        // A transparent circle with the foreground colour and a 24 icon.
        autoLeading_[0]->setLook(Qt::transparent, OutlinedBorder{OutlinedBorder::Type::Circle, std::nullopt, {}, 0},
                                 foreground, foreground, 24, {});
        autoLeading_[0]->setDisabled(isDisabled(), false);
    }

    // Title.
    TextStyle titleStyle = typeScale("titleLarge");
    titleStyle.color = foreground;
    // The two text styles are merged over title-large in this order, after the foreground colour
    // has been set.
    if (auto s = parseTextStyle(themed("title_text_style"), scheme()))
        titleStyle = titleStyle.merged(*s);
    if (auto s = parseTextStyle(themed("toolbar_text_style"), scheme()))
        titleStyle = titleStyle.merged(*s);
    const ContentChoice title = textOrControl(c, "title");
    if (title.kind == ContentChoice::Kind::Control)
        title_->setControl(title.control);
    else if (title.kind == ContentChoice::Kind::Text)
        title_->setText(title.text);
    else
        title_->clear();
    title_->setResolvedTextStyle(titleStyle);
    title_->setIconColor(foreground);
    title_->setIconSize(24);

    delete previousTitle_;
    previousTitle_ = nullptr;
    // "trailing" belongs only to the iOS form, so any trailing widget left from it is retired
    // here.
    if (trailing_) {
        trailing_->retire();
        trailing_ = nullptr;
    }
    syncActions(actions);
    for (QQuickItem *part : std::initializer_list<QQuickItem *>{leadingWidget_, title_})
        if (part)
            part->setOpacity(toolbarOpacity_);
    for (ControlWidget *a : actions_)
        a->setOpacity(toolbarOpacity_);
}

void AppBarItem::readCupertino(Control &c)
{
    qCDebug(lcControls).noquote().nospace() << "CupertinoAppBar build: " << c.id();
    ThemeObject *t = theme();
    const CupertinoTheme ct = t->theme().cupertino();
    // "brightness" falls back to the theme's mode; only "dark", in any case, selects the dark
    // colours.
    const bool dark = getString(c, "brightness").value_or(t->isDark() ? "dark" : "light").toLower() == u"dark";
    large_ = getBool(c, "large", false);
    // The height is 44, or 96 with "large"; a large title is never centred.
    height_ = kCupertinoBarHeight + (large_ ? kCupertinoLargeTitleHeight : 0);
    centerTitle_ = !large_;
    scrolledUnder_ = scope_ && scope_->scrolledUnder();
    // The default padding is 16 at the sides and 0 at the top and bottom.
    padding_ = parseEdgeInsets(plainValue(c, "padding"), EdgeInsets{16, 0, 16, 0});

    // "bgcolor" falls back to the iOS bar background. For example, alpha 0.99 rounds to 252, which
    // does not obstruct; only 1.0 gives 255.
    const QColor bg = colorOf(c, "bgcolor").value_or(ct.barBackgroundColor);
    // Opaque means an alpha of exactly 255 once taken to the 0..255 scale.
    obstructs_ = std::clamp(int(std::lround(bg.alphaF() * 255)), 0, 255) == 255;
    background_->setColor(bg);
    background_->setElevation(0);
    background_->setShape(OutlinedBorder{});
    // The default border is a 1-wide separator hairline. An explicit "border" uses its bottom
    // side, or no line when it has none or decodes to nothing.
    BorderSide bottom{kit::cupertinoColor(kit::CupertinoColor::Separator, dark), 1};
    if (!plainValue(c, "border").isNull()) {
        const auto border = parseBorder(plainValue(c, "border"), scheme());
        bottom = border && border->bottom ? *border->bottom : BorderSide{Qt::transparent, 0};
    }
    if (!border_) {
        border_ = new Surface(this);
        border_->setZ(-9);
    }
    border_->setColor(bottom.color);
    // The border surface is as high as the bottom side's width and is placed at the bar's bottom
    // in layout.
    border_->setHeight(bottom.width);

    const QColor tint = ct.primaryColor;
    Control *leading = childControl(c, "leading");
    leading_ = leading ? Leading::Control : Leading::None;
    // The iOS form never shows a menu button; it shows only a back button.
    if (!leading && getBool(c, "automatically_imply_leading", true) && scope_ && scope_->canGoBack())
        leading_ = Leading::Back;
    if (leading) {
        if (!leadingWidget_)
            leadingWidget_ = ControlWidget::create(leading, this);
        else if (leadingWidget_->control() != leading)
            leadingWidget_->setControl(leading);
    } else if (leadingWidget_) {
        leadingWidget_->retire();
        leadingWidget_ = nullptr;
    }
    syncButtons(autoLeading_, leading_ == Leading::Back ? 1 : 0);
    TextStyle body = typeScale("bodyLarge");
    // The back label uses 17-size body text in the primary tint.
    body.size = 17;
    body.color = tint;
    if (!autoLeading_.empty()) {
        ContentChoice icon;
        icon.kind = ContentChoice::Kind::Icon;
        icon.iconCode = nav::cupertinoIcon("chevron_left");
        // If the iOS chevron icon has no code, the Material arrow_back_ios is used instead.
        if (!icon.iconCode)
            icon.iconCode = nav::materialIcon("arrow_back_ios");
        ContentChoice previous;
        // "previous_page_title" becomes a text label beside the chevron.
        if (auto text = getString(c, "previous_page_title")) {
            previous.kind = ContentChoice::Kind::Text;
            previous.text = *text;
        }
        autoLeading_[0]->setContent(icon, previous);
        autoLeading_[0]->setLook(Qt::transparent, {}, QColor(), tint, 28, body);
        autoLeading_[0]->setDisabled(isDisabled(), false);
    }

    TextStyle titleStyle = ct.navTitleTextStyle;
    // A large title is 34 size at weight 700.
    if (large_) {
        titleStyle.size = 34;
        titleStyle.weight = 700;
    }
    // A style without a colour uses the iOS label colour for the chosen brightness.
    if (!titleStyle.color)
        titleStyle.color = kit::cupertinoColor(kit::CupertinoColor::Label, dark);
    const ContentChoice title = textOrControl(c, "title");
    if (title.kind == ContentChoice::Kind::Control)
        title_->setControl(title.control);
    else if (title.kind == ContentChoice::Kind::Text)
        title_->setText(title.text);
    else
        title_->clear();
    title_->setResolvedTextStyle(titleStyle);
    title_->setIconColor(tint);

    delete previousTitle_;
    previousTitle_ = nullptr;
    Control *trailing = childControl(c, "trailing");
    // A "trailing" control replaces the actions row; syncActions with an empty list retires every
    // action widget.
    if (trailing) {
        if (!trailing_)
            trailing_ = ControlWidget::create(trailing, this);
        else if (trailing_->control() != trailing)
            trailing_->setControl(trailing);
        syncActions({});
    } else {
        if (trailing_) {
            trailing_->retire();
            trailing_ = nullptr;
        }
        syncActions(childControls(c, "actions"));
    }
}

void AppBarItem::buttonActivated(size_t)
{
    // The index is ignored because there is at most one automatic button.
    if (!scope_ || isDisabled())
        return;
    if (leading_ == Leading::Menu)
        scope_->openDrawer();
    else if (leading_ == Leading::Back)
        scope_->goBack();
}

QSizeF AppBarItem::layout(const BoxConstraints &constraints, bool place)
{
    // The width is the full maximum when bounded, else the minimum; the height comes from height_.
    const double w = box::boundedWidth(constraints) ? constraints.maxWidth : constraints.minWidth;
    const QSizeF size = constraints.constrain({w, height_});
    if (!place)
        return size;
    const bool rtl = isRtl();
    // On iOS, content is centred within the 44 row only, so a large title sits below it.
    const double barH = cupertino_ ? kCupertinoBarHeight : std::min(height_, size.height());
    // x runs from the start edge; `at` mirrors it for right-to-left.
    auto at = [&](double x, double width) { return rtl ? size.width() - x - width : x; };
    background_->setPosition({0, 0});
    background_->setSize(size);
    if (border_) {
        border_->setPosition({0, size.height() - border_->height()});
        border_->setWidth(size.width());
    }
    // Padding applies only on iOS; Material uses leadingWidth_ and actionsPadding_.
    const EdgeInsets pad = cupertino_ ? padding_ : EdgeInsets{};

    // Leading.
    double start = pad.left;
    if (leadingWidget_ && leadingWidget_->takesSpace()) {
        // An iOS leading control gets up to a third of the width, loosely; a Material one is sized
        // tightly to leadingWidth_ by the bar height.
        const double lw =
            cupertino_ ? leadingWidget_->measure(box::loose({size.width() / 3, barH})).width() : leadingWidth_;
        const QSizeF s = leadingWidget_->measure(cupertino_ ? box::loose({lw, barH}) : box::tight({lw, barH}));
        leadingWidget_->setPosition({at(start, s.width()), (barH - s.height()) / 2});
        leadingWidget_->setSize(s);
        start += s.width();
    } else if (!autoLeading_.empty()) {
        NavButton *b = autoLeading_[0];
        if (cupertino_) {
            const QSizeF icon = b->icon() ? b->icon()->measure(box::loose({28, barH})) : QSizeF();
            const QSizeF label = b->label() ? b->label()->measure(box::loose({size.width() / 3, barH})) : QSizeF();
            // The iOS back button is icon + label + 4 wide and shifted 8 into the padding. For
            // example, a pad of 16, icon 28 and label 40 give bw 72, x 8 and start 80.
            const double bw = icon.width() + label.width() + 4;
            b->setPosition({at(start - 8, bw), 0});
            b->setSize({bw, barH});
            b->indicator()->setSize({bw, barH});
            if (b->icon()) {
                b->icon()->setPosition({rtl ? bw - icon.width() : 0, (barH - icon.height()) / 2});
                b->icon()->setSize(icon);
            }
            if (b->label()) {
                b->label()->setPosition({rtl ? 0 : icon.width() + 4, (barH - label.height()) / 2});
                b->label()->setSize(label);
            }
            start += bw - 8;
        } else {
            // The Material automatic button fills leadingWidth_ at the start edge, with a 40
            // indicator centred in it.
            b->setPosition({at(0, leadingWidth_), 0});
            b->setSize({leadingWidth_, barH});
            const double s = kIconButtonSize;
            b->indicator()->setPosition({(leadingWidth_ - s) / 2, (barH - s) / 2});
            b->indicator()->setSize({s, s});
            if (IconSlot *ic = b->icon()) {
                const QSizeF is = ic->measure(box::loose({leadingWidth_, barH}));
                ic->setPosition({(leadingWidth_ - is.width()) / 2, (barH - is.height()) / 2});
                ic->setSize(is);
            }
            start = leadingWidth_;
        }
    }

    // Trailing part: the actions in a row (or the iOS bar's "trailing").
    double end = size.width() - (cupertino_ ? pad.right : actionsPadding_.right);
    const double actionsTop = cupertino_ ? 0 : actionsPadding_.top;
    // Material actions sit between the top and bottom of actionsPadding, and this height never
    // goes below 0.
    const double actionsH = std::max(0.0, barH - actionsTop - (cupertino_ ? 0 : actionsPadding_.bottom));
    // Each widget is measured in whatever remains between start and end, and end then moves left
    // by its width. Trailing is placed first, then the actions in reverse, so the last action ends
    // at the far edge.
    auto placeEnd = [&](ControlWidget *cw) {
        if (!cw->takesSpace())
            return;
        const QSizeF s = cw->measure(box::loose({std::max(0.0, end - start), actionsH}));
        end -= s.width();
        cw->setPosition({at(end, s.width()), actionsTop + (actionsH - s.height()) / 2});
        cw->setSize(s);
    };
    if (trailing_)
        placeEnd(trailing_);
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
        placeEnd(*it);

    // Title.
    if (title_ && !title_->isEmpty()) {
        if (large_) {
            // A large title is start-aligned at pad.left in the band below the 44 row.
            const double avail = std::max(0.0, size.width() - pad.left - pad.right);
            const QSizeF s = title_->measure(box::loose({avail, kCupertinoLargeTitleHeight}));
            title_->setPosition(
                {at(pad.left, s.width()), kCupertinoBarHeight + (kCupertinoLargeTitleHeight - s.height()) / 2});
            title_->setSize(s);
        } else {
            const double spacing = cupertino_ ? 6 : titleSpacing_;
            // Spacing is added after the start only when something occupies it (always on
            // Material), and before the end only when something was placed there.
            const double from = start + (start > 0 || !cupertino_ ? spacing : 0);
            const double to = end - (end < size.width() ? spacing : 0);
            double avail = std::max(0.0, to - from);
            if (centerTitle_)
                // Centred in the bar while it fits beside the parts at either side.
                avail = std::max(0.0, std::min(avail, 2 * std::min(size.width() / 2 - from, to - size.width() / 2)));
            // For example, width 400, from 72 and to 384 give avail 312. Centring limits this to
            // 2*min(200-72, 384-200) = 256, so the title stays centred without overlapping either
            // side.
            const QSizeF s = title_->measure(box::loose({avail, barH}));
            const double x = centerTitle_ ? (size.width() - s.width()) / 2 : at(from, s.width());
            title_->setPosition({x, (barH - s.height()) / 2});
            title_->setSize(s);
        }
    }
    return size;
}
