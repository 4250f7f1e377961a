#pragma once

// Numbers that depend on the page width: a map from breakpoint name to number, in the order
// received. The name "" holds the value used below the first breakpoint that applies.

#include "protocol/value.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ResponsiveNumber {
    std::vector<std::pair<std::string, std::optional<double>>> entries;
    const std::optional<double> *find(std::string_view name) const;
    std::string toString() const;
};

using Breakpoints = std::vector<std::pair<std::string, double>>;

// The page's breakpoints: xs 0, sm 576, md 768, lg 992, xl 1200, xxl 1400.
const Breakpoints &defaultBreakpoints();

// A map → each key's text form mapped to parseDouble(item, 0.0); another set value → that
// number under ""; when there is no "" entry, "" gets `defaultValue`. Not set → not set.
std::optional<ResponsiveNumber> parseResponsiveNumber(const Value &value, std::optional<double> defaultValue);

// The value for `width`: the "" value, replaced in order by each entry whose breakpoint b has
// width ≥ b and b ≥ the best breakpoint so far (the later of equal breakpoints wins).
// No value → DecodeError "Responsive number not found for width=<width>: <numbers>".
double getBreakpointNumber(const ResponsiveNumber &numbers, const Breakpoints &breakpoints, double width);
