#pragma once

// The panels of the notices a view shows: the snack bar and the banner.
//
// SnackBarPanel ("SnackBar"): a Material 3 snack bar on the inverse surface, radius 4, elevation
// 6, at least 48 high, with its "content" (body medium, on the inverse surface) at the start,
// then the action (a text button in the inverse primary color: a text "action", or the label and
// colors of an action control) and the close icon ("show_close_icon", in "close_icon_color").
// An action wider than "action_overflow_threshold" (0.25) of the snack bar goes below the content.
// "fixed" snack bars span their area's width at its bottom edge; "floating" ones keep a margin
// ("margin", default 15 at the sides and 10 below) or, when "width" is given, are that wide and
// centred ("margin" is then left out). The snack bar theme ("snack_bar_theme") gives the defaults
// it sets.
//
// BannerPanel ("Banner"): a Material 3 banner across the top of its area inside "margin": the
// "leading" icon or control, the "content" (body medium, on-surface) and the "actions" in a
// row at the end; a single action stands beside the content unless "force_actions_below", more
// go in a bar below it, at least "min_action_bar_height" (52) high. A divider
// ("divider_color", outline variant) runs along the bottom. The banner theme ("banner_theme")
// gives the defaults it sets.
//
// Both follow a swipe along "dismiss_direction" (snack bars: "down"; banners: "up"), closing
// when let go past 40 % of their extent or flung.

#include "render/box_layout.h"
#include "utils/dismiss_direction.h"
#include "utils/geometry.h"

#include <QPointer>
#include <QQuickItem>

#include <optional>
#include <vector>

class Control;
class ControlWidget;
class IconSlot;
class NoticeButton;
class Surface;
class TextSlot;

class NoticePanel : public QQuickItem, public LayoutHost {
    Q_OBJECT

public:
    NoticePanel(ControlWidget *owner, QQuickItem *parent);

    virtual void read(const Control &control) = 0;
    // The panel's rectangle in an area of `area` (the panel is laid out for it).
    virtual QRectF place(QSizeF area) = 0;

    void childLayoutChanged(ControlWidget *child) override;
    Surface *surface() const { return surface_; }
    // The distance the panel has been swiped along its axis.
    double swipeOffset() const { return offset_; }

Q_SIGNALS:
    void layoutChanged();
    void swipeChanged();
    // Swiped past the threshold or flung.
    void swiped();

protected:
    ControlWidget *owner() const { return owner_; }
    void setDismissDirection(DismissDirection direction) { direction_ = direction; }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

    Surface *surface_ = nullptr;

private:
    void endSwipe(bool fling);

    QPointer<ControlWidget> owner_;
    DismissDirection direction_ = DismissDirection::Down;
    bool pressed_ = false, swiping_ = false;
    QPointF start_;
    double offset_ = 0, lastPos_ = 0, velocity_ = 0;
    qint64 lastStamp_ = 0;
};

class SnackBarPanel : public NoticePanel {
    Q_OBJECT

public:
    static constexpr double kMinHeight = 48, kRadius = 4, kElevation = 6, kFloatingBottom = 10;

    SnackBarPanel(ControlWidget *owner, QQuickItem *parent = nullptr);

    void read(const Control &control) override;
    QRectF place(QSizeF area) override;

    bool floating() const { return floating_; }
    NoticeButton *actionButton() const { return action_; }
    NoticeButton *closeButton() const { return close_; }

Q_SIGNALS:
    void actionClicked();
    void closeClicked();

private:
    TextSlot *content_ = nullptr;
    NoticeButton *action_ = nullptr;
    NoticeButton *close_ = nullptr;
    bool floating_ = false;
    std::optional<double> width_;
    EdgeInsets margin_, padding_;
    double overflowThreshold_ = 0.25;
};

class BannerPanel : public NoticePanel {
    Q_OBJECT

public:
    static constexpr double kMinActionBarHeight = 52;

    BannerPanel(ControlWidget *owner, QQuickItem *parent = nullptr);

    void read(const Control &control) override;
    QRectF place(QSizeF area) override;

    const std::vector<ControlWidget *> &actions() const { return actions_; }
    // Whether the actions stand below the content (after a `place`).
    bool actionsBelow() const { return below_; }

private:
    void syncWidgets(const std::vector<Control *> &controls, QQuickItem *parent);

    IconSlot *leading_ = nullptr;
    TextSlot *content_ = nullptr;
    Surface *divider_ = nullptr;
    std::vector<ControlWidget *> actions_;
    EdgeInsets margin_, leadingPadding_, contentPadding_;
    bool contentPaddingSet_ = false;
    bool forceBelow_ = false, below_ = false;
    double minBarHeight_ = kMinActionBarHeight;
    bool rtl_ = false;
};
