#pragma once

// The table of built-in control types: type name → element (file, key rule, wrapper). Type names
// are compared exactly, letter case included.

#include "render/mivo_extension.h"

#include <QUrl>

#include <span>
#include <string_view>

struct CoreControlRow {
    const char *typeName;
    const ElementType *element;
};

std::span<const CoreControlRow> coreControlTable();
// The element of a built-in type name, whether or not its file exists yet; null for other names.
const ElementType *findCoreElementType(std::string_view typeName);

// Whether the element's file exists. Types of the core table whose element is still to be
// written have none.
bool elementFileExists(const ElementType &type);
QUrl elementUrl(const ElementType &type);
