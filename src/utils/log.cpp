/*
 * Defines each category with info as its default threshold, so debug lines stay off until
 * setDiagnosticLogEnabled installs a filter rule turning harbolt.*.debug on.
 */
#include "utils/log.h"

Q_LOGGING_CATEGORY(lcApp, "harbolt.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTransport, "harbolt.transport", QtInfoMsg)
Q_LOGGING_CATEGORY(lcBackend, "harbolt.backend", QtInfoMsg)
Q_LOGGING_CATEGORY(lcControls, "harbolt.controls", QtInfoMsg)
Q_LOGGING_CATEGORY(lcServices, "harbolt.services", QtInfoMsg)

void setDiagnosticLogEnabled(bool enabled)
{
    QLoggingCategory::setFilterRules(enabled ? QStringLiteral("harbolt.*.debug=true")
                                             : QStringLiteral("harbolt.*.debug=false"));
}
