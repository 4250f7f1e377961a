#pragma once

// Rich-text spans: span controls of a text control's "spans", each with text, a style, nested
// spans, a URL and subscriptions to "click", "enter" and "exit".
//
// Spans are read from the controls' property maps as they stand in the tree: maps with the
// control id under "_i" and the properties by name ("text", "style", "spans", "spell_out",
// "semantics_label", "url", "on_click", "on_enter", "on_exit", "disabled", "visible").

#include "protocol/value.h"
#include "utils/color_scheme.h"
#include "utils/text_style.h"
#include "utils/url_value.h"

#include <QString>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// Sends a span's event ("click", "enter", "exit") on behalf of the owning element.
using SpanEventSender = std::function<void(int64_t controlId, std::string_view eventName)>;

struct TextSpan {
    int64_t controlId = 0;
    QString text;
    std::optional<TextStyle> style;
    std::vector<TextSpan> children;
    bool spellOut = false;
    QString semanticsLabel;
    std::optional<UrlValue> url;
    bool subscribedClick = false, subscribedEnter = false, subscribedExit = false;
    bool disabled = false;

    // What the owning element wires up, given whether it can send events.
    bool handlesTap(bool canSend) const { return canSend && !disabled && (url || subscribedClick); }
    bool sendsHover(bool canSend) const { return canSend && !disabled && (subscribedEnter || subscribedExit); }
    bool showsClickCursor(bool canSend) const { return handlesTap(canSend); }
};

// One span control; nothing when it is not a map, is hidden, or yields neither text nor spans.
std::optional<TextSpan> parseInlineSpan(const Value &control, const ColorScheme *scheme);
// A list of span controls, dropping those that yield nothing.
std::vector<TextSpan> parseTextSpans(const Value &spans, const ColorScheme *scheme);

// A tap on a span: opens its URL, then sends "click" when subscribed. Does nothing without a
// sender or when the span is disabled.
void tapSpan(const TextSpan &span, const SpanEventSender &send);
// The pointer entering or leaving a span.
void hoverSpan(const TextSpan &span, bool entered, const SpanEventSender &send);
