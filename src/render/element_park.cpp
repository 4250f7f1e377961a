/*
 * Holds the elements of moved controls until the current event is done. park hides an element,
 * detaches it from the scene, reparents it to the singleton and queues one purge; take returns it
 * to a ControlWidget built for the same control, type and key; purge deletes whatever is left.
 */
#include "render/element_park.h"

#include "models/control.h"

#include <QCoreApplication>
#include <QQuickItem>

ElementPark &ElementPark::instance()
{
    // Created on first use, owned by the application object, and purged on aboutToQuit so parked
    // elements are deleted before shutdown.
    static ElementPark *park = [] {
        auto *p = new ElementPark;
        p->setParent(QCoreApplication::instance());
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, p, &ElementPark::purge);
        return p;
    }();
    return *park;
}

void ElementPark::park(std::shared_ptr<Control> control, QQuickItem *element, const ElementType *type, const ElementKey &key)
{
    element->setVisible(false);
    element->setParentItem(nullptr);
    element->setParent(this);
    parked_.push_back({std::move(control), element, type, key});
    // One queued purge covers every element parked before it runs.
    if (!purgeQueued_) {
        purgeQueued_ = true;
        QMetaObject::invokeMethod(this, &ElementPark::purge, Qt::QueuedConnection);
    }
}

QQuickItem *ElementPark::take(const Control *control, const ElementType *type, const ElementKey &key)
{
    for (auto it = parked_.begin(); it != parked_.end(); ++it) {
        if (it->control.get() != control)
            continue;
        // The first entry for the control decides: a different type or key returns null and leaves
        // the element to be purged.
        if (it->type != type || !(it->key == key))
            return nullptr;
        QQuickItem *element = it->element;
        parked_.erase(it);
        element->setParent(nullptr);
        element->setVisible(true);
        return element;
    }
    return nullptr;
}

void ElementPark::purge()
{
    purgeQueued_ = false;
    if (parked_.empty())
        return;
    purging_ = true;
    std::vector<Entry> doomed;
    // Swapping empties parked_ before deleting, and the controls held in `doomed` are released
    // only after all their elements are gone.
    doomed.swap(parked_);
    for (Entry &e : doomed)
        delete e.element;
    purging_ = false;
}
