#pragma once

// Layout of a host as big as its one child, the child at the host's origin.

#include "utils/geometry.h"

#include <QSizeF>

class ControlWidget;

// The child's size under the constraints (the child placed and sized when `place`), or the
// constraints' smallest size when there is no child or it takes no space.
QSizeF layoutChildAtOrigin(ControlWidget *child, const BoxConstraints &constraints, bool place);
