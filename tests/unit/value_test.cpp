/*
 * Unit tests for Value, a tagged value that can hold null, integers, doubles, text, bytes, lists,
 * maps, times of day and durations, and for its ValueMap and ValueList containers. The tests check
 * that kinds stay distinct, that strings behave the same whatever their length, and that copies do
 * not change when the original is mutated. They also check that equality is deep and ignores map
 * order, and that maps keep insertion order both below and above the size where lookup switches to
 * an index.
 */
#include "protocol/value.h"

#include <QString>

#include <gtest/gtest.h>

TEST(Value, ScalarsKeepTheirKind)
{
    EXPECT_TRUE(Value(1.0).isDouble());
    EXPECT_TRUE(Value(int64_t(1)).isInt());
    EXPECT_NE(Value(1.0), Value(1)); // 1.0 stays a float, and differs from 1
    EXPECT_EQ(Value(INT64_MIN).toInt(), INT64_MIN);
    EXPECT_EQ(Value(INT64_MAX).toInt(), INT64_MAX);
    // Conversion to an integer drops the fraction rather than rounding.
    EXPECT_EQ(Value(2.9).toInt(), 2);
    EXPECT_EQ(Value(3).toDouble(), 3.0);
    EXPECT_EQ(Value("x").toInt(), 0); // a wrong kind reads as the neutral value
    // An int does not convert to a bool, so even 1 reads as false.
    EXPECT_FALSE(Value(1).toBool());
    EXPECT_EQ(Value(), Value(nullptr));
}

TEST(Value, StringsInlineAndShared)
{
    // 14 bytes fit inline, 15 go to a shared buffer; both must behave the same.
    for (const std::string &s : {std::string(), std::string("abc"), std::string(14, 'x'), std::string(15, 'y'),
                                std::string(1000, 'z'), std::string("\0nul\0", 5), std::string("grüße")}) {
        const Value v(s);
        EXPECT_TRUE(v.isString());
        EXPECT_EQ(v.stringView(), s);
        Value copy = v;
        EXPECT_EQ(copy, v);
        Value moved = std::move(copy);
        EXPECT_EQ(moved.stringView(), s);
        // A moved-from Value is left null, not as an empty string.
        EXPECT_TRUE(copy.isNull());
        EXPECT_NE(Value::bytes(s), v); // bytes and text are different kinds
        EXPECT_EQ(Value::bytes(s).stringView(), s);
    }
    EXPECT_EQ(Value(QString::fromUtf8("grüße")).toQString(), QString::fromUtf8("grüße"));
    // A default string_view may carry a null pointer, and it must still build the same Value as an
    // empty literal.
    EXPECT_EQ(Value(std::string_view()), Value("")); // an empty view may carry a null pointer
}

TEST(ValueMap, KeepsInsertionOrderAndTakesIntegerKeys)
{
    ValueMap m;
    m.insert("b", 1);
    m.insert(Value(7), "seven");
    m.insert("a", 2);
    // Re-inserting an existing key replaces its value in place.
    m.insert("b", 3); // the later entry wins, the first position stays
    std::vector<std::string> order;
    for (const auto &e : m)
        order.push_back(e.key.toDebugString());
    // The debug form quotes strings and prints integers bare, which shows both the kind and the
    // order of each key.
    EXPECT_EQ(order, (std::vector<std::string>{"\"b\"", "7", "\"a\""}));
    EXPECT_EQ(m.value("b"), Value(3));
    EXPECT_EQ(m.value(7), Value("seven"));
    EXPECT_EQ(m.find("7"), nullptr); // the string "7" is not the integer 7
    EXPECT_TRUE(m.value("missing").isNull());
    // Only strings and integers may be keys; a double key throws.
    EXPECT_THROW(m.insert(Value(1.5), 1), std::invalid_argument);
    EXPECT_TRUE(m.remove("b"));
    EXPECT_FALSE(m.remove("b"));
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(m.begin()->key, Value(7));
}

TEST(ValueMap, LargeMapsStayConsistentThroughIndexChanges)
{
    ValueMap m;
    for (int i = 0; i < 1000; ++i)
        m.insert(Value("key" + std::to_string(i)), i);
    for (int i = 0; i < 1000; i += 2)
        m.remove("key" + std::to_string(i));
    for (int i = 0; i < 1000; ++i)
        m.insert(Value(int64_t(i)), -i);
    // 500 odd-numbered string keys remain, plus 1000 new integer keys.
    EXPECT_EQ(m.size(), 1500u);
    for (int i = 0; i < 1000; ++i) {
        const Value *v = m.find("key" + std::to_string(i));
        if (i % 2)
            ASSERT_TRUE(v && *v == Value(i)) << i;
        else
            ASSERT_EQ(v, nullptr) << i;
        ASSERT_EQ(m.value(int64_t(i)), Value(-i));
    }
    // findMutable returns a pointer into the map, so writing through it changes the stored entry.
    Value *slot = m.findMutable("key999");
    ASSERT_NE(slot, nullptr);
    *slot = "changed";
    EXPECT_EQ(m.value("key999"), Value("changed"));
}

TEST(ValueMap, RemoveDuplicateKeysFoldsToFirstPositionLastValue)
{
    for (int n : {4, 40}) { // both the small and the indexed path
        ValueMap m;
        for (int i = 0; i < n; ++i)
            m.appendUnchecked(Value(int64_t(i % (n / 2))), i);
        m.removeDuplicateKeys();
        ASSERT_EQ(m.size(), size_t(n / 2));
        int pos = 0;
        for (const auto &e : m) {
            EXPECT_EQ(e.key, Value(pos));
            EXPECT_EQ(e.value, Value(pos + n / 2));
            ++pos;
        }
        EXPECT_EQ(m.value(int64_t(1)), Value(1 + n / 2));
    }
}

TEST(Value, CopiesAreIndependent)
{
    Value a = ValueMap{{"list", ValueList{1, 2, 3}}, {"name", "x"}};
    Value b = a;
    b.mutableMap().insert("name", "y");
    // Mutating a nested list through the copy must not reach the list still held by a.
    ValueList &list = b.mutableMap().findMutable("list")->mutableList();
    list.append(4);
    EXPECT_EQ(a["name"], Value("x"));
    EXPECT_EQ(a["list"].list().size(), 3u);
    EXPECT_EQ(b["list"].list().size(), 4u);
    EXPECT_NE(a, b);
}

TEST(Value, EqualityIsDeepAndMapOrderFree)
{
    const Value a = ValueMap{{"x", 1}, {"y", ValueList{Value(), 2.5, "s"}}};
    const Value b = ValueMap{{"y", ValueList{Value(), 2.5, "s"}}, {"x", 1}};
    // The two maps list the same entries in a different order and still compare equal.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Value(ValueMap{{"x", 1}}));
    EXPECT_NE(Value(ValueList{1, 2}), Value(ValueList{2, 1}));
    EXPECT_EQ(Value(TimeOfDayValue{9, 5}), Value(TimeOfDayValue{9, 5}));
    // A duration of 5 is a different kind from the integer 5.
    EXPECT_NE(Value(DurationValue{5}), Value(5));
}

TEST(ValueList, MoveInsertRemove)
{
    struct Case {
        size_t from, to;
        std::vector<int> expected;
    };
    // Each case moves the element at index from so that it ends up at index to; for example 0→3
    // turns {0,1,2,3} into {1,2,3,0}, and 2→2 changes nothing.
    for (const Case &c : {Case{0, 3, {1, 2, 3, 0}}, Case{3, 0, {3, 0, 1, 2}}, Case{1, 2, {0, 2, 1, 3}},
                          Case{2, 2, {0, 1, 2, 3}}}) {
        ValueList l{0, 1, 2, 3};
        const ValueList before = l;
        l.move(c.from, c.to);
        std::vector<int> got;
        for (const Value &v : l)
            got.push_back(int(v.toInt()));
        EXPECT_EQ(got, c.expected) << c.from << "->" << c.to;
        EXPECT_EQ(before[0], Value(0)); // the copy taken before is untouched
    }
    ValueList l{1, 2};
    // The target must be an existing index, so moving to 2 in a list of size 2 throws.
    EXPECT_THROW(l.move(0, 2), std::out_of_range);
    l.insert(1, "mid");
    EXPECT_EQ(l.takeAt(1), Value("mid"));
    EXPECT_EQ(l.size(), 2u);
}
