#include "controls/page/view_body.h"

#include "render/control_widget.h"
#include "render/flex_layout.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace {

// A view's body is a column whose main axis follows the view's "vertical_alignment" (its cross
// axis, "horizontal_alignment", is a column's anyway). The view applies "padding" around it.
class ViewBodyLayout : public FlexLayout {
public:
    using FlexLayout::FlexLayout;

protected:
    const char *mainAlignmentKey() const override { return "vertical_alignment"; }
};

} // namespace

QQuickItem *makeViewBody(QQuickItem *view, ControlWidget *widget)
{
    auto *body = new ViewBodyLayout(view);
    if (QQmlContext *context = qmlContext(view))
        QQmlEngine::setContextForObject(body, context);
    body->setHorizontal(false);
    body->setWidget(widget);
    return body;
}
