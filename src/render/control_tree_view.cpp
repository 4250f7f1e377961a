/*
 * Shows one control tree through a root ControlWidget. It gives the tree a theme that widgets
 * below find through ThemeScope. The root widget is made on the first setControl and kept; each
 * polish measures it loosely against the view's size and places it at the origin.
 */
#include "render/control_tree_view.h"

#include "render/control_widget.h"
#include "render/element_factory.h"

#include <QQmlContext>
#include <QQmlEngine>

ControlTreeView::ControlTreeView(QQuickItem *parent)
    : QQuickItem(parent), theme_(new ThemeObject(ThemeObject::fallback()->theme(), this))
{
}

ControlTreeView::~ControlTreeView() = default;

void ControlTreeView::setEngine(QQmlEngine *engine)
{
    element_factory::prepareEngine(engine);
    if (!qmlContext(this))
        QQmlEngine::setContextForObject(this, engine->rootContext());
}

Control *ControlTreeView::control() const
{
    return root_ ? root_->control() : nullptr;
}

void ControlTreeView::setControl(Control *control)
{
    if (control == this->control())
        return;
    // Made once and kept, even when the control later becomes null.
    if (!root_)
        root_ = new ControlWidget(this);
    root_->setControl(control);
    Q_EMIT controlChanged();
    polish();
}

void ControlTreeView::setTheme(Theme theme)
{
    ThemeObject *old = theme_;
    theme_ = new ThemeObject(std::move(theme), this);
    if (root_)
        root_->inheritedThemeChanged();
    // The old object is deleted later because code still running may hold its pointer; the tree
    // has already been told.
    old->deleteLater();
}

void ControlTreeView::childLayoutChanged(ControlWidget *)
{
    polish();
}

void ControlTreeView::updatePolish()
{
    if (!root_)
        return;
    const QSizeF s = root_->measure(box::loose(size()));
    root_->setPosition({0, 0});
    root_->setSize(s);
}

void ControlTreeView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}
