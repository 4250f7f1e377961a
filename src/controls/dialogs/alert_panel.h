#pragma once

// The panels of the alert dialogs.
//
// MaterialAlertPanel ("AlertDialog", and "AdaptiveAlertDialog" off Apple platforms): a Material 3
// dialog. A surface (surface container high, radius 28, elevation 6) between 280 and 560 wide
// inside "inset_padding" (horizontal 40, vertical 24), placed by "alignment" (centre), holding
// from the top: the "icon" (24, secondary, centred; the title is then centred too), the "title"
// (headline small, on-surface), the "content" (body medium, on-surface-variant; "content_padding"
// left 24, top 20, right 24, bottom 24), and the "actions" in a row aligned by
// "actions_alignment" (end) with 8 between them, or, when the row does not fit, in a column at
// the end with "actions_overflow_button_spacing" between them. A dialog taller than its area
// cuts its content. The dialog theme ("dialog_theme") gives the defaults it sets.
//
// CupertinoAlertPanel ("CupertinoAlertDialog", and "AdaptiveAlertDialog" on Apple platforms): the
// iOS alert. 270 wide, radius 14, on the alert's translucent grey; the title (17, semibold) and
// the content (13) centred; the actions below a hairline, side by side with a hairline between
// them when there are two that fit, else one above the other, each at least 44 high.

#include "controls/dialogs/dialog_panel.h"
#include "utils/geometry.h"
#include "utils/layout_enums.h"

class IconSlot;
class Surface;
class TextSlot;

class MaterialAlertPanel : public DialogPanel {
    Q_OBJECT

public:
    static constexpr double kMinWidth = 280, kMaxWidth = 560, kRadius = 28, kElevation = 6, kActionSpacing = 8;

    explicit MaterialAlertPanel(ControlWidget *owner, QQuickItem *parent = nullptr);

    void read(const Control &control) override;
    QRectF place(QSizeF area) override;

    // For tests.
    Surface *surface() const { return surface_; }
    TextSlot *titleSlot() const { return title_; }
    const std::vector<ControlWidget *> &actions() const { return actions_; }

private:
    QSizeF layoutParts(double width, double maxHeight, bool placeParts);

    Surface *surface_ = nullptr;
    IconSlot *icon_ = nullptr;
    TextSlot *title_ = nullptr;
    TextSlot *content_ = nullptr;
    QQuickItem *contentClip_ = nullptr;
    std::vector<ControlWidget *> actions_;

    EdgeInsets insetPadding_, iconPadding_, titlePadding_, contentPadding_, actionsPadding_, actionButtonPadding_;
    Alignment alignment_;
    MainAxisAlignment actionsAlignment_ = MainAxisAlignment::End;
    double overflowSpacing_ = 0;
    bool rtl_ = false;
};

class CupertinoAlertPanel : public DialogPanel {
    Q_OBJECT

public:
    static constexpr double kWidth = 270, kRadius = 14, kActionHeight = 44;

    explicit CupertinoAlertPanel(ControlWidget *owner, QQuickItem *parent = nullptr);

    void read(const Control &control) override;
    QRectF place(QSizeF area) override;

    Surface *surface() const { return surface_; }
    const std::vector<ControlWidget *> &actions() const { return actions_; }
    // Whether the actions stand side by side (after a `place`).
    bool actionsInRow() const { return row_; }

private:
    Surface *surface_ = nullptr;
    TextSlot *title_ = nullptr;
    TextSlot *content_ = nullptr;
    std::vector<ControlWidget *> actions_;
    std::vector<Surface *> lines_; // the hairlines
    bool row_ = false;
};
