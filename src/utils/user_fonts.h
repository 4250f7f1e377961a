#pragma once

// Fonts the Python program names in the page's "fonts": a family name and a source (a URL or a
// file). Each family + source pair is loaded once per process, even while its first load runs.

#include "protocol/value.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <utility>
#include <vector>

// "fonts": a map from family name to source text, in order; other entries are skipped.
std::vector<std::pair<QString, QString>> parseFonts(const Value &value);

// Called once the load ends: an empty error text on success.
using FontLoaded = std::function<void(const QString &error)>;

// Downloads the font (HTTP status 200 required, else "Failed to load font <url>") and registers
// it with Qt under `family`.
void loadFontFromUrl(const QString &family, const QUrl &url, FontLoaded done = {});
// Reads the whole file and registers it under `family`.
void loadFontFromFile(const QString &family, const QString &path, FontLoaded done = {});

// Registers font bytes so that `family` names them. Returns the font's own family, or an empty
// text when Qt cannot read the bytes.
QString registerFontData(const QString &family, const QByteArray &bytes);
