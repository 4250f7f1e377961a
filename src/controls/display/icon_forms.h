#pragma once

// The static form of an icon nearest to a variable-font "fill" axis value. The icon fonts are
// static: the Material icons come as a filled font and an outlined one ("<name>" and
// "<name>_outlined"), the iOS-style icons as outline and filled glyphs of one font ("<name>" and
// "<name>_fill"). A fill of 0.5 or more picks the filled form, less the outlined one.

#include <cstdint>

// The code of the form of `code` that `fill` asks for; `code` itself when the icon is already in
// that form, has no counterpart (the rounded and sharp Material forms are only filled) or belongs
// to another set.
int64_t iconCodeForFill(int64_t code, double fill);
