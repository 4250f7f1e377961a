#pragma once

// The Python host: embeds the CPython interpreter in this process and moves byte messages between
// it and the GUI thread through bridges.
//
// Threads: the program runs on an interpreter thread of its own. Messages from Python ("send_bytes"
// of the built-in module "lumo_bridge") reach a bridge as queued events of the GUI thread, in
// order. Messages to Python never wait for the interpreter lock: `PythonBridge::send` queues them
// and a delivery thread hands them to the handler Python registered for the port. The host's
// tables are the only state shared between threads; one mutex guards them.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

// One endpoint of the host, known to Python by its port number. Lives on the GUI thread.
class PythonBridge : public QObject {
    Q_OBJECT

public:
    ~PythonBridge() override;

    int port() const { return port_; }
    bool isOpen() const { return open_; }
    // Queues `message` for the handler Python registered for this port. False when no handler is
    // registered (the message is then not kept). Throws std::logic_error on a closed bridge.
    bool send(const QByteArray &message);
    // Idempotent; ends the stream of incoming messages with `closed()`.
    void close();
    // Emits `messageReceived` while open; the host calls it on the GUI thread.
    void deliver(const QByteArray &message);

Q_SIGNALS:
    void messageReceived(const QByteArray &message);
    void closed();
    // Python registered its receive handler for this port: `send` takes messages from now on.
    void receiverReady();

private:
    friend class PythonHost;
    explicit PythonBridge(int port);

    int port_;
    bool open_ = true;
};

// An ordered map of environment entries (the table handed to the interpreter).
using EnvironmentTable = QList<QPair<QString, QString>>;

class PythonHost {
public:
    static PythonHost &instance();

    // "<executable dir>/app": the directory of the packed program, whose main module is main.pyc.
    QString prepareApp() const;

    // Starts the interpreter on a thread of its own with `environment` as the process environment
    // (plus the interpreter defaults it lacks) and runs `script`, which runs the main module.
    // Returns at once; `onStartFailed` runs on the GUI thread, with the error text, if the
    // interpreter cannot start or an exception escapes `script` (its traceback).
    // Throws std::logic_error when an interpreter already runs.
    void runProgram(const QString &mainModuleFile, const EnvironmentTable &environment, const QString &script,
                    std::function<void(const QString &error)> onStartFailed = {});

    bool isPythonInitialized() const;

    // Tells a running program the ports of a new session ("protocol", "exit"), through the
    // handlers registered with lumo_bridge.add_session_restart_handler. Ignored when empty.
    void announceSessionPorts(const QMap<QString, int> &ports);

    // A new bridge, open at once, with a process-wide unique port number. Owned by the caller.
    PythonBridge *openBridge();

    // The defaults the interpreter gets unless the table has them, and the module path: the app
    // directory and its "__pypackages__" first. Exposed for tests.
    static EnvironmentTable interpreterEnvironment(const QString &appDir, const EnvironmentTable &table);

    struct Internals;
    Internals *internals() const { return d_; }

private:
    PythonHost();
    Internals *d_;
};
