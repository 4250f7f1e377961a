/*
 * Decides which control properties count as common ones and decodes them into a CommonProperties.
 * A static table gives each key a level: 1 for keys that both wrapper kinds apply, 2 for keys that
 * only the layout wrapper applies. concerns() matches a level against a wrapper kind.
 * readCommonProperties first looks for any matching key that is set and not null, and returns
 * nothing if it finds none. It then reads the base group and, for the layout wrapper only, size,
 * transforms, box, position, badge and size reports.
 */
#include "render/common_properties.h"

#include "models/control.h"
#include "render/control_access.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace {

// Keys of the reduced list (BaseControl) and of the full one (LayoutControl).
constexpr const char *kBaseKeys[] = {"opacity", "animate_opacity", "tooltip",   "rtl",
                                     "expand",  "expand_loose",    "_internals"};
constexpr const char *kLayoutOnlyKeys[] = {"width",
                                           "height",
                                           "animate_size",
                                           "rotate",
                                           "animate_rotation",
                                           "scale",
                                           "animate_scale",
                                           "offset",
                                           "animate_offset",
                                           "flip",
                                           "transform",
                                           "aspect_ratio",
                                           "align",
                                           "animate_align",
                                           "margin",
                                           "animate_margin",
                                           "left",
                                           "top",
                                           "right",
                                           "bottom",
                                           "animate_position",
                                           "badge",
                                           "on_size_change",
                                           "size_change_interval"};

// 1: in both lists, 2: in the full list only.
const QHash<QByteArrayView, int> &keyTable()
{
    // Built once, on first use. The views point at string literals, which last for the whole
    // program, so the keys stay valid.
    static const QHash<QByteArrayView, int> table = [] {
        QHash<QByteArrayView, int> t;
        for (const char *k : kBaseKeys)
            t.insert(QByteArrayView(k), 1);
        for (const char *k : kLayoutOnlyKeys)
            t.insert(QByteArrayView(k), 2);
        return t;
    }();
    return table;
}

bool concerns(int level, WrapperKind kind)
{
    // Level 0, an unknown key, concerns no kind. Level 1 concerns Base and Layout, and level 2
    // concerns Layout only, so "width" with Base gives false.
    return level == 1 ? kind != WrapperKind::None : level == 2 && kind == WrapperKind::Layout;
}

std::optional<ImplicitAnimation> animationOf(const Control &c, std::string_view key)
{
    return parseAnimation(plainValue(c, key));
}

} // namespace

bool isCommonProperty(QStringView key, WrapperKind kind)
{
    // The key is converted to Latin-1 to match the table's byte keys. A key not in the table gets
    // level 0.
    const QByteArray latin = key.toLatin1();
    return concerns(keyTable().value(QByteArrayView(latin), 0), kind);
}

std::optional<CommonProperties> readCommonProperties(const Control &c, WrapperKind kind)
{
    if (kind == WrapperKind::None)
        return std::nullopt;
    bool any = false;
    for (const auto &e : c.properties()) {
        // A null value counts as unset, so a property set explicitly to null creates no wrapper
        // state.
        if (e.value.isNull() || !e.key.isString())
            continue;
        const std::string_view k = e.key.stringView();
        if (k == "_internals")
            continue; // only changes how the others apply
        if (concerns(keyTable().value(QByteArrayView(k.data(), qsizetype(k.size())), 0), kind)) {
            any = true;
            break;
        }
    }
    if (!any)
        return std::nullopt;

    CommonProperties p;
    if (auto o = getDouble(c, "opacity"))
        p.opacity = std::clamp(*o, 0.0, 1.0);
    p.animateOpacity = animationOf(c, "animate_opacity");
    if (!skipsProperty(c, "tooltip"))
        p.tooltip = plainValue(c, "tooltip");
    p.rtl = getBool(c, "rtl");
    // The smallest int64 is passed as the default, so getting it back means there is no usable
    // "expand". Any other result is raised to at least 0, so -3 gives 0.
    const int64_t noExpand = std::numeric_limits<int64_t>::min();
    if (const int64_t e = parseExpand(plainValue(c, "expand"), noExpand); e != noExpand)
        p.expand = std::max<int64_t>(0, e);
    p.expandLoose = getBool(c, "expand_loose", false);
    // The base wrapper stops here with its reduced set of properties.
    if (kind == WrapperKind::Base)
        return p;

    if (!skipsProperty(c, "width") && !skipsProperty(c, "height")) {
        p.width = getDouble(c, "width");
        p.height = getDouble(c, "height");
    }
    p.animateSize = animationOf(c, "animate_size");
    CommonTransforms t;
    t.rotate = parseRotationDetails(plainValue(c, "rotate"));
    t.animateRotation = animationOf(c, "animate_rotation");
    t.scale = parseScale(plainValue(c, "scale"));
    if (t.scale && t.scale->scale) {
        t.scale->scaleX.reset();
        t.scale->scaleY.reset();
    }
    t.animateScale = animationOf(c, "animate_scale");
    t.offset = parseOffsetDetails(plainValue(c, "offset"));
    t.animateOffset = animationOf(c, "animate_offset");
    t.flip = parseFlipDetails(plainValue(c, "flip"));
    t.transform = parseTransformDetails(plainValue(c, "transform"));
    // The shared block is allocated only when some transform part is set. Otherwise transformParts
    // stays null and hasTransform() is false.
    if (t.any())
        p.transformParts = std::make_shared<const CommonTransforms>(std::move(t));
    p.aspectRatio = getDouble(c, "aspect_ratio");
    // The negated test also rejects 0 and NaN, which a plain "<= 0" check would let through.
    if (p.aspectRatio && !(*p.aspectRatio > 0))
        throw DecodeError("Invalid \"aspect_ratio\": a positive number is expected");
    p.align = parseAlignment(plainValue(c, "align"));
    p.animateAlign = animationOf(c, "animate_align");
    if (!skipsProperty(c, "margin"))
        p.margin = parseMargin(plainValue(c, "margin"));
    p.animateMargin = animationOf(c, "animate_margin");
    p.position.left = getDouble(c, "left");
    p.position.top = getDouble(c, "top");
    p.position.right = getDouble(c, "right");
    p.position.bottom = getDouble(c, "bottom");
    p.animatePosition = animationOf(c, "animate_position");
    if (!skipsProperty(c, "badge")) {
        // A badge given as a child control takes precedence over a plain value. Neither is read
        // when "skip_properties" names "badge".
        if (Control *badge = c.child("badge")) {
            p.badgeControl = badge;
        } else {
            p.badge = plainValue(c, "badge");
        }
    }
    // Only whether a "size_change" handler exists is recorded.
    p.sizeChange = hasEventHandler(c, "size_change");
    // Defaults to 10 and is clamped to -1..86400000 (one day in ms), so 100000000 gives 86400000.
    p.sizeChangeInterval = int(std::clamp<int64_t>(getInt(c, "size_change_interval", 10), -1, 24 * 3600 * 1000));
    return p;
}

const CommonTransforms &CommonProperties::transforms() const
{
    // A shared empty instance lets callers read transforms() without checking for null.
    static const CommonTransforms none;
    return transformParts ? *transformParts : none;
}
