/*
 * Paints the boot screen's background as one scene-graph rectangle the size of the parent item,
 * and repaints it each time the model's look changes. It accepts presses and wheel turns so items
 * below do not get them. enoughFor reads the model's options to decide whether this plain
 * rectangle is all the boot screen needs.
 */
#include "render/boot_screen/boot_backdrop.h"

#include "render/boot_screen/boot_screen_model.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

BootBackdrop::BootBackdrop(BootScreenModel *model, QQuickItem *parent) : QQuickItem(parent), model_(model)
{
    // Without ItemHasContents, updatePaintNode is never called. A z of 1 keeps the backdrop above
    // siblings left at the default z of 0.
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    setZ(1);
    connect(model_, &BootScreenModel::lookChanged, this, &QQuickItem::update);
    // The size follows the parent from here on, and the constructor reads parent directly, so
    // parent must not be null.
    connect(parent, &QQuickItem::widthChanged, this, &BootBackdrop::fitParent);
    connect(parent, &QQuickItem::heightChanged, this, &BootBackdrop::fitParent);
    fitParent();
}

bool BootBackdrop::enoughFor(const BootScreenModel &model)
{
    const QVariantMap options = model.options();
    auto empty = [&](const char *key) { return options.value(QLatin1String(key)).toString().isEmpty(); };
    return options.value(QStringLiteral("spinner_size")).toDouble() <= 0 && empty("startup_message") &&
           empty("prepare_message");
}

void BootBackdrop::fitParent()
{
    setSize(parentItem()->size());
}

QSGNode *BootBackdrop::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // The node made on the first call is reused on later calls. Only its rect and color are set
    // again.
    auto *node = static_cast<QSGRectangleNode *>(old);
    if (!node)
        node = window()->createRectangleNode();
    node->setRect(boundingRect());
    node->setColor(model_->backgroundColor());
    return node;
}

void BootBackdrop::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void BootBackdrop::wheelEvent(QWheelEvent *event)
{
    event->accept();
}
