#pragma once

// SingleChildHost: the base of the layout items around one "content" child (Container,
// SafeArea, RotatedBox, TransparentPointer). It keeps one ControlWidget for the control's
// visible "content" (handing it another control when the content is replaced, so a move keeps
// the element), reads the control's own properties again when a change names one of them, and
// lays the child out by the box model (box_layout.h) through `layoutBox`.

#include "render/box_layout.h"
#include "render/control_widget.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Control;

class SingleChildHost : public QQuickItem, public LayoutHost, public SizedElement, public WidgetFollower {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    explicit SingleChildHost(QQuickItem *parent = nullptr);
    ~SingleChildHost() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);
    // The content's ControlWidget; null without visible content.
    ControlWidget *child() const { return child_; }

    void childLayoutChanged(ControlWidget *child) override;
    QSizeF sizeFor(const BoxConstraints &constraints) final;

    void widgetControlChanged() final { follow(); }
    void widgetThemeChanged() final { refresh(); }
    void widgetPropertiesChanged(const QStringList &keys) final { onControlChanged(keys); }

Q_SIGNALS:
    void widgetChanged();

protected:
    // Reads the control's own properties; throws DecodeError.
    virtual void readProperties(const Control &control) { (void)control; }
    virtual bool readsKey(const QString &key) const
    {
        (void)key;
        return false;
    }
    // The item's size under `constraints`; with `place`, the child is placed too.
    virtual QSizeF layoutBox(const BoxConstraints &constraints, bool place) = 0;
    // The content changed (made, replaced or gone).
    virtual void contentChanged() {}

    void invalidate();
    void refresh();
    // While blind, neither the item nor anything inside it is found by pointer hit tests, so
    // pointer events reach what lies beneath; the drawing does not change.
    void setPointerBlind(bool blind);
    bool pointerBlind() const { return blind_; }
    bool contains(const QPointF &point) const override;
    QRectF clipRect() const override;
    Control *control() const { return control_; }

    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void follow();
    void onControlChanged(const QStringList &keys);
    // Makes, hands on or drops the content's ControlWidget; false when nothing changed.
    bool updateChild();

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    ControlWidget *child_ = nullptr;
    std::optional<BoxConstraints> constraints_;
    QSizeF measured_;
    bool blind_ = false;
};
