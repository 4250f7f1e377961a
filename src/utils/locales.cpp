/*
 * Reads locales from protocol maps, formats them as BCP 47-style tags, and filters them against a
 * fixed set of translated languages. canonicalLocale rewrites deprecated codes only when a locale
 * is reported back; parseLocaleConfiguration tests support on the codes as received.
 */
#include "utils/locales.h"

#include <QSet>

#include <algorithm>

std::optional<Locale> parseLocale(const Value &value)
{
    if (!value.isMap())
        return std::nullopt;
    // A missing key or a non-string value reads as an empty string.
    auto text = [&](const char *key) { return value[key].isString() ? value[key].toQString() : QString(); };
    Locale l;
    l.languageCode = text("language_code");
    if (l.languageCode.isEmpty())
        l.languageCode = QStringLiteral("und");
    l.countryCode = text("country_code");
    l.scriptCode = text("script_code");
    return l;
}

QString Locale::toTag() const
{
    // The order is language, script, country: "sr" with script "Latn" and no country gives
    // "sr-Latn".
    QString tag = languageCode;
    if (!scriptCode.isEmpty())
        tag += QLatin1Char('-') + scriptCode;
    if (!countryCode.isEmpty())
        tag += QLatin1Char('-') + countryCode;
    return tag;
}

QLocale Locale::toQLocale() const
{
    return QLocale(toTag());
}

// Works on a copy. No replacement code is also a source code in either table, so one pass cannot
// chain two replacements; matching is case-sensitive, so "IW" stays as it is.
Locale canonicalLocale(Locale l)
{
    static const std::pair<const char *, const char *> languages[] = {
        {"iw", "he"}, {"in", "id"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"}, {"sh", "sr"},
    };
    static const std::pair<const char *, const char *> regions[] = {
        {"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"},
    };
    for (auto [from, to] : languages)
        if (l.languageCode == QLatin1String(from))
            l.languageCode = QString::fromLatin1(to);
    for (auto [from, to] : regions)
        if (l.countryCode == QLatin1String(from))
            l.countryCode = QString::fromLatin1(to);
    return l;
}

Value localeToValue(const Locale &locale)
{
    // Only the reported map is canonicalised; the caller's locale is untouched, and the script
    // code is never rewritten.
    Locale l = canonicalLocale(locale);
    ValueMap map{{"language_code", Value(l.languageCode)}};
    map.insert("country_code", l.countryCode.isEmpty() ? Value() : Value(l.countryCode));
    map.insert("script_code", l.scriptCode.isEmpty() ? Value() : Value(l.scriptCode));
    return Value(map);
}

bool isSupportedLocale(const Locale &locale)
{
    // The languages every localisation of the UI (Material, general, iOS-style) is translated to.
    static const QSet<QString> languages = [] {
        QSet<QString> s;
        for (const char *code : {"af", "am", "ar", "as", "az", "be", "bg", "bn", "bs", "ca", "cs", "cy", "da", "de", "el", "en",
                                 "es", "et", "eu", "fa", "fi", "fil", "fr", "ga", "gl", "gsw", "gu", "he", "hi", "hr", "hu", "hy",
                                 "id", "is", "it", "ja", "ka", "kk", "km", "kn", "ko", "ky", "lo", "lt", "lv", "mk", "ml", "mn",
                                 "mr", "ms", "my", "nb", "ne", "nl", "no", "or", "pa", "pl", "ps", "pt", "ro", "ru", "si", "sk",
                                 "sl", "sq", "sr", "sv", "sw", "ta", "te", "th", "tl", "tr", "uk", "ur", "uz", "vi", "zh", "zu"})
            s.insert(QString::fromLatin1(code));
        return s;
    }();
    return languages.contains(locale.languageCode);
}

LocaleConfiguration parseLocaleConfiguration(const Value &value)
{
    LocaleConfiguration config;
    if (value.isMap()) {
        // Items keep their order and duplicates stay; a non-map or unsupported item is skipped.
        if (value["supported_locales"].isList())
            for (const Value &item : value["supported_locales"].list())
                if (auto l = parseLocale(item); l && isSupportedLocale(*l))
                    config.supportedLocales.push_back(*l);
        // The current locale is not checked against the supported list and stays unset when absent
        // or not a map.
        config.currentLocale = parseLocale(value["current_locale"]);
    }
    if (config.supportedLocales.empty())
        config.supportedLocales.push_back(Locale{QStringLiteral("en"), QStringLiteral("US"), QString()});
    return config;
}
