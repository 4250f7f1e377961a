#include "transport/data_channel.h"
