// Python.h first: it must precede every Qt and standard header.
#include <Python.h>

#include "app/python_host.h"

#include "app/lumo_bridge_module.h"
#include "app/startup_timeline.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

struct PythonHost::Internals {
    std::mutex mutex;
    std::condition_variable wake;
    std::map<int, PythonBridge *> bridges; // GUI-thread objects by port; entries go with their bridge
    std::map<int, PyObject *> handlers;    // receive handlers by port (references touched under the GIL)
    std::vector<PyObject *> restartHandlers;

    struct Delivery {
        int port = 0;
        QByteArray message;
        QMap<QString, int> ports; // a session restart when not empty
    };
    std::deque<Delivery> queue;
    bool deliveryStarted = false;

    std::atomic<bool> initialized{false};
    int nextPort = 1; // GUI thread only

    void startDeliveryThread();
    void deliveryLoop();
};

// ---- PythonBridge ------------------------------------------------------------------------------

PythonBridge::PythonBridge(int port) : port_(port) {}

PythonBridge::~PythonBridge()
{
    close();
}

bool PythonBridge::send(const QByteArray &message)
{
    if (!open_)
        throw std::logic_error("Bridge " + std::to_string(port_) + " is closed");
    PythonHost::Internals *d = lumo_bridge::hostInternals();
    {
        std::lock_guard lock(d->mutex);
        if (!d->handlers.count(port_))
            return false;
        d->queue.push_back({port_, message, {}});
    }
    d->wake.notify_one();
    return true;
}

void PythonBridge::close()
{
    if (!open_)
        return;
    open_ = false;
    {
        PythonHost::Internals *d = lumo_bridge::hostInternals();
        std::lock_guard lock(d->mutex);
        d->bridges.erase(port_);
    }
    Q_EMIT closed();
}

void PythonBridge::deliver(const QByteArray &message)
{
    if (open_)
        Q_EMIT messageReceived(message);
}

// ---- the module's side of the tables -----------------------------------------------------------

namespace lumo_bridge {

PythonHost::Internals *hostInternals()
{
    static PythonHost::Internals *d = PythonHost::instance().internals();
    return d;
}

bool sendToBridge(int port, QByteArray message)
{
    PythonHost::Internals *d = hostInternals();
    std::lock_guard lock(d->mutex);
    const auto it = d->bridges.find(port);
    if (it == d->bridges.end())
        return false;
    PythonBridge *bridge = it->second;
    // Queued to the bridge's thread; Qt drops the event if the bridge is deleted meanwhile.
    QMetaObject::invokeMethod(
        bridge, [bridge, message = std::move(message)] { bridge->deliver(message); }, Qt::QueuedConnection);
    return true;
}

void setReceiveHandler(int port, PyObject *handler)
{
    PythonHost::Internals *d = hostInternals();
    PyObject *old = nullptr;
    {
        std::lock_guard lock(d->mutex);
        auto it = d->handlers.find(port);
        if (it != d->handlers.end()) {
            old = it->second;
            d->handlers.erase(it);
        }
        if (handler) {
            Py_INCREF(handler);
            d->handlers[port] = handler;
        }
    }
    Py_XDECREF(old);
    if (handler) {
        std::lock_guard lock(d->mutex);
        d->startDeliveryThread();
        // Whoever waits to send to this port need not wait for its next try.
        if (auto it = d->bridges.find(port); it != d->bridges.end()) {
            PythonBridge *bridge = it->second;
            QMetaObject::invokeMethod(
                bridge, [bridge] { Q_EMIT bridge->receiverReady(); }, Qt::QueuedConnection);
        }
    }
}

void addSessionRestartHandler(PyObject *handler)
{
    PythonHost::Internals *d = hostInternals();
    Py_INCREF(handler);
    std::lock_guard lock(d->mutex);
    d->restartHandlers.push_back(handler);
    d->startDeliveryThread();
}

} // namespace lumo_bridge

// ---- delivery to Python ------------------------------------------------------------------------

void PythonHost::Internals::startDeliveryThread()
{
    if (deliveryStarted)
        return;
    deliveryStarted = true;
    std::thread([this] { deliveryLoop(); }).detach();
}

void PythonHost::Internals::deliveryLoop()
{
    for (;;) {
        Delivery item;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return !queue.empty(); });
            item = std::move(queue.front());
            queue.pop_front();
        }
        const PyGILState_STATE gil = PyGILState_Ensure();
        std::vector<PyObject *> targets;
        {
            std::lock_guard lock(mutex);
            if (item.ports.isEmpty()) {
                const auto it = handlers.find(item.port);
                if (it != handlers.end())
                    targets.push_back(it->second);
            } else {
                targets = restartHandlers;
            }
            for (PyObject *t : targets)
                Py_INCREF(t);
        }
        PyObject *argument = nullptr;
        if (item.ports.isEmpty()) {
            argument = PyBytes_FromStringAndSize(item.message.constData(), item.message.size());
        } else {
            argument = PyDict_New();
            for (auto it = item.ports.cbegin(); it != item.ports.cend(); ++it) {
                PyObject *value = PyLong_FromLong(it.value());
                PyDict_SetItemString(argument, it.key().toUtf8().constData(), value);
                Py_DECREF(value);
            }
        }
        for (PyObject *target : targets) {
            PyObject *result = PyObject_CallOneArg(target, argument);
            if (!result)
                PyErr_Print(); // the program's stderr, so into its console log
            Py_XDECREF(result);
            Py_DECREF(target);
        }
        Py_XDECREF(argument);
        PyGILState_Release(gil);
    }
}

// ---- errors of the script ----------------------------------------------------------------------

namespace {

// The pending Python exception as the interpreter would print it (traceback and message), and
// clears it. Needs the interpreter lock.
QString takePythonErrorText()
{
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    if (value && traceback)
        PyException_SetTraceback(value, traceback);
    QString text;
    if (PyObject *module = PyImport_ImportModule("traceback")) {
        PyObject *lines = PyObject_CallMethod(module, "format_exception", "OOO", type ? type : Py_None,
                                              value ? value : Py_None, traceback ? traceback : Py_None);
        PyObject *empty = PyUnicode_FromString("");
        PyObject *joined = lines && empty ? PyUnicode_Join(empty, lines) : nullptr;
        if (joined)
            text = QString::fromUtf8(PyUnicode_AsUTF8(joined));
        Py_XDECREF(joined);
        Py_XDECREF(empty);
        Py_XDECREF(lines);
        Py_DECREF(module);
    }
    if (text.isEmpty() && value) {
        if (PyObject *str = PyObject_Str(value)) {
            if (const char *utf8 = PyUnicode_AsUTF8(str))
                text = QString::fromUtf8(utf8);
            Py_DECREF(str);
        }
    }
    PyErr_Clear();
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    if (text.isEmpty())
        text = QStringLiteral("The Python program could not start.");
    return text;
}

// Writes to the program's sys.stderr (the console log once the bootstrap has set it up), else to
// the process's standard error. Needs the interpreter lock.
void writeToPythonStderr(const QString &text)
{
    PyObject *stream = PySys_GetObject("stderr"); // borrowed
    if (stream && PyFile_WriteString(text.toUtf8().constData(), stream) == 0) {
        if (PyObject *r = PyObject_CallMethod(stream, "flush", nullptr))
            Py_DECREF(r);
        PyErr_Clear();
        return;
    }
    PyErr_Clear();
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

// ---- PythonHost --------------------------------------------------------------------------------

PythonHost &PythonHost::instance()
{
    static PythonHost host;
    return host;
}

PythonHost::PythonHost() : d_(new Internals) {}

QString PythonHost::prepareApp() const
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("app"));
}

bool PythonHost::isPythonInitialized() const
{
    return d_->initialized.load();
}

PythonBridge *PythonHost::openBridge()
{
    auto *bridge = new PythonBridge(d_->nextPort++);
    std::lock_guard lock(d_->mutex);
    d_->bridges[bridge->port()] = bridge;
    return bridge;
}

void PythonHost::announceSessionPorts(const QMap<QString, int> &ports)
{
    if (ports.isEmpty() || !isPythonInitialized())
        return;
    {
        std::lock_guard lock(d_->mutex);
        if (d_->restartHandlers.empty())
            return;
        d_->queue.push_back({0, {}, ports});
    }
    d_->wake.notify_one();
}

EnvironmentTable PythonHost::interpreterEnvironment(const QString &appDir, const EnvironmentTable &table)
{
    auto find = [&](const QString &key) -> const QString * {
        for (const auto &entry : table)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    };
    EnvironmentTable env;
    const QPair<QString, QString> defaults[] = {
        {QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1")},
        {QStringLiteral("PYTHONNOUSERSITE"), QStringLiteral("1")},
        {QStringLiteral("PYTHONUNBUFFERED"), QStringLiteral("1")},
    };
    for (const auto &entry : defaults)
        if (!find(entry.first))
            env.append(entry);
    // The program and every process it starts read text as UTF-8. A user locale that is UTF-8
    // already stays; otherwise the character type becomes "C.UTF-8" (glibc has no locale named
    // plain "UTF-8", which would leave children in the "C" locale).
    if (!find(QStringLiteral("LC_CTYPE"))) {
        QString effective;
        for (const char *key : {"LC_ALL", "LC_CTYPE", "LANG"})
            if (const QString *value = find(QString::fromLatin1(key)); value && !value->isEmpty()) {
                effective = *value;
                break;
            }
        const QString lower = effective.toLower();
        const bool utf8 = lower.contains(QLatin1String("utf-8")) || lower.contains(QLatin1String("utf8"));
        if (!utf8) {
#if defined(Q_OS_LINUX)
            env.append({QStringLiteral("LC_CTYPE"), QStringLiteral("C.UTF-8")});
#else
            env.append({QStringLiteral("LC_CTYPE"), QStringLiteral("UTF-8")});
#endif
        }
    }
    // The system's Python installation stays as it is laid out (no PYTHONHOME); the program's own
    // directory and its "__pypackages__" come first on the module path.
    QStringList path{appDir, QDir(appDir).filePath(QStringLiteral("__pypackages__"))};
    if (const QString *given = find(QStringLiteral("PYTHONPATH")); given && !given->isEmpty())
        path.append(*given);
    for (const auto &entry : table)
        if (entry.first != QLatin1String("PYTHONPATH"))
            env.append(entry);
    env.append({QStringLiteral("PYTHONPATH"), path.join(QDir::listSeparator())});
    return env;
}

void PythonHost::runProgram(const QString &mainModuleFile, const EnvironmentTable &environment, const QString &script,
                            std::function<void(const QString &error)> onStartFailed)
{
    if (d_->initialized.exchange(true))
        throw std::logic_error("The Python interpreter already runs in this process");
    const QString appDir = QFileInfo(mainModuleFile).absolutePath();
    const EnvironmentTable env = interpreterEnvironment(appDir, environment);
    for (const auto &[key, value] : env)
        qputenv(key.toLocal8Bit().constData(), value.toLocal8Bit());
    const std::wstring program = QCoreApplication::applicationFilePath().toStdWString();
    const QByteArray code = script.toUtf8();
    qCDebug(lcApp).noquote() << "Starting Python with" << mainModuleFile;
    startup_timeline::mark("Python starting");

    std::thread([program, code, onStartFailed = std::move(onStartFailed)] {
        lumo_bridge::registerBuiltinModule();
        PyConfig config;
        PyConfig_InitPythonConfig(&config);
        config.parse_argv = 0;
        config.install_signal_handlers = 0;
        PyStatus status = PyConfig_SetString(&config, &config.program_name, program.c_str());
        if (!PyStatus_Exception(status))
            status = Py_InitializeFromConfig(&config);
        PyConfig_Clear(&config);
        startup_timeline::mark("Python started");
        if (PyStatus_Exception(status)) {
            const QString error = QStringLiteral("Python could not start: %1").arg(QString::fromUtf8(status.err_msg));
            qCWarning(lcApp).noquote() << error;
            if (onStartFailed)
                QMetaObject::invokeMethod(
                    qApp, [onStartFailed, error] { onStartFailed(error); }, Qt::QueuedConnection);
            return;
        }
        // The script is the bootstrap, which reports the program's end through the exit bridge.
        // An exception that escapes it (it failed before its own guard) would otherwise leave the
        // window waiting for ever: it becomes a start failure with its traceback.
        PyObject *globals = PyModule_GetDict(PyImport_AddModule("__main__"));
        if (PyObject *result = PyRun_String(code.constData(), Py_file_input, globals, globals)) {
            Py_DECREF(result);
        } else {
            const QString error = takePythonErrorText();
            writeToPythonStderr(error);
            if (onStartFailed)
                QMetaObject::invokeMethod(
                    qApp, [onStartFailed, error] { onStartFailed(error); }, Qt::QueuedConnection);
        }
        // The program's own threads and the delivery thread go on; this thread lets go of the
        // interpreter without finalising it: the process end is decided on the GUI thread.
        PyEval_SaveThread();
    }).detach();
}
