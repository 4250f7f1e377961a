#pragma once

// SegmentedButtonItem: the root of SegmentedButtonControl.qml. It reads the "segments" (controls
// with "value", "icon", "label", "disabled"), "selected" (values compared as text),
// "allow_multiple_selection", "allow_empty_selection", "show_selected_icon", "selected_icon",
// "direction", "padding" and "style", checks the selection (each failed check shows its error element),
// and keeps one SegmentItem per visible segment in a row (or a column): equal extents, 40 px
// high, a 1 px outline between and around them, the group's ends rounded to a stadium; a selected
// segment is on secondary-container with a check mark (or "selected_icon") before its label; an
// enabled segment shows its "tooltip" while the pointer rests on it. With "padding" the group
// expands: it takes all the room along its axis that its host allows, with the segments inset by
// the padding.
//
// A press on a segment changes the selection by the rules (one value, or a toggled value with
// multiple selection; emptying it only with "allow_empty_selection"), writes "selected" (sent to
// the Python program) and sends "change" with the new list. Disabled buttons and segments take
// no press.

#include "controls/buttons/button_item.h"
#include "render/sized_item.h"

#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

class SegmentItem;

class SegmentedButtonItem : public SizedItem, public RefreshingFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    explicit SegmentedButtonItem(QQuickItem *parent = nullptr);
    ~SegmentedButtonItem() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    // For tests and tools: the segments shown, in order.
    const std::vector<SegmentItem *> &segments() const { return segments_; }
    QStringList selection() const { return selected_; }

    void widgetControlChanged() override { follow(); }

    // A segment was pressed.
    void press(const QString &value);

Q_SIGNALS:
    void widgetChanged();

protected:
    void componentComplete() override;
    void refresh() override;

private:
    void follow();
    QSizeF layout(const BoxConstraints &constraints, bool place) override;

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    std::vector<SegmentItem *> segments_;
    QStringList selected_;
    bool multiple_ = false, allowEmpty_ = false, vertical_ = false;
    std::optional<EdgeInsets> expandedInsets_;
};

// One segment: a button whose look the group gives (its shape by its place in the group).
class SegmentItem : public ButtonItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    SegmentItem(SegmentedButtonItem *group, Control *segment, QQuickItem *parent);

    Control *segment() const { return segment_; }
    // The segment's "tooltip" (none while disabled).
    QQuickItem *tooltip() const { return tooltip_; }
    QString value() const { return value_; }
    // Reads the segment again with the group's settings.
    void configure(const ButtonLook &look, bool selected, std::optional<int64_t> selectedIcon, bool groupDisabled);

protected:
    void readControl(const Control &control) override;
    void activated() override;
    bool isDisabled() const override;

private:
    QPointer<SegmentedButtonItem> group_;
    QPointer<Control> segment_;
    QPointer<QQuickItem> tooltip_;
    QString value_;
    ButtonLook look_;
    bool selected_ = false, groupDisabled_ = false;
    std::optional<int64_t> selectedIcon_;
};
