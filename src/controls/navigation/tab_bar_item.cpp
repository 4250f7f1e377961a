/*
 * Builds and lays out a tab bar that must sit inside a TabsItem with a TabController: read binds
 * to both through follow, reads theme-backed colors, styles and indicator settings, and keeps one
 * NavButton and one ControlWidget per "tabs" child inside a row item. applyLook restyles buttons
 * and TabItem elements for the controller's current index; layout sizes tabs into tabRects_ and
 * labelRects_ and scrolls the row; placeIndicator slides the indicator between those rects by the
 * controller's value. The controller's signals drive restyling, a new polish and indicator moves,
 * while buttonActivated animates the controller and raises "click".
 */
#include "controls/navigation/tab_bar_item.h"

#include "controls/navigation/tab_controller.h"
#include "controls/navigation/tab_item.h"
#include "controls/navigation/tabs_item.h"
#include "models/control.h"
#include "render/theme_object.h"
#include "utils/borders.h"
#include "utils/colors.h"
#include "utils/log.h"

#include <cmath>

// Every connection from the old TabsItem or controller to this bar is dropped before rebinding,
// and an unchanged controller returns early, so repeated reads never stack connections.
void TabBarItem::follow(TabsItem *tabs)
{
    if (tabs != tabs_) {
        if (tabs_)
            disconnect(tabs_, nullptr, this, nullptr);
        tabs_ = tabs;
        if (tabs_)
            connect(tabs_, &TabsItem::controllerChanged, this, [this] { refresh(); });
    }
    TabController *ctl = tabs_ ? tabs_->controller() : nullptr;
    if (ctl == controller_)
        return;
    if (controller_)
        disconnect(controller_, nullptr, this, nullptr);
    controller_ = ctl;
    if (controller_) {
        // A new index restyles the tabs and asks Qt Quick for a polish pass so the row can scroll
        // to the new tab.
        connect(controller_, &TabController::indexChanged, this, [this] {
            applyLook();
            polish();
        });
        // The value changes continuously during an animation, so only the indicator moves here.
        connect(controller_, &TabController::valueChanged, this, [this] { placeIndicator(); });
    }
}

void TabBarItem::read(Control &c)
{
    ThemeObject *t = theme();
    if (!t)
        return;
    qCDebug(lcControls).noquote().nospace() << "TabBar build: " << c.id();
    // Binding has to come first: everything below needs controller_.
    follow(TabsItem::around(this));
    if (!controller_) {
        fail(QStringLiteral("TabBar must be used within a Tabs control"));
        return;
    }
    const char *section = "tab_bar_theme";
    auto themed = [&](const char *key) -> const Value & {
        const Value &own = plainValue(c, key);
        return own.isNull() ? nav::themeValue(t, section, key) : own;
    };
    scrollable_ = getBool(c, "scrollable", true);
    secondary_ = getBool(c, "secondary", false);
    // Lowercased so later comparisons use lowercase, e.g. "startOffset" matches "startoffset".
    alignment_ = getString(c, "tab_alignment").value_or(scrollable_ ? "start" : "fill").toLower();
    labelPadding_ = parseEdgeInsets(themed("label_padding"), EdgeInsets{16, 0, 16, 0});
    indicatorPadding_ = parseEdgeInsets(plainValue(c, "indicator_padding"), EdgeInsets{});

    // The indicator: its side, insets and corners, the explicit color and thickness over them.
    const Value &indicator = plainValue(c, "indicator");
    // Default indicator: primary, 2 thick. An "indicator" map turns the default color white unless
    // its border_side sets one, and "indicator_color" overrides either.
    BorderSide side{t->primary(), 2};
    BorderRadius radius;
    if (indicator.isMap()) {
        if (auto s = parseBorderSide(indicator["border_side"], scheme(), Qt::white))
            side = *s;
        else
            side.color = Qt::white;
        // Map insets replace "indicator_padding".
        indicatorPadding_ = parseEdgeInsets(indicator["insets"], indicatorPadding_);
        radius = parseBorderRadius(indicator["border_radius"]).value_or(BorderRadius{});
    }
    // Explicit thickness wins, then a map indicator's side width, then 2.
    thickness_ = getDouble(c, "indicator_thickness").value_or(indicator.isMap() ? side.width : 2.0);
    const QColor indicatorColor = parseColor(themed("indicator_color"), scheme()).value_or(side.color);
    const QString size = readString(themed("indicator_size"), "indicator_size").value_or(secondary_ ? "tab" : "label");
    // Any size but "tab" gives a label-wide indicator; a secondary bar defaults to "tab".
    labelIndicator_ = size.toLower() != u"tab";
    // Created once: the indicator (z 2) draws over the divider (z 1), and row_ draws nothing
    // itself but holds buttons and tab widgets so they scroll together.
    if (!indicator_) {
        indicator_ = new Surface(this);
        indicator_->setZ(2);
        divider_ = new Surface(this);
        divider_->setZ(1);
        row_ = new QQuickItem(this);
        row_->setFlag(ItemHasContents, false);
    }
    indicator_->setColor(indicatorColor);
    indicator_->setShape(OutlinedBorder{OutlinedBorder::Type::RoundedRectangle, std::nullopt, radius, 0});
    divider_->setColor(parseColor(themed("divider_color"), scheme()).value_or(t->outlineVariant()));
    dividerHeight_ = readDouble(themed("divider_height"), "divider_height").value_or(1);

    labelColor_ = parseColor(themed("label_color"), scheme()).value_or(secondary_ ? t->onSurface() : t->primary());
    unselectedColor_ = parseColor(themed("unselected_label_color"), scheme()).value_or(t->onSurfaceVariant());
    labelStyle_ = typeScale("titleSmall");
    if (auto s = parseTextStyle(themed("label_text_style"), scheme()))
        labelStyle_ = labelStyle_.merged(*s);
    unselectedStyle_ = labelStyle_;
    if (auto s = parseTextStyle(themed("unselected_label_text_style"), scheme()))
        unselectedStyle_ = unselectedStyle_.merged(*s);

    // The tabs: a button under each (state layer, taps, hover), the tab's control over it.
    const std::vector<Control *> tabs = childControls(c, "tabs");
    tabControls_.assign(tabs.begin(), tabs.end());
    syncButtons(buttons_, tabs.size());
    // Surplus tab widgets are retired from the back so earlier tabs keep theirs.
    while (widgets_.size() > tabs.size()) {
        widgets_.back()->retire();
        widgets_.pop_back();
    }
    for (size_t i = 0; i < tabs.size(); ++i) {
        // The tab's own element follows the tab; the bar reads its "disabled" again too.
        connect(tabs[i], &Control::changed, this, &TabBarItem::tabChanged, Qt::UniqueConnection);
        if (i == widgets_.size())
            widgets_.push_back(ControlWidget::create(tabs[i], row_));
        else if (widgets_[i]->control() != tabs[i])
            widgets_[i]->setControl(tabs[i]);
        widgets_[i]->setZ(1);
        NavButton *b = buttons_[i];
        if (b->parentItem() != row_)
            b->setParentItem(row_);
        const bool disabled = isDisabled() || ::isDisabled(*tabs[i]);
        b->setDisabled(disabled, false);
        // The handler captures i, so the old one is dropped before the new one is attached.
        disconnect(b, &NavButton::hoveredChanged, this, nullptr);
        connect(b, &NavButton::hoveredChanged, this, [this, i] {
            Control *bar = control();
            // No hover event while the bar or this tab is disabled, or once the button is gone.
            if (!bar || isDisabled() || i >= buttons_.size() || buttons_[i]->isDisabled())
                return;
            triggerEvent(*bar, QStringLiteral("hover"),
                         Value(ValueMap{{"hovering", Value(buttons_[i]->hovered())}, {"index", Value(int64_t(i))}}));
        });
    }
    applyLook();
}

void TabBarItem::applyLook()
{
    ThemeObject *t = theme();
    if (!t)
        return;
    // Without a controller the index is -1, so every tab takes the unselected look.
    const int selected = controller_ ? controller_->index() : -1;
    const std::optional<BorderRadius> splashRadius =
        control() ? parseBorderRadius(plainValue(*control(), "splash_border_radius")) : std::nullopt;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const bool on = int(i) == selected;
        TextStyle style = on ? labelStyle_ : unselectedStyle_;
        const QColor color = on ? labelColor_ : unselectedColor_;
        style.color = color;
        // Buttons show no content of their own; the tab's widget above them shows it.
        buttons_[i]->setContent({}, {});
        buttons_[i]->setLook(Qt::transparent,
                             OutlinedBorder{OutlinedBorder::Type::RoundedRectangle, std::nullopt,
                                            splashRadius.value_or(BorderRadius{}), 0},
                             color, color, 24, style);
        if (i < widgets_.size())
            if (auto *tab = qobject_cast<TabItem *>(widgets_[i]->element()))
                tab->setTabLook(style, color);
    }
}

void TabBarItem::buttonActivated(size_t index)
{
    Control *c = control();
    if (!c || !controller_ || isDisabled() || index >= buttons_.size() || buttons_[index]->isDisabled())
        return; // a disabled tab keeps the selection where it is
    controller_->animateTo(int(index));
    // The event is raised only after the controller starts animating.
    triggerEvent(*c, QStringLiteral("click"), Value(int64_t(index)));
}

void TabBarItem::placeIndicator()
{
    if (!indicator_ || tabRects_.empty() || !controller_)
        return;
    // Between the two tabs the controller's position lies between.
    const double v = std::clamp(controller_->value(), 0.0, double(tabRects_.size() - 1));
    const size_t a = size_t(std::floor(v)), b = std::min(a + 1, tabRects_.size() - 1);
    const double f = v - double(a);
    const std::vector<QRectF> &rects = labelIndicator_ ? labelRects_ : tabRects_;
    const QRectF ra = rects[a], rb = rects[b];
    const double left = ra.left() + (rb.left() - ra.left()) * f + indicatorPadding_.left;
    const double right = ra.right() + (rb.right() - ra.right()) * f - indicatorPadding_.right;
    // Sits at the bottom of the tab row, raised by the bottom inset and shifted by the row's x so
    // it scrolls with the tabs.
    indicator_->setPosition({row_->x() + left, rowHeight_ - thickness_ - indicatorPadding_.bottom});
    indicator_->setSize({std::max(0.0, right - left), thickness_});
}

QSizeF TabBarItem::layout(const BoxConstraints &constraints, bool place)
{
    const size_t n = widgets_.size();
    std::vector<QSizeF> natural(n);
    double total = 0, tallest = 0;
    for (size_t i = 0; i < n; ++i) {
        // Natural widths drive total, tab widths and label widths; a widget taking no space counts
        // as zero.
        natural[i] = widgets_[i]->takesSpace()
                         ? widgets_[i]->measure(box::loose({constraints.maxWidth, BoxConstraints::kInfinity}))
                         : QSizeF();
        total += natural[i].width() + labelPadding_.horizontal();
        tallest = std::max(tallest, natural[i].height());
    }
    // The row is as high as the tallest tab plus a strip for the indicator.
    rowHeight_ = tallest + thickness_;
    // An unbounded width takes the sum of natural tab widths.
    const double w = box::boundedWidth(constraints) ? constraints.maxWidth : total;
    const QSizeF size = constraints.constrain({w, rowHeight_});
    if (!place)
        return size;
    setClip(true);
    // Equal shares only for a non-scrollable bar with "fill"; otherwise each tab is its natural
    // width plus label padding.
    const bool fill = !scrollable_ && alignment_ == u"fill";
    const double share = n ? size.width() / double(n) : 0;
    tabRects_.assign(n, QRectF());
    labelRects_.assign(n, QRectF());
    double x = 0;
    // "startoffset" indents by 52 only when scrollable; "center" only when the tabs fit.
    if (alignment_ == u"startoffset" && scrollable_)
        x = 52;
    else if (alignment_ == u"center" && total < size.width())
        x = (size.width() - total) / 2;
    const bool rtl = isRtl();
    double rowW = 0;
    for (size_t i = 0; i < n; ++i) {
        const double tw = fill ? share : natural[i].width() + labelPadding_.horizontal();
        tabRects_[i] = QRectF(x, 0, tw, rowHeight_ - thickness_);
        x += tw;
        rowW = x;
    }
    // Mirrored within the wider of bar and row: in a 300 bar, tabs [0,100) and [100,180) become
    // [200,300) and [120,200).
    if (rtl)
        for (QRectF &r : tabRects_)
            r.moveLeft(std::max(size.width(), rowW) - r.right());
    for (size_t i = 0; i < n; ++i) {
        const QRectF r = tabRects_[i];
        // The label is capped at its tab's width and centred in it.
        const QSizeF s(std::min(natural[i].width(), r.width()), r.height());
        labelRects_[i] = QRectF(r.center().x() - s.width() / 2, 0, s.width(), s.height());
        widgets_[i]->setPosition(labelRects_[i].topLeft());
        widgets_[i]->setSize(s);
        buttons_[i]->setPosition(r.topLeft());
        // Buttons cover the full row height, indicator strip included.
        buttons_[i]->setSize({r.width(), rowHeight_});
        buttons_[i]->indicator()->setPosition({0, 0});
        buttons_[i]->indicator()->setSize({r.width(), rowHeight_});
    }
    // A row wider than the bar keeps the selected tab in the middle where it can.
    double offset = 0;
    // In a 300 bar with a 600 row and the selected tab centred at 450, offset = clamp(450 − 150,
    // 0, 300) = 300; right-to-left negates it.
    if (rowW > size.width() && controller_ && size_t(controller_->index()) < n) {
        const double centre = tabRects_[size_t(controller_->index())].center().x();
        offset = std::clamp(centre - size.width() / 2, 0.0, rowW - size.width());
        if (rtl)
            offset = -offset;
    }
    row_->setPosition({-offset, 0});
    row_->setSize({std::max(rowW, size.width()), rowHeight_});
    // The divider runs along the bar's bottom edge.
    divider_->setPosition({0, size.height() - dividerHeight_});
    divider_->setSize({size.width(), dividerHeight_});
    // Placed last, once tabRects_ and labelRects_ hold this pass's positions.
    placeIndicator();
    return size;
}
