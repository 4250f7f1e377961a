#pragma once

// ListTileClicks: the click scope of a list tile whose "toggle_inputs" is true. The tile places
// it on its element while the flag is set and fires it on every click; toggle elements below the
// tile (checkboxes, switches, radios) look up the nearest scope above their ControlWidget
// (`enclosing`) and toggle themselves when it fires, so that a click anywhere on the tile toggles
// the input inside it.
//
// Scopes are owned by the item they are placed on; a lookup costs one hash lookup per item above
// and nothing while no scope exists. Element files look a scope up through the `ListTileScope`
// singleton:
//   readonly property ListTileClicks __tile: ListTileScope.clicksAbove(widget)
//   Connections { target: root.__tile; function onClicked() { ... } }

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

class ListTileClicks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A list tile places its click scope")

public:
    ~ListTileClicks() override;

    // The scope of `tile` (the tile element's item), placed now if it has none.
    static ListTileClicks *install(QQuickItem *tile);
    // Takes the scope of `tile` away, if it has one.
    static void remove(QQuickItem *tile);
    // The nearest scope at or above `item`; null when there is none.
    static ListTileClicks *enclosing(const QQuickItem *item);

    // The tile was clicked: the inputs inside toggle.
    void fire();

Q_SIGNALS:
    void clicked();

private:
    explicit ListTileClicks(QQuickItem *tile);

    QQuickItem *tile_;
};

// The lookup for element files.
class ListTileScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ListTileScope(QObject *parent = nullptr) : QObject(parent) {}

    // The nearest click scope at or above `item`; null when there is none.
    Q_INVOKABLE ListTileClicks *clicksAbove(QQuickItem *item) const;
};
