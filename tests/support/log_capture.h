/*
 * Routes Qt log messages into a list for as long as a LogCapture object lives, with diagnostic
 * logging switched on for that span. The constructor installs a static handler and keeps the
 * previous one, and the destructor puts it back. Only the most recently constructed capture
 * receives lines, because a single static pointer holds the active one.
 */
#pragma once

// Collects the diagnostic log lines written while it lives (with the debug lines switched on).

#include "utils/log.h"

#include <QStringList>

#include <mutex>

class LogCapture {
public:
    LogCapture()
    {
        setDiagnosticLogEnabled(true);
        current() = this;
        previous_ = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
        setDiagnosticLogEnabled(false);
    }

    const QStringList &lines() const { return lines_; }
    bool contains(const QString &line) const { return lines_.contains(line); }
    qsizetype count(const QString &line) const { return lines_.count(line); }
    void clear() { lines_.clear(); }

private:
    static LogCapture *&current()
    {
        static LogCapture *c = nullptr;
        return c;
    }
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        // Messages that arrive while no capture is current are dropped. The message type and
        // context are ignored, and only the text is kept.
        if (LogCapture *c = current())
            c->lines_.append(message);
    }

    QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};
