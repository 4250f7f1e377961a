#pragma once

// The session's table of controls by id. It points at controls without owning them: a control
// enters itself when it is built and leaves when it is freed, so a control that the tree and the
// UI no longer use does not stay alive because of the table.

#include <QHash>

#include <cstdint>

class Control;

class ControlTable {
public:
    ControlTable() = default;
    ControlTable(const ControlTable &) = delete;
    ControlTable &operator=(const ControlTable &) = delete;

    Control *find(int64_t id) const { return controls_.value(id, nullptr); }
    // Replaces an earlier entry with the same id.
    void set(int64_t id, Control *control) { controls_.insert(id, control); }
    // Called by a control that is being freed; keeps a newer control with the same id.
    void release(int64_t id, const Control *control);
    qsizetype size() const { return controls_.size(); }

private:
    QHash<int64_t, Control *> controls_;
};
