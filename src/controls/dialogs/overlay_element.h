#pragma once

// OverlayElement: the base of the elements that show their control over the page instead of in
// place (dialogs, sheets, snack bars, banners). The element itself is an empty 0 x 0 box in the
// page's dialog layer; what it shows is a child item that covers the layer (`area()`), so that
// the controls inside still find their theme, page state and inherited values through the
// element. It follows its ControlWidget: every change of the control calls `sync` with the keys
// that changed (all when empty).
//
// The open state lives in the control: "open" is the program's wish, "_open" the client's
// record that it has shown the control and not yet seen it close (kept locally, never sent).

#include "render/box_layout.h"
#include "render/control_widget.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Control;

class OverlayElement : public QQuickItem, public SizedElement, public WidgetFollower {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    explicit OverlayElement(QQuickItem *parent = nullptr);
    ~OverlayElement() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    QSizeF sizeFor(const BoxConstraints &c) override { return {c.minWidth, c.minHeight}; }

    void widgetControlChanged() override { follow(); }
    void widgetThemeChanged() override { themeChanged(); }
    void widgetPropertiesChanged(const QStringList &keys) override;
    void widgetDisabledChanged() override { themeChanged(); }
    void widgetRtlChanged() override { themeChanged(); }

Q_SIGNALS:
    void widgetChanged();

protected:
    Control *control() const { return control_; }
    // The control changed (`keys` empty: anything may have).
    virtual void sync(const QStringList &keys) = 0;
    // The theme, the inherited "disabled" or the text direction changed.
    virtual void themeChanged() {}
    // The item the overlay covers moved to another parent (the element was moved).
    virtual void areaChanged() {}

    // The item the element's overlays cover: the layer that holds the element's ControlWidget,
    // else the window's content.
    QQuickItem *area() const;
    // Whether the page's platform is iOS or macOS.
    bool cupertinoPlatform() const;
    // "_open", and setting it locally (nothing is sent).
    bool recordedOpen() const;
    void setRecordedOpen(bool open);
    // Runs `f` once the current frame's work is done, unless the element is gone by then.
    void afterFrame(std::function<void()> f);
    // Shows the error element in the control's place.
    void fail(const QString &message);

    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void follow();

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    QPointer<QQuickItem> lastArea_;
};
