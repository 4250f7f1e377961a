#pragma once

// The plain root: shows one control tree, with a theme for everything below it. The control
// takes its own size within the view's area (loose constraints) and sits at the top left. The
// page element replaces this root in the application; tests render trees through it.

#include "render/box_layout.h"
#include "render/theme_object.h"
#include "models/control.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class ControlWidget;
class QQmlEngine;

class ControlTreeView : public QQuickItem, public LayoutHost, public ThemeScope {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Control *control READ control WRITE setControl NOTIFY controlChanged)

public:
    explicit ControlTreeView(QQuickItem *parent = nullptr);
    ~ControlTreeView() override;

    // Items made from C++ need the engine that makes the elements.
    void setEngine(QQmlEngine *engine);

    Control *control() const;
    void setControl(Control *control);
    ControlWidget *rootWidget() const { return root_; }

    void setTheme(Theme theme);
    ThemeObject *scopeTheme() const override { return theme_; }
    void childLayoutChanged(ControlWidget *child) override;

Q_SIGNALS:
    void controlChanged();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    ControlWidget *root_ = nullptr;
    ThemeObject *theme_;
};
