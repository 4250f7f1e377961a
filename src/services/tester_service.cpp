/*
 * Routes "Tester" method calls from the control to a UiTestDriver. Finder calls store the items
 * they match under a numbered id, and pointer, key, pump and screenshot calls act through the
 * driver. init registers one invoke-method listener whose callback is handle; dispose removes it
 * and drops the stored finders, and the destructor calls dispose. A finder call must come before
 * any pointer method that names its "finder_id", because firstOf looks that id up in finders_.
 * Exceptions thrown anywhere inside handle, including from find, become rejections of the reply.
 */
#include "services/tester_service.h"

#include "models/control.h"
#include "models/method_call.h"
#include "services/tester_keys.h"
#include "utils/icons.h"
#include "utils/log.h"

#include <QQuickItem>

namespace {

// The rejection text for finding, pumping and screenshot calls when driver_ is null.
const char *const kNoDriver =
    "The UI test driver is off: start harbolt with the environment variable HARBOLT_TEST_DRIVER=1";

// A key's text form: the value of {"_type": ..., "value": V} maps, else the value itself.
QString keyText(const Value &key)
{
    // Only maps carrying "_type" are unwrapped: {"_type": "scroll", "value": "list"} gives "list",
    // 3 gives "3", 2.5 gives "2.5"; lists, null and maps without "_type" give an empty string.
    const Value &inner = key.isMap() && key.map().contains("_type") ? key.map().value("value") : key;
    if (inner.isString())
        return inner.toQString();
    if (inner.isInt())
        return QString::number(inner.toInt());
    if (inner.isDouble())
        return QString::number(inner.toDouble());
    if (inner.isBool())
        return inner.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

bool isScrollKey(const Value &key)
{
    return key.isMap() && key.map().value("_type").isString() && key.map().value("_type").toQString() == "scroll";
}

// Anything not numeric, including a missing key, reads as 0.0, so {"x": 5} becomes the point (5,
// 0).
double number(const Value &v)
{
    return v.isInt() ? double(v.toInt()) : v.isDouble() ? v.toDouble() : 0.0;
}

// {"x": x, "y": y} or [x, y].
std::optional<QPointF> pointOf(const Value &v)
{
    // A map always yields a point, even with both keys missing; a list needs exactly two entries;
    // anything else is nullopt, which callers turn into an error.
    if (v.isMap())
        return QPointF(number(v.map().value("x")), number(v.map().value("y")));
    if (v.isList() && v.list().size() == 2)
        return QPointF(number(v.list().at(0)), number(v.list().at(1)));
    return std::nullopt;
}

const Value &arg(const Value &args, const char *key)
{
    // A reference to this static lets callers keep the result when args is not a map, without a
    // dangling temporary.
    static const Value none;
    return args.isMap() ? args.map().value(key) : none;
}

// Every name with this prefix goes to find, which rejects the find_by_ names it does not know.
bool isFinder(const QString &name)
{
    return name.startsWith(QLatin1String("find_by_"));
}

} // namespace

bool testDriverEnabled()
{
    // Trimmed and lower-cased, so " TRUE " switches the driver on; unset, empty or any other value
    // leaves it off.
    const QString value = qEnvironmentVariable("HARBOLT_TEST_DRIVER").trimmed().toLower();
    return value == QLatin1String("1") || value == QLatin1String("true") || value == QLatin1String("yes");
}

MivoService *makeTesterService(Control &control, QObject *parent)
{
    TesterOptions options;
    // The function is passed rather than its result, so the driver asks for the window each time
    // it needs one.
    if (testDriverEnabled())
        options.driver = std::make_unique<UiTestDriver>(&UiTestDriver::firstQuickWindow);
    return new TesterService(control, std::move(options), parent);
}

TesterService::TesterService(Control &control, TesterOptions options, QObject *parent)
    : MivoService(control, parent), driver_(std::move(options.driver)), hasScrollKey_(std::move(options.hasScrollKey))
{
    // The unique_ptr owns the driver, so it must not also have a QObject parent that would delete
    // it.
    if (driver_)
        driver_->setParent(nullptr); // owned here
}

TesterService::~TesterService()
{
    dispose();
}

void TesterService::init()
{
    // The listener_ guard makes a second init a no-op instead of adding a second listener.
    if (Control *c = control(); c && listener_ < 0)
        listener_ = c->addInvokeMethodListener(
            [this](const QString &name, const Value &args, MethodReply reply) { handle(name, args, reply); });
}

void TesterService::dispose()
{
    if (Control *c = control(); c && listener_ >= 0)
        c->removeInvokeMethodListener(listener_);
    // Reset even when no control is left, so a later init can register again.
    listener_ = -1;
    finders_.clear();
}

void TesterService::handle(const QString &name, const Value &args, MethodReply reply)
{
    qCDebug(lcServices).noquote() << "Tester." + name;
    // These names resolve with nothing done when there is no driver.
    static const QStringList pointerMethods{
        "tap", "mouse_click", "mouse_double_click", "right_mouse_click", "long_press", "mouse_hover",
        "enter_text", "tap_at", "mouse_click_at", "mouse_double_click_at", "right_mouse_click_at", "drag", "drag_from",
        "scroll", "scroll_at"};
    try {
        if (isFinder(name)) {
            find(name, args, reply);
            return;
        }
        if (name == QLatin1String("press_key") || name == QLatin1String("system_back")) {
            // system_back presses Key_Back with no text and no modifiers; press_key replaces both.
            TesterKey key{Qt::Key_Back, QString()};
            Qt::KeyboardModifiers modifiers;
            if (name == QLatin1String("press_key")) {
                const Value &label = arg(args, "key");
                // The label is resolved before the driver is checked, so an unknown or non-string
                // label fails even when the driver is off.
                const auto found = label.isString() ? testerKeyFromLabel(label.toQString()) : std::nullopt;
                if (!found)
                    throw std::invalid_argument("press_key: unknown key " + label.toDebugString());
                key = *found;
                const std::pair<const char *, Qt::KeyboardModifier> flags[] = {{"shift", Qt::ShiftModifier},
                                                                               {"ctrl", Qt::ControlModifier},
                                                                               {"alt", Qt::AltModifier},
                                                                               {"meta", Qt::MetaModifier}};
                // Only real booleans count: {"key": "a", "shift": true} gives the key code of "A",
                // text "a" and ShiftModifier, while "shift": 1 is ignored.
                for (const auto &[flag, modifier] : flags)
                    if (arg(args, flag).isBool() && arg(args, flag).toBool())
                        modifiers |= modifier;
            }
            if (driver_)
                driver_->keyPress(key.key, modifiers, key.text);
            reply.resolve();
            return;
        }
        if (name == QLatin1String("teardown")) {
            // nextFinderId_ is not reset, so an id handed out before teardown now fails with
            // "Unknown finder".
            finders_.clear();
            reply.resolve();
            return;
        }
        if (pointerMethods.contains(name)) {
            // The reply resolves before any argument is read, so without a driver even malformed
            // arguments succeed.
            if (!driver_) {
                reply.resolve();
                return;
            }
            if (name == QLatin1String("drag_from")) {
                const auto start = pointOf(arg(args, "start"));
                const auto offset = pointOf(arg(args, "offset"));
                if (!start || !offset)
                    throw std::invalid_argument("drag_from needs \"start\" and \"offset\"");
                driver_->drag(*start, *offset);
                reply.resolve();
                return;
            }
            // Pending polish runs first, so the centres and offsets used below match the next
            // frame's layout.
            driver_->settleLayout();
            QPointF at;
            // "scroll_at" also ends in "_at" and takes its point here; for example tap_at with
            // {"x": 10, "y": 20} clicks at window point (10, 20).
            if (name.endsWith(QLatin1String("_at"))) {
                const auto offset = pointOf(arg(args, "offset"));
                if (!offset)
                    throw std::invalid_argument(name.toStdString() + " needs \"offset\"");
                at = *offset;
            } else {
                // firstOf throws for a bad or stale finder before enter_text looks at its "text".
                QQuickItem *item = firstOf(args);
                if (name == QLatin1String("enter_text")) {
                    const Value &text = arg(args, "text");
                    if (!text.isString())
                        throw std::invalid_argument("enter_text needs \"text\"");
                    if (!driver_->enterText(item, text.toQString()))
                        throw std::runtime_error("The found element takes no text");
                    reply.resolve();
                    return;
                }
                at = UiTestDriver::centerOf(item);
            }
            // Removing "_at" lets both forms share one branch: "mouse_double_click_at" becomes
            // "mouse_double_click".
            const QString base = name.endsWith(QLatin1String("_at")) ? name.chopped(3) : name;
            if (base == QLatin1String("tap") || base == QLatin1String("mouse_click")) {
                driver_->mouseClick(at);
            } else if (base == QLatin1String("mouse_double_click")) {
                driver_->doubleClick(at);
            } else if (base == QLatin1String("right_mouse_click")) {
                driver_->mouseClick(at, Qt::RightButton);
            } else if (base == QLatin1String("mouse_hover")) {
                driver_->hover(at);
            } else if (base == QLatin1String("scroll")) {
                const auto delta = pointOf(arg(args, "delta"));
                if (!delta)
                    throw std::invalid_argument(name.toStdString() + " needs \"delta\"");
                driver_->wheel(at, *delta);
            } else if (base == QLatin1String("drag")) {
                const auto offset = pointOf(arg(args, "offset"));
                if (!offset)
                    throw std::invalid_argument("drag needs \"offset\"");
                driver_->drag(at, *offset);
            } else if (base == QLatin1String("long_press")) {
                // The reply is copied into the callback and resolved only after the hold ends; the
                // return skips the immediate resolve below.
                driver_->longPress(at, [reply] { reply.resolve(); });
                return;
            }
            reply.resolve();
            return;
        }
        if (name == QLatin1String("pump") || name == QLatin1String("pump_and_settle") ||
            name == QLatin1String("take_screenshot")) {
            if (!driver_)
                throw std::runtime_error(kNoDriver);
            const Value &duration = arg(args, "duration");
            // A missing or non-integer duration is 0: one event-loop turn for pump, and the 100 ms
            // default step for pump_and_settle.
            const int ms = duration.isInt() ? int(duration.toInt()) : 0;
            if (name == QLatin1String("pump")) {
                driver_->pump(ms, [reply] { reply.resolve(); });
            } else if (name == QLatin1String("pump_and_settle")) {
                const Value &timeout = arg(args, "timeout");
                // The default timeout is 10 × 60 × 1000 = 600000 ms.
                const int timeoutMs = timeout.isInt() ? int(timeout.toInt()) : 10 * 60 * 1000;
                driver_->pumpAndSettle(ms > 0 ? ms : 100, timeoutMs, [reply](bool settled) {
                    if (settled)
                        reply.resolve();
                    else
                        reply.reject(QStringLiteral("pump_and_settle timed out"));
                });
            } else {
                const QByteArray png = driver_->screenshot();
                // An empty PNG means there was no window.
                if (png.isEmpty())
                    throw std::runtime_error("There is no window to take a screenshot of");
                reply.resolve(Value::bytes(png.constData(), size_t(png.size())));
            }
            return;
        }
        reply.reject(QStringLiteral("Unknown Tester method: ") + name);
    } catch (const std::exception &e) {
        // Both argument errors and runtime errors reach the caller as a rejection carrying their
        // message.
        reply.reject(QString::fromUtf8(e.what()));
    }
}

void TesterService::find(const QString &name, const Value &args, MethodReply &reply)
{
    if (name == QLatin1String("find_by_key")) {
        const Value &key = arg(args, "key");
        // An unset hasScrollKey_ counts as "not registered", so every scroll key fails then; other
        // keys pass to the search.
        if (isScrollKey(key) && !(hasScrollKey_ && hasScrollKey_(keyText(key))))
            throw std::runtime_error("Scroll key not found: " + keyText(key).toStdString());
    } else if (name == QLatin1String("find_by_icon")) {
        const Value &icon = arg(args, "icon");
        bool known = false;
        // A lookup that throws, such as one for an index beyond the icon table, counts as unknown.
        try {
            known = icon.isInt() && coreIconGlyph(icon.toInt()).has_value();
        } catch (const std::exception &) {
            known = false; // an index beyond the table
        }
        if (!known)
            throw std::runtime_error("Icon not found: " + (icon.isInt() ? std::to_string(icon.toInt()) : std::string("null")));
    } else if (name != QLatin1String("find_by_text") && name != QLatin1String("find_by_text_containing") &&
               name != QLatin1String("find_by_tooltip")) {
        // Rejected directly rather than thrown, before the driver check.
        reply.reject(QStringLiteral("Unknown Tester method: ") + name);
        return;
    }
    // The key and icon checks above run first, so those two errors appear even without a driver.
    if (!driver_)
        throw std::runtime_error(kNoDriver);
    // QPointer entries turn null when their item is destroyed, and firstOf skips them.
    QList<QPointer<QQuickItem>> items;
    for (QQuickItem *item : findItems(name, args))
        items.append(item);
    // Ids start at 1 and only grow; "count" is the number of matches at the moment of finding.
    const int64_t id = nextFinderId_++;
    finders_.insert(id, items);
    ValueMap result;
    result.insert("id", Value(id));
    result.insert("count", Value(int64_t(items.size())));
    reply.resolve(Value(std::move(result)));
}

QList<QQuickItem *> TesterService::findItems(const QString &name, const Value &args) const
{
    auto stringArg = [&](const char *key) {
        const Value &v = arg(args, key);
        if (!v.isString())
            throw std::invalid_argument(name.toStdString() + " needs \"" + key + "\" as text");
        return v.toQString();
    };
    if (name == QLatin1String("find_by_text"))
        return driver_->findByText(stringArg("text"), false);
    if (name == QLatin1String("find_by_text_containing"))
        return driver_->findByText(stringArg("pattern"), true);
    if (name == QLatin1String("find_by_key")) {
        // Keys are compared by text form, so a wanted key 3 matches a control whose key is the
        // string "3".
        const QString wanted = keyText(arg(args, "key"));
        return driver_->findByControl([&](const Control &c) {
            const Value &key = c.value("key");
            return !key.isNull() && keyText(key) == wanted;
        });
    }
    if (name == QLatin1String("find_by_tooltip")) {
        const QString wanted = stringArg("value");
        return driver_->findByControl([&](const Control &c) {
            const Value &tip = c.value("tooltip");
            // A tooltip may be a plain string or a map whose "message" holds the text.
            const Value &text = tip.isMap() ? tip.map().value("message") : tip;
            return text.isString() && text.toQString() == wanted;
        });
    }
    // Only find_by_icon reaches here, because find lets through no other names; the icon was
    // already checked to be an integer.
    const int64_t code = arg(args, "icon").toInt();
    return driver_->findByControl([&](const Control &c) {
        const Value &icon = c.value("icon");
        return icon.isInt() && icon.toInt() == code;
    });
}

QQuickItem *TesterService::firstOf(const Value &args) const
{
    const Value &id = arg(args, "finder_id");
    if (!id.isInt())
        throw std::invalid_argument("\"finder_id\" must be the id of a finder");
    const auto it = finders_.find(id.toInt());
    if (it == finders_.end())
        throw std::runtime_error("Unknown finder: " + std::to_string(id.toInt()));
    // Returns the first item still alive, so a destroyed first match falls through to the next
    // one.
    for (const QPointer<QQuickItem> &item : *it)
        if (item)
            return item;
    throw std::runtime_error("The finder " + std::to_string(id.toInt()) + " found nothing");
}
