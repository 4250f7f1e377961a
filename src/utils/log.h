#pragma once

// The diagnostic log: one category per subsystem, all named "harbolt.*" (the protocol's is
// declared with the protocol, which sits below this folder). Debug lines are off
// unless the command line asks for them ("--debug"); warnings always reach the log.

#include "protocol/protocol_log.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcTransport)
Q_DECLARE_LOGGING_CATEGORY(lcBackend)
Q_DECLARE_LOGGING_CATEGORY(lcControls)
Q_DECLARE_LOGGING_CATEGORY(lcServices)

// Turns the debug lines of every category on or off.
void setDiagnosticLogEnabled(bool enabled);
