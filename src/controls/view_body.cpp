/*
 * Builds no view body: each call returns null, whatever its arguments.
 */
#include "controls/view_body.h"

#include <QQuickItem>

QQuickItem *makeViewBody(QQuickItem *, ControlWidget *)
{
    return nullptr;
}
