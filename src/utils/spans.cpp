/*
 * Builds rich-text span trees from span-control property maps and routes taps and hovers to URL
 * opening and event sending. Parsing recurses through "spans", so children are parsed exactly like
 * their parent. The event helpers rely on TextSpan's handlesTap rule and the span's subscription
 * flags to decide what to do.
 */
#include "utils/spans.h"

#include "utils/numbers.h"

std::optional<TextSpan> parseInlineSpan(const Value &control, const ColorScheme *scheme)
{
    if (!control.isMap() || !parseBool(control["visible"], true))
        return std::nullopt;
    TextSpan span;
    // A missing "_i" leaves the id at 0.
    span.controlId = parseInt(control["_i"], 0);
    // Text is taken only when it is a string; other kinds leave it empty.
    if (control["text"].isString())
        span.text = control["text"].toQString();
    span.style = parseTextStyle(control["style"], scheme);
    span.children = parseTextSpans(control["spans"], scheme);
    span.spellOut = parseBool(control["spell_out"], false);
    if (control["semantics_label"].isString())
        span.semanticsLabel = control["semantics_label"].toQString();
    span.url = parseUrl(control["url"]);
    span.subscribedClick = parseBool(control["on_click"], false);
    span.subscribedEnter = parseBool(control["on_enter"], false);
    span.subscribedExit = parseBool(control["on_exit"], false);
    span.disabled = parseBool(control["disabled"], false);
    // A span with a URL or subscriptions but neither text nor children is still dropped.
    if (span.text.isEmpty() && span.children.empty())
        return std::nullopt;
    return span;
}

std::vector<TextSpan> parseTextSpans(const Value &spans, const ColorScheme *scheme)
{
    std::vector<TextSpan> out;
    // Any value that is not a list yields no spans, and list order is kept.
    if (!spans.isList())
        return out;
    for (const Value &item : spans.list())
        if (auto span = parseInlineSpan(item, scheme))
            out.push_back(std::move(*span));
    return out;
}

void tapSpan(const TextSpan &span, const SpanEventSender &send)
{
    // handlesTap also requires a sender, so without one even the URL is not opened.
    if (!span.handlesTap(bool(send)))
        return;
    if (span.url)
        openUrl(*span.url);
    if (span.subscribedClick)
        send(span.controlId, "click");
}

void hoverSpan(const TextSpan &span, bool entered, const SpanEventSender &send)
{
    if (!send || span.disabled)
        return;
    if (entered && span.subscribedEnter)
        send(span.controlId, "enter");
    else if (!entered && span.subscribedExit)
        send(span.controlId, "exit");
}
