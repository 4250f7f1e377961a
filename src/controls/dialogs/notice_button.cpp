/*
 * Implements a small pressable button drawn on a Surface with one content slot: a TextSlot for a
 * label or an IconSlot for an icon, made on the first setLabel or setIcon call. Each setter stores
 * its colors and calls restyle, which derives the shown foreground and background from the enabled
 * or disabled state and pushes them to the surface and the slot. The mouse handlers drive the
 * surface's pressed and hover states and emit clicked only on a release inside after an enabled
 * press. The key handler emits it on Space, Enter or Return. measure sizes the button and
 * geometryChange centres the slot in it.
 */
#include "controls/dialogs/notice_button.h"

#include "kit/content_slot.h"
#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "render/control_widget.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// A height of 40 with a radius of half of it gives the rounded stadium ends; kIconWidth is the
// fixed width of an icon button and kPaddingX the label's side padding.
constexpr double kHeight = 40, kIconWidth = 48, kPaddingX = 12;

} // namespace

NoticeButton::NoticeButton(ControlWidget *owner, QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
    setCursor(Qt::PointingHandCursor);
    surface_ = new Surface(this);
    surface_->setRadius(kHeight / 2);
    // Without an owner the surface gets no theme.
    surface_->setTheme(owner ? owner->theme() : nullptr);
    owner_ = owner;
}

void NoticeButton::setLabel(const QString &text, const QColor &color)
{
    text_ = text;
    icon_ = false;
    foreground_ = color;
    // The slot is made only once; a later call reuses the slot that already exists.
    if (!slot_) {
        auto *slot = new TextSlot(surface_->contentParent());
        slot->setMeasuredByOwner(true);
        slot->setWidget(owner_.data());
        slot_ = slot;
    }
    // Without an owner or theme the label starts from a default TextStyle; the color passed in
    // replaces the style's own color in either case.
    TextStyle style =
        owner_ && owner_->theme() ? kit::typeScaleStyle(owner_->theme()->theme(), "labelLarge") : TextStyle{};
    style.color = color;
    // Stored so restyle can swap only the color for the disabled state without rebuilding the
    // style.
    labelStyle_ = style;
    slot_->setText(text);
    restyle();
}

void NoticeButton::setIcon(int64_t code, const QColor &color)
{
    icon_ = true;
    foreground_ = color;
    if (!slot_) {
        auto *slot = new IconSlot(surface_->contentParent());
        slot->setMeasuredByOwner(true);
        slot->setWidget(owner_.data());
        slot_ = slot;
    }
    slot_->setIconSize(24);
    slot_->setIconColor(color);
    slot_->setIconCode(code);
    restyle();
}

void NoticeButton::setColors(const QColor &background, const QColor &disabledBackground,
                             const QColor &disabledForeground)
{
    // An invalid background becomes transparent so the surface always gets a color; the disabled
    // colors stay invalid to mean "derive from the enabled ones" in restyle.
    background_ = background.isValid() ? background : QColor(Qt::transparent);
    disabledBackground_ = disabledBackground;
    disabledForeground_ = disabledForeground;
    restyle();
}

void NoticeButton::setDisabled(bool disabled)
{
    disabled_ = disabled;
    // A disabled button leaves the Tab chain and shows the plain arrow cursor.
    setActiveFocusOnTab(!disabled);
    setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    restyle();
}

void NoticeButton::restyle()
{
    QColor fg = foreground_;
    QColor bg = background_;
    // The disabled foreground is the given disabled color, else the enabled color with its alpha
    // scaled by kDisabledContentOpacity (an opaque color ends at exactly that opacity). Pressed
    // and hover are cleared so no state layer stays visible.
    if (disabled_) {
        if (disabledForeground_.isValid()) {
            fg = disabledForeground_;
        } else {
            fg.setAlphaF(float(fg.alphaF() * kit::kDisabledContentOpacity));
        }
        bg = disabledBackground_.isValid() ? disabledBackground_ : bg;
        surface_->setPressed(false);
        surface_->setHovered(false);
    }
    surface_->setColor(bg);
    // The state layer always uses the enabled foreground; the ripple gets an invalid color while
    // disabled.
    surface_->setStateColor(foreground_);
    surface_->setRippleColor(disabled_ ? QColor() : foreground_);
    // Icon buttons recolor the icon; label buttons get a copy of the stored style with the derived
    // color. Before a label style is stored the text is left as it is.
    if (slot_) {
        if (icon_)
            slot_->setIconColor(fg);
        else if (labelStyle_) {
            TextStyle s = *labelStyle_;
            s.color = fg;
            slot_->setResolvedTextStyle(s);
        }
    }
}

QSizeF NoticeButton::measure(const BoxConstraints &c)
{
    // The content is measured in the width left after both side paddings, clamped at zero. An icon
    // button takes kIconWidth whatever its content, and the height is at least kHeight. Example: a
    // label measuring 60×20 gives 84×40 before constrain.
    const QSizeF content =
        slot_ ? slot_->measure({0, std::max(0.0, c.maxWidth - 2 * kPaddingX), 0, c.maxHeight}) : QSizeF();
    const double w = icon_ ? kIconWidth : content.width() + 2 * kPaddingX;
    const double h = std::max(kHeight, content.height());
    return c.constrain({w, h});
}

void NoticeButton::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    surface_->setSize(newGeometry.size());
    if (slot_) {
        // The slot is measured again loosely in the new size and centred; a 24×24 icon in a 48×40
        // button sits at (12, 8).
        const QSizeF s = slot_->measure(box::loose(newGeometry.size()));
        slot_->setPosition({(newGeometry.width() - s.width()) / 2, (newGeometry.height() - s.height()) / 2});
        slot_->setSize(s);
    }
}

void NoticeButton::mousePressEvent(QMouseEvent *event)
{
    if (disabled_) {
        // Accepting even while disabled keeps the press from reaching items underneath.
        event->accept(); // the press stays on the notice
        return;
    }
    // The press position lets the surface start its ripple where the pointer went down; a mouse
    // press hides the keyboard focus ring.
    surface_->setPressPosition(event->position());
    surface_->setPressed(true);
    surface_->setFocusVisible(false);
    event->accept();
}

void NoticeButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The pressed state is read before it is cleared, so a release without an enabled press first,
    // or outside the button, emits nothing.
    const bool wasPressed = surface_->pressed();
    surface_->setPressed(false);
    if (wasPressed && !disabled_ && contains(event->position()))
        Q_EMIT clicked();
}

void NoticeButton::mouseUngrabEvent()
{
    // A grab taken away mid-press clears the pressed state without emitting clicked.
    surface_->setPressed(false);
}

void NoticeButton::hoverEnterEvent(QHoverEvent *)
{
    surface_->setHovered(!disabled_);
}

void NoticeButton::hoverLeaveEvent(QHoverEvent *)
{
    surface_->setHovered(false);
}

void NoticeButton::keyPressEvent(QKeyEvent *event)
{
    const int k = event->key();
    // Other keys, and every key while disabled, go to the base class so they can propagate.
    if (!disabled_ && (k == Qt::Key_Space || k == Qt::Key_Enter || k == Qt::Key_Return)) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QQuickItem::keyPressEvent(event);
}

void NoticeButton::focusInEvent(QFocusEvent *event)
{
    QQuickItem::focusInEvent(event);
    // The focus ring shows only for keyboard focus by Tab or Backtab.
    surface_->setFocusVisible(event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason);
}

void NoticeButton::focusOutEvent(QFocusEvent *event)
{
    QQuickItem::focusOutEvent(event);
    surface_->setFocusVisible(false);
}
