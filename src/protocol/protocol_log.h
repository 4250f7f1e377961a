#pragma once

// The protocol's category of the diagnostic log ("harbolt.protocol"). The other categories and
// the switch that turns debug lines on are in utils/log.h, which includes this one.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcProtocol)
