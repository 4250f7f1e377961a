#pragma once

// The single-child wrappers: "SafeArea" (the content inset by "minimum_padding"; a desktop
// window has no intrusions to avoid), "RotatedBox" (the content turned by "quarter_turns"
// clockwise quarter turns, the layout following the rotation), "TransparentPointer" (the
// content laid out as it is; the item itself claims no pointer events, so they also reach what
// lies beneath it).

#include "controls/single_child_host.h"
#include "utils/geometry.h"

class SafeAreaItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    using SingleChildHost::SingleChildHost;

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override { return key == u"minimum_padding"; }
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void contentChanged() override;

private:
    EdgeInsets padding_;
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

class TransparentPointerItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    using SingleChildHost::SingleChildHost;

protected:
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
};
