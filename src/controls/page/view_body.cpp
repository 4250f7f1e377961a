#include "controls/page/view_body.h"

#include "render/control_widget.h"
#include "render/flex_layout.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace {

// A view's body is a column whose main axis follows the view's "vertical_alignment" (its cross
// axis, "horizontal_alignment", is a column's anyway). It takes the whole area between the bars
// and keeps the view's "padding" (10 on each side unless set) inside its scrolled content, so that
// a scrolling view's content runs under the padding to the window's edge.
class ViewBodyLayout : public FlexLayout {
public:
    using FlexLayout::FlexLayout;

protected:
    const char *mainAlignmentKey() const override { return "vertical_alignment"; }
    EdgeInsets defaultPadding() const override { return {10, 10, 10, 10}; }
};

} // namespace

QQuickItem *makeViewBody(QQuickItem *view, ControlWidget *widget)
{
    auto *body = new ViewBodyLayout(view);
    if (QQmlContext *context = qmlContext(view))
        QQmlEngine::setContextForObject(body, context);
    body->setHorizontal(false);
    body->setPadded(true);
    body->setWidget(widget);
    return body;
}
