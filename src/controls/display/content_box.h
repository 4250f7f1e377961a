#pragma once

// ContentBox: the item behind display elements that show one child control inside insets (a
// card's content inside its margin, a placeholder's content, the annotated content of semantics
// and selection areas). It sizes itself by the box model: the child measured under the limits
// less the insets, plus the insets, at least the minimum size; the child is placed inside the
// insets at the rest of the box. Decorations (a card's surface) are ordinary QML children.

#include "render/box_layout.h"
#include "render/control_widget.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>


class ContentBox : public QQuickItem, public LayoutHost, public SizedElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *child READ child WRITE setChild NOTIFY childChanged)
    Q_PROPERTY(qreal leftInset MEMBER left_ WRITE setLeftInset NOTIFY insetsChanged)
    Q_PROPERTY(qreal topInset MEMBER top_ WRITE setTopInset NOTIFY insetsChanged)
    Q_PROPERTY(qreal rightInset MEMBER right_ WRITE setRightInset NOTIFY insetsChanged)
    Q_PROPERTY(qreal bottomInset MEMBER bottom_ WRITE setBottomInset NOTIFY insetsChanged)
    Q_PROPERTY(qreal minWidth MEMBER minWidth_ WRITE setMinWidth NOTIFY insetsChanged)
    Q_PROPERTY(qreal minHeight MEMBER minHeight_ WRITE setMinHeight NOTIFY insetsChanged)
    // Without a child: whether the box takes the most of the limits in each axis (where they are
    // bounded), and the size it takes where they are unbounded (a placeholder's fallback size).
    Q_PROPERTY(bool fillWidth MEMBER fillWidth_ WRITE setFillWidth NOTIFY insetsChanged)
    Q_PROPERTY(bool fillHeight MEMBER fillHeight_ WRITE setFillHeight NOTIFY insetsChanged)
    Q_PROPERTY(qreal fallbackWidth MEMBER fallbackWidth_ WRITE setFallbackWidth NOTIFY insetsChanged)
    Q_PROPERTY(qreal fallbackHeight MEMBER fallbackHeight_ WRITE setFallbackHeight NOTIFY insetsChanged)

public:
    explicit ContentBox(QQuickItem *parent = nullptr);

    ControlWidget *child() const { return child_; }
    void setChild(ControlWidget *child);
    void setLeftInset(qreal v) { setValue(left_, v); }
    void setTopInset(qreal v) { setValue(top_, v); }
    void setRightInset(qreal v) { setValue(right_, v); }
    void setBottomInset(qreal v) { setValue(bottom_, v); }
    void setMinWidth(qreal v) { setValue(minWidth_, v); }
    void setMinHeight(qreal v) { setValue(minHeight_, v); }
    void setFillWidth(bool v) { setFlag(fillWidth_, v); }
    void setFillHeight(bool v) { setFlag(fillHeight_, v); }
    void setFallbackWidth(qreal v) { setValue(fallbackWidth_, v); }
    void setFallbackHeight(qreal v) { setValue(fallbackHeight_, v); }

    QSizeF sizeFor(const BoxConstraints &constraints) override;
    void childLayoutChanged(ControlWidget *child) override;

Q_SIGNALS:
    void childChanged();
    void insetsChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void setValue(qreal &field, qreal v);
    void setFlag(bool &field, bool v);
    void changed();
    EdgeInsets insets() const { return {left_, top_, right_, bottom_}; }

    QPointer<ControlWidget> child_;
    qreal left_ = 0, top_ = 0, right_ = 0, bottom_ = 0, minWidth_ = 0, minHeight_ = 0;
    qreal fallbackWidth_ = 0, fallbackHeight_ = 0;
    bool fillWidth_ = false, fillHeight_ = false;
};
