/*
 * Builds the navigation bar in either a Material form or an iOS tab-bar form and places its
 * destination buttons. read chooses the form and reads colors, sizes and label rules from the
 * control and the "navigation_bar_theme" section. It then resizes the button list with syncButtons
 * and gives each button its content and disabled state. applyLook sets every button's colors for
 * the current selection. layout shares the width equally among the buttons, mirrored for
 * right-to-left, and places icon, label and indicator inside each one. A tap returns through
 * buttonActivated, which stores the index and passes it to nav::select.
 */
#include "controls/navigation/navigation_bar_item.h"

#include "kit/kit_tokens.h"
#include "kit/state_style.h"
#include "models/control.h"
#include "render/page_state.h"
#include "render/theme_object.h"
#include "utils/borders.h"
#include "utils/colors.h"
#include "utils/log.h"
#include "utils/state_values.h"

#include <QQuickItem>

namespace {

// Size of the Material selection pill.
constexpr double kIndicatorWidth = 64, kIndicatorHeight = 32;
constexpr double kCupertinoHeight = 50;

bool applePlatform(ControlWidget *widget)
{
    // No widget or no page counts as not Apple.
    PageState *page = widget ? widget->page() : nullptr;
    return page && (page->platform() == u"ios" || page->platform() == u"macos");
}

} // namespace

void NavigationBarItem::setCupertinoType(bool on)
{
    // formChanged is emitted only on a real change.
    if (on == cupertinoType_)
        return;
    cupertinoType_ = on;
    Q_EMIT formChanged();
}

void NavigationBarItem::read(Control &c)
{
    ThemeObject *t = theme();
    if (!t)
        return;
    // The explicit iOS type always wins; "adaptive" switches form only on an ios or macos page.
    cupertino_ = cupertinoType_ || (adaptiveOf(c).value_or(false) && applePlatform(widget()));
    qCDebug(lcControls).noquote().nospace()
        << (cupertino_ ? "CupertinoNavigationBar build: " : "NavigationBar build: ") << c.id();
    const char *section = "navigation_bar_theme";

    // The destinations rebuild the bar when they change; the bar reads them itself.
    const std::vector<Control *> dests = childControls(c, "destinations");
    // Kept as guarded pointers so buttonActivated can check an index against the current
    // destinations.
    destinations_.assign(dests.begin(), dests.end());
    for (Control *d : dests)
        d->setNotifyParent(true);
    // The selection is read from the control at every build, so a tap's local selected_ is
    // replaced by whatever the next build reads.
    selected_ = getInt(c, "selected_index", 0);

    // Created once; at z -10 it lies beneath the hairline (-9) and the buttons.
    if (!background_) {
        background_ = new Surface(this);
        background_->setZ(-10);
    }
    const bool dark = t->isDark();
    if (cupertino_) {
        height_ = kCupertinoHeight;
        iconSize_ = getDouble(c, "icon_size", 30);
        // The iOS form reads no theme section; its fallbacks come from the theme's cupertino
        // values.
        background_->setColor(colorOf(c, "bgcolor").value_or(t->theme().cupertino().barBackgroundColor));
        background_->setElevation(0);
        // Fallback chain: "active_color", then "indicator_color", then the cupertino primary
        // color.
        active_ = colorOf(c, "active_color")
                      .value_or(colorOf(c, "indicator_color").value_or(t->theme().cupertino().primaryColor));
        inactive_ = colorOf(c, "inactive_color").value_or(dark ? QColor(117, 117, 117) : QColor(153, 153, 153));
        // The top hairline: "border"'s top side, else the iOS separator.
        BorderSide top{kit::cupertinoColor(kit::CupertinoColor::Separator, dark), 1};
        // A given border uses its top side, or a transparent zero-width line if it has none.
        if (const auto border = parseBorder(plainValue(c, "border"), scheme()))
            top = border->top.value_or(BorderSide{Qt::transparent, 0});
        if (!border_) {
            border_ = new Surface(this);
            border_->setZ(-9);
        }
        border_->setColor(top.color);
        border_->setHeight(top.width);
    } else {
        // Leaving the iOS form drops the hairline; deleting a null pointer does nothing.
        delete border_;
        border_ = nullptr;
        // Control first, then the theme section, then 80.
        height_ =
            getDouble(c, "height").value_or(readDouble(nav::themeValue(t, section, "height"), "height").value_or(80));
        iconSize_ = 24;
        background_->setColor(
            colorOf(c, "bgcolor")
                .value_or(
                    parseColor(nav::themeValue(t, section, "bgcolor"), scheme()).value_or(t->surfaceContainer())));
        // The elevation defaults to 3.
        background_->setElevation(getDouble(c, "elevation").value_or(3));
        // Material 3 bars rise by their tone, not a shadow, unless a shadow color is given.
        background_->setShadowColor(colorOf(c, "shadow_color").value_or(Qt::transparent));
        indicator_ = colorOf(c, "indicator_color")
                         .value_or(parseColor(nav::themeValue(t, section, "indicator_color"), scheme())
                                       .value_or(t->secondaryContainer()));
        indicatorShape_ = parseOutlinedBorder(plainValue(c, "indicator_shape"), scheme())
                              .value_or(OutlinedBorder{OutlinedBorder::Type::Stadium, std::nullopt, {}, 0});
        const QString behavior =
            getString(c, "label_behavior")
                .value_or(
                    readString(nav::themeValue(t, section, "label_behavior"), "label_behavior").value_or(QString()))
                .toLower();
        // Matched in lower case, so "alwaysHide" gives Hide; an empty or unknown value shows every
        // label.
        labels_ = behavior == u"alwayshide"         ? Labels::Hide
                  : behavior == u"onlyshowselected" ? Labels::OnlySelected
                                                    : Labels::Always;
        labelPadding_ = parseEdgeInsets(plainValue(c, "label_padding"), EdgeInsets{0, 4, 0, 0});
        overlay_ = parseWidgetStateColor(plainValue(c, "overlay_color"), scheme());
    }

    syncButtons(buttons_, dests.size());
    for (size_t i = 0; i < dests.size(); ++i) {
        const Control &d = *dests[i];
        // A selected_index out of range, negative ones included, selects no button.
        const bool selected = int64_t(i) == selected_;
        ContentChoice icon = iconOrControl(d, "icon");
        // The selected icon replaces the plain one only when it is actually given.
        if (selected)
            if (ContentChoice s = iconOrControl(d, "selected_icon"); s.kind != ContentChoice::Kind::None)
                icon = s;
        ContentChoice label = textOrControl(d, "label");
        // Label rules apply only to the Material form; the iOS form keeps every label.
        if (!cupertino_ && (labels_ == Labels::Hide || (labels_ == Labels::OnlySelected && !selected)))
            label = {};
        buttons_[i]->setContent(icon, label);
        // A disabled bar or destination takes no taps, but only a disabled destination fades.
        buttons_[i]->setDisabled(isDisabled() || ::isDisabled(d), ::isDisabled(d));
    }
    applyLook();
}

void NavigationBarItem::applyLook()
{
    ThemeObject *t = theme();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const bool selected = int64_t(i) == selected_;
        NavButton *b = buttons_[i];
        if (cupertino_) {
            const QColor color = selected ? active_ : inactive_;
            // The iOS label uses labelSmall forced to size 10.
            TextStyle label = typeScale("labelSmall");
            label.size = 10;
            label.color = color;
            // A transparent indicator and an invalid state color give iOS tabs no fill and no
            // ripple color.
            b->setLook(Qt::transparent, {}, QColor(), color, iconSize_, label);
            continue;
        }
        TextStyle label = typeScale("labelMedium");
        label.color = selected ? t->onSurface() : t->onSurfaceVariant();
        QColor state = selected ? t->onSecondaryContainer() : t->onSurface();
        // The overlay is resolved as a hovered state, selected or not, with the default state
        // color as fallback.
        if (overlay_) {
            kit::StateFlags f;
            f.selected = selected;
            f.hovered = true;
            state = overlay_->resolve(f.states(), state);
        }
        // Only the selected button gets the indicator fill.
        b->setLook(selected ? indicator_ : QColor(Qt::transparent), indicatorShape_, state,
                   selected ? t->onSecondaryContainer() : t->onSurfaceVariant(), iconSize_, label);
    }
}

void NavigationBarItem::buttonActivated(size_t index)
{
    Control *c = control();
    // Taps are ignored on a disabled bar and for an index beyond the current destinations.
    if (!c || isDisabled() || index >= destinations_.size())
        return;
    selected_ = int64_t(index);
    nav::select(*c, selected_);
}

QSizeF NavigationBarItem::layout(const BoxConstraints &constraints, bool place)
{
    // An unbounded width asks at least 80 per button: 4 buttons give 320.
    const double w = box::boundedWidth(constraints) ? constraints.maxWidth
                                                    : std::max(constraints.minWidth, 80.0 * double(buttons_.size()));
    const QSizeF size = constraints.constrain({w, height_});
    if (!place)
        return size;
    if (background_) {
        background_->setPosition({0, 0});
        background_->setSize(size);
    }
    if (border_) {
        border_->setPosition({0, 0});
        border_->setWidth(size.width());
    }
    const size_t n = buttons_.size();
    if (n == 0)
        return size;
    // Example: 400 wide with 4 buttons gives shares of 100; in right-to-left, button 0 sits at x
    // 300.
    const double bw = size.width() / double(n);
    const bool rtl = isRtl();
    for (size_t i = 0; i < n; ++i) {
        NavButton *b = buttons_[i];
        const double x = rtl ? size.width() - bw * double(i + 1) : bw * double(i);
        b->setPosition({x, 0});
        b->setSize({bw, size.height()});
        QSizeF labelSize;
        if (TextSlot *l = b->label())
            labelSize = l->measure(box::loose({bw - 8, size.height()}));
        QSizeF iconSize;
        if (IconSlot *ic = b->icon())
            iconSize = ic->measure(box::loose({bw, size.height()}));
        if (cupertino_) {
            // Icon over a small label, centred; the whole tab reacts.
            const double gap = labelSize.isEmpty() ? 0 : 2;
            const double top = (size.height() - iconSize.height() - gap - labelSize.height()) / 2;
            b->indicator()->setPosition({0, 0});
            b->indicator()->setSize({bw, size.height()});
            if (IconSlot *ic = b->icon()) {
                ic->setPosition({(bw - iconSize.width()) / 2, top});
                ic->setSize(iconSize);
            }
            if (TextSlot *l = b->label()) {
                l->setPosition({(bw - labelSize.width()) / 2, top + iconSize.height() + gap});
                l->setSize(labelSize);
            }
            continue;
        }
        const bool hasLabel = b->label() != nullptr;
        // Example: height 80, a label 16 high and padding 4 give a block of 52, so the indicator
        // spans y 14 to 46 and the label starts at 50.
        const double block = kIndicatorHeight + (hasLabel ? labelPadding_.top + labelSize.height() : 0);
        const double top = std::max(0.0, (size.height() - block) / 2);
        const QRectF indicator((bw - kIndicatorWidth) / 2, top, kIndicatorWidth, kIndicatorHeight);
        b->indicator()->setPosition(indicator.topLeft());
        b->indicator()->setSize(indicator.size());
        if (IconSlot *ic = b->icon()) {
            ic->setPosition(
                {indicator.center().x() - iconSize.width() / 2, indicator.center().y() - iconSize.height() / 2});
            ic->setSize(iconSize);
        }
        if (TextSlot *l = b->label()) {
            // The label is centred horizontally, "label_padding" top below the pill.
            l->setPosition({(bw - labelSize.width()) / 2, indicator.bottom() + labelPadding_.top});
            l->setSize(labelSize);
        }
    }
    return size;
}
