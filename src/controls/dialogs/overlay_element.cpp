/*
 * Implements the shared plumbing of overlay elements: it follows a ControlWidget, resolves its
 * target control and passes control changes on to the subclass's sync. A new widget or control
 * causes a full sync with empty keys, while property changes pass only the changed keys. The
 * covered area is checked again on parent or scene changes, and areaChanged runs only when it
 * differs.
 */
#include "controls/dialogs/overlay_element.h"

#include "models/control.h"
#include "render/control_access.h"
#include "render/page_state.h"

#include <QQuickWindow>

OverlayElement::OverlayElement(QQuickItem *parent) : QQuickItem(parent) {}

OverlayElement::~OverlayElement() = default;

void OverlayElement::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    widget_ = widget;
    follow();
    Q_EMIT widgetChanged();
}

void OverlayElement::follow()
{
    // A null widget or a widget without a target leaves control_ null, and property changes are
    // then ignored.
    control_ = widget_ ? widget_->target() : nullptr;
    if (control_)
        sync({});
}

void OverlayElement::widgetPropertiesChanged(const QStringList &keys)
{
    if (control_)
        sync(keys);
}

QQuickItem *OverlayElement::area() const
{
    if (widget_ && widget_->parentItem())
        return widget_->parentItem();
    return window() ? window()->contentItem() : nullptr;
}

bool OverlayElement::cupertinoPlatform() const
{
    PageState *page = widget_ ? widget_->page() : nullptr;
    if (!page)
        return false;
    const QString platform = page->platform();
    return platform == u"ios" || platform == u"macos";
}

bool OverlayElement::recordedOpen() const
{
    if (!control_)
        return false;
    const Value &v = control_->value("_open");
    return v.isBool() && v.toBool();
}

void OverlayElement::setRecordedOpen(bool open)
{
    if (control_)
        updateProperties(*control_, ValueMap{{"_open", Value(open)}}, false, false);
}

void OverlayElement::afterFrame(std::function<void()> f)
{
    // Queued with `this` as the context object, so Qt drops the call if the element is destroyed
    // before it runs.
    QMetaObject::invokeMethod(
        this, [f = std::move(f)] { f(); }, Qt::QueuedConnection);
}

void OverlayElement::fail(const QString &message)
{
    if (widget_)
        widget_->fail(message);
}

void OverlayElement::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemParentHasChanged || change == ItemSceneChange) {
        QQuickItem *now = area();
        if (now != lastArea_) {
            lastArea_ = now;
            areaChanged();
        }
    }
}
