#pragma once

// "WindowDragArea": dragging its content moves the window through the system's move request
// (QWindow::startSystemMove, so a frameless window moves like a framed one), reported as
// "drag_start" and "drag_end"; with "maximizable", a second press within 300 ms and 100 logical
// pixels of the last release maximizes the window or restores it, reported as "double_tap".

#include "render/event_payloads.h"
#include "render/single_child_host.h"

#include <optional>

class WindowDragAreaItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WindowDragAreaItem(QQuickItem *parent = nullptr);

    static constexpr qint64 kDoubleClickMs = 300;
    static constexpr double kDoubleClickSlop = 100;

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override { return key == u"maximizable"; }
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void contentChanged() override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    void toggleMaximized();
    void endDrag(QPointF local, QPointF global);
    qint64 now() const;

    bool maximizable_ = true;
    // The last release, for double clicks.
    std::optional<qint64> upAt_;
    QPointF upGlobal_;
    // The press a drag may start from.
    bool pressed_ = false, dragging_ = false;
    Kind kind_;
    QPointF downLocal_, downGlobal_;
};
