/*
 * Defines the lumo_bridge built-in module: three Python functions that check their arguments and
 * forward to the host tables in lumo_bridge, and the registration that makes the module
 * importable. Ports are not checked here; sendToBridge's own result reports an unknown port.
 */
#include <Python.h>

#include "app/lumo_bridge_module.h"

namespace {

PyObject *sendBytes(PyObject *, PyObject *args)
{
    int port = 0;
    Py_buffer data;
    if (!PyArg_ParseTuple(args, "iy*:send_bytes", &port, &data))
        return nullptr;
    // Copied into a QByteArray before the buffer is released, because the y* buffer stays valid
    // only until PyBuffer_Release.
    QByteArray message(static_cast<const char *>(data.buf), data.len);
    PyBuffer_Release(&data);
    // Returns False when no bridge with that port is open; otherwise the message is queued for the
    // GUI thread.
    return PyBool_FromLong(lumo_bridge::sendToBridge(port, std::move(message)));
}

PyObject *setReceiveHandler(PyObject *, PyObject *args)
{
    int port = 0;
    PyObject *handler = nullptr;
    if (!PyArg_ParseTuple(args, "iO:set_receive_handler", &port, &handler))
        return nullptr;
    // None is accepted and passed as nullptr, which removes any handler for the port.
    if (handler != Py_None && !PyCallable_Check(handler)) {
        PyErr_SetString(PyExc_TypeError, "set_receive_handler: the handler must be callable or None");
        return nullptr;
    }
    lumo_bridge::setReceiveHandler(port, handler == Py_None ? nullptr : handler);
    Py_RETURN_NONE;
}

// With METH_O the handler is the single borrowed argument; the host takes its own reference in
// addSessionRestartHandler.
PyObject *addSessionRestartHandler(PyObject *, PyObject *handler)
{
    if (!PyCallable_Check(handler)) {
        PyErr_SetString(PyExc_TypeError, "add_session_restart_handler: the handler must be callable");
        return nullptr;
    }
    lumo_bridge::addSessionRestartHandler(handler);
    Py_RETURN_NONE;
}

// Ends with the all-null sentinel entry that the C API requires.
PyMethodDef methods[] = {
    {"send_bytes", sendBytes, METH_VARARGS,
     "send_bytes(port, data) -> bool\n\nDelivers one message (a bytes-like object) to the host's bridge with this "
     "port. Returns False when no such bridge is open."},
    {"set_receive_handler", setReceiveHandler, METH_VARARGS,
     "set_receive_handler(port, handler)\n\nRegisters handler(data: bytes) for the messages the host sends to this "
     "port; None removes it. Until a handler is registered the host's sends to the port are refused (the host "
     "retries protocol packets)."},
    {"add_session_restart_handler", addSessionRestartHandler, METH_O,
     "add_session_restart_handler(handler)\n\nRegisters handler(ports: dict) called with the new bridge ports "
     "(\"protocol\", \"exit\") when the host's UI side starts a new session while the program keeps running."},
    {nullptr, nullptr, 0, nullptr},
};

// An m_size of -1 means the module keeps no per-module state.
PyModuleDef moduleDef = {
    PyModuleDef_HEAD_INIT,
    "lumo_bridge",
    "Byte-message bridges between this Python program and the harbolt host.\n\n"
    "Every bridge has a port number. The program learns the protocol and exit ports from the\n"
    "environment (MIVO_LUMO_BRIDGE_PORT, MIVO_LUMO_BRIDGE_EXIT_PORT) or from a session restart.\n\n"
    "Sending: send_bytes(port, data) queues one message for the host; messages to one port arrive\n"
    "in the order sent.\n\n"
    "Receiving: set_receive_handler(port, handler) registers a callable that gets each message the\n"
    "host sends to that port, as bytes, one at a time and in order, on a delivery thread of the\n"
    "host (not the main thread). Keep the handler short: hand the bytes to your own queue or event\n"
    "loop (for asyncio: loop.call_soon_threadsafe). Exceptions it raises are printed and the next\n"
    "message is still delivered.\n\n"
    "Restarts: add_session_restart_handler(handler) gets a dict of the new ports when the host\n"
    "starts a new session with the running program.",
    -1,
    methods,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

PyObject *initModule()
{
    return PyModule_Create(&moduleDef);
}

} // namespace

void lumo_bridge::registerBuiltinModule()
{
    // The static initialiser runs the append only once, so repeated calls, from the runProgram
    // thread or from runPythonCommandLine, never add the module twice; the append must come before
    // the interpreter starts.
    static const bool registered = PyImport_AppendInittab("lumo_bridge", &initModule) == 0;
    (void)registered;
}
