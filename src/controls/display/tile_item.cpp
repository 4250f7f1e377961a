/*
 * Drives the root item that list tiles share: setting the widget or completing the component
 * points the item at the widget's control, and each refresh lets the subclass read that control
 * and resolve its state-dependent look, then emits lookChanged and asks for a new layout. Parts
 * live in slots that updateSlot makes and drops. Input lives in an interaction that setInput makes
 * only while the tile is enabled and handles taps or long presses; its hover, press and focus
 * changes run applyStates again. A click fires the click scope first, then opens the URL.
 */
#include "controls/display/tile_item.h"

#include "models/control.h"
#include "render/control_widget.h"
#include "render/list_tile_clicks.h"
#include "utils/decode_error.h"

#include <QCursor>

TileItem::TileItem(QQuickItem *parent) : SizedItem(parent)
{
    // The tile paints nothing itself; everything shown comes from its child items.
    setFlag(ItemHasContents, false);
}

TileItem::~TileItem() = default;

void TileItem::setWidget(ControlWidget *widget)
{
    // Setting the same widget again neither emits widgetChanged nor follows its control again.
    if (widget == widget_)
        return;
    // The widget tells its element of changes itself (RefreshingFollower).
    widget_ = widget;
    Q_EMIT widgetChanged();
    // Before completion the item does not follow yet; componentComplete does it once.
    if (isComponentComplete())
        follow();
}

void TileItem::componentComplete()
{
    QQuickItem::componentComplete();
    // The parts go above the element file's own items (the surface).
    follow();
}

void TileItem::follow()
{
    // Without a widget the control is null, so refresh does nothing.
    control_ = widget_ ? widget_->target() : nullptr;
    refresh();
}

void TileItem::refresh()
{
    if (!control_ || !widget_)
        return;
    try {
        // readControl runs before applyStates, so the state-dependent values are resolved from the
        // look that was just read.
        readControl(*control_);
        applyStates();
    } catch (const DecodeError &e) {
        // On a decode failure the widget shows an error titled with the control's type;
        // lookChanged is not emitted and no layout is requested.
        widget_->fail(QStringLiteral("Error displaying ") + control_->typeName(), QString::fromUtf8(e.what()));
        return;
    }
    Q_EMIT lookChanged();
    invalidate();
}

bool TileItem::isDisabled() const
{
    return widget_ && widget_->isDisabled();
}

bool TileItem::isRtl() const
{
    return widget_ && widget_->isRtl();
}

WidgetStates TileItem::states() const
{
    // Without an interaction, hovered, pressed and focused are all false; selected and disabled
    // still count.
    kit::StateFlags f;
    f.hovered = hovered();
    f.pressed = pressed();
    f.focused = focusVisible();
    f.selected = selected_;
    f.disabled = isDisabled();
    return f.states();
}

// ---- parts ------------------------------------------------------------------------------------

void TileItem::updateSlot(ContentSlot *&slot, const ContentChoice &content, bool icon)
{
    // Any other kind of content counts as nothing to show, and the slot is dropped.
    const bool shows = content.kind == ContentChoice::Kind::Control || content.kind == ContentChoice::Kind::Text ||
                       content.kind == ContentChoice::Kind::Icon;
    if (!shows) {
        if (slot) {
            slot->clear(); // a control inside is parked: it may be moving elsewhere
            slot->setParentItem(nullptr);
            slot->deleteLater();
            slot = nullptr;
            invalidate();
        }
        return;
    }
    if (!slot) {
        // The slot's class is fixed when it is made; a later call with a different `icon` keeps
        // the existing slot.
        slot = icon ? static_cast<ContentSlot *>(new IconSlot(this)) : new TextSlot(this);
        slot->setMeasuredByOwner(true);
        slot->setWidget(widget_);
        // A change in the slot's layout makes the tile lay out again.
        connect(slot, &ContentSlot::layoutChanged, this, &TileItem::invalidate);
    }
    switch (content.kind) {
    case ContentChoice::Kind::Control: slot->setControl(content.control); break;
    case ContentChoice::Kind::Text: slot->setText(content.text); break;
    case ContentChoice::Kind::Icon: slot->setIconCode(content.iconCode); break;
    default: break;
    }
}

// ---- input ------------------------------------------------------------------------------------

void TileItem::setInput(bool tappable, bool longPresses, bool toggleInputs, std::optional<UrlValue> url, bool autofocus)
{
    toggleInputs_ = toggleInputs;
    url_ = std::move(url);
    autofocus_ = autofocus;
    // The click scope is installed or removed on every call, so it follows "toggle_inputs" as that
    // value changes.
    if (toggleInputs_)
        ListTileClicks::install(this);
    else
        ListTileClicks::remove(this);

    // A disabled tile, or one with neither taps nor long presses, has no interaction at all.
    const bool wanted = !isDisabled() && (tappable || longPresses);
    if (wanted && !interaction_) {
        interaction_ = new Interaction(this);
        interaction_->setEvents(interactionEvents());
        interaction_->setTracksHover(true);
        interaction_->setWidget(widget_);
        // A hover, press or focus change resolves the look again and notifies bindings to both the
        // look and the states.
        auto states = [this] {
            applyStates();
            Q_EMIT lookChanged();
            Q_EMIT statesChanged();
        };
        connect(interaction_, &Interaction::hoveredChanged, this, states);
        connect(interaction_, &Interaction::pressedChanged, this, states);
        connect(interaction_, &Interaction::focusVisibleChanged, this, states);
        connect(interaction_, &Interaction::pressPositionChanged, this, &TileItem::statesChanged);
        connect(interaction_, &Interaction::clicked, this, &TileItem::onClicked);
        connect(interaction_, &Interaction::handlingChanged, this, &TileItem::updateCursor);
        updateCursor();
        Q_EMIT statesChanged();
    } else if (!wanted && interaction_) {
        // interaction_ is cleared before the old one is torn down, and the disconnect keeps its
        // late signals from reaching the tile.
        Interaction *old = std::exchange(interaction_, nullptr);
        disconnect(old, nullptr, this, nullptr);
        old->setParentItem(nullptr);
        old->deleteLater();
        Q_EMIT statesChanged();
    }
    if (interaction_)
        interaction_->setClickable(toggleInputs_ || url_);
    // Autofocus happens at most once for the item, because autofocused_ is never reset, and only
    // when the interaction handles clicks.
    if (interaction_ && autofocus_ && !autofocused_ && interaction_->handlesClick()) {
        autofocused_ = true;
        // Once the tile is in its window.
        QMetaObject::invokeMethod(
            interaction_,
            [i = QPointer<Interaction>(interaction_)] {
                // The QPointer skips the focus call if the interaction was deleted before the
                // queued call ran.
                if (i)
                    i->forceActiveFocus();
            },
            Qt::QueuedConnection);
    }
}

void TileItem::onClicked()
{
    // The click scope first (the inputs inside toggle), then the address; the interaction sends
    // "click" after this.
    if (toggleInputs_)
        if (ListTileClicks *clicks = ListTileClicks::install(this))
            clicks->fire();
    if (url_)
        openUrl(*url_);
}

void TileItem::setCursorShape(MouseCursor cursor)
{
    // Setting the same cursor again does nothing.
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    updateCursor();
}

void TileItem::updateCursor()
{
    // With an interaction, the cursor goes on the interaction and the tile's own cursor is
    // cleared, so a cursor set earlier on the tile does not stay.
    QQuickItem *target = interaction_ ? static_cast<QQuickItem *>(interaction_) : this;
    if (target != this)
        unsetCursor();
    if (cursor_ == MouseCursor::Basic)
        target->unsetCursor();
    else
        target->setCursor(QCursor(toCursorShape(cursor_)));
}

// ---- surface ----------------------------------------------------------------------------------

void TileItem::setSurface(QColor fill, QColor stateColor, QColor rippleColor, QVariant shape)
{
    // This only stores the values and emits nothing; bindings learn of them from the lookChanged
    // that refresh or the state handler emits afterwards.
    fill_ = fill;
    stateColor_ = stateColor;
    rippleColor_ = rippleColor;
    shape_ = std::move(shape);
}

// ---- layout -----------------------------------------------------------------------------------

void TileItem::invalidate()
{
    // The widget is told that the element's layout changed, and polish schedules the item's own
    // layout pass.
    ControlWidget::elementLayoutChanged(this);
    polish();
}
