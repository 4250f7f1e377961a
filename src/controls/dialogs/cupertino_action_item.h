#pragma once

// CupertinoActionItem: the element of "CupertinoDialogAction" (a button of an iOS alert) and
// "CupertinoActionSheetAction" (a button of an iOS action sheet). Its "content" (a text or a
// control; required) is centred in the system blue, 17 (dialog) or 20 (sheet) high text, at
// least 44 (dialog) or 57 (sheet) high; "default" makes the text semibold, "destructive"
// system red; "text_style" goes over that. A press dims the content (kit's iOS press feedback)
// and sends "click"; a disabled action (own or inherited "disabled") shows faded and sends
// nothing. The sheet's action takes "mouse_cursor".

#include "render/box_layout.h"
#include "render/control_widget.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class CupertinoPressOpacity;
class Interaction;
class TextSlot;

class CupertinoActionItem : public QQuickItem, public SizedElement, public RefreshingFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    static constexpr double kDialogHeight = 44, kSheetHeight = 57;

    explicit CupertinoActionItem(QQuickItem *parent = nullptr);

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    void widgetControlChanged() override { refresh(); }
    QSizeF sizeFor(const BoxConstraints &constraints) override;

    TextSlot *contentSlot() const { return slot_; }

Q_SIGNALS:
    void widgetChanged();

protected:
    void refresh() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void placeContent();

    QPointer<ControlWidget> widget_;
    Interaction *interaction_ = nullptr;
    CupertinoPressOpacity *press_ = nullptr;
    TextSlot *slot_ = nullptr;
    bool sheet_ = false;
};
