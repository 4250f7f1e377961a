#pragma once

// Locales and locale configurations.

#include "protocol/value.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

struct Locale {
    QString languageCode = QStringLiteral("und");
    QString countryCode;  // empty: not set
    QString scriptCode;   // empty: not set
    QString toTag() const; // "en-US", "zh-Hant-TW", "und"
    QLocale toQLocale() const;
    friend bool operator==(const Locale &, const Locale &) = default;
};

// {"language_code", "country_code", "script_code"}; an empty or missing language is "und", empty
// country and script codes count as not set. Not a map → not set.
std::optional<Locale> parseLocale(const Value &value);

// The map reported to the Python side, with deprecated language and region codes replaced by
// their current ones ("iw" → "he", "in" → "id", region "BU" → "MM").
Value localeToValue(const Locale &locale);
Locale canonicalLocale(Locale locale);

// Whether the UI's localisations cover the locale's language.
bool isSupportedLocale(const Locale &locale);

struct LocaleConfiguration {
    std::vector<Locale> supportedLocales; // never empty: en-US when nothing else remains
    std::optional<Locale> currentLocale;
};
// {"supported_locales": [locale, ...], "current_locale": locale}; unsupported locales are dropped.
LocaleConfiguration parseLocaleConfiguration(const Value &value);
