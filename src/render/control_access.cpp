/*
 * Implements the control-reading helpers. Each typed getter resolves a property through
 * plainValue, then hands it to a reader that checks its kind. Absent or null gives nullopt, and a
 * wrong kind throws DecodeError. Derived values walk up parent controls and read ancestors
 * leniently through parseBool. Child lookups unwrap component wrappers and drop children whose
 * "visible" reads false. Events and property updates go through the control's backend; with no
 * backend, events are dropped and updates are merged locally.
 */
#include "render/control_access.h"

#include "backend/mivo_backend.h"
#include "models/control.h"
#include "utils/numbers.h"

#include <string>

namespace {

// Never returns, so each reader can end with a call to it; the message names the property, the
// value's debug text and the expected kind.
[[noreturn]] void wrongKind(std::string_view name, const Value &value, const char *expected)
{
    throw DecodeError("Invalid \"" + std::string(name) + "\" value " + value.toDebugString() + ": " + expected +
                      " is expected");
}

} // namespace

// ---- typed getters --------------------------------------------------------------------------

const Value &plainValue(const PropertyValue *value, std::string_view name)
{
    // An absent property reads as null, which every reader turns into nullopt, and so into the
    // caller's default.
    if (!value)
        return Value::null();
    if (Control *c = value->control()) {
        // The recursion follows nested wrappers through their "_b" until it reaches a plain value
        // or a non-wrapper control.
        if (c->isComponentWrapper())
            return plainValue(c->property("_b"), name);
        // Any other control where a plain value is expected is a property fault; the message names
        // that control's type.
        throw DecodeError("Invalid \"" + std::string(name) + "\" value: a " + std::string(c->type()) +
                          " control where a value is expected");
    }
    // Content that is neither a single control nor plain also throws.
    if (!value->isPlain())
        throw DecodeError("Invalid \"" + std::string(name) + "\" value: controls where a value is expected");
    return value->plain();
}

const Value &plainValue(const Control &control, std::string_view name)
{
    return plainValue(control.property(name), name);
}

std::optional<QString> readString(const Value &v, std::string_view name)
{
    if (v.isNull())
        return std::nullopt;
    if (v.isString())
        return v.toQString();
    // Numbers and booleans become their text through valueQText, so a text property set to true or
    // 3 still shows something instead of failing.
    if (v.isNumber() || v.isBool())
        return valueQText(v);
    wrongKind(name, v, "a text");
}

std::optional<double> readDouble(const Value &v, std::string_view name)
{
    if (v.isNull())
        return std::nullopt;
    // Per the header's rule, integers pass here as numbers, so 2 reads as 2.0.
    if (v.isNumber())
        return v.toDouble();
    wrongKind(name, v, "a number");
}

std::optional<int64_t> readInt(const Value &v, std::string_view name)
{
    if (v.isNull())
        return std::nullopt;
    // Only what isInt accepts; any other number throws rather than being truncated.
    if (v.isInt())
        return v.toInt();
    wrongKind(name, v, "an integer");
}

std::optional<bool> readBool(const Value &v, std::string_view name)
{
    if (v.isNull())
        return std::nullopt;
    // Strictly booleans, with no conversion from text or numbers, unlike the lenient parseBool
    // used below for ancestors and children.
    if (v.isBool())
        return v.toBool();
    wrongKind(name, v, "a boolean");
}

std::optional<QString> getString(const Control &c, std::string_view name)
{
    return readString(plainValue(c, name), name);
}
QString getString(const Control &c, std::string_view name, const QString &defaultValue)
{
    // The default replaces only absent or null; a value of the wrong kind still throws from
    // getString(c, name).
    return getString(c, name).value_or(defaultValue);
}
std::optional<double> getDouble(const Control &c, std::string_view name)
{
    return readDouble(plainValue(c, name), name);
}
double getDouble(const Control &c, std::string_view name, double defaultValue)
{
    return getDouble(c, name).value_or(defaultValue);
}
std::optional<int64_t> getInt(const Control &c, std::string_view name)
{
    return readInt(plainValue(c, name), name);
}
int64_t getInt(const Control &c, std::string_view name, int64_t defaultValue)
{
    return getInt(c, name).value_or(defaultValue);
}
std::optional<bool> getBool(const Control &c, std::string_view name)
{
    return readBool(plainValue(c, name), name);
}
bool getBool(const Control &c, std::string_view name, bool defaultValue)
{
    return getBool(c, name).value_or(defaultValue);
}

std::optional<StateMap<double>> getWidgetStateDouble(const Control &c, std::string_view name)
{
    return parseWidgetStateDouble(plainValue(c, name));
}

// ---- internals -------------------------------------------------------------------------------

const ValueMap *internalsOf(const Control &control)
{
    const Value &v = control.value("_internals");
    // Anything but a map, including absent, reads as no internals and raises no error; the pointer
    // refers into the control's stored value.
    return v.isMap() ? &v.map() : nullptr;
}

bool internalFlag(const Control &control, std::string_view key)
{
    const ValueMap *internals = internalsOf(control);
    // Only a literal true counts; 1 or "true" does not set the flag.
    return internals && internals->value(key) == Value(true);
}

bool skipsProperty(const Control &control, std::string_view property)
{
    const ValueMap *internals = internalsOf(control);
    if (!internals)
        return false;
    const Value &skip = internals->value("skip_properties");
    // A missing or non-list "skip_properties" skips nothing.
    if (!skip.isList())
        return false;
    // For example, skip_properties ["width"] makes skipsProperty(c, "width") true and
    // skipsProperty(c, "height") false.
    for (const Value &item : skip.list())
        if (item == property)
            return true;
    return false;
}

// ---- derived properties --------------------------------------------------------------------

bool isVisible(const Control &control)
{
    return getBool(control, "visible", true);
}

bool isDisabled(const Control &control)
{
    // The control's own flag is read strictly and may throw; ancestors are read with parseBool and
    // default false, so a malformed parent value cannot fail this control.
    if (getBool(control, "disabled", false))
        return true;
    // Any ancestor set to true disables, even past a nearer false: own unset, parent false,
    // grandparent true gives true.
    for (const Control *p = control.parent(); p; p = p->parent())
        if (parseBool(p->value("disabled"), false))
            return true;
    return false;
}

std::optional<bool> adaptiveOf(const Control &control)
{
    // An explicit own value, true or false, wins; unlike disabled, a false here ends the search.
    if (auto own = getBool(control, "adaptive"))
        return own;
    // The nearest ancestor whose value parseBool reads as a boolean decides: parent unset and
    // grandparent false gives false.
    for (const Control *p = control.parent(); p; p = p->parent())
        if (auto v = parseBool(p->value("adaptive")))
            return v;
    return std::nullopt;
}

// ---- child controls -------------------------------------------------------------------------

Control *unwrapComponent(Control *control)
{
    // A wrapper chain is short; the bound only guards against a malformed cycle.
    for (int depth = 0; control && control->isComponentWrapper() && depth < 64; ++depth)
        control = control->child("_b");
    // If a wrapper's "_b" holds no control, the loop stops at null; if 64 steps still end on a
    // wrapper, the result is null too.
    return control && control->isComponentWrapper() ? nullptr : control;
}

namespace {

// A parent's builders read a child's "visible" leniently; the child's own element reports a value
// of the wrong kind.
bool shownByParent(const Control &child)
{
    // Absent or unparseable counts as shown; a strict read would throw here for the child's own
    // fault.
    return parseBool(child.value("visible"), true);
}

} // namespace

Control *childControl(const Control &control, std::string_view name, bool visibleOnly)
{
    Control *c = unwrapComponent(control.child(name));
    // With visibleOnly false, a hidden child is still returned.
    if (c && visibleOnly && !shownByParent(*c))
        return nullptr;
    return c;
}

std::vector<Control *> childControls(const Control &control, std::string_view name)
{
    std::vector<Control *> out;
    const PropertyValue *v = control.property(name);
    // An absent property gives an empty vector.
    if (!v)
        return out;
    // Null, empty-wrapper and hidden children are skipped, so `out` can be shorter than the list.
    auto take = [&out](Control *c) {
        c = unwrapComponent(c);
        if (c && shownByParent(*c))
            out.push_back(c);
    };
    if (const PropertyList *list = v->treeList()) {
        out.reserve(list->size());
        // A list item that holds no control gives null, which unwrapComponent passes through and
        // take skips.
        for (const PropertyValue &item : *list)
            take(item.control());
    } else if (Control *c = v->control()) {
        take(c);
    }
    return out;
}

ContentChoice textOrControl(const Control &control, std::string_view name, bool required)
{
    ContentChoice out;
    if (Control *c = unwrapComponent(control.child(name))) {
        // A hidden control gives None even when required, and the property's plain value is not
        // consulted.
        if (shownByParent(*c)) {
            out.kind = ContentChoice::Kind::Control;
            out.control = c;
        }
        return out;
    }
    const Value &v = control.value(name);
    // Only a string counts as text here; a number is not converted as readString would.
    if (v.isString()) {
        out.kind = ContentChoice::Kind::Text;
        out.text = v.toQString();
    } else if (required) {
        // Missing with empty error texts, unlike iconOrControl.
        out.kind = ContentChoice::Kind::Missing;
    }
    return out;
}

ContentChoice iconOrControl(const Control &control, std::string_view name, bool required)
{
    ContentChoice out;
    if (Control *c = unwrapComponent(control.child(name))) {
        if (shownByParent(*c)) {
            out.kind = ContentChoice::Kind::Control;
            out.control = c;
        }
        return out;
    }
    const Value &v = control.value(name);
    // An icon code must be an integer.
    if (v.isInt()) {
        out.kind = ContentChoice::Kind::Icon;
        out.iconCode = v.toInt();
    } else if (required) {
        out.kind = ContentChoice::Kind::Missing;
        out.errorMessage = QStringLiteral("Error displaying ") + control.typeName();
        // A string_view need not end in a terminator, so its size is passed explicitly; name
        // "icon" gives "icon must be specified".
        out.errorDetails = QString::fromUtf8(name.data(), qsizetype(name.size())) + QStringLiteral(" must be specified");
    }
    return out;
}

// ---- events ----------------------------------------------------------------------------------

bool hasEventHandler(const Control &control, std::string_view name)
{
    // hasEventHandler(c, "click") and hasEventHandler(c, "on_click") both check "on_click"; only a
    // literal true counts.
    if (name.starts_with("on_"))
        return control.value(name) == Value(true);
    std::string key = "on_";
    key += name;
    return control.value(key) == Value(true);
}

void triggerEvent(const Control &control, const QString &name, const Value &data)
{
    // With no backend, nothing is sent.
    if (MivoBackend *backend = backendOf(control))
        backend->triggerControlEvent(control, name, data);
}

void triggerEventWithoutSubscribers(const Control &control, const QString &name, const Value &data)
{
    // Sent by id rather than by the control object.
    if (MivoBackend *backend = backendOf(control))
        backend->triggerControlEventById(control.id(), name, data);
}

void updateProperties(Control &control, const ValueMap &values, bool python, bool notify)
{
    // The backend path is used only when the backend maps this id to this exact object; otherwise
    // the values are merged locally and `python` has no effect.
    if (MivoBackend *backend = backendOf(control); backend && backend->findControl(control.id()) == &control)
        backend->updateControl(control.id(), values, notify, python);
    else
        control.update(values, notify);
}
