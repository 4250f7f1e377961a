#include "models/control_table.h"

#include "utils/log.h"

void ControlTable::release(int64_t id, const Control *control)
{
    auto it = controls_.find(id);
    if (it == controls_.end() || it.value() != control)
        return;
    controls_.erase(it);
    qCDebug(lcBackend).nospace() << "WeakValueMap.finalizer: " << id;
}
