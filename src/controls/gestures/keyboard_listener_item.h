#pragma once

// "KeyboardListener": reports the keys pressed, held and released while it or anything inside it
// has the keyboard focus, as "key_down", "key_repeat" and "key_up" with the key's label (the
// labels of the page's keyboard event). The item is a focus scope, so it has active focus exactly
// while the focus is inside it; only then does it watch its window's key events, before they are
// delivered, so a focused field inside that takes the keys does not hide them. The events never
// stop a key. The method "focus" gives the listener the focus; "autofocus" does so once it shows.
// With "include_semantics" assistive technologies see the listener as a focusable node.

#include "render/single_child_host.h"

#include <QPointer>

class QKeyEvent;
class QQuickWindow;

class KeyboardListenerItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool includeSemantics READ includeSemantics NOTIFY includeSemanticsChanged)

public:
    explicit KeyboardListenerItem(QQuickItem *parent = nullptr);
    ~KeyboardListenerItem() override;

    // The event a key event makes ("key_down", "key_repeat", "key_up"); empty for the events the
    // listener does not report (the releases of a held key's repeats, other event types).
    static QString eventNameOf(const QKeyEvent &event);

    bool includeSemantics() const { return includeSemantics_; }

Q_SIGNALS:
    void includeSemanticsChanged();

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void contentChanged() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listenTo(Control *control);
    void watchKeys();

    QPointer<Control> methodsOf_;
    int methodHandle_ = -1;
    QPointer<QQuickWindow> watched_;
    bool autofocus_ = false, autofocused_ = false;
    bool includeSemantics_ = true;
};
