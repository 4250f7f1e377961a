#pragma once

// ContentStyle: the style an element gives the controls it shows inside one of its parts. A list
// tile's title is a text or any control; a Text control there reads the title's text style as its
// default, an Icon control in the leading part the tile's icon color and size. The element sets a
// ContentStyle on the item that holds the part's ControlWidget; Text and Icon elements anywhere
// below it look the scope up (`at`) and use what it sets before the theme's defaults. Each field
// comes from the nearest scope above that sets it, so scopes nest.
//
// A change of a scope re-styles the controls below it: their ControlWidgets read their inherited
// values again, as after a theme change.
//
// Scopes are plain objects owned by the item they are set on; looking one up costs one hash
// lookup per item above, and nothing at all while no scope exists.

#include "utils/text_style.h"

#include <QColor>
#include <QObject>

#include <optional>

class QQuickItem;

class ContentStyle : public QObject {
    Q_OBJECT

public:
    struct Values {
        std::optional<TextStyle> textStyle; // the default text style of Text controls
        std::optional<QColor> iconColor;    // the default color of Icon controls
        std::optional<double> iconSize;     // the default size of Icon controls
        bool operator==(const Values &) const = default;
    };

    ~ContentStyle() override;

    // The scope set on `item`, made when `create` (owned by the item).
    static ContentStyle *on(QQuickItem *item, bool create = true);
    // What applies at `item`: each field from the nearest scope at or above it that sets it.
    static Values at(const QQuickItem *item);

    const Values &values() const { return values_; }
    // Sets what the scope gives; when that changes, the controls below are styled again.
    void set(Values values);

private:
    explicit ContentStyle(QQuickItem *item);
    void restyleBelow();

    QQuickItem *item_;
    Values values_;
};
