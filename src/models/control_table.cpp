#include "models/control_table.h"

#include "utils/log.h"

void ControlTable::set(int64_t id, Control *control)
{
    auto it = controls_.find(id);
    if (it == controls_.end()) {
        controls_.insert(id, control);
        return;
    }
    if (it.value() != control) {
        shadowed_.insert(id, it.value());
        it.value() = control;
    }
}

void ControlTable::release(int64_t id, const Control *control)
{
    auto it = controls_.find(id);
    if (it == controls_.end() || it.value() != control) {
        // An earlier control whose entry was taken over: it leaves the side table.
        if (!shadowed_.isEmpty())
            shadowed_.remove(id, const_cast<Control *>(control));
        return;
    }
    // The entry's own control goes: the most recent earlier control still alive gets it back.
    if (!shadowed_.isEmpty()) {
        auto back = shadowed_.find(id);
        if (back != shadowed_.end()) {
            it.value() = back.value();
            shadowed_.erase(back);
            return;
        }
    }
    controls_.erase(it);
    qCDebug(lcBackend).nospace() << "WeakValueMap.finalizer: " << id;
}
