#pragma once

// CupertinoMenuActionItem: the root of "CupertinoContextMenuAction"
// (CupertinoContextMenuActionControl.qml): a 44 px row of a Cupertino context menu's action
// list: "content" (a text, cut with an ellipsis, or a control; required: "content (string or
// visible Control) must be provided") at the start, the "trailing_icon" at the end, a hairline
// under it. "default" sets the text in bold, "destructive" in the system red. A press (while not
// disabled) sends "click" and then closes the menu; the row darkens while pressed.

#include "render/control_widget.h"
#include "render/sized_item.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ContentSlot;
class Interaction;
class Surface;

class CupertinoMenuActionItem : public SizedItem, public RefreshingFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    explicit CupertinoMenuActionItem(QQuickItem *parent = nullptr);

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);
    Interaction *interaction() const { return interaction_; }
    Surface *surface() const { return surface_; }
    ContentSlot *label() const { return label_; }

    void widgetControlChanged() override { refresh(); }

Q_SIGNALS:
    void widgetChanged();

protected:
    void refresh() override;
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    void componentComplete() override;

private:
    void pressed();
    void invalidate();

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    Surface *surface_ = nullptr, *separator_ = nullptr;
    Interaction *interaction_ = nullptr;
    ContentSlot *label_ = nullptr, *trailing_ = nullptr;
};
