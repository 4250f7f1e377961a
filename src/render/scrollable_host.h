#pragma once

// ScrollableHost: the base of the line hosts that may scroll (FlexLayout for Row, Column and the
// View's body, ResponsiveRowLayout). It follows its ControlWidget's control through a
// ScrollableControl (scrollable_control.h): the list property (`listKey`, "controls" by default)
// gives the children, the control's own properties are read again when a change names one of
// them (`readProperties`, `readsKey`), and the scroll properties make or drop the ScrollWrapper
// (scroll_wrapper.h). The control answers "scroll_to" through it; other method names are ignored.
//
// Used as an element's root item, the element receives its ControlWidget as `widget`. Used
// inside another element (the View's body), set `widget` (and `listKey`) from there.

#include "render/control_host.h"
#include "render/scrollable_control.h"

#include <QPointer>
#include <QString>

class ScrollableHost : public ControlHost {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_PROPERTY(QString listKey READ listKey WRITE setListKey NOTIFY listKeyChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    // A host that never scrolls (`scrollable` false) reads no scroll properties and answers no
    // methods (the Stack).
    explicit ScrollableHost(QQuickItem *parent = nullptr, bool scrollable = true);
    ~ScrollableHost() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);
    QString listKey() const { return listKey_; }
    void setListKey(const QString &key);

    // The scroll wrapper, while the control scrolls.
    ScrollWrapper *scroller() const { return scrollable_.wrapper(); }

Q_SIGNALS:
    void widgetChanged();
    void listKeyChanged();

protected:
    // Reads the control's own properties (not the scroll ones); throws DecodeError.
    virtual void readProperties(const Control &control) = 0;
    virtual bool readsKey(const QString &key) const = 0;
    // The scroll axis (may depend on the properties).
    virtual bool scrollsVertically() const = 0;
    // The line's size under `constraints`; with `place`, the children are placed (in the
    // content's coordinates while scrolling).
    virtual QSizeF layoutLine(const BoxConstraints &constraints, bool place) = 0;

    QSizeF layout(const BoxConstraints &constraints, bool place) final;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool isRtl() const;
    // Reads the properties again and lays out; a fault shows the error element.
    void refresh();

private:
    void follow();
    void setScrolling(const ScrollSettings *settings);

    QPointer<ControlWidget> widget_;
    QString listKey_ = QStringLiteral("controls");
    bool canScroll_ = true;
    ScrollableControl scrollable_;
    bool moving_ = false; // reparenting children
};
