#pragma once

// The Python side of the benchmark (click_app.py beside this file) in a child process: a mivo
// app and a raw echo peer on one transport. The process ends when this object goes.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class PythonPeer {
public:
    // transport: "tcp" or "unix"; handler: "sync" or "async".
    PythonPeer(const QString &transport, const QString &handler);
    ~PythonPeer();
    PythonPeer(const PythonPeer &) = delete;
    PythonPeer &operator=(const PythonPeer &) = delete;

    // Waits until both listen; false (with what the process said) when it fails or takes too long.
    bool start(QString *error);
    QString appAddress() const { return app_; }
    QString echoAddress() const { return echo_; }

private:
    QString transport_, handler_;
    QTemporaryDir directory_;
    QProcess process_;
    QString app_, echo_;
};
