#pragma once

// The common properties that every control type shares, read from a control. LayoutControl
// applies them all; BaseControl only opacity, tooltip, text direction and expansion. Each is
// read only when set, and the element's "skip_properties" internals name those it applies itself
// ("width"/"height", "margin", "tooltip", "badge").

#include "render/box_layout.h"
#include "render/mivo_extension.h"
#include "utils/animations.h"
#include "utils/geometry.h"
#include "utils/transforms.h"

#include <QStringView>

#include <memory>
#include <optional>

class Control;

struct CommonTransforms {
    std::optional<RotationDetails> rotate;
    std::optional<ImplicitAnimation> animateRotation;
    std::optional<ScaleDetails> scale; // a uniform factor given clears the per-axis factors
    std::optional<ImplicitAnimation> animateScale;
    std::optional<OffsetDetails> offset;
    std::optional<ImplicitAnimation> animateOffset;
    std::optional<FlipDetails> flip;
    std::optional<TransformDetails> transform;

    bool any() const
    {
        return rotate || scale || offset || flip || transform || animateRotation || animateScale || animateOffset;
    }
};

struct CommonProperties {
    // 1 opacity
    std::optional<double> opacity;
    std::optional<ImplicitAnimation> animateOpacity;
    // 2 tooltip: the raw value (a text or a map)
    Value tooltip;
    // 3 text direction
    std::optional<bool> rtl;
    // 4 size (both dropped when "skip_properties" names either)
    std::optional<double> width, height;
    std::optional<ImplicitAnimation> animateSize;
    // 5-9 transforms: rarely set and large, so shared and absent when none is set
    std::shared_ptr<const CommonTransforms> transformParts;
    // 10-12 box
    std::optional<double> aspectRatio;
    std::optional<Alignment> align;
    std::optional<ImplicitAnimation> animateAlign;
    std::optional<EdgeInsets> margin;
    std::optional<ImplicitAnimation> animateMargin;
    // 13 absolute position
    PositionEdges position;
    std::optional<ImplicitAnimation> animatePosition;
    // 14 badge: a badge control or any other value (its text is the label)
    Control *badgeControl = nullptr;
    Value badge;
    // 15 size reports
    bool sizeChange = false;
    int sizeChangeInterval = 10;
    // 16 expansion
    std::optional<int64_t> expand;
    bool expandLoose = false;

    bool hasPosition() const { return position.left || position.top || position.right || position.bottom; }
    bool wantsPosition() const { return hasPosition() || animatePosition.has_value(); }
    bool hasTransform() const { return transformParts != nullptr; }
    // The transforms, all absent when none is set.
    const CommonTransforms &transforms() const;
};

// The common properties of `control` for a wrapper of `kind`; none when the control sets none of
// them (the usual case, which then costs no wrapper state). A value of an unusable kind throws
// DecodeError.
std::optional<CommonProperties> readCommonProperties(const Control &control, WrapperKind kind);

// Whether a change of `key` concerns the common properties of a wrapper of `kind` ("on_size_change"
// and the internals included).
bool isCommonProperty(QStringView key, WrapperKind kind);
