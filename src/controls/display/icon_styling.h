#pragma once

// Icon styling for the Icon element: resolves an Icon control (its glyph, the static font form
// nearest to its variable-font axes, size, color, opacity, shadows and blend mode) and writes the
// result onto the element's glyph, a QtQuick Text. The default look is the kit's icon style where
// the icon is (kit_styles.h). The element calls `apply` from a single binding over the
// properties it declares.
//
// The icon fonts are static, and Qt 6.4 cannot set a variable font's axes: "fill" picks the
// filled or the outlined form of the icon (icon_forms.h), "weight" the nearest font weight (the
// fonts having a single weight, Qt draws the bold ones, 700 and up, emboldened); "grade" and
// "optical_size" have no static counterpart and change nothing.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ControlWidget;
class QQuickItem;

class IconStyling : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit IconStyling(QObject *parent = nullptr) : QObject(parent) {}

    // Resolves the Icon control of `widget` and writes the element's size and opacity onto `root`
    // and the glyph, font and color onto `glyph`, with its shadows beneath it and, for a blend
    // mode other than source-over, the glyph drawn blended over it. `theme` is only passed so that
    // the calling binding follows theme changes.
    Q_INVOKABLE void apply(QQuickItem *root, QQuickItem *glyph, ControlWidget *widget, QObject *theme = nullptr) const;
};
