#pragma once

#include <stdexcept>

// A control that cannot be built from its map, or a patch that cannot be applied. The message is
// logged and, for method calls, sent to the Python program as it stands.
class ControlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
