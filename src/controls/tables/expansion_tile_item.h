#pragma once

// ExpansionTileItem: the root of the "ExpansionTile" element (ExpansionTileControl.qml): a header
// on the list tile's look (leading, title over subtitle, trailing, in the tile padding; 56 px
// high, 72 with a subtitle, less when dense or compact) with a chevron that turns half a turn as
// the tile opens, and the expanded content under it (expansion_body.h), revealed and hidden by
// an animation of the visible part of its height (200 ms by default, or "animation_style").
//
// "expanded" is kept in step both ways. The tile keeps a mirror of it: at creation the mirror
// takes the control's value and the tile starts in that state without animating. A change of
// "expanded" from the program that differs from the mirror is taken into the mirror and played,
// animated, once the frame is done (only while the element lives); it sends nothing. A tap on
// the header turns the tile: the mirror takes the new state, "expanded" is written back to the
// program and "change" is sent with it.
//
// Colors: the header's texts in "text_color" / "collapsed_text_color" (on-surface), the icons in
// "icon_color" / "collapsed_icon_color" (primary and on-surface variant), the tile in "bgcolor" /
// "collapsed_bgcolor", its outline "shape" / "collapsed_shape" (without a shape an open tile
// shows a divider line above and below). Collapsed content is dropped unless "maintain_state".

#include "render/control_widget.h"
#include "render/sized_item.h"
#include "utils/animations.h"
#include "utils/geometry.h"
#include "utils/layout_enums.h"
#include "utils/shapes.h"
#include "utils/text_style.h"

#include <QColor>
#include <QPointer>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ContentSlot;
class ExpansionBody;
class Interaction;
class Surface;

class ExpansionTileItem : public SizedItem, public WidgetFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    explicit ExpansionTileItem(QQuickItem *parent = nullptr);
    ~ExpansionTileItem() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    // The state the tile is in (the mirror of "expanded") and how far open it is shown (0–1).
    bool isExpanded() const { return expanded_; }
    double openness() const { return openness_; }
    double headerHeight() const { return headerHeight_; }
    ExpansionBody *body() const { return body_; }
    QQuickItem *chevron() const;
    // Turns the tile as a tap on the header does.
    void toggle();

    // WidgetFollower
    void widgetControlChanged() override { follow(); }
    void widgetThemeChanged() override { refresh(); }
    void widgetPropertiesChanged(const QStringList &keys) override;
    void widgetDisabledChanged() override { refresh(); }
    void widgetRtlChanged() override { refresh(); }

Q_SIGNALS:
    void widgetChanged();

protected:
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    void componentComplete() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    struct Look {
        EdgeInsets tilePadding, controlsPadding;
        Alignment expandedAlignment;
        CrossAxisAlignment cross = CrossAxisAlignment::Center;
        QColor bg, collapsedBg, icon, collapsedIcon;
        std::optional<QColor> text, collapsedText;
        std::optional<OutlinedBorder> shape, collapsedShape;
        QColor divider;
        TextStyle title, subtitle;
        double minHeight = 56;
        bool dense = false;
        double densityDy = 0;
        bool maintainState = false;
        bool showTrailingIcon = true;
        bool chevronLeading = false;
        bool clips = true;
        int duration = 200, reverseDuration = 200;
        QEasingCurve curve = QEasingCurve::InOutCubic, reverseCurve = QEasingCurve::InOutCubic;
    };

    void follow();
    void refresh();
    void readLook(const Control &c);
    void applyColors();
    void updateSurfaceStates();
    void animateTo(bool open, bool animated);
    void setOpenness(double t);
    void updateBodyModel();
    void invalidate();

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    Look look_;
    bool expanded_ = false;
    bool started_ = false;
    double openness_ = 0;
    double headerHeight_ = 0;
    Surface *background_ = nullptr;
    QQuickItem *header_ = nullptr;
    Surface *headerSurface_ = nullptr;
    Interaction *interaction_ = nullptr;
    ContentSlot *leading_ = nullptr, *title_ = nullptr, *subtitle_ = nullptr, *trailing_ = nullptr;
    ContentSlot *chevron_ = nullptr;
    QQuickItem *bodyClip_ = nullptr;
    ExpansionBody *body_ = nullptr;
    QVariantAnimation animation_;
};
