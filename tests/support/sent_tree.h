#pragma once

// A control tree (JSON, a control's map form) as the Python side sends it: each Container names
// the properties it applies itself ("_internals" "skip_properties"), and each control without
// an id gets one (from 1000 on).

#include <cstdint>
#include <string>

inline std::string sentTree(std::string tree)
{
    int64_t next = 1000;
    for (size_t at = 0; (at = tree.find(R"({"_c")", at)) != std::string::npos; ++at) {
        const size_t end = tree.find_first_of("{}", at + 1);
        if (tree.substr(at, end - at).find(R"("_i")") == std::string::npos)
            tree.insert(at + 1, R"("_i": )" + std::to_string(next++) + ", ");
    }
    const std::string container = R"("_c": "Container")";
    for (size_t at = 0; (at = tree.find(container, at)) != std::string::npos; at += container.size())
        tree.insert(at + container.size(), R"(, "_internals": {"skip_properties": ["width", "height", "margin"]})");
    return tree;
}
