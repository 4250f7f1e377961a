#pragma once

// Elements of controls that a patch moved to another parent. When a host loses a row, or a
// ControlWidget is handed another control, the element of the departing control waits here
// until the end of the current event; a ControlWidget made for the same control meanwhile (the
// other half of the move) takes it over, with its state and its subtree. Elements nobody takes
// are destroyed when the event is done.

#include "render/element_key.h"

#include <QObject>

#include <memory>
#include <vector>

class Control;
class QQuickItem;
struct ElementType;

class ElementPark : public QObject {
public:
    static ElementPark &instance();

    void park(std::shared_ptr<Control> control, QQuickItem *element, const ElementType *type, const ElementKey &key);
    // The parked element of `control` when it was made for the same type and key; null otherwise.
    QQuickItem *take(const Control *control, const ElementType *type, const ElementKey &key);
    size_t size() const { return parked_.size(); }
    // Destroys every element still parked.
    void purge();

    // While parked elements are destroyed, the ControlWidgets inside them do not park theirs.
    static bool isPurging() { return purging_; }

private:
    ElementPark() = default;

    struct Entry {
        std::shared_ptr<Control> control; // kept alive so that its address is not reused meanwhile
        QQuickItem *element;
        const ElementType *type;
        ElementKey key;
    };
    std::vector<Entry> parked_;
    bool purgeQueued_ = false;
    static inline bool purging_ = false;
};
