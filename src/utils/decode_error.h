#pragma once

#include <stdexcept>
#include <string>

// A property value of an entirely wrong kind (a number where a map is required, a gradient
// without colors, ...). The element that asked for the value fails to build and shows this
// message in its place; the rest of the page keeps working.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
