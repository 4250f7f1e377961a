#pragma once

// NoticeButton: the small buttons a notice draws itself: the snack bar's action (a text button
// in the inverse primary color) and its close icon. A Material text button on a kit Surface:
// state layer and ripple in the label's color, a stadium shape, at least 40 high (48 wide for an
// icon), Tab focus with the focus ring, Space, Enter and Return press it. `clicked` comes on a
// release inside after a press, and on those keys; a disabled button shows its disabled colors
// and does nothing.

#include "render/box_layout.h"
#include "utils/text_style.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>

#include <optional>

class ContentSlot;
class ControlWidget;
class Surface;

class NoticeButton : public QQuickItem {
    Q_OBJECT

public:
    NoticeButton(ControlWidget *owner, QQuickItem *parent);

    void setLabel(const QString &text, const QColor &color);
    void setIcon(int64_t code, const QColor &color);
    void setColors(const QColor &background, const QColor &disabledBackground, const QColor &disabledForeground);
    void setDisabled(bool disabled);
    bool isDisabled() const { return disabled_; }
    QString label() const { return text_; }

    QSizeF measure(const BoxConstraints &constraints);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void restyle();

    QPointer<ControlWidget> owner_;
    Surface *surface_ = nullptr;
    ContentSlot *slot_ = nullptr;
    std::optional<TextStyle> labelStyle_;
    bool icon_ = false, disabled_ = false;
    QString text_;
    QColor foreground_, background_ = Qt::transparent, disabledBackground_, disabledForeground_;
};
