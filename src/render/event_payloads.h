#pragma once

// The data of gesture and pointer events, in the keys the Python side reads. A point is
// {"x": x, "y": y}; "k" is the pointer device kind, left out when the toolkit names none; time
// stamps are durations.

#include "protocol/value.h"

#include <QPointF>

#include <cstdint>
#include <optional>

class QPointingDevice;

enum class PointerKind : uint8_t { Touch, Mouse, Stylus, InvertedStylus, Trackpad, Unknown };

// "touch", "mouse", "stylus", "invertedStylus", "trackpad", "unknown".
const char *pointerKindName(PointerKind kind);
// The kind of a Qt device; none without a device.
std::optional<PointerKind> pointerKindOf(const QPointingDevice *device);

Value pointValue(QPointF point);
Value timeStampValue(int64_t micros);

using Kind = std::optional<PointerKind>;

ValueMap tapData(Kind kind, QPointF local, QPointF global); // tap down and tap up
ValueMap longPressDownData(QPointF local, QPointF global, Kind kind);
ValueMap longPressStartData(QPointF local, QPointF global);
ValueMap longPressMoveUpdateData(QPointF local, QPointF global, QPointF offsetFromOrigin, QPointF localOffsetFromOrigin);
ValueMap longPressEndData(QPointF local, QPointF global, QPointF velocity);
ValueMap dragStartData(Kind kind, QPointF local, QPointF global, int64_t timeStampMicros);
// "ld" and "gd" are measured from the previous update's positions; "pd" only for one-axis drags.
ValueMap dragUpdateData(QPointF local, QPointF global, QPointF previousLocal, QPointF previousGlobal,
                        std::optional<double> primaryDelta, int64_t timeStampMicros);
ValueMap dragEndData(QPointF local, QPointF global, QPointF velocity, std::optional<double> primaryVelocity);
ValueMap forcePressData(QPointF local, QPointF global, double pressure);
ValueMap scaleStartData(QPointF globalFocalPoint, QPointF localFocalPoint, int pointerCount, int64_t timeStampMicros);

struct ScaleUpdate {
    QPointF globalFocalPoint, focalPointDelta, localFocalPoint;
    int pointerCount = 0;
    double horizontalScale = 1, verticalScale = 1, scale = 1, rotation = 0; // rotation in radians
    int64_t timeStampMicros = 0;
};
ValueMap scaleUpdateData(const ScaleUpdate &update);
ValueMap scaleEndData(int pointerCount, QPointF velocity);

struct PointerDetails {
    Kind kind;
    QPointF local, global;
    int64_t timeStampMicros = 0;
    int64_t device = 0;
    double pressure = 0, pressureMin = 0, pressureMax = 1;
    double distance = 0, distanceMax = 0;
    double size = 0, radiusMajor = 0, radiusMinor = 0, radiusMin = 0, radiusMax = 0;
    double orientation = 0, tilt = 0;
    // "ld" is local minus this point; {"x": null, "y": null} without one.
    std::optional<QPointF> reference;
};
ValueMap pointerEventData(const PointerDetails &details);
ValueMap pointerScrollData(QPointF local, QPointF global, QPointF scrollDelta);
