// Text styles and the weight rule, text enumerations, spans, URLs, selections, locales and fonts.

#include "utils/decode_error.h"
#include "utils/locales.h"
#include "utils/spans.h"
#include "utils/text_selection.h"
#include "utils/text_style.h"
#include "utils/user_fonts.h"

#include <QEventLoop>
#include <QFile>
#include <QFontInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(TextStyle, WeightRule)
{
    struct Case { const char *text; std::optional<int> weight; std::optional<double> axis; };
    // A lower-case "w" number always sets the wght axis to that number, but sets the weight only
    // for a standard value (w450, w1000 and w050 get the axis alone); "W700" and the names "bold"
    // and "normal" set the weight without an axis.
    const Case cases[] = {
        {"w700", 700, 700.0},
        {"W700", 700, std::nullopt},
        {"w500", 500, 500.0},
        {"w450", std::nullopt, 450.0},
        {"bold", 700, std::nullopt},
        {"BOLD", 700, std::nullopt},
        {"normal", 400, std::nullopt},
        {"w1000", std::nullopt, 1000.0},
        {"w050", std::nullopt, 50.0},
        {"heavy", std::nullopt, std::nullopt},
        {"wide", std::nullopt, 0.0},
    };
    for (const auto &c : cases) {
        FontWeightSpec parsed = parseFontWeight(c.text);
        EXPECT_EQ(parsed.weight, c.weight) << c.text;
        EXPECT_EQ(parsed.wghtAxis, c.axis) << c.text;
    }
    // A "w700" style carries both the weight 700 and a wght variation of 700.
    auto style = parseTextStyle(Value(ValueMap{{"weight", "w700"}}), nullptr);
    EXPECT_EQ(style->weight, 700);
    EXPECT_EQ(style->variations, (std::vector<FontVariation>{{"wght", 700}}));
    // applyTo turns weight 700 into QFont::Bold.
    EXPECT_EQ(style->applyTo(QFont()).weight(), QFont::Bold);
}

TEST(TextStyle, Fields)
{
    ColorScheme scheme;
    scheme.set(ColorRole::Primary, QColor(1, 2, 3));
    auto s = parseTextStyle(Value(ValueMap{
        {"size", 20}, {"italic", true}, {"font_family", "Roboto"}, {"font_family_fallback", ValueList{"Noto", 5}},
        {"height", 1.5}, {"decoration", 5}, {"decoration_style", "WAVY"}, {"color", "primary"}, {"bgcolor", "red,0.5"},
        {"shadow", ValueMap{{"blur_radius", 2}}}, {"letter_spacing", 1}, {"overflow", "ellipsis"}, {"text_baseline", "ideographic"},
    }), &scheme);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size, 20.0);
    EXPECT_EQ(s->italic, true);
    // Non-string fallback entries are turned into text: 5 becomes "5".
    EXPECT_EQ(s->fontFamilyFallback, (QStringList{"Noto", "5"}));
    // An integer decoration is read as a set of flags, here underline together with line-through.
    EXPECT_EQ(s->decoration, DecorationUnderline | DecorationLineThrough);
    EXPECT_EQ(s->decorationStyle, TextDecorationStyle::Wavy);
    // "primary" is looked up in the scheme passed in, giving (1, 2, 3).
    EXPECT_EQ(s->color, QColor(1, 2, 3));
    // The ",0.5" suffix sets opacity: 0.5 × 255 = 127.5, stored as 128.
    EXPECT_EQ(s->bgcolor->alpha(), 128);
    ASSERT_TRUE(s->shadows);
    EXPECT_EQ(s->shadows->front().blurRadius, 2.0);
    EXPECT_EQ(s->overflow, TextOverflow::Ellipsis);
    EXPECT_EQ(s->baseline, TextBaseline::Ideographic);
    QFont font = s->applyTo(QFont());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_FALSE(font.overline());
    // size is applied as a pixel size, so 20 gives pixelSize 20.
    EXPECT_EQ(font.pixelSize(), 20);
    EXPECT_EQ(font.families().first(), "Roboto");

    // Decoration 0 is an explicit None, unlike an absent key, which leaves the field unset.
    auto none = parseTextStyle(Value(ValueMap{{"decoration", 0}}), nullptr);
    EXPECT_EQ(none->decoration, DecorationNone);
    EXPECT_FALSE(parseTextStyle(Value(ValueMap{}), nullptr)->decoration); // not set: inherit
    // A string is not a text style form, so nothing is parsed.
    EXPECT_FALSE(parseTextStyle(Value("bold"), nullptr));
}

TEST(TextStyle, WrongKindsFail)
{
    // Each listed key throws when given a number instead of its expected kind.
    for (const char *key : {"font_family", "overflow", "decoration_style", "color", "bgcolor", "decoration_color", "weight"})
        EXPECT_THROW(parseTextStyle(Value(ValueMap{{key, 3}}), nullptr), DecodeError) << key;
    // Malformed texts are not errors: they leave the field unset.
    auto s = parseTextStyle(Value(ValueMap{{"color", "nope"}, {"overflow", "squash"}}), nullptr);
    EXPECT_FALSE(s->color);
    EXPECT_FALSE(s->overflow);
}

TEST(TextStyle, MergeTakesWhatTheOverlaySets)
{
    TextStyle base = *parseTextStyle(Value(ValueMap{{"size", 12}, {"color", "red"}, {"weight", "bold"}}), nullptr);
    TextStyle over = *parseTextStyle(Value(ValueMap{{"size", 16}, {"italic", false}}), nullptr);
    // Fields the overlay sets (size 16, italic false) win; fields it leaves unset keep the base's
    // weight 700 and color.
    TextStyle m = base.merged(over);
    EXPECT_EQ(m.size, 16.0);
    EXPECT_EQ(m.weight, 700);
    EXPECT_EQ(m.italic, false);
    EXPECT_EQ(m.color, base.color);
}

TEST(TextEnums, Defaults)
{
    // Absent gives Start, case is ignored, and an unknown name gives None; parseEnum without a
    // default gives nothing.
    EXPECT_EQ(parseTextAlign(Value()), TextAlign::Start);
    EXPECT_EQ(parseTextAlign(Value("JUSTIFY")), TextAlign::Justify);
    EXPECT_EQ(parseTextCapitalization(Value("bogus")), TextCapitalization::None);
    EXPECT_FALSE(parseEnum<TextOverflow>(Value()));
}

class SpanTest : public ::testing::Test {
protected:
    // Installs an opener that records each URL and launch mode and reports success, so no real URL
    // is opened.
    void SetUp() override
    {
        setUrlOpener([this](const QUrl &url, UrlLaunchMode mode) {
            opened.push_back({url.toString(), mode});
            return true;
        });
    }
    // Replaces the recording opener, whose lambda captures this fixture, so later calls cannot
    // reach a destroyed fixture.
    void TearDown() override { setUrlOpener([](const QUrl &, UrlLaunchMode) { return false; }); }
    std::vector<std::pair<QString, UrlLaunchMode>> opened;
    std::vector<std::pair<int64_t, std::string>> sent;
    // Records each (control id, event name) pair that a span sends.
    SpanEventSender sender = [this](int64_t id, std::string_view name) { sent.emplace_back(id, std::string(name)); };
};

TEST_F(SpanTest, UrlWithoutClickOpensAndSendsNothing)
{
    // A span with a URL but no on_click still handles taps: the URL opens and no event is sent.
    auto span = parseInlineSpan(Value(ValueMap{{"_i", 7}, {"text", "docs"}, {"url", "https://example.org"}}), nullptr);
    ASSERT_TRUE(span);
    EXPECT_TRUE(span->handlesTap(true));
    EXPECT_TRUE(span->showsClickCursor(true));
    tapSpan(*span, sender);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "https://example.org");
    // A plain URL string opens with the platform's default launch mode.
    EXPECT_EQ(opened[0].second, UrlLaunchMode::PlatformDefault);
    EXPECT_TRUE(sent.empty());
}

TEST_F(SpanTest, ClickOpensTheUrlFirstThenSends)
{
    // The "_blank" target gives the ExternalApplication launch mode.
    auto span = parseInlineSpan(Value(ValueMap{{"_i", 7}, {"text", "x"}, {"on_click", true}, {"on_enter", true},
                                                {"url", ValueMap{{"url", "https://a.b"}, {"target", "_blank"}}}}), nullptr);
    tapSpan(*span, sender);
    hoverSpan(*span, true, sender);
    hoverSpan(*span, false, sender); // not subscribed to exit
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].second, UrlLaunchMode::ExternalApplication);
    // The click is sent after the URL opens, then enter; the exit is dropped because "on_exit" was
    // not set.
    EXPECT_EQ(sent, (std::vector<std::pair<int64_t, std::string>>{{7, "click"}, {7, "enter"}}));
}

TEST_F(SpanTest, InertWithoutSenderOrWhenDisabled)
{
    auto span = parseInlineSpan(Value(ValueMap{{"_i", 1}, {"text", "x"}, {"on_click", true}}), nullptr);
    // An empty sender makes a tap do nothing.
    tapSpan(*span, {});
    EXPECT_FALSE(span->showsClickCursor(false));
    auto disabled = parseInlineSpan(Value(ValueMap{{"_i", 2}, {"text", "x"}, {"on_click", true}, {"disabled", true}}), nullptr);
    // A disabled span sends nothing even though on_click is set.
    tapSpan(*disabled, sender);
    EXPECT_TRUE(sent.empty());
}

TEST_F(SpanTest, NestingAndDropping)
{
    // Child "b" is invisible and dropped, the map with only "_i" has no text or children, and 5 is
    // not a map, so one span with one child remains.
    Value spans(ValueList{
        ValueMap{{"_i", 1}, {"text", "a"}, {"spans", ValueList{ValueMap{{"_i", 2}, {"text", "b"}, {"visible", false}},
                                                               ValueMap{{"_i", 3}, {"text", "c"}, {"style", ValueMap{{"size", 9}}}}}}},
        ValueMap{{"_i", 4}},  // yields nothing
        5,                    // not a control
    });
    auto out = parseTextSpans(spans, nullptr);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].children.size(), 1u);
    EXPECT_EQ(out[0].children[0].controlId, 3);
    EXPECT_EQ(out[0].children[0].style->size, 9.0);
}

TEST(UrlValue, Forms)
{
    // A string is a URL with no target; the map form carries its target; a number or a map without
    // "url" gives nothing.
    EXPECT_EQ(parseUrl(Value("https://x")), (UrlValue{"https://x", std::nullopt}));
    EXPECT_EQ(parseUrl(Value(ValueMap{{"url", "https://x"}, {"target", "_self"}})), (UrlValue{"https://x", QString("_self")}));
    EXPECT_FALSE(parseUrl(Value(3)));
    EXPECT_FALSE(parseUrl(Value(ValueMap{{"target", "_blank"}})));
}

TEST(TextSelection, ClampedAndReported)
{
    // Offsets are clamped to [0, text length]: with length 10, -3 becomes 0 and 99 becomes 10.
    auto s = parseTextSelection(Value(ValueMap{{"base_offset", -3}, {"extent_offset", 99}, {"affinity", "upstream"}, {"directional", true}}), 10);
    EXPECT_EQ(s, (TextSelection{0, 10, TextAffinity::Upstream, true}));
    // The clamped offsets are what gets reported back.
    EXPECT_EQ(textSelectionToValue(*s), Value(ValueMap{{"base_offset", 0}, {"extent_offset", 10}, {"affinity", "upstream"}, {"directional", true}}));
    // An empty map gives a default-constructed selection.
    EXPECT_EQ(parseTextSelection(Value(ValueMap{}), 5), (TextSelection{}));
}

TEST(Locales, Parsing)
{
    // An empty language code becomes "und"; the empty country stays empty.
    auto und = parseLocale(Value(ValueMap{{"language_code", ""}, {"country_code", ""}}));
    EXPECT_EQ(und->languageCode, "und");
    EXPECT_TRUE(und->countryCode.isEmpty());
    auto tw = parseLocale(Value(ValueMap{{"language_code", "zh"}, {"script_code", "Hant"}, {"country_code", "TW"}}));
    EXPECT_EQ(tw->toTag(), "zh-Hant-TW");
    // Old codes are mapped to current ones (iw to he, BU to MM), and an empty script is written as
    // null.
    EXPECT_EQ(localeToValue(Locale{"iw", "BU", ""}), Value(ValueMap{{"language_code", "he"}, {"country_code", "MM"}, {"script_code", Value()}}));
    EXPECT_EQ(canonicalLocale(Locale{"in", "", ""}).languageCode, "id");
}

TEST(Locales, Configuration)
{
    // The unsupported "tlh" is dropped; when no supported locale remains, en-US is used instead.
    auto only = parseLocaleConfiguration(Value(ValueMap{{"supported_locales", ValueList{ValueMap{{"language_code", "tlh"}}}}}));
    ASSERT_EQ(only.supportedLocales.size(), 1u);
    EXPECT_EQ(only.supportedLocales[0], (Locale{"en", "US", ""}));
    auto mixed = parseLocaleConfiguration(Value(ValueMap{
        {"supported_locales", ValueList{ValueMap{{"language_code", "de"}}, ValueMap{{"language_code", "tlh"}}, ValueMap{{"language_code", "fr"}, {"country_code", "CA"}}}},
        {"current_locale", ValueMap{{"language_code", "fr"}}}}));
    // Only "tlh" is dropped from the mixed list, so de and fr-CA remain in their order.
    ASSERT_EQ(mixed.supportedLocales.size(), 2u);
    EXPECT_EQ(mixed.supportedLocales[1].toTag(), "fr-CA");
    EXPECT_EQ(mixed.currentLocale->languageCode, "fr");
    // An absent configuration still gives one supported locale.
    EXPECT_EQ(parseLocaleConfiguration(Value()).supportedLocales.size(), 1u);
}

// A one-route HTTP server on the loopback interface that counts its requests.
class FontServer {
public:
    // Port 0 lets the system pick a free port, which url() reads back.
    explicit FontServer(QByteArray body) : body_(std::move(body))
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    QByteArray request = socket->readAll();
                    // Counts and answers only reads that contain the blank line ending the request
                    // headers.
                    if (!request.contains("\r\n\r\n"))
                        return;
                    ++requests;
                    // Only GET /font gets the font body with 200; any other request gets 404 with
                    // the body "missing".
                    bool found = request.startsWith("GET /font ");
                    QByteArray payload = found ? body_ : QByteArray("missing");
                    socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                                  QByteArray("Content-Length: ") + QByteArray::number(payload.size()) +
                                  "\r\nConnection: close\r\n\r\n" + payload);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl url(const char *path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path)); }
    int requests = 0;

private:
    QTcpServer server_;
    QByteArray body_;
};

QByteArray fontBytes()
{
    // Reads the font from the Qt resource; if it cannot be opened the bytes are empty.
    QFile file(":/harbolt/icons/fonts/material-icons.woff2");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the event loop until `pending` reaches zero or five seconds pass.
void waitFor(const int &pending)
{
    QEventLoop loop;
    // The single-shot guard quits the loop after 5000 ms, so a load that never finishes ends the
    // wait instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(5000);
    QTimer poll;
    // Polls every millisecond; pending is a reference, so the callbacks' decrements are seen.
    QObject::connect(&poll, &QTimer::timeout, [&] { if (pending == 0) loop.quit(); });
    poll.start(1);
    loop.exec();
}

TEST(UserFonts, SameFamilyAndUrlDownloadsOnce)
{
    FontServer server(fontBytes());
    int pending = 3;
    std::vector<QString> errors;
    auto done = [&](const QString &error) { errors.push_back(error); --pending; };
    // Each call's callback receives an empty string on success or an error message, and decrements
    // pending.
    loadFontFromUrl("Brand Icons", server.url("/font"), done);
    loadFontFromUrl("Brand Icons", server.url("/font"), done); // joins the running load
    // Same family but a different URL is a separate load, which fails with 404.
    loadFontFromUrl("Brand Icons", server.url("/missing"), done);
    waitFor(pending);
    ASSERT_EQ(pending, 0);
    // Two requests: /font once for both joined loads, and /missing once.
    EXPECT_EQ(server.requests, 2);
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    // The failure message names the full URL.
    EXPECT_EQ(errors[2], "Failed to load font " + server.url("/missing").toString());
    // The requested family name resolves to the downloaded font's own family.
    EXPECT_EQ(QFontInfo(QFont("Brand Icons")).family(), "Material Icons");

    pending = 1;
    loadFontFromUrl("Brand Icons", server.url("/font"), done); // finished: answered at once
    // pending is already 0 without running the event loop, so the callback ran during the call.
    EXPECT_EQ(pending, 0);
    EXPECT_EQ(server.requests, 2);
}

TEST(UserFonts, FromFile)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(fontBytes());
    file.close();
    QString error = "unset";
    // The callback runs before loadFontFromFile returns, so error can be checked at once.
    loadFontFromFile("File Icons", file.fileName(), [&](const QString &e) { error = e; });
    EXPECT_EQ(error, "");
    loadFontFromFile("Nothing", "/no/such/font.ttf", [&](const QString &e) { error = e; });
    EXPECT_EQ(error, "Failed to load font /no/such/font.ttf");
    // Only entries with string paths are kept; "B" with 3 is dropped.
    EXPECT_EQ(parseFonts(Value(ValueMap{{"A", "a.ttf"}, {"B", 3}})), (std::vector<std::pair<QString, QString>>{{"A", "a.ttf"}}));
}

} // namespace
