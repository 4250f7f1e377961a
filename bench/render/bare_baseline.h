#pragma once

// The bare-Qt baseline of the rendering benchmark: what the same column costs when made
// directly with Qt Quick, with none of harbolt's tree, elements or layout. In a fresh engine
// and offscreen window (as the harbolt side gets), one QQmlComponent is compiled once and
// then makes n items into a plain Column, which is rendered once:
//   Text       Text { text: "Item" }, each item's text then set to "Item <i>" before it completes
//   Container  Rectangle { color: "red"; width: 20; height: 20 }
// The component's compilation is not timed: the figures are the per-item cost of plain QML.

#include "bench_measure.h"

enum class BareItem { Text, Rectangle };

FirstFrame bareColumn(BareItem item, int n);
