#pragma once

// SheetPanel: the panel of the modal bottom sheets.
//
// "BottomSheet": a Material 3 sheet at the bottom centre of its area, at most 640 wide, on the
// surface container low (elevation 1) with 28 px top corners, the optional 32 x 4 drag handle
// (on-surface-variant at 40 %, 22 from the top, in a 48 high strip). The content takes its own
// height up to 9/16 of the area's; a scroll-controlled sheet ("scrollable", or "fullscreen")
// up to the whole height, and a full-screen one fills the area. "size_constraints" bound the
// sheet unless it is full-screen. The bottom sheet theme ("bottom_sheet_theme") gives the defaults
// it sets. A "draggable" sheet follows a drag downwards; let go past half its height, or flung
// down, it closes, otherwise it springs back.
//
// "CupertinoBottomSheet": the content as it is, at the bottom centre. A picker ("CupertinoPicker",
// "CupertinoTimerPicker", "CupertinoDatePicker") sits in a full-width box "height" high (220) on
// "bgcolor" (the system background) inside "padding".

#include "controls/dialogs/dialog_panel.h"
#include "utils/geometry.h"

#include <QColor>
#include <optional>

class ModalRoute;
class Surface;

class SheetPanel : public DialogPanel {
    Q_OBJECT

public:
    static constexpr double kMaxWidth = 640, kRadius = 28, kHandleWidth = 32, kHandleHeight = 4, kHandleStrip = 48,
                            kPickerHeight = 220;

    SheetPanel(ControlWidget *owner, bool cupertino, QQuickItem *parent = nullptr);

    void read(const Control &control) override;
    QRectF place(QSizeF area) override;

    void setRoute(ModalRoute *route) { route_ = route; }
    bool draggable() const { return draggable_; }

    Surface *surface() const { return surface_; }
    Surface *handle() const { return handle_; }
    ControlWidget *content() const { return content_; }

Q_SIGNALS:
    // The user dragged or flung the sheet down far enough to close it.
    void dragDismissed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    void endDrag(double velocity);

    bool cupertino_;
    Surface *surface_ = nullptr;
    Surface *handle_ = nullptr;
    ControlWidget *content_ = nullptr;
    QPointer<ModalRoute> route_;

    bool draggable_ = false, scrollable_ = false, fullscreen_ = false, picker_ = false;
    std::optional<BoxConstraints> sizeConstraints_;
    EdgeInsets padding_;
    double pickerHeight_ = kPickerHeight;

    // The drag in progress.
    bool dragging_ = false;
    double dragStartY_ = 0, lastY_ = 0;
    qint64 lastStamp_ = 0;
    double velocity_ = 0; // px per second, downwards positive
};
