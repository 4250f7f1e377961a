/*
 * Decodes protocol values into offsets and transform descriptions, and turns those descriptions
 * into 4×4 matrices. parseOffset reads the list or map form of a point and is reused for every
 * "origin". A general matrix arrives as a recording: a constructor call and then a list of
 * operations. build and apply replay these in order, and "multiply" recurses into nested
 * recordings up to a depth limit. The toMatrix overloads build a plain scale, rotation or mirror,
 * and transformAbout wraps it so that it acts about a pivot taken from an alignment and an origin.
 */
#include "utils/transforms.h"

#include "utils/decode_error.h"
#include "utils/numbers.h"

#include <cmath>
#include <numbers>

// Only null, list and map are accepted. Each coordinate falls back to 0.0 when it is missing or
// unreadable, so {"x": 3} gives (3, 0). List items after the second are ignored.
std::optional<QPointF> parseOffset(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isList()) {
        const ValueList &items = value.list();
        if (items.size() < 2)
            throw DecodeError("Invalid offset: a list needs two numbers [x, y]");
        return QPointF(parseDouble(items[0], 0.0), parseDouble(items[1], 0.0));
    }
    if (value.isMap())
        return QPointF(parseDouble(value["x"], 0.0), parseDouble(value["y"], 0.0));
    throw DecodeError(std::string("Invalid offset: ") + value.typeName());
}

// A non-list gives an empty vector. Each item is parsed on its own, and a DecodeError from a bad
// item is swallowed so the other items survive. For example, [[1, 2], null, [3]] gives only (1,
// 2): null yields no offset and [3] throws.
std::vector<QPointF> parseOffsetList(const Value &value)
{
    std::vector<QPointF> out;
    if (!value.isList())
        return out;
    for (const Value &item : value.list()) {
        try {
            if (auto p = parseOffset(item))
                out.push_back(*p);
        } catch (const DecodeError &) {
        }
    }
    return out;
}

// Shared by every details parser so that "filter_quality" is read the same way everywhere.
static std::optional<FilterQuality> filterQualityOf(const Value &map)
{
    return parseEnum<FilterQuality>(map["filter_quality"]);
}

// Accepts every form that parseOffset accepts and throws like it does. The hit-test and
// filter-quality keys are read only from the map form, so a list keeps transformHitTests true and
// has no filter quality.
std::optional<OffsetDetails> parseOffsetDetails(const Value &value)
{
    auto offset = parseOffset(value);
    if (!offset)
        return std::nullopt;
    OffsetDetails d;
    d.offset = *offset;
    if (value.isMap()) {
        d.transformHitTests = parseBool(value["transform_hit_tests"], true);
        d.filterQuality = filterQualityOf(value);
    }
    return d;
}

// In the map form, scale, scale_x and scale_y each stay optional, so effectiveX and effectiveY can
// fall back from an axis value to the uniform one and then to 1. A bare number becomes the uniform
// scale. Anything that is neither a map nor a number gives not set.
std::optional<ScaleDetails> parseScale(const Value &value)
{
    if (value.isMap()) {
        ScaleDetails d;
        d.scale = parseDouble(value["scale"]);
        d.scaleX = parseDouble(value["scale_x"]);
        d.scaleY = parseDouble(value["scale_y"]);
        d.alignment = parseAlignment(value["alignment"], Alignment::center());
        d.origin = parseOffset(value["origin"]);
        d.transformHitTests = parseBool(value["transform_hit_tests"], true);
        d.filterQuality = filterQualityOf(value);
        return d;
    }
    auto n = parseDouble(value);
    if (!n)
        return std::nullopt;
    ScaleDetails d;
    d.scale = *n;
    return d;
}

// A map without "angle" still gives a rotation, with angle 0. A bare number is taken as the angle
// in radians.
std::optional<RotationDetails> parseRotationDetails(const Value &value)
{
    if (value.isMap()) {
        RotationDetails d;
        d.angle = parseDouble(value["angle"], 0.0);
        d.alignment = parseAlignment(value["alignment"], Alignment::center());
        d.origin = parseOffset(value["origin"]);
        d.transformHitTests = parseBool(value["transform_hit_tests"], true);
        d.filterQuality = filterQualityOf(value);
        return d;
    }
    auto n = parseDouble(value);
    if (!n)
        return std::nullopt;
    RotationDetails d;
    d.angle = *n;
    return d;
}

// Only the map form exists here; a bare bool or number gives not set.
std::optional<FlipDetails> parseFlipDetails(const Value &value)
{
    if (!value.isMap())
        return std::nullopt;
    FlipDetails d;
    d.flipX = parseBool(value["flip_x"], false);
    d.flipY = parseBool(value["flip_y"], false);
    d.origin = parseOffset(value["origin"]);
    d.transformHitTests = parseBool(value["transform_hit_tests"], true);
    d.filterQuality = filterQualityOf(value);
    return d;
}

namespace {

// Protocol angles are in radians, but QMatrix4x4::rotate takes degrees, so every rotation goes
// through this factor: π/2 becomes 90.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Short argument lists are padded with defaults. For example, translation_values with args [5]
// becomes translate(5, 0, 0).
double arg(const ValueList &args, size_t i, double def)
{
    return i < args.size() ? parseDouble(args[i], def) : def;
}

int64_t i64(const ValueList &args, size_t i)
{
    return i < args.size() ? parseInt(args[i], 0) : 0;
}

// When "args" is absent or is not a list, callers get a static empty list. It must be static
// because a reference is returned.
const ValueList &argsOf(const Value &call)
{
    static const ValueList empty;
    const Value &args = call["args"];
    return args.isList() ? args.list() : empty;
}

// Returns identity for a non-map ctor or a missing name, and throws on an unknown name. The skews
// write one off-diagonal entry (row, column) with the tangent of the angle. skew_x sets row 0,
// column 1, so x' = x + tan(a)·y. skew_y sets row 1, column 0, so y' = y + tan(a)·x.
QMatrix4x4 construct(const Value &ctor)
{
    QMatrix4x4 m;
    if (!ctor.isMap())
        return m;
    std::string name = valueText(ctor["name"]);
    if (ctor["name"].isNull())
        name = "identity";
    const ValueList &args = argsOf(ctor);
    if (name == "identity")
        return m;
    if (name == "translation_values") {
        m.translate(arg(args, 0, 0), arg(args, 1, 0), arg(args, 2, 0));
    } else if (name == "diagonal3_values") {
        m.scale(arg(args, 0, 1), arg(args, 1, 1), arg(args, 2, 1));
    } else if (name == "rotation_z") {
        m.rotate(arg(args, 0, 0) * kDegreesPerRadian, 0, 0, 1);
    } else if (name == "skew_x") {
        m(0, 1) = std::tan(arg(args, 0, 0));
    } else if (name == "skew_y") {
        m(1, 0) = std::tan(arg(args, 0, 0));
    } else {
        throw DecodeError("Unsupported Matrix4 constructor: " + name);
    }
    return m;
}

// Declared ahead because build and apply call each other through "multiply".
void apply(QMatrix4x4 &m, const Value &op, int depth);

// The depth guard bounds the recursion that nested "multiply" operations can cause. Operations run
// in list order. QMatrix4x4's translate, scale, rotate and *= each multiply on the right, so a
// point is transformed by the last operation first. Operations that are not maps are skipped, and
// an "ops" that is not a list is ignored.
QMatrix4x4 build(const Value &recording, int depth)
{
    if (depth > 64)
        throw DecodeError("Matrix4 recording nested too deeply");
    QMatrix4x4 m = construct(recording["ctor"]);
    const Value &ops = recording["ops"];
    if (ops.isList())
        for (const Value &op : ops.list())
            if (op.isMap())
                apply(m, op, depth);
    return m;
}

void apply(QMatrix4x4 &m, const Value &op, int depth)
{
    std::string name = valueText(op["name"]);
    const ValueList &args = argsOf(op);
    if (name == "translate") {
        m.translate(arg(args, 0, 0), arg(args, 1, 0), arg(args, 2, 0));
    } else if (name == "scale") {
        // A scale with no arguments changes nothing.
        if (args.empty())
            return;
        // One argument scales all three axes. Two arguments leave z at 1, so [2, 3] gives scale(2,
        // 3, 1).
        if (args.size() == 1) {
            double s = arg(args, 0, 1);
            m.scale(s, s, s);
        } else {
            m.scale(arg(args, 0, 1), arg(args, 1, 1), args.size() >= 3 ? arg(args, 2, 1) : 1.0);
        }
    } else if (name == "rotate_x") {
        m.rotate(arg(args, 0, 0) * kDegreesPerRadian, 1, 0, 0);
    } else if (name == "rotate_y") {
        m.rotate(arg(args, 0, 0) * kDegreesPerRadian, 0, 1, 0);
    } else if (name == "rotate_z") {
        m.rotate(arg(args, 0, 0) * kDegreesPerRadian, 0, 0, 1);
    } else if (name == "set_entry") {
        // The arguments are [row, column, value], and a missing row or column counts as 0.
        int64_t row = i64(args, 0);
        int64_t column = i64(args, 1);
        // Entries outside the 4×4 matrix are ignored rather than written past it.
        if (row >= 0 && row < 4 && column >= 0 && column < 4)
            m(static_cast<int>(row), static_cast<int>(column)) = static_cast<float>(arg(args, 2, 0.0));
    } else if (name == "multiply") {
        // The first argument must be a nested recording; anything else is ignored. Its matrix is
        // multiplied on the right, one level deeper.
        const Value &nested = args.empty() ? Value::null() : args[0];
        if (nested.isMap())
            m *= build(nested, depth + 1);
    } else {
        // An unknown operation name aborts the whole recording, including any outer recording that
        // multiplies it in.
        throw DecodeError("Unsupported Matrix4 operation: " + name);
    }
}

} // namespace

// Starts the recursion at depth 0.
QMatrix4x4 parseMatrix4(const Value &recording)
{
    return build(recording, 0);
}

// A missing or null "matrix" leaves the default-constructed identity. "alignment" has no default
// here, unlike in scale and rotation, so without it transformAbout pivots at the top-left corner
// plus the origin.
std::optional<TransformDetails> parseTransformDetails(const Value &value)
{
    if (!value.isMap())
        return std::nullopt;
    TransformDetails d;
    const Value &matrix = value["matrix"];
    if (!matrix.isNull()) {
        if (!matrix.isMap())
            throw DecodeError("matrix must be a map");
        d.matrix = parseMatrix4(matrix);
    }
    d.origin = parseOffset(value["origin"]);
    d.alignment = parseAlignment(value["alignment"]);
    d.transformHitTests = parseBool(value["transform_hit_tests"], true);
    d.filterQuality = filterQualityOf(value);
    return d;
}

// The result is T(pivot)·transform·T(−pivot), which keeps the pivot point fixed. For example, an
// alignment point of (50, 25) with an origin of (10, 0) gives a pivot of (60, 25).
QMatrix4x4 transformAbout(const QMatrix4x4 &transform, QSizeF size, std::optional<Alignment> alignment,
                          std::optional<QPointF> origin)
{
    QPointF pivot = alignment ? alignment->pointIn(size) : QPointF();
    if (origin)
        pivot += *origin;
    QMatrix4x4 m;
    m.translate(pivot.x(), pivot.y());
    m *= transform;
    m.translate(-pivot.x(), -pivot.y());
    return m;
}

QMatrix4x4 toMatrix(const ScaleDetails &scale, QSizeF size)
{
    QMatrix4x4 s;
    // z keeps scale 1, so only the plane is scaled.
    s.scale(scale.effectiveX(), scale.effectiveY(), 1);
    return transformAbout(s, size, scale.alignment, scale.origin);
}

QMatrix4x4 toMatrix(const RotationDetails &rotation, QSizeF size)
{
    QMatrix4x4 r;
    r.rotate(rotation.angle * kDegreesPerRadian, 0, 0, 1);
    return transformAbout(r, size, rotation.alignment, rotation.origin);
}

QMatrix4x4 toMatrix(const FlipDetails &flip, QSizeF size)
{
    QMatrix4x4 f;
    // A factor of −1 mirrors that axis. The pivot is always the centre plus the origin.
    f.scale(flip.flipX ? -1 : 1, flip.flipY ? -1 : 1, 1);
    return transformAbout(f, size, Alignment::center(), flip.origin);
}
