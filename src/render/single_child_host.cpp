#include "render/single_child_host.h"

#include "render/control_access.h"
#include "render/control_widget.h"
#include "models/control.h"
#include "utils/decode_error.h"

SingleChildHost::SingleChildHost(QQuickItem *parent) : QQuickItem(parent) {}

SingleChildHost::~SingleChildHost() = default;

void SingleChildHost::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    // The widget tells this element of new controls, themes (colors given as scheme roles read
    // again) and property changes itself (WidgetFollower).
    widget_ = widget;
    follow();
    Q_EMIT widgetChanged();
}

void SingleChildHost::follow()
{
    Control *c = widget_ ? widget_->target() : nullptr;
    const bool newControl = c != control_;
    control_ = c;
    // A new control is told about its content even when there is none (an element that needs
    // one shows its error from the first build on).
    if (!updateChild() && newControl && control_)
        contentChanged();
    refresh();
}

void SingleChildHost::onControlChanged(const QStringList &keys)
{
    if (keys.isEmpty() || keys.contains(QStringLiteral("content")))
        updateChild();
    for (const QString &key : keys)
        if (readsKey(key)) {
            refresh();
            return;
        }
    if (keys.isEmpty())
        refresh();
}

bool SingleChildHost::updateChild()
{
    Control *content = control_ ? childControl(*control_, "content") : nullptr;
    if (content && !child_) {
        child_ = ControlWidget::create(content, this);
    } else if (content && child_->control() != content) {
        child_->setControl(content);
    } else if (!content && child_) {
        child_->retire();
        child_ = nullptr;
    } else {
        return false;
    }
    contentChanged();
    invalidate();
    return true;
}

void SingleChildHost::refresh()
{
    if (!control_)
        return;
    try {
        readProperties(*control_);
    } catch (const DecodeError &e) {
        if (widget_)
            widget_->fail(QStringLiteral("Error displaying %1").arg(control_->typeName()), QString::fromUtf8(e.what()));
        return;
    }
    invalidate();
}

void SingleChildHost::childLayoutChanged(ControlWidget *)
{
    invalidate();
}

void SingleChildHost::invalidate()
{
    ControlWidget::elementLayoutChanged(this);
    polish();
}

QSizeF SingleChildHost::sizeFor(const BoxConstraints &c)
{
    constraints_ = c;
    measured_ = layoutBox(c, false);
    return measured_;
}

void SingleChildHost::updatePolish()
{
    if (constraints_ && size() == measured_)
        layoutBox(*constraints_, true);
    else if (!size().isEmpty() || constraints_)
        layoutBox(box::tight(size()), true);
}

void SingleChildHost::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void SingleChildHost::setPointerBlind(bool blind)
{
    if (blind == blind_)
        return;
    blind_ = blind;
    // Hit tests look inside an item that clips only where the item contains the point, so a
    // clipping item that contains no point hides its whole subtree from them.
    setClip(blind_);
}

bool SingleChildHost::contains(const QPointF &point) const
{
    return !blind_ && QQuickItem::contains(point);
}

QRectF SingleChildHost::clipRect() const
{
    // The clip that serves blindness cuts nothing off.
    if (blind_) {
        constexpr double far = 1e6;
        return QRectF(-far, -far, 2 * far, 2 * far);
    }
    return QQuickItem::clipRect();
}
