#pragma once

// The session's table of controls by id. It points at controls without owning them: a control
// enters itself when it is built and leaves when it is freed, so a control that the tree and the
// UI no longer use does not stay alive because of the table.

#include <QHash>
#include <QMultiHash>

#include <cstdint>

class Control;

class ControlTable {
public:
    ControlTable() = default;
    ControlTable(const ControlTable &) = delete;
    ControlTable &operator=(const ControlTable &) = delete;

    Control *find(int64_t id) const { return controls_.value(id, nullptr); }
    // A newer control with the id of a live one takes the entry over; the earlier one is kept
    // aside, so that it gets its entry back if the newer one is freed first (a value built for a
    // patch that then failed, say).
    void set(int64_t id, Control *control);
    // Called by a control that is being freed; keeps a newer control with the same id.
    void release(int64_t id, const Control *control);
    qsizetype size() const { return controls_.size(); }

private:
    QHash<int64_t, Control *> controls_;
    QMultiHash<int64_t, Control *> shadowed_; // live controls whose entry a newer one took; rare
};
