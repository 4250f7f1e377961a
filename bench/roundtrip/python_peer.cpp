/*
 * Runs the Python helper script in a child process and waits until it reports the addresses of its
 * two listeners. start puts the source tree's python directory on the module path and launches the
 * interpreter (overridable through an environment variable) with the transport, a temporary
 * directory and the handler. It then reads standard output line by line until an "app " line and
 * an "echo " line have both arrived. The destructor closes the helper's input so it exits, and
 * kills it if it does not.
 */
#include "python_peer.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

PythonPeer::PythonPeer(const QString &transport, const QString &handler) : transport_(transport), handler_(handler) {}

PythonPeer::~PythonPeer()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.closeWriteChannel(); // the helper serves until its input closes
    // Waits five seconds for a clean exit, then kills and waits two more, so the child is ended
    // before the QProcess goes.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

bool PythonPeer::start(QString *error)
{
    const QString source = QStringLiteral(HARBOLT_SOURCE_DIR);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PYTHONPATH"), source + QStringLiteral("/python"));
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    const QString python = qEnvironmentVariable("HARBOLT_BENCH_PYTHON", QStringLiteral("/usr/bin/python3"));
    process_.start(python,
                   {source + QStringLiteral("/bench/roundtrip/click_app.py"), transport_, directory_.path(), handler_});
    // One deadline covers the whole wait: each waitForReadyRead gets only what remains of the 15
    // seconds.
    QDeadlineTimer deadline(15000);
    while (app_.isEmpty() || echo_.isEmpty()) {
        // Buffered complete lines are read before blocking; a wait that fails (time out or the
        // process ending) returns with its standard error as the message.
        if (!process_.canReadLine() && !process_.waitForReadyRead(int(deadline.remainingTime()))) {
            *error = QStringLiteral("the Python side did not start: ") +
                     QString::fromUtf8(process_.readAllStandardError()).trimmed();
            return false;
        }
        while (process_.canReadLine()) {
            const QString line = QString::fromUtf8(process_.readLine()).trimmed();
            // Other lines are ignored; a repeated prefix replaces the earlier address.
            if (line.startsWith(QLatin1String("app ")))
                app_ = line.mid(4);
            else if (line.startsWith(QLatin1String("echo ")))
                echo_ = line.mid(5);
        }
    }
    return true;
}
