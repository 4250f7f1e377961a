/*
 * Stores a number per breakpoint name, parses it from a protocol value, and picks the entry whose
 * breakpoint best fits a page width.
 */
#include "utils/responsive_number.h"

#include "utils/decode_error.h"
#include "utils/numbers.h"

// Linear search that returns the first entry with that name; the pointer points into `entries`, so
// it dangles once the vector grows.
const std::optional<double> *ResponsiveNumber::find(std::string_view name) const
{
    for (const auto &[key, number] : entries)
        if (key == name)
            return &number;
    return nullptr;
}

std::string ResponsiveNumber::toString() const
{
    std::string out = "{";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i)
            out += ", ";
        out += entries[i].first + ": " + (entries[i].second ? valueText(Value(*entries[i].second)) : "null");
    }
    return out + "}";
}

const Breakpoints &defaultBreakpoints()
{
    static const Breakpoints points{{"xs", 0}, {"sm", 576}, {"md", 768}, {"lg", 992}, {"xl", 1200}, {"xxl", 1400}};
    return points;
}

std::optional<ResponsiveNumber> parseResponsiveNumber(const Value &value, std::optional<double> defaultValue)
{
    if (value.isNull())
        return std::nullopt;
    ResponsiveNumber result;
    if (value.isMap()) {
        for (const auto &entry : value.map()) {
            std::string key = valueText(entry.key);
            std::optional<double> number = parseDouble(entry.value, 0.0);
            bool replaced = false;
            // A repeated key overwrites the earlier number but keeps the place of its first
            // appearance.
            for (auto &existing : result.entries)
                if (existing.first == key) {
                    existing.second = number; // an integer and a text key may share a text form
                    replaced = true;
                }
            if (!replaced)
                result.entries.emplace_back(std::move(key), number);
        }
    } else {
        result.entries.emplace_back("", parseDouble(value, 0.0));
    }
    // Only a missing "" entry takes the default; a "" entry that is present but unset stays unset.
    if (!result.find(""))
        result.entries.emplace_back("", defaultValue);
    return result;
}

double getBreakpointNumber(const ResponsiveNumber &numbers, const Breakpoints &breakpoints, double width)
{
    std::optional<double> result;
    if (auto base = numbers.find(""))
        result = *base;
    double best = 0;
    for (const auto &[name, number] : numbers.entries) {
        if (name.empty())
            continue;
        // When a name appears twice in `breakpoints`, the later value is used.
        const double *bp = nullptr;
        for (const auto &[bpName, bpValue] : breakpoints)
            if (bpName == name)
                bp = &bpValue;
        if (!bp)
            continue;
        // With entries sm and md, default breakpoints and width 800, both pass in turn and md
        // (768) wins; a width below every listed breakpoint keeps the "" value.
        if (width >= *bp && *bp >= best) {
            result = number;
            best = *bp;
        }
    }
    // A winning entry that is itself unset empties `result`, so this throws even when "" held a
    // number.
    if (!result)
        throw DecodeError("Responsive number not found for width=" + valueText(Value(width)) + ": " + numbers.toString());
    return *result;
}
