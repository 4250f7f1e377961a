/*
 * Parses JSON text written in tests into protocol Values, throwing std::runtime_error with the
 * position and the whole text on malformed input. Parser is a recursive-descent reader over a
 * string_view with a single cursor. value chooses a form by the first character, and document then
 * allows only whitespace after the top value. json and jsonMap wrap it for one-line use.
 */
#pragma once

// Protocol values written as JSON in tests. Integers stay integers and numbers written with a
// fraction or exponent are doubles (1.0 stays a double); maps keep the order they are written
// in; map keys made only of digits become integer keys (the patch tree index keys list
// positions by integers).

#include "protocol/value.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

namespace test_json {

class Parser {
public:
    // The parser only views the text, so the text must outlive it. json finishes parsing within
    // the call.
    explicit Parser(std::string_view text) : s_(text) {}

    Value document()
    {
        Value v = value();
        skip();
        if (pos_ != s_.size())
            fail("trailing text");
        return v;
    }

private:
    [[noreturn]] void fail(const char *what) const
    {
        throw std::runtime_error(std::string("bad test JSON (") + what + ") at " + std::to_string(pos_) + ": " +
                                 std::string(s_));
    }
    void skip()
    {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
    }
    bool eat(char c)
    {
        skip();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(char c)
    {
        if (!eat(c))
            fail("unexpected character");
    }
    // Unlike eat, this does not skip whitespace, so value calls skip before trying the literals.
    bool word(std::string_view w)
    {
        if (s_.substr(pos_, w.size()) == w) {
            pos_ += w.size();
            return true;
        }
        return false;
    }

    std::string string()
    {
        expect('"');
        std::string out;
        while (pos_ < s_.size() && s_[pos_] != '"') {
            char c = s_[pos_++];
            if (c == '\\' && pos_ < s_.size()) {
                const char e = s_[pos_++];
                c = e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
            }
            out += c;
        }
        // The loop stopped at the end of the text, not at a closing quote.
        if (pos_ >= s_.size())
            fail("unterminated string");
        ++pos_;
        return out;
    }

    Value value()
    {
        skip();
        if (pos_ >= s_.size())
            fail("end of text");
        const char c = s_[pos_];
        if (c == '{') {
            ++pos_;
            ValueMap map;
            if (eat('}'))
                return Value(std::move(map));
            do {
                skip();
                const std::string key = string();
                expect(':');
                Value v = value();
                // Keys made only of digits become integer keys, so "12" becomes MapKey(12), while
                // "-1" and "" stay text. A digit key too long for long long makes std::stoll throw
                // std::out_of_range.
                const bool digits = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
                if (digits)
                    map.insert(MapKey(std::stoll(key)), std::move(v));
                else
                    map.insert(MapKey(key), std::move(v));
            } while (eat(','));
            expect('}');
            return Value(std::move(map));
        }
        if (c == '[') {
            ++pos_;
            ValueList list;
            if (eat(']'))
                return Value(std::move(list));
            // The do-while demands a value after each comma, so [1,] fails with "unexpected
            // character" when value meets ']'.
            do
                list.append(value());
            while (eat(','));
            expect(']');
            return Value(std::move(list));
        }
        if (c == '"')
            return Value(string());
        if (word("null"))
            return Value();
        if (word("true"))
            return Value(true);
        if (word("false"))
            return Value(false);
        const size_t start = pos_;
        while (pos_ < s_.size() && std::string_view("+-0123456789.eE").find(s_[pos_]) != std::string_view::npos)
            ++pos_;
        const std::string number(s_.substr(start, pos_ - start));
        if (number.empty())
            fail("unexpected character");
        // Text containing '.', 'e' or 'E' becomes a double: "1e3" gives 1000.0, while "10" stays
        // the integer 10.
        if (number.find_first_of(".eE") != std::string::npos)
            return Value(std::stod(number));
        return Value(static_cast<long long>(std::stoll(number)));
    }

    std::string_view s_;
    size_t pos_ = 0;
};

} // namespace test_json

inline Value json(const char *text)
{
    return test_json::Parser(text).document();
}

// Meant for text whose top value is an object.
inline ValueMap jsonMap(const char *text)
{
    return json(text).map();
}
