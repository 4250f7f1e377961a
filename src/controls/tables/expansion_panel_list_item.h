#pragma once

// ExpansionPanelListItem: the root of the "ExpansionPanelList" element
// (ExpansionPanelListControl.qml). Its "ExpansionPanel" controls have no elements of their own:
// each is shown as a panel item (expansion_panel_item.h) with its header and content controls.
//
// The panels lie on elevated surfaces ("elevation", 2 by default): neighbouring closed panels
// share one surface, divided by a line; an open panel stands apart from the panels around it by
// "spacing" (16), and its header gains "expanded_header_padding" (16 above and below). Opening
// and closing animate for 200 ms.
//
// The list holds no state of its own: a panel is open while its "expanded" is true. A toggle by
// the user (the expand icon, or the whole header with "can_tap_header"; only while the list is
// not disabled) writes the panel's new "expanded" to the program and to the panel (so the panel
// plays it), then sends the list's "change" with "index", "expanded" and "data" (the index).
//
// The list scrolls vertically when "scroll" says so (render/scrollable_control.h): its panels
// then move into the scroll wrapper's content, and it answers "scroll_to" and sends "scroll".

#include "render/box_layout.h"
#include "render/control_widget.h"
#include "render/scrollable_control.h"
#include "render/sized_item.h"
#include "utils/geometry.h"

#include <QColor>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <vector>

class ControlListModel;
class DecodeError;
class ExpansionPanelItem;
class Surface;

class ExpansionPanelListItem : public SizedItem, public WidgetFollower, public LayoutHost {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    struct Look {
        double elevation = 2;
        double spacing = 16;
        QColor divider, iconColor, surface;
        EdgeInsets expandedHeaderPadding{0, 16, 0, 16};
    };

    explicit ExpansionPanelListItem(QQuickItem *parent = nullptr);
    ~ExpansionPanelListItem() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    const Look &look() const { return look_; }
    const std::vector<ExpansionPanelItem *> &panels() const { return panels_; }
    // The user toggled panel `index`.
    void togglePanel(ExpansionPanelItem *panel);
    // A panel's size or openness changed.
    void panelChanged();
    // Shows the error element for a value of the wrong kind.
    void fail(const DecodeError &error);

    void childLayoutChanged(ControlWidget *) override { panelChanged(); }

    // WidgetFollower
    void widgetControlChanged() override { follow(); }
    void widgetThemeChanged() override { refresh(); }
    void widgetPropertiesChanged(const QStringList &) override {}
    void widgetDisabledChanged() override { refresh(); }
    void widgetRtlChanged() override { panelChanged(); }

Q_SIGNALS:
    void widgetChanged();

protected:
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    void componentComplete() override;

private:
    void follow();
    void refresh();
    void rebuildPanels();
    QSizeF layoutPanels(const BoxConstraints &constraints, bool place);

    QPointer<ControlWidget> widget_;
    QPointer<ControlListModel> model_;
    ScrollableControl scrollable_;
    Look look_;
    QQuickItem *content_ = nullptr; // the panels and surfaces, in the scroll content while scrolling
    std::vector<ExpansionPanelItem *> panels_;
    std::vector<Surface *> slabs_; // the surfaces under runs of joined panels
};
