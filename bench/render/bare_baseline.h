#pragma once

// The bare-Qt baseline of the rendering benchmark: what the same column costs when made
// directly with Qt Quick, with none of harbolt's tree, elements or layout. In a fresh engine
// and offscreen window (as the harbolt side gets), one QQmlComponent is compiled once and
// then makes n items into a plain Column, which is rendered once:
//   Text           Text { text: "Item" }, each item's text then set to "Item <i>" before it completes
//   Rectangle      Rectangle { color: "red"; width: 20; height: 20 }
//   RectangleText  a red Rectangle sized by bindings to the implicit size of its one Text child,
//                  whose text (through an alias on the Rectangle) is set to "Item <i>" as above
// The component's compilation is not timed: the figures are the per-item cost of plain QML.

#include "bench_measure.h"

enum class BareItem { Text, Rectangle, RectangleText };

FirstFrame bareColumn(BareItem item, int n);
