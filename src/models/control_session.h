#pragma once

// ControlSession: what a control knows of the session that holds it: the table of controls by
// id, which each control enters when it is made and leaves when it goes. The session backend
// (backend/mivo_backend.h) is one; the model needs nothing else of it, and the code above the
// model that needs the whole session asks `backendOf(control)` there.

#include "models/control_table.h"

#include <QObject>

class ControlSession : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    ControlTable &controls() { return controls_; }
    const ControlTable &controls() const { return controls_; }

private:
    ControlTable controls_;
};
