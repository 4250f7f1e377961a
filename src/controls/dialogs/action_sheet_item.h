#pragma once

// ActionSheetItem: the element of "CupertinoActionSheet", the iOS action sheet (usually the
// content of a "CupertinoBottomSheet"). Inside an 8 px margin: one rounded group (radius 13, the
// sheet's translucent grey) holding the "title" (13, semibold) and "message" (13), centred in the
// secondary label color, then the "actions" one below the other, hairlines between them all;
// below it, 8 px apart, the "cancel" control in a group of its own on the opaque background. The
// sheet is as wide as it may be (at most 600 when unbounded).

#include "render/box_layout.h"
#include "render/control_widget.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

class Surface;
class TextSlot;

class ActionSheetItem : public QQuickItem, public LayoutHost, public SizedElement, public RefreshingFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    static constexpr double kMargin = 8, kRadius = 13, kHairline = 0.5, kMaxWidth = 600;

    explicit ActionSheetItem(QQuickItem *parent = nullptr);

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    void widgetControlChanged() override { refresh(); }
    void childLayoutChanged(ControlWidget *child) override;
    QSizeF sizeFor(const BoxConstraints &constraints) override;

    const std::vector<ControlWidget *> &actions() const { return actions_; }
    ControlWidget *cancel() const { return cancel_; }

Q_SIGNALS:
    void widgetChanged();

protected:
    void refresh() override;
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QSizeF layout(double width, bool place);
    void invalidate();

    QPointer<ControlWidget> widget_;
    Surface *group_ = nullptr;
    Surface *cancelGroup_ = nullptr;
    TextSlot *title_ = nullptr;
    TextSlot *message_ = nullptr;
    std::vector<ControlWidget *> actions_;
    std::vector<Surface *> lines_;
    ControlWidget *cancel_ = nullptr;
    QColor lineColor_;
};
