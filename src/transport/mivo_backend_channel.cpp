#include "transport/mivo_backend_channel.h"
