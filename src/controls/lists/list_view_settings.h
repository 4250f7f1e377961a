#pragma once

// What a "ListView" control asks of its list, read once per change of one of its properties.

#include "utils/control_enums.h"
#include "utils/geometry.h"

#include <QString>

#include <optional>

class Control;

struct ListViewSettings {
    bool horizontal = false;
    double spacing = 0;
    double dividerThickness = 0;
    std::optional<double> itemExtent;
    double cacheExtent = 250;
    EdgeInsets padding;
    ClipBehavior clip = ClipBehavior::HardEdge;
    bool onDemand = true;
    bool firstItemPrototype = false;
    bool reverse = false;
    std::optional<int64_t> semanticChildCount;

    // Separated: a gap of "spacing" (a divider when "divider_thickness" is set) between items;
    // the item extent and the prototype are not used then.
    bool separated() const { return spacing > 0; }
    // The extent every item is given, when the list fixes it ("item_extent").
    std::optional<double> fixedExtent() const { return separated() ? std::nullopt : itemExtent; }
    // The number of items assistive technologies are told of, when the list names one: only
    // the lazy list without gaps takes "semantic_child_count".
    std::optional<int64_t> namedChildCount() const
    {
        return onDemand && !separated() ? semanticChildCount : std::nullopt;
    }

    // Throws DecodeError for a value of the wrong kind.
    static ListViewSettings read(const Control &control);
    // Whether a change of `key` changes what `read` gives ("prototype_item" included).
    static bool readsKey(const QString &key);
};
