#pragma once

#include <stdexcept>
#include <string>

// A protocol value or packet that cannot be read or written. The message is shown to users and
// logged as it stands.
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
