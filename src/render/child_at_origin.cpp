/*
 * Measures a single child and, when asked, places it at the host's top-left, so the host takes
 * exactly the child's size.
 */
#include "render/child_at_origin.h"

#include "render/control_widget.h"

QSizeF layoutChildAtOrigin(ControlWidget *child, const BoxConstraints &c, bool place)
{
    if (!child || !child->takesSpace())
        return c.constrain({0, 0});
    const QSizeF s = child->measure(c);
    if (place) {
        child->setPosition({0, 0});
        child->setSize(s);
    }
    return s;
}
