#pragma once

// The "Tester" service: UI automation driven by the Python program through method calls.
//
// The driver is on only when the process runs with the environment variable
// HARBOLT_TEST_DRIVER=1 (command-line arguments belong to the Python program). Without it the
// finding, pumping and screenshot methods fail, the pointer and text methods do nothing and
// answer null, and "teardown" answers null.
//
// Methods (arguments are keys of the argument map):
//   find_by_text("text"), find_by_text_containing("pattern"), find_by_key("key"),
//   find_by_tooltip("value"), find_by_icon("icon")   -> {"id": finder id, "count": matches}
//   tap, mouse_click, mouse_double_click, right_mouse_click, long_press, mouse_hover
//                                  ("finder_id"; the first match's centre)
//   enter_text("finder_id", "text")
//   tap_at, mouse_click_at, mouse_double_click_at, right_mouse_click_at ("offset": {"x", "y"})
//   drag("finder_id", "offset"), drag_from("start", "offset")
//   scroll("finder_id", "delta": {"x", "y"}), scroll_at("offset", "delta")
//                                  (a wheel over the first match's centre or at the offset; the
//                                  content moves by "delta" pixels, positive y towards the end)
//   press_key("key": a key label as "keyboard_event" reports it, "shift", "ctrl", "alt",
//             "meta": bools), system_back   (to the window, as a keyboard's; an unknown label
//                                  fails, also without the driver)
//   pump("duration" ms), pump_and_settle("duration" ms per step, "timeout" ms; default 10 minutes)
//   take_screenshot("name") -> PNG bytes
//   teardown -> forgets the finders
// Before the driver is needed, "find_by_key" with a scroll key that is not registered and
// "find_by_icon" with a code that names no icon fail.

#include "render/mivo_service.h"
#include "services/tester_driver.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class MethodReply;
class QQuickItem;
class Value;

struct TesterOptions {
    // The driver, or null when automation is off.
    std::unique_ptr<UiTestDriver> driver;
    // Whether a scroll key with this text form is registered in the session.
    std::function<bool(const QString &)> hasScrollKey;
};

class TesterService : public MivoService {
    Q_OBJECT

public:
    TesterService(Control &control, TesterOptions options, QObject *parent = nullptr);
    ~TesterService() override;

    void init() override;
    void dispose() override;

    UiTestDriver *driver() const { return driver_.get(); }

private:
    void handle(const QString &name, const Value &args, MethodReply reply);
    void find(const QString &name, const Value &args, MethodReply &reply);
    QList<QQuickItem *> findItems(const QString &name, const Value &args) const;
    QQuickItem *firstOf(const Value &args) const;

    std::unique_ptr<UiTestDriver> driver_;
    std::function<bool(const QString &)> hasScrollKey_;
    QHash<int64_t, QList<QPointer<QQuickItem>>> finders_;
    int64_t nextFinderId_ = 1;
    int listener_ = -1;
};

// Whether HARBOLT_TEST_DRIVER switches the driver on ("1", "true" or "yes").
bool testDriverEnabled();

// The service for a "Tester" control: with a driver on the first Qt Quick window when
// testDriverEnabled(), without one otherwise.
MivoService *makeTesterService(Control &control, QObject *parent = nullptr);
