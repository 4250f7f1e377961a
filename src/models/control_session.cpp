#include "models/control_session.h"

// The session's table lives here; the meta-object code of the class is generated for this file.
