/*
 * Keeps widgets_ in step with a ControlListModel, one ControlWidget per row at the same index.
 * setModel routes the model's row edits through connectRowEdits to the private handlers. Each
 * handler edits widgets_ at the reported indices, then invalidates so the layout parent remeasures
 * and the host repolishes. wrapperRows_ counts rows holding component wrappers so that owner
 * changes can skip scanning when there are none. sizeFor records the constraints and the measured
 * size; updatePolish places children with those constraints, or tightly at the actual size when
 * that differs.
 */
#include "render/control_host.h"

#include "models/control_list_model.h"
#include "render/control_widget.h"
#include "render/row_edits.h"

ControlHost::ControlHost(QQuickItem *parent) : QQuickItem(parent) {}

ControlHost::~ControlHost() = default;

void ControlHost::setModel(ControlListModel *model)
{
    // The same model again tears nothing down and rebuilds nothing.
    if (model == model_)
        return;
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    if (owner_)
        disconnect(owner_, nullptr, this, nullptr);
    model_ = model;
    // The owner is the model's QObject parent when that is a Control; its changed signal carries
    // the wrappers' updates.
    owner_ = model ? qobject_cast<Control *>(model->QObject::parent()) : nullptr;
    if (model_) {
        connectRowEdits(model_, this,
                        RowEditHandlers<ControlHost>{&ControlHost::insertRows, &ControlHost::removeRows,
                                                     &ControlHost::moveRows, &ControlHost::changeRows,
                                                     &ControlHost::reset});
    }
    if (owner_)
        connect(owner_, &Control::changed, this, &ControlHost::onOwnerChanged);
    // Another list: the children of the old one are simply gone.
    for (ControlWidget *w : widgets_)
        delete w;
    widgets_.clear();
    // widgets_ is already empty, so reset retires nothing and builds one widget per row of the new
    // model.
    reset();
    Q_EMIT modelChanged();
}

void ControlHost::insertRows(int first, int last)
{
    // Rows are inclusive: first 2, last 4 makes three widgets.
    widgets_.reserve(widgets_.size() + size_t(last - first + 1));
    for (int row = first; row <= last; ++row) {
        Control *control = model_->controlAt(row);
        auto *w = ControlWidget::create(control, this);
        // Ascending inserts put each widget at its model row; each insert shifts the later widgets
        // along.
        widgets_.insert(widgets_.begin() + row, w);
        if (control && control->isComponentWrapper())
            ++wrapperRows_;
        restack(size_t(row));
    }
    invalidate();
}

void ControlHost::removeRows(int first, int last)
{
    // Descending order keeps the lower indices valid while erasing.
    for (int row = last; row >= first; --row) {
        ControlWidget *w = widgets_[size_t(row)];
        if (w->control() && w->control()->isComponentWrapper())
            --wrapperRows_;
        w->retire();
        widgets_.erase(widgets_.begin() + row);
    }
    invalidate();
}

void ControlHost::moveRows(int first, int last, int destination)
{
    // Qt names the row before which the block lands, counted before the move.
    std::vector<ControlWidget *> block(widgets_.begin() + first, widgets_.begin() + last + 1);
    widgets_.erase(widgets_.begin() + first, widgets_.begin() + last + 1);
    // Widgets A B C D E, rows 0..1 to destination 4: the block A B is taken out, leaving C D E; to
    // = 4 - 2 = 2, giving C D A B E.
    const int to = destination > last ? destination - int(block.size()) : destination;
    widgets_.insert(widgets_.begin() + to, block.begin(), block.end());
    for (size_t i = 0; i < block.size(); ++i)
        restack(size_t(to) + i);
    invalidate();
}

void ControlHost::changeRows(int first, int last)
{
    // The size check keeps a changed row beyond widgets_ from being indexed.
    for (int row = first; row <= last && size_t(row) < widgets_.size(); ++row) {
        ControlWidget *w = widgets_[size_t(row)];
        Control *control = model_->controlAt(row);
        // The same control keeps its widget; that widget's own connection handles the content
        // change.
        if (w->control() == control)
            continue;
        if (w->control() && w->control()->isComponentWrapper())
            --wrapperRows_;
        if (control && control->isComponentWrapper())
            ++wrapperRows_;
        w->setControl(control);
    }
    invalidate();
}

void ControlHost::reset()
{
    // The list was replaced as a whole; a control of the old list may be on its way elsewhere.
    for (ControlWidget *w : widgets_)
        w->retire();
    widgets_.clear();
    wrapperRows_ = 0;
    // With no model the host is empty but still invalidates.
    const int rows = model_ ? model_->rowCount() : 0;
    if (rows > 0)
        insertRows(0, rows - 1);
    else
        invalidate();
}

void ControlHost::restack(size_t index)
{
    // Children paint in list order: a row put in the middle goes before its successor.
    if (index + 1 < widgets_.size())
        widgets_[index]->stackBefore(widgets_[index + 1]);
}

void ControlHost::onOwnerChanged(const QStringList &keys)
{
    // A component wrapper tells its parent, not itself, when what it wraps changes.
    if (!keys.isEmpty() || wrapperRows_ == 0)
        return;
    for (ControlWidget *w : widgets_)
        if (w->control() && w->control()->isComponentWrapper())
            w->buildNow();
}

void ControlHost::childLayoutChanged(ControlWidget *)
{
    invalidate();
}

void ControlHost::invalidate()
{
    ControlWidget::elementLayoutChanged(this);
    polish();
}

QSizeF ControlHost::sizeFor(const BoxConstraints &constraints)
{
    constraints_ = constraints;
    measuredSize_ = layout(constraints, false);
    return measuredSize_;
}

void ControlHost::updatePolish()
{
    // The measured constraints are reused only if the host got the size it measured; a parent that
    // stretched it gets a tight layout at the actual size.
    if (constraints_ && size() == measuredSize_) {
        layout(*constraints_, true);
    } else if (!size().isEmpty() || constraints_) {
        layout(box::tight(size()), true);
    }
}

void ControlHost::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a size change needs a new layout; a move does not.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}
