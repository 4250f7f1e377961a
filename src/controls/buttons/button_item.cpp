/*
 * Keeps a button element in step with its control. setWidget or componentComplete calls follow,
 * which swaps the method listener when the widget's target changes and then refreshes. refresh
 * runs the subclass's readControl, which sets the look, parts and input through setLook,
 * updateSlot, setLabelError and setInput; applyStates then resolves the look for the current
 * states and pushes it to the surface, the press fade and the slots. Interaction signals run
 * applyStates again. Layout measures the icons first, gives the label the remaining width, places
 * the parts in a row inside the padding, and clamps the size to the look's fixed, minimum and
 * maximum sizes.
 */
#include "controls/buttons/button_item.h"

#include "kit/cupertino_press_opacity.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_widget.h"
#include "render/element_factory.h"
#include "utils/decode_error.h"
#include "utils/log.h"

#include <QCursor>
#include <QQmlEngine>
#include <QVariantAnimation>

ButtonItem::ButtonItem(QQuickItem *parent) : SizedItem(parent)
{
    // The item draws nothing itself; the surface and the parts are child items.
    setFlag(ItemHasContents, false);
}

ButtonItem::~ButtonItem()
{
    // The listener holds only a QPointer to this item, but it is still removed from a control that
    // is alive so that no dead handle stays registered.
    unregisterMethods();
}

void ButtonItem::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    // Drops the platform connection to the old widget's page, so a page the item no longer shows
    // cannot refresh it.
    if (widget_)
        if (PageState *page = widget_->page())
            disconnect(page, nullptr, this, nullptr);
    // The widget tells its element of changes itself (RefreshingFollower).
    widget_ = widget;
    Q_EMIT widgetChanged();
    // Before completion nothing is followed; componentComplete calls follow then.
    if (isComponentComplete())
        follow();
}

void ButtonItem::componentComplete()
{
    QQuickItem::componentComplete();
    follow();
}

void ButtonItem::follow()
{
    Control *c = widget_ ? widget_->target() : nullptr;
    // Listeners are swapped only on a change of target; registerMethods returns early while a
    // handle is held, so the old one is removed first.
    if (c != control_) {
        unregisterMethods();
        control_ = c;
        if (control_)
            registerMethods();
    }
    // The adaptive controls follow the page's platform.
    if (widget_)
        if (PageState *page = widget_->page())
            connect(page, &PageState::platformChanged, this, &ButtonItem::refresh, Qt::UniqueConnection);
    refresh();
}

void ButtonItem::refresh()
{
    // Nothing is read until control, widget and theme are all present, since readControl may
    // dereference the theme.
    if (!control_ || !widget_ || !widget_->theme())
        return;
    try {
        readControl(*control_);
    } catch (const DecodeError &e) {
        // A decode error fills the widget's error element under a title after the type, for
        // example "Error displaying Button".
        widget_->fail(QStringLiteral("Error displaying ") + control_->typeName(), QString::fromUtf8(e.what()));
        return;
    } catch (const ButtonContentError &e) {
        widget_->fail(e.message);
        return;
    }
    // Reached only after a successful read, so a failed read leaves the previously resolved look
    // in place.
    applyStates();
    invalidate();
}

bool ButtonItem::isDisabled() const
{
    return widget_ && widget_->isDisabled();
}

bool ButtonItem::isRtl() const
{
    return widget_ && widget_->isRtl();
}

bool ButtonItem::cupertinoPlatform() const
{
    PageState *page = widget_ ? widget_->page() : nullptr;
    if (!page)
        return false;
    const QString platform = page->platform();
    // Any other platform name, or an empty one, gives the Material form.
    return platform == u"ios" || platform == u"macos";
}

WidgetStates ButtonItem::states() const
{
    kit::StateFlags f;
    f.hovered = hovered();
    f.pressed = pressed();
    // Uses active focus, not focusVisible, so a focus from a pointer also counts as focused.
    f.focused = interaction_ && interaction_->hasActiveFocus();
    f.selected = selected_;
    f.disabled = isDisabled();
    return f.states();
}

// ---- methods ----------------------------------------------------------------------------------

void ButtonItem::registerMethods()
{
    // A control with an empty methodOwner registers no listener; a handle of 0 or more means one
    // is already registered.
    if (methodOwner().isEmpty() || !control_ || methodHandle_ >= 0)
        return;
    QPointer<ButtonItem> self(this);
    methodHandle_ =
        control_->addInvokeMethodListener([self](const QString &name, const Value &args, MethodReply reply) {
            // The control can outlive the item; calls that arrive after the item is gone are
            // resolved instead of being left unanswered.
            if (!self) {
                reply.resolve();
                return;
            }
            // An adaptive button answers as the form it shows.
            const QString owner = self->methodOwner();
            qCDebug(lcControls).noquote().nospace()
                << owner << "." << name << "(" << QString::fromStdString(args.toDebugString()) << ")";
            // "focus" is the only method; for example a "click" call on a Material button is
            // rejected with "Unknown Button method: click".
            if (name != u"focus") {
                reply.reject(QStringLiteral("Unknown %1 method: %2").arg(owner, name));
                return;
            }
            // A disabled button has no interaction, so focus does nothing there but the call still
            // resolves.
            if (self->interaction_)
                self->interaction_->forceActiveFocus(Qt::OtherFocusReason);
            reply.resolve();
        });
}

void ButtonItem::unregisterMethods()
{
    if (control_ && methodHandle_ >= 0)
        control_->removeInvokeMethodListener(methodHandle_);
    // The handle is reset even when the control is already gone, so a later registerMethods can
    // register again.
    methodHandle_ = -1;
}

// ---- look -------------------------------------------------------------------------------------

void ButtonItem::setLook(ButtonLook look)
{
    look_ = std::move(look);
    // The fade is settled first, so a new surface is made under the fade whenever the look wants
    // one.
    updateFade();
    if (!surface_) {
        // The surface is made once under the current parts parent; a z of -1 keeps it beneath the
        // parts.
        surface_ = new Surface(partsParent());
        surface_->setZ(-1);
        surface_->setTheme(widget_ ? widget_->theme() : nullptr);
        surface_->setSize(size());
    }
    // The theme is set again on every read, since the widget's theme may have changed.
    surface_->setTheme(widget_ ? widget_->theme() : nullptr);
    surface_->setClipBehavior(look_.clip);
    surface_->setFocusRingColor(look_.focusRingColor.value_or(QColor()));
    surface_->setSplashRadius(look_.splashRadius.value_or(0));
}

void ButtonItem::updateFade()
{
    const bool wanted = look_.pressedOpacity.has_value();
    // When the fade already matches the look, only its pressed opacity is updated and nothing is
    // reparented.
    if (wanted == (fade_ != nullptr)) {
        if (fade_)
            fade_->setPressedOpacity(*look_.pressedOpacity);
        return;
    }
    // The old parent is taken before the fade is made or dropped, so the parts move from where
    // they are now.
    QQuickItem *from = partsParent();
    if (wanted) {
        fade_ = new CupertinoPressOpacity(this);
        fade_->setSize(size());
        fade_->setPressedOpacity(*look_.pressedOpacity);
    }
    QQuickItem *to = wanted ? static_cast<QQuickItem *>(fade_) : this;
    // Only parts still under the old parent move. Going from Material to Cupertino moves the
    // surface and slots into the fade; going back moves them onto the item before the fade is
    // deleted.
    for (QQuickItem *part : std::initializer_list<QQuickItem *>{surface_, leading_, label_, trailing_, labelError_})
        if (part && part->parentItem() == from)
            part->setParentItem(to);
    if (!wanted) {
        // Unparenting takes the fade out of the scene at once, since deleteLater only deletes it
        // later.
        fade_->setParentItem(nullptr);
        fade_->deleteLater();
        fade_ = nullptr;
    }
}

QQuickItem *ButtonItem::partsParent() const
{
    return fade_ ? static_cast<QQuickItem *>(fade_) : const_cast<ButtonItem *>(this);
}

void ButtonItem::setSelected(bool selected, bool checkable)
{
    selected_ = selected;
    checkable_ = checkable;
}

void ButtonItem::applyStates()
{
    const WidgetStates states = this->states();
    state_ = resolveButtonLook(look_, states);
    if (surface_) {
        setFill(state_.fill);
        surface_->setShape(state_.shape);
        surface_->setElevation(state_.elevation);
        surface_->setShadowColor(state_.shadowColor);
        surface_->setStateColor(state_.stateColor);
        surface_->setRippleColor(state_.rippleColor);
        surface_->setHovered(hovered());
        // In the Cupertino look the fade shows the press, so the surface is never told it is
        // pressed.
        surface_->setPressed(pressed() && !fade_);
        surface_->setFocusVisible(focusVisible());
        if (interaction_)
            surface_->setPressPosition(interaction_->pressPosition());
    }
    if (fade_)
        fade_->setPressed(pressed());
    for (ContentSlot *slot : {leading_, label_, trailing_}) {
        if (!slot)
            continue;
        slot->setResolvedTextStyle(state_.textStyle);
        slot->setIconColor(state_.iconColor);
        slot->setIconSize(state_.iconSize);
    }
    // The subclass hook runs after the slots already hold the resolved style.
    statesResolved();
    updateCursor();
    Q_EMIT lookChanged();
}

void ButtonItem::setFill(const QColor &fill)
{
    // The transition applies once: exchange clears it, so later fills change at once unless a
    // transition is set again.
    const std::optional<AnimationStyle> style = std::exchange(fillTransition_, std::nullopt);
    const QColor from = surface_->color();
    // The color changes at once with no transition, no valid current color (the first fill), an
    // unchanged color, or a duration of zero or less.
    if (!style || !from.isValid() || from == fill || buttons::animationMillis(style->duration) <= 0) {
        if (fillMotion_)
            fillMotion_->stop();
        surface_->setColor(fill);
        return;
    }
    if (!fillMotion_) {
        fillMotion_ = new QVariantAnimation(this);
        connect(fillMotion_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            if (surface_)
                surface_->setColor(v.value<QColor>());
        });
    }
    // Restarts from the surface's current color, so a change during a transition continues from
    // the shown color.
    fillMotion_->stop();
    fillMotion_->setDuration(buttons::animationMillis(style->duration));
    fillMotion_->setEasingCurve(toEasingCurve(style->curve.value_or(Curve::Linear)));
    fillMotion_->setStartValue(from);
    fillMotion_->setEndValue(fill);
    fillMotion_->start();
}

// ---- parts ------------------------------------------------------------------------------------

void ButtonItem::updateSlot(ContentSlot *&slot, const ContentChoice &content, bool icon)
{
    // Any other kind, such as none, drops the slot.
    const bool shows = content.kind == ContentChoice::Kind::Control || content.kind == ContentChoice::Kind::Text ||
                       content.kind == ContentChoice::Kind::Icon;
    if (!shows) {
        if (slot) {
            slot->clear(); // a control inside is parked: it may be moving elsewhere
            slot->setParentItem(nullptr);
            slot->deleteLater();
            slot = nullptr;
            // The row lost a part, so it is laid out again.
            invalidate();
        }
        return;
    }
    if (!slot) {
        slot = icon ? static_cast<ContentSlot *>(new IconSlot(partsParent())) : new TextSlot(partsParent());
        // The button measures the slot itself in layoutContent.
        slot->setMeasuredByOwner(true);
        // Labels and icons stay on a single line.
        slot->setLineLimit(1);
        slot->setWidget(widget_);
        // A slot whose content changes size makes the button lay out again.
        connect(slot, &ContentSlot::layoutChanged, this, &ButtonItem::invalidate);
    }
    switch (content.kind) {
    case ContentChoice::Kind::Control: slot->setControl(content.control); break;
    case ContentChoice::Kind::Text: slot->setText(content.text); break;
    case ContentChoice::Kind::Icon: slot->setIconCode(content.iconCode); break;
    default: break;
    }
}

void ButtonItem::setLabelError(const QString &message, const QString &details)
{
    if (message.isEmpty()) {
        if (labelError_) {
            labelError_->setParentItem(nullptr);
            labelError_->deleteLater();
            labelError_ = nullptr;
            invalidate();
        }
        return;
    }
    if (!labelError_) {
        // The error element comes from a QML component; with no engine or component, or if
        // creating it fails, no error element is shown and nothing is reported.
        QQmlEngine *engine = qmlEngine(this);
        QQmlComponent *component =
            engine ? element_factory::componentFor(engine, QUrl(QStringLiteral("qrc:/Harbolt/ErrorControl.qml")))
                   : nullptr;
        if (!component)
            return;
        QString error;
        labelError_ = element_factory::create(
            component,
            [this](QQuickItem *item) {
                // The QObject parent ties its lifetime to the button; the visual parent is the
                // parts parent, so it fades along with the other parts.
                item->setParent(this);
                item->setParentItem(partsParent());
            },
            &error);
        if (!labelError_)
            return;
        // Its implicit size takes the label's place in layoutContent.
        connect(labelError_, &QQuickItem::implicitWidthChanged, this, &ButtonItem::invalidate);
        connect(labelError_, &QQuickItem::implicitHeightChanged, this, &ButtonItem::invalidate);
    }
    labelError_->setProperty("message", message);
    labelError_->setProperty("details", details);
    qCDebug(lcControls).noquote() << "ErrorControl build: " + message;
}

// ---- input ------------------------------------------------------------------------------------

void ButtonItem::setInput(Interaction::Events events, std::optional<UrlValue> url, bool autofocus, bool clickable)
{
    url_ = std::move(url);
    autofocus_ = autofocus;
    // An interaction exists only while the control is enabled; disabling drops it, along with
    // hover and press.
    const bool wanted = !isDisabled();
    if (wanted && !interaction_) {
        interaction_ = new Interaction(this);
        interaction_->setTracksHover(true);
        interaction_->setWidget(widget_);
        // Each state change resolves the look again and tells QML.
        auto states = [this] {
            applyStates();
            Q_EMIT statesChanged();
        };
        connect(interaction_, &Interaction::hoveredChanged, this, states);
        connect(interaction_, &Interaction::pressedChanged, this, states);
        connect(interaction_, &Interaction::focusVisibleChanged, this, states);
        connect(interaction_, &Interaction::activeFocusChanged, this, states);
        connect(interaction_, &Interaction::pressPositionChanged, this, [this] {
            if (surface_ && interaction_)
                surface_->setPressPosition(interaction_->pressPosition());
        });
        connect(interaction_, &Interaction::clicked, this, &ButtonItem::onClicked);
        // The subclass is told on both making and dropping, followed by statesChanged, since
        // hovered and pressed now read differently.
        interactionChanged();
        Q_EMIT statesChanged();
    } else if (!wanted && interaction_) {
        Interaction *old = std::exchange(interaction_, nullptr);
        disconnect(old, nullptr, this, nullptr);
        old->setParentItem(nullptr);
        old->deleteLater();
        interactionChanged();
        Q_EMIT statesChanged();
    }
    if (interaction_) {
        interaction_->setEvents(events);
        // A button takes presses and focus without a subscription.
        interaction_->setClickable(clickable);
    }
    // autofocused_ is never reset, so autofocus fires once in the item's life and later reads do
    // not take the focus again.
    if (interaction_ && autofocus_ && !autofocused_) {
        autofocused_ = true;
        // Once the button is in its window.
        QMetaObject::invokeMethod(
            interaction_,
            [i = QPointer<Interaction>(interaction_)] {
                if (i)
                    i->forceActiveFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
}

void ButtonItem::onClicked()
{
    // The address opens first; the interaction sends "click" after this.
    if (url_)
        openUrl(*url_);
    // The subclass hook runs before the interaction sends "click".
    activated();
}

void ButtonItem::updateCursor()
{
    if (!interaction_)
        return;
    // Clearing the cursor for Basic lets the cursor from beneath show through.
    if (state_.cursor == MouseCursor::Basic)
        interaction_->unsetCursor();
    else
        interaction_->setCursor(QCursor(toCursorShape(state_.cursor)));
}

// ---- layout -----------------------------------------------------------------------------------

void ButtonItem::invalidate()
{
    // Tells the host that the element's size may have changed; polish schedules the layout of the
    // parts.
    ControlWidget::elementLayoutChanged(this);
    polish();
}

QSizeF ButtonItem::layoutContent(const BoxConstraints &c, const QRectF &area, bool place)
{
    // The parts in a row, vertically centred; the row aligned in the area.
    struct Part {
        QQuickItem *item;
        QSizeF size;
    };
    std::vector<Part> parts;
    // Loosened so that the parts may be smaller than the button's minimum size.
    const BoxConstraints loose = box::loosen(c);
    // The label's own padding is part of its size; its slot sits inside it.
    const EdgeInsets &lp = look_.labelPadding;
    QQuickItem *labelItem = nullptr;
    auto measure = [&](QQuickItem *item, ContentSlot *slot, double maxWidth) {
        if (!item)
            return;
        BoxConstraints pc = box::deflate(loose, lp);
        // The slot gets the label's width minus its padding; for example 100 left with padding 8
        // and 8 gives the slot 84.
        pc.maxWidth = std::max(0.0, maxWidth - lp.horizontal());
        QSizeF s =
            slot ? slot->measure(pc) : QSizeF(std::min(item->implicitWidth(), pc.maxWidth), item->implicitHeight());
        // Marks the part whose padding is removed when it is placed.
        labelItem = item;
        parts.push_back({item, QSizeF(s.width() + lp.horizontal(), s.height() + lp.vertical())});
    };
    // A part measured inside its own limits, if any.
    auto measureLimited = [&](ContentSlot *slot, const std::optional<BoxConstraints> &limits) {
        if (!limits)
            return slot->measure(loose);
        BoxConstraints pc = loose;
        // The part's limits are clamped into the loose constraints; the minimum is set first and
        // the maximum is then kept at or above it.
        pc.minWidth = std::clamp(limits->minWidth, pc.minWidth, pc.maxWidth);
        pc.maxWidth = std::clamp(limits->maxWidth, pc.minWidth, pc.maxWidth);
        pc.minHeight = std::clamp(limits->minHeight, pc.minHeight, pc.maxHeight);
        pc.maxHeight = std::clamp(limits->maxHeight, pc.minHeight, pc.maxHeight);
        return pc.constrain(slot->measure(pc));
    };
    // Icons first, then the label gets the rest of the width.
    double fixed = 0;
    int count = 0;
    QSizeF leadingSize, trailingSize;
    if (leading_) {
        leadingSize = measureLimited(leading_, look_.leadingLimits);
        fixed += leadingSize.width();
        ++count;
    }
    if (trailing_) {
        trailingSize = measureLimited(trailing_, look_.trailingLimits);
        fixed += trailingSize.width();
        ++count;
    }
    QQuickItem *label = labelError_ ? labelError_ : label_;
    if (label)
        ++count;
    // One gap between each pair of shown parts; for example an icon and a label with a gap of 8
    // give 8.
    const double gaps = std::max(0, count - 1) * look_.gap;
    // The icon follows the label when exactly one of iconAfter and right-to-left holds; iconAfter
    // under right-to-left puts it first in the row.
    const bool after = look_.iconAfter != isRtl();
    auto pushLeading = [&] {
        if (leading_)
            parts.push_back({leading_, leadingSize});
    };
    if (!after)
        pushLeading();
    // The label gets the width left after the icons and the gaps.
    measure(label, labelError_ ? nullptr : label_, loose.maxWidth - fixed - gaps);
    if (after)
        pushLeading();
    if (trailing_)
        parts.push_back({trailing_, trailingSize});

    double width = gaps, height = 0;
    for (const Part &p : parts) {
        width += p.size.width();
        height = std::max(height, p.size.height());
    }
    if (place) {
        // The whole row is aligned in the area and offset by its top-left, which is the padding.
        const QPointF origin = look_.alignment.inscribe(QSizeF(width, height), area.size()) + area.topLeft();
        double x = origin.x();
        for (const Part &p : parts) {
            // Each part is centred vertically in the row's height.
            QRectF at(QPointF(x, origin.y() + (height - p.size.height()) / 2), p.size);
            if (p.item == labelItem)
                at = at.marginsRemoved(lp.toMargins());
            p.item->setPosition(at.topLeft());
            p.item->setSize(at.size());
            // x advances by the part's full width, including the label's padding.
            x += p.size.width() + look_.gap;
        }
    }
    return QSizeF(width, height);
}

QSizeF ButtonItem::layout(const BoxConstraints &c, bool place)
{
    const EdgeInsets &padding = state_.padding;
    // The button's own limits: fixed, then least and most sizes, inside the host's.
    BoxConstraints own = c;
    // Raising hi to lo avoids the std::clamp precondition when the host's minimum exceeds a
    // requested maximum.
    auto clampTo = [](double v, double lo, double hi) { return std::clamp(v, lo, std::max(lo, hi)); };
    // The maximum is applied before the minimum, so on a conflict the maximum wins: a maximum of
    // 50 and a minimum of 80 give 50 for both.
    if (state_.maximumSize) {
        own.maxWidth = clampTo(state_.maximumSize->width(), own.minWidth, own.maxWidth);
        own.maxHeight = clampTo(state_.maximumSize->height(), own.minHeight, own.maxHeight);
    }
    if (state_.minimumSize) {
        own.minWidth = clampTo(state_.minimumSize->width(), own.minWidth, own.maxWidth);
        own.minHeight = clampTo(state_.minimumSize->height(), own.minHeight, own.maxHeight);
    }
    if (state_.fixedSize) {
        // A negative or infinite extent leaves that axis free.
        const QSizeF f = *state_.fixedSize;
        std::optional<double> w, h;
        if (f.width() >= 0 && std::isfinite(f.width()))
            w = f.width();
        if (f.height() >= 0 && std::isfinite(f.height()))
            h = f.height();
        // Only the axes with a usable fixed extent are tightened.
        own = box::tighten(own, w, h);
    }
    const BoxConstraints inner = box::deflate(box::loosen(own), padding);
    // The content is measured first without placing, since the final size, and with it the area,
    // depends on this result.
    QSizeF content = layoutContent(inner, QRectF(), false);
    QSizeF size(content.width() + padding.horizontal(), content.height() + padding.vertical());
    size =
        QSizeF(clampTo(size.width(), own.minWidth, own.maxWidth), clampTo(size.height(), own.minHeight, own.maxHeight));
    if (place) {
        // The area is the final size less the padding, never negative.
        const QRectF area(padding.left, padding.top, std::max(0.0, size.width() - padding.horizontal()),
                          std::max(0.0, size.height() - padding.vertical()));
        layoutContent(inner, area, true);
    }
    return size;
}

void ButtonItem::sizeChanged(QSizeF size)
{
    // The fade and the surface always cover the whole item.
    if (fade_)
        fade_->setSize(size);
    if (surface_)
        surface_->setSize(size);
}
