#include "backend/mivo_app_errors_handler.h"
