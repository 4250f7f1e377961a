// ControlWidget: what elements call from QML.

#include "backend/mivo_backend.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/extension_lookup.h"
#include "render/property_converters.h"
#include "render/theme_object.h"
#include "models/control_list_model.h"
#include "protocol/value_variant.h"
#include "utils/borders.h"
#include "utils/colors.h"
#include "utils/decode_error.h"
#include "utils/geometry.h"
#include "utils/numbers.h"

#include <limits>

// Reports false when the widget shows no control (target_ is null), so elements can call it before
// a control is set.
bool ControlWidget::hasEventHandler(const QString &name) const
{
    return target_ && ::hasEventHandler(*target_, name.toStdString());
}

void ControlWidget::triggerEvent(const QString &name, const QVariant &data) const
{
    // With no shown control the event is dropped; the QML data is first turned into its wire value
    // by fromVariant.
    if (target_)
        ::triggerEvent(*target_, name, fromVariant(data));
}

void ControlWidget::triggerEventWithoutSubscribers(const QString &name, const QVariant &data) const
{
    if (target_)
        ::triggerEventWithoutSubscribers(*target_, name, fromVariant(data));
}

void ControlWidget::updateProperties(const QVariantMap &values, bool python, bool notify)
{
    // The QML map is turned into a wire value and its map taken, so keys and nested values reach
    // the control in wire form.
    if (target_)
        ::updateProperties(*target_, fromVariant(values).map(), python, notify);
}

QVariant ControlWidget::get(const QString &name) const
{
    // A null QVariant reaches QML as undefined, both when no control is shown and, per the header,
    // when the property is not set.
    return target_ ? propertyToVariant(target_->property(name.toStdString())) : QVariant();
}

namespace {

// A typed getter called from an element: a value of the wrong kind fails the control's build.
template <typename T, typename F> T guarded(ControlWidget *w, Control *target, T defaultValue, F read)
{
    // Without a control the reader is never called, so no fault is raised and the caller's default
    // comes back.
    if (!target)
        return defaultValue;
    // Any std::exception from the reader fails the control (the error element replaces the
    // element), yet the QML caller still gets the default so its binding keeps evaluating.
    try {
        return read(*target);
    } catch (const std::exception &e) {
        w->fail(QStringLiteral("Error displaying ") + target->typeName(), QString::fromUtf8(e.what()));
        return defaultValue;
    }
}

} // namespace

QString ControlWidget::getString(const QString &name, const QString &defaultValue)
{
    return guarded(this, target_, defaultValue,
                   [&](const Control &c) { return ::getString(c, name.toStdString(), defaultValue); });
}

double ControlWidget::getDouble(const QString &name, double defaultValue)
{
    return guarded(this, target_, defaultValue,
                   [&](const Control &c) { return ::getDouble(c, name.toStdString(), defaultValue); });
}

int ControlWidget::getInt(const QString &name, int defaultValue)
{
    return guarded(this, target_, defaultValue, [&](const Control &c) {
        const int64_t v = ::getInt(c, name.toStdString(), defaultValue);
        // The 64-bit value is clamped to int's range rather than wrapped: 5000000000 becomes
        // 2147483647, -5000000000 becomes -2147483648.
        return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    });
}

bool ControlWidget::getBool(const QString &name, bool defaultValue)
{
    return guarded(this, target_, defaultValue,
                   [&](const Control &c) { return ::getBool(c, name.toStdString(), defaultValue); });
}

ControlListModel *ControlWidget::childList(const QString &name)
{
    return target_ ? target_->childList(name.toStdString()) : nullptr;
}

Control *ControlWidget::child(const QString &name, bool visibleOnly) const
{
    return target_ ? childControl(*target_, name.toStdString(), visibleOnly) : nullptr;
}

QColor ControlWidget::color(const QVariant &text, const QColor &fallback) const
{
    // The text is resolved against the theme in effect (own or inherited), not against the
    // control's raw value.
    return theme()->color(text, fallback);
}

namespace {

// `parse` over the wire form of `value`; a value of the wrong kind fails the widget's control.
template <typename T, typename F> std::optional<T> decodeFor(ControlWidget &widget, const QVariant &value, F parse)
{
    // Only DecodeError is caught here; any other exception from parse reaches the caller.
    try {
        return parse(fromVariant(value));
    } catch (const DecodeError &e) {
        widget.fail(QStringLiteral("Error displaying %1").arg(widget.typeName()), QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

} // namespace

QVariantMap ControlWidget::insets(const QVariant &value)
{
    // A failed decode has already failed the control; the all-zero insets only keep the element's
    // layout defined until the error element takes over.
    const EdgeInsets e = decodeFor<EdgeInsets>(*this, value, [](const Value &v) { return parseEdgeInsets(v); })
                             .value_or(EdgeInsets{});
    return {{QStringLiteral("left"), e.left},
            {QStringLiteral("top"), e.top},
            {QStringLiteral("right"), e.right},
            {QStringLiteral("bottom"), e.bottom}};
}

double ControlWidget::cornerRadius(const QVariant &value, double fallback)
{
    const auto r = decodeFor<BorderRadius>(*this, value, [](const Value &v) { return parseBorderRadius(v); });
    // Only the top-left corner is used, so differing corners collapse to that one value; a failed
    // decode gives `fallback`.
    return r ? r->topLeft : fallback;
}

QVariantMap ControlWidget::constraints(const QVariant &value)
{
    const auto c = decodeFor<BoxConstraints>(*this, value, [](const Value &v) { return parseBoxConstraints(v); });
    // A failed decode gives an empty map, the same as the documented "not set" result.
    if (!c)
        return {};
    return {{QStringLiteral("minWidth"), c->minWidth},
            {QStringLiteral("maxWidth"), c->maxWidth},
            {QStringLiteral("minHeight"), c->minHeight},
            {QStringLiteral("maxHeight"), c->maxHeight}};
}

QVariantMap ControlWidget::icon(const QVariant &code) const
{
    const std::optional<int64_t> c = parseInt(fromVariant(code));
    // A code that does not parse as an integer yields the empty map, meaning unknown.
    if (!c)
        return {};
    std::optional<IconGlyph> glyph;
    try {
        // Lookup errors are swallowed and treated as an unknown icon; with no control, findIcon is
        // given a null backend.
        glyph = findIcon(target_ ? backendOf(*target_) : nullptr, *c);
    } catch (const std::exception &) {
    }
    if (!glyph)
        return {};
    return {{QStringLiteral("text"), glyph->text}, {QStringLiteral("fontFamily"), glyph->fontFamily}};
}
