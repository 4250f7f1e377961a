#pragma once

// The single-child wrappers: "SafeArea" (the content inset by the page's padding on the sides it
// avoids, at least "minimum_padding"; a desktop window reports no intrusions, so there only the
// minimum counts), "RotatedBox" (the content turned by "quarter_turns"
// clockwise quarter turns, the layout following the rotation), "TransparentPointer" (the
// content laid out as it is and receiving pointer events as usual, while the same events also
// reach what lies beneath it).

#include "render/single_child_host.h"
#include "utils/geometry.h"

#include <QPointer>
#include <QQuickWindow>

class QMouseEvent;
class QPointerEvent;

class SafeAreaItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    using SingleChildHost::SingleChildHost;

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void contentChanged() override;

private:
    EdgeInsets insets() const;
    void onSessionChanged();

    EdgeInsets minimum_;
    bool avoidLeft_ = true, avoidTop_ = true, avoidRight_ = true, avoidBottom_ = true;
    bool maintainBottomViewPadding_ = false;
    QPointer<class MivoBackend> session_;
    EdgeInsets lastInsets_;
};

class RotatedBoxItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    using SingleChildHost::SingleChildHost;

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override { return key == u"quarter_turns"; }
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;

private:
    int turns_ = 0;
};

// The window's mouse events pass through an event filter: each is delivered first as usual;
// when something inside the content took the press, a copy of the press (and of the moves and
// the release that follow it) is delivered again with the content hidden from hit tests, so the
// item beneath receives it too. The copies come from a pointing device of their own, so that
// the two receivers keep their grabs side by side.
class TransparentPointerItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    using SingleChildHost::SingleChildHost;
    ~TransparentPointerItem() override;

protected:
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);
    bool grabbedInside(const QPointerEvent &event) const;
    void forward(const QMouseEvent &event);

    QPointer<QQuickWindow> window_;
    bool delivering_ = false;
    bool forwarding_ = false;
};
