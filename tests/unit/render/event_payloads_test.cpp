// The data of gesture and pointer events in the keys the Python side reads.

#include "render/event_payloads.h"
#include "support/json_value.h"

#include <QPointingDevice>

#include <gtest/gtest.h>

namespace {

// Checks that the payload builders put points, deltas, device kinds and timestamps under short
// keys. It covers tap data with "k", "l" and "g", drag updates with local and global deltas, an
// optional primary delta and a DurationValue timestamp, and pointer data whose "ld" is measured
// against an optional reference point. It also checks device-kind names. Each test builds a
// payload and either compares it with a JSON literal or checks which keys are present.
TEST(EventPayloads, TapAndDragCarryPointsKindsAndDeltas)
{
    EXPECT_EQ(Value(tapData(PointerKind::Mouse, {1, 2}, {11, 12})),
              json(R"({"k": "mouse", "l": {"x": 1.0, "y": 2.0}, "g": {"x": 11.0, "y": 12.0}})"));
    // Without a device kind, "k" is not set.
    EXPECT_FALSE(tapData(std::nullopt, {0, 0}, {0, 0}).contains("k"));

    // "ld" is the first point minus the third, (5,6) − (4,4) = (1,2), and "gd" is the second minus
    // the fourth, (15,16) − (10,10) = (5,6); the 2500 comes back as a DurationValue under "ts".
    const ValueMap update = dragUpdateData({5, 6}, {15, 16}, {4, 4}, {10, 10}, 1.0, 2500);
    EXPECT_EQ(update.value("ld"), json(R"({"x": 1.0, "y": 2.0})"));
    EXPECT_EQ(update.value("gd"), json(R"({"x": 5.0, "y": 6.0})"));
    EXPECT_EQ(update.value("pd"), Value(1.0));
    EXPECT_EQ(update.value("ts"), Value(DurationValue{2500}));
    // A two-axis drag has no primary delta.
    EXPECT_FALSE(dragUpdateData({}, {}, {}, {}, std::nullopt, 0).contains("pd"));
}

TEST(EventPayloads, PointerEventsMeasureTheLocalDeltaFromTheirReference)
{
    PointerDetails d;
    d.kind = PointerKind::Stylus;
    d.local = {10, 20};
    d.pressure = 0.5;
    // With no reference point, both components of "ld" are null, not zero and not the local point.
    EXPECT_EQ(pointerEventData(d).value("ld"), json(R"({"x": null, "y": null})"));
    d.reference = QPointF(4, 5);
    const ValueMap m = pointerEventData(d);
    // With reference (4,5), the delta is the local point minus the reference: (10 − 4, 20 − 5) =
    // (6, 15).
    EXPECT_EQ(m.value("ld"), json(R"({"x": 6.0, "y": 15.0})"));
    EXPECT_EQ(m.value("k"), Value("stylus"));
    EXPECT_EQ(m.value("ps"), Value(0.5));
    // Only the presence of these keys is checked, since their values are left at the defaults of
    // PointerDetails.
    for (const char *key : {"g", "ts", "dev", "pMin", "pMax", "dist", "distMax", "size", "rMj", "rMn", "rMin", "rMax", "or", "tilt"})
        EXPECT_TRUE(m.contains(key)) << key;
}

TEST(EventPayloads, DeviceKindsHaveTheirProtocolNames)
{
    // A null device has no kind, while the primary pointing device counts as a mouse.
    EXPECT_FALSE(pointerKindOf(nullptr));
    EXPECT_EQ(pointerKindOf(QPointingDevice::primaryPointingDevice()), PointerKind::Mouse);
    EXPECT_STREQ(pointerKindName(PointerKind::InvertedStylus), "invertedStylus");
    // The pointer count stays an integer under "pc", while the velocity components are doubles.
    EXPECT_EQ(Value(scaleEndData(2, {3, 4})), json(R"({"pc": 2, "v": {"x": 3.0, "y": 4.0}})"));
}

} // namespace
