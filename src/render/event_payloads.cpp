/*
 * Formats gesture and pointer measurements into ValueMaps with short keys: "l" and "g" are the
 * local and global points, "ts" the time stamp in microseconds as a DurationValue, and "k" the
 * optional pointer kind. The functions only arrange values they are given; the drag update and
 * pointer detail builders also subtract points to form deltas. Optional inputs such as the kind,
 * primary delta and primary velocity leave their keys out when absent, while the pointer reference
 * always yields an "ld" entry.
 */
#include "render/event_payloads.h"

#include <QPointingDevice>

const char *pointerKindName(PointerKind kind)
{
    switch (kind) {
    case PointerKind::Touch: return "touch";
    case PointerKind::Mouse: return "mouse";
    case PointerKind::Stylus: return "stylus";
    case PointerKind::InvertedStylus: return "invertedStylus";
    case PointerKind::Trackpad: return "trackpad";
    case PointerKind::Unknown: return "unknown";
    }
    // Reached only for a value outside the listed enumerators.
    return "unknown";
}

std::optional<PointerKind> pointerKindOf(const QPointingDevice *device)
{
    if (!device)
        return std::nullopt;
    switch (device->type()) {
    case QInputDevice::DeviceType::Mouse: return PointerKind::Mouse;
    case QInputDevice::DeviceType::TouchScreen: return PointerKind::Touch;
    case QInputDevice::DeviceType::TouchPad: return PointerKind::Trackpad;
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush:
        // Stylus and airbrush devices count as inverted only when their pointer type is the
        // eraser.
        return device->pointerType() == QPointingDevice::PointerType::Eraser ? PointerKind::InvertedStylus
                                                                             : PointerKind::Stylus;
    // Any other device type, such as a puck or keyboard, maps to Unknown rather than to none.
    default: return PointerKind::Unknown;
    }
}

Value pointValue(QPointF p)
{
    return ValueMap{{"x", p.x()}, {"y", p.y()}};
}

Value timeStampValue(int64_t micros)
{
    return DurationValue{micros};
}

namespace {

void putKind(ValueMap &m, Kind kind)
{
    // No kind leaves "k" out entirely, so a missing kind differs from "unknown".
    if (kind)
        m.insert("k", pointerKindName(*kind));
}

} // namespace

ValueMap tapData(Kind kind, QPointF local, QPointF global)
{
    ValueMap m;
    putKind(m, kind);
    m.insert("l", pointValue(local));
    m.insert("g", pointValue(global));
    return m;
}

// Takes the kind last, unlike tapData, yet emits the same keys.
ValueMap longPressDownData(QPointF local, QPointF global, Kind kind)
{
    ValueMap m{{"l", pointValue(local)}, {"g", pointValue(global)}};
    putKind(m, kind);
    return m;
}

ValueMap longPressStartData(QPointF local, QPointF global)
{
    return {{"l", pointValue(local)}, {"g", pointValue(global)}};
}

ValueMap longPressMoveUpdateData(QPointF local, QPointF global, QPointF offsetFromOrigin, QPointF localOffsetFromOrigin)
{
    return {{"l", pointValue(local)},
            {"g", pointValue(global)},
            {"ofo", pointValue(offsetFromOrigin)},
            {"lofo", pointValue(localOffsetFromOrigin)}};
}

ValueMap longPressEndData(QPointF local, QPointF global, QPointF velocity)
{
    return {{"l", pointValue(local)}, {"g", pointValue(global)}, {"v", pointValue(velocity)}};
}

ValueMap dragStartData(Kind kind, QPointF local, QPointF global, int64_t timeStampMicros)
{
    ValueMap m;
    putKind(m, kind);
    m.insert("l", pointValue(local));
    m.insert("g", pointValue(global));
    m.insert("ts", timeStampValue(timeStampMicros));
    return m;
}

ValueMap dragUpdateData(QPointF local, QPointF global, QPointF previousLocal, QPointF previousGlobal,
                        std::optional<double> primaryDelta, int64_t timeStampMicros)
{
    // Deltas are from the previous positions: local (30, 40) after (25, 40) gives "ld" {"x": 5,
    // "y": 0}.
    ValueMap m{{"l", pointValue(local)},
               {"g", pointValue(global)},
               {"ld", pointValue(local - previousLocal)},
               {"gd", pointValue(global - previousGlobal)}};
    // "pd" appears only when a primary delta is given.
    if (primaryDelta)
        m.insert("pd", *primaryDelta);
    m.insert("ts", timeStampValue(timeStampMicros));
    return m;
}

ValueMap dragEndData(QPointF local, QPointF global, QPointF velocity, std::optional<double> primaryVelocity)
{
    ValueMap m{{"l", pointValue(local)}, {"g", pointValue(global)}, {"v", pointValue(velocity)}};
    // "pv" appears only when a primary velocity is given.
    if (primaryVelocity)
        m.insert("pv", *primaryVelocity);
    return m;
}

ValueMap forcePressData(QPointF local, QPointF global, double pressure)
{
    // Pressure is passed through unscaled.
    return {{"l", pointValue(local)}, {"g", pointValue(global)}, {"p", pressure}};
}

ValueMap scaleStartData(QPointF globalFocalPoint, QPointF localFocalPoint, int pointerCount, int64_t timeStampMicros)
{
    return {{"gfp", pointValue(globalFocalPoint)},
            {"lfp", pointValue(localFocalPoint)},
            {"pc", pointerCount},
            {"ts", timeStampValue(timeStampMicros)}};
}

ValueMap scaleUpdateData(const ScaleUpdate &u)
{
    // Scale factors and rotation are copied as given; "fpd" is the caller's focal point delta, not
    // computed here.
    return {{"gfp", pointValue(u.globalFocalPoint)},
            {"fpd", pointValue(u.focalPointDelta)},
            {"lfp", pointValue(u.localFocalPoint)},
            {"pc", u.pointerCount},
            {"hs", u.horizontalScale},
            {"vs", u.verticalScale},
            {"s", u.scale},
            {"rot", u.rotation},
            {"ts", timeStampValue(u.timeStampMicros)}};
}

ValueMap scaleEndData(int pointerCount, QPointF velocity)
{
    // Carries only the pointer count and velocity, with no position or time stamp.
    return {{"pc", pointerCount}, {"v", pointValue(velocity)}};
}

ValueMap pointerEventData(const PointerDetails &d)
{
    ValueMap m;
    putKind(m, d.kind);
    m.insert("l", pointValue(d.local));
    m.insert("g", pointValue(d.global));
    m.insert("ts", timeStampValue(d.timeStampMicros));
    // Every detail field is written, even at its default, so the map always has the same keys.
    m.insert("dev", d.device);
    m.insert("ps", d.pressure);
    m.insert("pMin", d.pressureMin);
    m.insert("pMax", d.pressureMax);
    m.insert("dist", d.distance);
    m.insert("distMax", d.distanceMax);
    m.insert("size", d.size);
    m.insert("rMj", d.radiusMajor);
    m.insert("rMn", d.radiusMinor);
    m.insert("rMin", d.radiusMin);
    m.insert("rMax", d.radiusMax);
    m.insert("or", d.orientation);
    m.insert("tilt", d.tilt);
    // With local (10, 10) and reference (4, 6), "ld" is {"x": 6, "y": 4}; without a reference both
    // coordinates are null but the key is still present.
    m.insert("ld", d.reference ? pointValue(d.local - *d.reference) : Value(ValueMap{{"x", Value()}, {"y", Value()}}));
    return m;
}

ValueMap pointerScrollData(QPointF local, QPointF global, QPointF scrollDelta)
{
    // "sd" is the scroll delta as given.
    return {{"l", pointValue(local)}, {"g", pointValue(global)}, {"sd", pointValue(scrollDelta)}};
}
