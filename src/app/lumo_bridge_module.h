#pragma once

// The built-in module "lumo_bridge" that the embedded interpreter imports, and the host tables it
// works on. Include <Python.h> before this header.

#include "app/python_host.h"

namespace lumo_bridge {

// Adds the module to the interpreter's built-ins; call before the interpreter starts.
void registerBuiltinModule();

PythonHost::Internals *hostInternals();
// Queues `message` for the bridge with this port on the GUI thread; false when there is none.
bool sendToBridge(int port, QByteArray message);
// Registers (or, with nullptr, removes) the callable that receives the messages sent to `port`.
// Call with the interpreter lock held.
void setReceiveHandler(int port, PyObject *handler);
void addSessionRestartHandler(PyObject *handler);

} // namespace lumo_bridge
