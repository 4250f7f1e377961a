/*
 * Builds one menu entry from a background Surface, up to three content slots in a row, and an
 * optional Interaction that supplies pointer and focus state. refresh() reads the bound control in
 * readControl, which covers style, enabled state, slots and interaction. applyStates() then
 * resolves the look for the current hover, press, focus and disabled states and pushes it to the
 * surface and the slots. The entry is driven either by its Interaction or by the enclosing bar or
 * panel through setEntryHighlighted, activateEntry and openSubmenu. A submenu entry holds at most
 * one MenuPopup at a time in popup_ and reports opening and closing to its bar.
 */
#include "controls/menus/menu_button_item.h"

#include "controls/menus/menu_bar_item.h"
#include "controls/menus/menu_popup.h"
#include "kit/content_slot.h"
#include "kit/interaction.h"
#include "kit/kit_tokens.h"
#include "kit/material_icon.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_access.h"
#include "utils/decode_error.h"
#include "utils/transforms.h"

#include <QQuickWindow>

using namespace menus;

namespace {

// Space between adjacent parts; it is added only between parts, never before the first.
constexpr double kGap = 12;

} // namespace

MenuButtonItem::MenuButtonItem(QQuickItem *parent) : SizedItem(parent)
{
    // The entry paints nothing itself; its Surface child draws the background.
    setFlag(ItemHasContents, false);
}

MenuButtonItem::~MenuButtonItem()
{
    // The pending hover action captures `this`, so it is cancelled, and any open submenu is closed
    // before the entry goes away.
    hoverDelay_.cancel();
    closeSubmenu();
}

void MenuButtonItem::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    widget_ = widget;
    Q_EMIT widgetChanged();
    // Before componentComplete the widget is only stored; componentComplete then runs refresh()
    // once.
    if (isComponentComplete())
        refresh();
}

void MenuButtonItem::componentComplete()
{
    SizedItem::componentComplete();
    refresh();
}

void MenuButtonItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    SizedItem::itemChange(change, data);
    // Autofocus and focus requests wait for the entry to be in a window.
    if (change == ItemSceneChange && data.window)
        QMetaObject::invokeMethod(this, &MenuButtonItem::refresh, Qt::QueuedConnection);
}

MenuBarItem *MenuButtonItem::bar() const
{
    // Null for entries not placed directly in a bar, which changes their trailing arrow, hover and
    // focus behaviour.
    return MenuBarItem::enclosing(this);
}

void MenuButtonItem::refresh()
{
    Control *c = widget_ ? widget_->target() : nullptr;
    // control_ is updated even when no theme is set yet, so activateEntry and events use the
    // current control.
    control_ = c;
    if (!c || !widget_->theme())
        return;
    try {
        readControl(*c);
    } catch (const DecodeError &e) {
        widget_->fail(QStringLiteral("Error displaying ") + c->typeName(), QString::fromUtf8(e.what()));
        return;
    }
    applyStates();
    invalidate();
    if (window()) {
        const QString token = getString(*c, "focus", QString());
        // A non-empty "focus" value that differs from the last one requests focus once: "a" then
        // "a" does nothing, "b" focuses again, and "a" after an empty value focuses again.
        bool focus = !token.isEmpty() && token != lastFocusToken_;
        lastFocusToken_ = token;
        // "autofocus" is honoured only on the first refresh that happens while in a window.
        if (!autofocusDone_) {
            autofocusDone_ = true;
            focus = focus || getBool(*c, "autofocus", false);
        }
        if (focus)
            requestFocus();
    }
}

void MenuButtonItem::readControl(const Control &c)
{
    const ThemeObject &theme = *widget_->theme();
    // Once set, by setSubmenu or by the control type, submenu_ is never cleared here.
    submenu_ = submenu_ || c.type() == "SubmenuButton";
    style_ = parseButtonStyle(c.value("style"), &theme.scheme());
    controlDisabled_ = widget_->isDisabled();
    // A submenu entry is enabled unless the widget is disabled; a plain item also needs a "click"
    // handler.
    enabled_ = !controlDisabled_ && (submenu_ || hasEventHandler(c, "click"));
    closeOnClick_ = getBool(c, "close_on_click", true);
    focusOnHover_ = getBool(c, "focus_on_hover", true);
    const ContentChoice content = textOrControl(c, "content");
    // text_ holds only plain-text content, so an entry whose content is a control has empty text
    // for type-ahead, and its accessible name defaults to empty.
    text_ = content.kind == ContentChoice::Kind::Text ? content.text : QString();
    accessibleName_ = getString(c, "semantics_label", text_);

    updateSlot(leading_, iconOrControl(c, "leading"), true);
    updateSlot(label_, content, false);
    // A label that may overflow vertically wraps onto more lines.
    if (label_)
        label_->setLineLimit(getString(c, "overflow_axis", QStringLiteral("horizontal")).toLower() == u"vertical" ? 0
                                                                                                                  : 1);
    ContentChoice trailing = iconOrControl(c, submenu_ ? "trailing" : "trailing_icon");
    // Inside a panel, a submenu with no trailing content of its own gets a right-arrow icon; bar
    // entries show none.
    if (submenu_ && trailing.kind == ContentChoice::Kind::None && !bar()) {
        trailing.kind = ContentChoice::Kind::Icon;
        trailing.iconCode = kit::materialIconCode("arrow_right");
    }
    updateSlot(trailing_, trailing, true);

    // The pointer and keys: an entry that acts, or one that only reports hover.
    const bool hoverOnly = !enabled_ && !controlDisabled_ && hasEventHandler(c, "hover");
    if (enabled_ || hoverOnly) {
        // The Interaction is created once with z -0.5, between the surface and the slots, and
        // wired so that pointer and focus changes re-resolve the look.
        if (!interaction_) {
            interaction_ = new Interaction(this);
            interaction_->setZ(-0.5);
            interaction_->setTracksHover(true);
            connect(interaction_, &Interaction::clicked, this, &MenuButtonItem::onClicked);
            connect(interaction_, &Interaction::hoveredChanged, this, &MenuButtonItem::onHovered);
            connect(interaction_, &Interaction::pressedChanged, this, &MenuButtonItem::applyStates);
            connect(interaction_, &Interaction::focusVisibleChanged, this, &MenuButtonItem::applyStates);
            interaction_->setWidget(widget_);
        }
        // A submenu entry takes clicks too (they open and close its menu); it has no "click"
        // of its own to send.
        interaction_->setEvents(Interaction::Hover | Interaction::Focus | Interaction::Click);
        // A hover-only entry is neither clickable nor disabled, so hover still goes out while
        // clicks do nothing.
        interaction_->setClickable(enabled_);
        interaction_->setDisabled(!enabled_ && !hoverOnly);
    } else if (interaction_) {
        // An entry that neither acts nor reports hover is detached from its Interaction at once
        // and the Interaction is deleted through the event loop.
        interaction_->setParentItem(nullptr);
        interaction_->deleteLater();
        interaction_ = nullptr;
    }
}

void MenuButtonItem::updateSlot(ContentSlot *&slot, const ContentChoice &content, bool icon)
{
    // Content of any other kind removes the slot. Otherwise the slot is created on first use, as
    // an IconSlot for leading and trailing or a TextSlot for the label, and this item's layout
    // measures it.
    const bool shows = content.kind == ContentChoice::Kind::Control || content.kind == ContentChoice::Kind::Text ||
                       content.kind == ContentChoice::Kind::Icon;
    if (!shows) {
        if (slot) {
            slot->clear();
            slot->setParentItem(nullptr);
            slot->deleteLater();
            slot = nullptr;
        }
        return;
    }
    if (!slot) {
        slot = icon ? static_cast<ContentSlot *>(new IconSlot(this)) : new TextSlot(this);
        slot->setMeasuredByOwner(true);
        // Every new slot starts with one line; readControl then resets the label's limit.
        slot->setLineLimit(1);
        slot->setWidget(widget_);
        connect(slot, &ContentSlot::layoutChanged, this, &MenuButtonItem::invalidate);
    }
    switch (content.kind) {
    case ContentChoice::Kind::Control: slot->setControl(content.control); break;
    case ContentChoice::Kind::Text: slot->setText(content.text); break;
    case ContentChoice::Kind::Icon: slot->setIconCode(content.iconCode); break;
    default: break;
    }
}

void MenuButtonItem::applyStates()
{
    if (!widget_ || !widget_->theme())
        return;
    WidgetStates states;
    states.set(WidgetState::Hovered, interaction_ && interaction_->hovered());
    states.set(WidgetState::Pressed, interaction_ && interaction_->pressed());
    // Focused comes from the highlight set by a bar or panel, or from the Interaction's own active
    // focus.
    states.set(WidgetState::Focused, highlighted_ || (interaction_ && interaction_->hasActiveFocus()));
    states.set(WidgetState::Disabled, !enabled_);
    look_ = resolveMenuButtonLook(style_, *widget_->theme(), states);
    if (!surface_) {
        surface_ = new Surface(this);
        surface_->setZ(-1);
        surface_->setTheme(widget_->theme());
    }
    surface_->setColor(look_.background);
    surface_->setShape(look_.shape);
    surface_->setElevation(look_.elevation);
    // The overlay color falls back to the foreground when the look gives no valid overlay.
    surface_->setStateColor(look_.overlay.isValid() ? look_.overlay : look_.foreground);
    surface_->setRippleColor(look_.foreground);
    // The highlight (keyboard or pointer, or the open submenu of a bar entry) is the hover layer.
    surface_->setHovered(highlighted_ || popup_ || (interaction_ && interaction_->hovered()));
    surface_->setPressed(interaction_ && interaction_->pressed());
    surface_->setFocusVisible(interaction_ && interaction_->focusVisible());
    if (interaction_)
        surface_->setPressPosition(interaction_->pressPosition());
    // Besides the disabled look, every part of an entry that cannot act is dimmed to the kit's
    // disabled content opacity.
    const double partsOpacity = enabled_ ? 1 : kit::kDisabledContentOpacity;
    for (ContentSlot *slot : {leading_, label_, trailing_}) {
        if (!slot)
            continue;
        slot->setResolvedTextStyle(look_.text);
        slot->setIconColor(look_.foreground);
        slot->setIconSize(kIconSize);
        slot->setOpacity(partsOpacity);
    }
}

void MenuButtonItem::invalidate()
{
    // Tells the owning ControlWidget that the element's size may change, then schedules a polish.
    ControlWidget::elementLayoutChanged(this);
    polish();
}

QSizeF MenuButtonItem::layout(const BoxConstraints &constraints, bool place)
{
    const EdgeInsets pad = look_.padding;
    // loosen lets parts be smaller than a tight constraint. Each part is measured against the
    // width left after earlier parts, but the gap before it is added only afterwards. With 200
    // wide inside the padding, leading 24 and label 100, the label is measured against 176 and the
    // trailing part against 200 - 136 = 64.
    const BoxConstraints inner = box::loosen(box::deflate(constraints, pad));
    double w = 0, h = 0;
    std::vector<std::pair<ContentSlot *, QSizeF>> parts;
    for (ContentSlot *slot : {leading_, label_, trailing_}) {
        if (!slot)
            continue;
        const QSizeF s = slot->measure(BoxConstraints{0, std::max(0.0, inner.maxWidth - w), 0, inner.maxHeight});
        if (!parts.empty())
            w += kGap;
        parts.emplace_back(slot, s);
        w += s.width();
        h = std::max(h, s.height());
    }
    QSizeF size(w + pad.horizontal(), h + pad.vertical());
    size = size.expandedTo(look_.minSize);
    size = constraints.constrain(size);
    if (place) {
        // Leading and label at the start, the trailing part at the end.
        double x = pad.left;
        // midY is the centre of the content height, and each part is centred on it.
        const double midY = pad.top + (size.height() - pad.vertical()) / 2;
        for (auto &[slot, s] : parts) {
            double px = x;
            // When other parts are present, the trailing part moves to the right edge but never
            // left of its place in the row: width 300, pad.right 12 and a 24-wide part give x =
            // 264.
            if (slot == trailing_ && parts.size() > 1)
                px = std::max(x, size.width() - pad.right - s.width());
            slot->setPosition(QPointF(px, midY - s.height() / 2));
            slot->setSize(s);
            x = px + s.width() + kGap;
        }
        if (surface_)
            surface_->setSize(size);
    }
    return size;
}

// ---- behaviour --------------------------------------------------------------------------------

void MenuButtonItem::onClicked()
{
    // A click overrides any pending hover-open or hover-close.
    hoverDelay_.cancel();
    // Clicking a submenu entry toggles its popup.
    if (submenu_) {
        if (popup_)
            closeSubmenu();
        else
            openSubmenu(false);
        return;
    }
    // "click" goes out right after this; the menu closes once it has.
    if (closeOnClick_ && window())
        QMetaObject::invokeMethod(
            window(),
            [w = QPointer<QQuickWindow>(window())] {
                // The close is queued on the window and guarded by a QPointer, so it is skipped if
                // the window is gone by then.
                if (w)
                    PopupLayer::of(w)->closeAll();
            },
            Qt::QueuedConnection);
}

void MenuButtonItem::activateEntry()
{
    // This is the keyboard path: unlike onClicked it sends "click" itself and closes all menus at
    // once.
    if (!enabled_ || !control_)
        return;
    if (submenu_) {
        openSubmenu(true);
        return;
    }
    triggerEvent(*control_, QStringLiteral("click"));
    if (closeOnClick_ && window())
        PopupLayer::of(window())->closeAll();
}

void MenuButtonItem::onHovered()
{
    const bool hovered = interaction_ && interaction_->hovered();
    // Every hover change updates the look, and leaving cancels any pending hover action.
    applyStates();
    if (!hovered) {
        hoverDelay_.cancel();
        return;
    }
    if (!enabled_)
        return;
    if (MenuBarItem *b = bar()) {
        // Along an open bar, the pointer switches menus at once.
        if (b->menuOpen() && submenu_ && !popup_)
            openSubmenu(false);
        else if (b->menuOpen() && !submenu_ && window())
            PopupLayer::of(window())->closeAll(Popup::CloseReason::Replaced);
        return;
    }
    // In a panel, after kHoverOpenMs of rest, a submenu entry opens its popup; a plain item closes
    // the popup stacked right after its own panel, which is the submenu another entry of that
    // panel opened.
    MenuPopup *menu = MenuPopup::enclosing(this);
    if (!menu)
        return;
    if (focusOnHover_)
        menu->highlight(this);
    // Resting on an entry opens its submenu, or closes the submenu another entry opened.
    QPointer<MenuPopup> panel = menu;
    hoverDelay_.start(kHoverOpenMs, [this, panel] {
        // The panel is held as a QPointer, so the action does nothing if that panel was destroyed
        // during the delay.
        if (!panel)
            return;
        if (submenu_) {
            if (!popup_)
                openSubmenu(false);
        } else if (QQuickWindow *w = window()) {
            const std::vector<Popup *> open = PopupLayer::of(w)->openPopups();
            const auto it = std::find(open.begin(), open.end(), panel.data());
            if (it != open.end() && it + 1 != open.end())
                PopupLayer::of(w)->close(*(it + 1), Popup::CloseReason::Replaced);
        }
    });
}

void MenuButtonItem::setEntryHighlighted(bool on)
{
    // Repeated values are ignored, so "focus" and "blur" go out once per change.
    if (highlighted_ == on)
        return;
    highlighted_ = on;
    applyStates();
    if (control_)
        triggerEvent(*control_, on ? QStringLiteral("focus") : QStringLiteral("blur"));
}

void MenuButtonItem::requestFocus()
{
    // The target depends on context. In a panel the entry is highlighted and the panel is focused;
    // in a bar the bar is activated on this entry; elsewhere the Interaction is focused, and an
    // entry without one does nothing.
    if (MenuPopup *menu = MenuPopup::enclosing(this)) {
        menu->highlight(this);
        menu->takeFocus();
    } else if (MenuBarItem *b = bar()) {
        b->activate(this);
    } else if (interaction_) {
        interaction_->forceActiveFocus(Qt::OtherFocusReason);
    }
}

void MenuButtonItem::openSubmenu(bool fromKeyboard)
{
    if (!submenu_ || !enabled_ || !control_ || !widget_ || !window())
        return;
    if (popup_) {
        // With a popup already open, a keyboard call moves focus into it and calls highlightEdge,
        // while a pointer call does nothing.
        if (fromKeyboard) {
            popup_->takeFocus();
            popup_->highlightEdge();
        }
        return;
    }
    hoverDelay_.cancel();
    const Control &c = *control_;
    MenuLook look;
    try {
        // If "menu_style" fails to decode, the widget is failed and nothing opens.
        look = readMenuLook(c.value("menu_style"), *widget_->theme(), false);
    } catch (const DecodeError &e) {
        widget_->fail(QStringLiteral("Error displaying ") + c.typeName(), QString::fromUtf8(e.what()));
        return;
    }
    MenuPopup *parentMenu = MenuPopup::enclosing(this);
    MenuBarItem *b = bar();
    auto *popup = new MenuPopup(widget_, look);
    popup->setObjectName(QStringLiteral("submenu"));
    popup->setParentMenu(parentMenu);
    popup->addExcludedItem(this);
    if (b) {
        QPointer<MenuBarItem> bar = b;
        // In a bar submenu, Left and Right that the panel leaves unused go to the bar's moveOpen;
        // the callback returns false once the bar is gone.
        popup->sideKeys = [bar](int direction) {
            if (bar)
                bar->moveOpen(direction);
            return bar != nullptr;
        };
    }
    PopupLayer::of(window())->open(popup, parentMenu);
    popup->setControls(control_, QStringLiteral("controls"));
    popup_ = popup;

    QPointF offset;
    if (std::optional<QPointF> o = parseOffset(c.value("alignment_offset")))
        offset = *o;
    // The anchor is this entry's scene rectangle moved by "alignment_offset"; a popup opened from
    // a panel goes beside the entry, and one opened from a bar goes below it.
    QRectF anchor(mapToScene(QPointF(0, 0)), size());
    anchor.translate(offset);
    if (parentMenu)
        anchor.translate(0, -look.padding.top); // the first entry level with this one
    popup->placeAt(anchor, parentMenu ? PopupPlacement::Beside : PopupPlacement::Below);

    // The close handler clears popup_ only if it still holds this popup, refreshes the look, tells
    // the bar (a Key close counts as keyboard), and sends "close".
    connect(popup, &Popup::closed, this, [this, popup](Popup::CloseReason reason) {
        if (popup_ == popup)
            popup_ = nullptr;
        applyStates();
        if (MenuBarItem *b = bar())
            b->submenuClosed(this, reason == Popup::CloseReason::Key);
        if (control_)
            triggerEvent(*control_, QStringLiteral("close"));
    });
    // The bar records this entry as open before "open" goes out and the popup takes focus.
    if (b)
        b->submenuOpened(this);
    applyStates();
    triggerEvent(c, QStringLiteral("open"));
    popup->takeFocus();
    if (fromKeyboard)
        popup->highlightEdge();
}

void MenuButtonItem::closeSubmenu()
{
    // Clearing popup_ and notifying the bar happen in the popup's closed handler, not here.
    if (popup_)
        popup_->close();
}
