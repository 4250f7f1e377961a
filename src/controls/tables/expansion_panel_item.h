#pragma once

// ExpansionPanelItem: one "ExpansionPanel" of an expansion panel list: its header control (or a
// "Header Placeholder" label) beside the expand icon (a chevron in a 48 px circle that turns half a
// turn as the panel opens), and its content control (or "Body Placeholder") under it, revealed
// as the panel opens. Its openness follows the panel's "expanded", animated for 200 ms.

#include "render/box_layout.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>

class Control;
class ContentSlot;
class ControlWidget;
class ExpansionPanelListItem;
class Surface;

class ExpansionPanelItem : public QQuickItem, public LayoutHost {
    Q_OBJECT

public:
    ExpansionPanelItem(ExpansionPanelListItem *list, Control *panel, QQuickItem *parent);
    ~ExpansionPanelItem() override;

    Control *control() const { return control_; }
    bool isExpanded() const { return expanded_; }
    double openness() const { return openness_; }
    // The expand icon's circle, in the panel's coordinates.
    QRectF iconRect() const { return iconRect_; }
    double headerHeight() const { return headerHeight_; }

    // Reads the panel (first time: shown in its state at once, later: animated).
    void read();
    void restyle();
    // The panel's height at `width`; with `place`, its parts are placed.
    double layout(double width, bool place);

    void childLayoutChanged(ControlWidget *) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    bool hits(QPointF position) const;
    void setOpenness(double t);

    ExpansionPanelListItem *list_;
    QPointer<Control> control_;
    bool read_ = false, expanded_ = false, canTapHeader_ = false, pressing_ = false;
    double openness_ = 0, headerHeight_ = 0;
    QRectF iconRect_;
    Surface *fill_ = nullptr;
    Surface *headerLayer_ = nullptr;
    Surface *iconLayer_ = nullptr;
    ContentSlot *chevron_ = nullptr;
    ControlWidget *header_ = nullptr, *content_ = nullptr;
    ContentSlot *headerPlaceholder_ = nullptr, *contentPlaceholder_ = nullptr;
    QQuickItem *contentClip_ = nullptr;
    QVariantAnimation animation_;
};
