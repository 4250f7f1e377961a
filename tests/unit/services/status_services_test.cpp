// The device-status services: battery and wake lock against fake UPower, power-profiles and
// screen-saver services on a private D-Bus, battery and backlight files in a temporary
// directory, and the connectivity kinds.

#include "services/battery_service.h"
#include "services/brightness_service.h"
#include "services/connectivity_service.h"
#include "services/wakelock_service.h"
#include "support/log_capture.h"
#include "unit/services/private_bus.h"
#include "unit/services/service_fixture.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Exported with ExportAllProperties, so the battery service reads Percentage, State, IsPresent and
// Type as D-Bus properties of the UPower device interface; the fields are public, so a test can
// change what the next property read returns.
class FakeBatteryDevice : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UPower.Device")
    Q_PROPERTY(double Percentage MEMBER percentage)
    Q_PROPERTY(uint State MEMBER state)
    Q_PROPERTY(bool IsPresent MEMBER present)
    Q_PROPERTY(uint Type MEMBER type)

public:
    // The test expects get_battery_level to answer 82 for 81.6, so the level reaches Python as a
    // rounded whole number.
    double percentage = 81.6;
    // State 1 is the UPower state the BatteryStates table maps to "charging", which
    // get_battery_state answers first.
    uint state = 1; // charging
    bool present = true;
    uint type = 2; // battery
};

// ActiveProfile "power-saver" makes is_in_battery_save_mode answer true; the test later switches
// it to "balanced" to get false.
class FakePowerProfiles : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UPower.PowerProfiles")
    Q_PROPERTY(QString ActiveProfile MEMBER profile)

public:
    QString profile = QStringLiteral("power-saver");
};

// Exported with ExportScriptableSlots, so only the Q_SCRIPTABLE Inhibit and UnInhibit slots are
// visible on the bus; held lists the cookies not yet released and inhibits counts every Inhibit
// call, so tests can tell one inhibition from two.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QList<uint> held;
    int inhibits = 0;

public Q_SLOTS:
    // The application and reason arguments are ignored; the cookie is 100 plus the call count, so
    // the first call returns 101 and the second 102, and no two calls share a cookie.
    Q_SCRIPTABLE uint Inhibit(const QString &, const QString &)
    {
        ++inhibits;
        held.append(uint(100 + inhibits));
        return held.back();
    }
    // Removing a cookie that is not held changes nothing.
    Q_SCRIPTABLE void UnInhibit(uint cookie) { held.removeAll(cookie); }
};

// Creates the parent directories first, so nested paths such as ps/BAT1/capacity can be written
// into an empty temporary directory; Truncate makes a rewrite replace the whole content, so
// writing "150" over "50" leaves no old bytes behind.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed open records a fatal failure and returns from this helper only; the calling test
    // goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Each test gets its own private bus and its own temporary directory, both members, so they exist
// before SetUp runs and go away with the test.
class StatusServicesTest : public ServiceFixture {
protected:
    PrivateBus bus;
    QTemporaryDir dir;

    void SetUp() override
    {
        // The base SetUp runs first, so the session is registered before the bus is checked.
        ServiceFixture::SetUp();
        ASSERT_TRUE(bus.ok()) << "dbus-daemon could not be started";
    }
};

TEST_F(StatusServicesTest, BatteryFromUPowerWithStateChangesWhileSubscribed)
{
    FakeBatteryDevice device;
    FakePowerProfiles profiles;
    // The fakes are registered on the connection bus.fakes() returns, while each service under
    // test is given bus.client().
    QDBusConnection fakes = bus.fakes();
    ASSERT_TRUE(fakes.registerObject("/org/freedesktop/UPower/devices/DisplayDevice", &device,
                                     QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(fakes.registerService("org.freedesktop.UPower"));
    ASSERT_TRUE(
        fakes.registerObject("/org/freedesktop/UPower/PowerProfiles", &profiles, QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(fakes.registerService("org.freedesktop.UPower.PowerProfiles"));

    // dir.filePath("none") is never created, so the power-supply files offer nothing and every
    // answer here must come from the UPower fakes.
    auto &battery = start(new BatteryService(makeControl("Battery"), {bus.client(), dir.filePath("none")}));
    EXPECT_EQ(ok("get_battery_level"), Value(82));
    EXPECT_EQ(ok("get_battery_state"), Value("charging"));
    EXPECT_EQ(ok("is_in_battery_save_mode"), Value(true));
    // The profile is changed between two calls and the second answer follows it, so the service
    // reads ActiveProfile on each call.
    profiles.profile = QStringLiteral("balanced");
    EXPECT_EQ(ok("is_in_battery_save_mode"), Value(false));
    EXPECT_EQ(failure("charge"), QStringLiteral("Unknown Battery method: charge"));

    // Sets the property and also sends the standard PropertiesChanged signal (interface name,
    // changed values, invalidated names); QVariant::fromValue keeps State a uint.
    const auto announce = [&](uint state) {
        device.state = state;
        QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/UPower/devices/DisplayDevice",
                                                         "org.freedesktop.DBus.Properties", "PropertiesChanged");
        signal << QStringLiteral("org.freedesktop.UPower.Device")
               << QVariantMap{{"State", QVariant::fromValue(state)}, {"Percentage", 80.0}} << QStringList();
        fakes.send(signal);
    };
    // The service listens only while the control has on_state_change set.
    EXPECT_FALSE(battery.listening());
    // This change happens before subscribing, so no event is sent for it: the first event recorded
    // is the later change to 4, "full".
    announce(2);
    change(R"({"on_state_change": true})");
    EXPECT_TRUE(battery.listening());
    announce(4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events("state_change").empty(); }, 3000));
    EXPECT_EQ(events("state_change")[0], json(R"({"state": "full"})"));
    // Had the repeated 4 produced an event, the second event would be "full" and the check below
    // would fail; only 5 ("connectedNotCharging") follows, so unchanged states send nothing.
    announce(4); // the same state again: nothing new
    announce(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events("state_change").size() == 2; }, 3000));
    EXPECT_EQ(events("state_change")[1], json(R"({"state": "connectedNotCharging"})"));

    change(R"({"on_state_change": false})");
    EXPECT_FALSE(battery.listening());
    // After unsubscribing, the change to 2 sends no event, yet the next call still reads the new
    // state.
    announce(2);
    EXPECT_EQ(ok("get_battery_state"), Value("discharging")) << "the call runs after the signal went by";
    EXPECT_EQ(events("state_change").size(), 2u);
}

TEST_F(StatusServicesTest, BatteryFallsBackToThePowerSupplyFilesThenToNull)
{
    // A mains entry and a battery entry, each with a type file; the answers 57 and
    // "connectedNotCharging" come from the entry whose type is Battery.
    writeFile(dir.filePath("ps/AC/type"), "Mains\n");
    writeFile(dir.filePath("ps/BAT1/type"), "Battery\n");
    writeFile(dir.filePath("ps/BAT1/capacity"), "57\n");
    writeFile(dir.filePath("ps/BAT1/status"), "Not charging\n");
    start(new BatteryService(makeControl("Battery"), {bus.client(), dir.filePath("ps")}));
    EXPECT_EQ(ok("get_battery_level"), Value(57));
    EXPECT_EQ(ok("get_battery_state"), Value("connectedNotCharging"));
    // No fakes are registered on this bus, so UPower gives nothing and the answers come from the
    // files.
    EXPECT_EQ(ok("is_in_battery_save_mode"), Value(false)) << "no power-profiles daemon";

    // Created before the second service, so the log line of its failed level read is captured.
    LogCapture log;
    start(new BatteryService(makeControl("Battery"), {bus.client(), dir.filePath("none")}));
    // With neither UPower nor a battery file, the level is null, the state is "unknown", and the
    // failure is logged under the method name.
    EXPECT_TRUE(ok("get_battery_level").isNull());
    EXPECT_EQ(ok("get_battery_state"), Value("unknown"));
    bool logged = false;
    for (const QString &line : log.lines())
        logged |= line.startsWith("BatteryService.get_battery_level: unavailable battery level (");
    EXPECT_TRUE(logged) << log.lines().join('\n').toStdString();
}

// UPower states 2, 3 and 6 all map to "discharging", and any number outside the table, such as 99,
// maps to "unknown".
TEST(BatteryStates, NamesOfUPowerAndKernelStates)
{
    const std::pair<uint, const char *> upower[] = {{0, "unknown"},     {1, "charging"}, {2, "discharging"},
                                                    {3, "discharging"}, {4, "full"},     {5, "connectedNotCharging"},
                                                    {6, "discharging"}, {99, "unknown"}};
    for (const auto &[state, name] : upower)
        EXPECT_EQ(batteryStateName(state), QLatin1String(name)) << state;
    // Kernel status texts map to the same state names UPower states do, "Not charging" becoming
    // "connectedNotCharging".
    EXPECT_EQ(batteryStateFromStatus("Charging"), "charging");
    EXPECT_EQ(batteryStateFromStatus("Full"), "full");
    EXPECT_EQ(batteryStateFromStatus("Discharging"), "discharging");
    EXPECT_EQ(batteryStateFromStatus("Not charging"), "connectedNotCharging");
    EXPECT_EQ(batteryStateFromStatus("Unknown"), "unknown");
}

TEST_F(StatusServicesTest, WakelockHoldsOneInhibitionAndReleasesIt)
{
    FakeScreenSaver saver;
    QDBusConnection fakes = bus.fakes();
    ASSERT_TRUE(fakes.registerObject("/org/freedesktop/ScreenSaver", &saver, QDBusConnection::ExportScriptableSlots));
    ASSERT_TRUE(fakes.registerService("org.freedesktop.ScreenSaver"));

    // The wake lock is given only the bus connection, with no file directory.
    auto &lock = start(new WakelockService(makeControl("Wakelock"), bus.client()));
    EXPECT_EQ(ok("is_enabled"), Value(false));
    EXPECT_TRUE(ok("enable").isNull());
    EXPECT_EQ(saver.held.size(), 1);
    // A second enable while enabled does not call Inhibit again, so inhibits stays 1.
    EXPECT_TRUE(ok("enable").isNull());
    EXPECT_EQ(saver.inhibits, 1) << "enabled twice, inhibited once";
    EXPECT_EQ(ok("is_enabled"), Value(true));
    EXPECT_TRUE(ok("disable").isNull());
    EXPECT_EQ(ok("is_enabled"), Value(false));
    // held is polled rather than checked at once, because the release reaches the fake through the
    // bus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saver.held.isEmpty(); }, 3000));

    ok("enable");
    EXPECT_TRUE(lock.enabled());
    // dispose releases a held inhibition; afterwards no handler answers, and the 200 ms timeout
    // bounds how long the call waits.
    lock.dispose();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saver.held.isEmpty(); }, 3000)) << "released when the service ends";
    EXPECT_TRUE(call("nap", "{}", 200).error) << "no method handler after dispose";
}

TEST_F(StatusServicesTest, WakelockWithoutAScreenSaverFails)
{
    // No screen-saver fake is registered, so enable fails with a message prefix and the lock stays
    // disabled.
    start(new WakelockService(makeControl("Wakelock"), bus.client()));
    EXPECT_TRUE(failure("enable").startsWith("Cannot keep the screen on: "));
    EXPECT_EQ(ok("is_enabled"), Value(false));
    EXPECT_EQ(failure("nap"), QStringLiteral("Unknown Wakelock method: nap"));
}

TEST_F(StatusServicesTest, ScreenBrightnessOnAWritableBacklight)
{
    // A level of 50 out of 200 reads as 50 / 200 = 0.25; setting 0.5 writes 0.5 × 200 = 100 to the
    // brightness file.
    writeFile(dir.filePath("backlight/panel/max_brightness"), "200\n");
    writeFile(dir.filePath("backlight/panel/brightness"), "50\n");
    auto &light =
        start(new ScreenBrightnessService(makeControl("ScreenBrightness"), {bus.client(), dir.filePath("backlight")}));
    EXPECT_EQ(ok("get_system_screen_brightness"), Value(0.25));
    EXPECT_EQ(ok("can_change_system_screen_brightness"), Value(true));
    EXPECT_TRUE(ok("set_system_screen_brightness", R"({"value": 0.5})").isNull());
    QFile level(dir.filePath("backlight/panel/brightness"));
    ASSERT_TRUE(level.open(QIODevice::ReadOnly));
    EXPECT_EQ(level.readAll().trimmed(), QByteArray("100"));
    EXPECT_EQ(ok("get_system_screen_brightness"), Value(0.5));

    // The application brightness follows the system's until set, and again after a reset.
    EXPECT_EQ(ok("get_application_screen_brightness"), Value(0.5));
    change(R"({"on_application_screen_brightness_change": true, "on_system_screen_brightness_change": true})");
    EXPECT_TRUE(ok("set_application_screen_brightness", R"({"value": 0.8})").isNull());
    EXPECT_EQ(ok("get_application_screen_brightness"), Value(0.8));
    EXPECT_TRUE(ok("reset_application_screen_brightness").isNull());
    // One event for setting 0.8, and one for the reset that returns to the system's 0.5.
    EXPECT_EQ(events("application_screen_brightness_change").size(), 2u);
    EXPECT_EQ(events("application_screen_brightness_change")[0], json(R"({"brightness": 0.8})"));
    EXPECT_EQ(events("application_screen_brightness_change")[1], json(R"({"brightness": 0.5})"));

    ASSERT_TRUE(light.watchingSystem());
    // A write from outside the service, 150 / 200 = 0.75, is noticed while watchingSystem is true
    // and is sent as an event.
    writeFile(dir.filePath("backlight/panel/brightness"), "150\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events("system_screen_brightness_change").empty(); }, 3000));
    EXPECT_EQ(events("system_screen_brightness_change")[0], json(R"({"brightness": 0.75})"));
    change(R"({"on_system_screen_brightness_change": false})");
    EXPECT_FALSE(light.watchingSystem());

    // Both animate and auto_reset start as true and keep whatever value is set.
    EXPECT_EQ(ok("is_animate"), Value(true));
    EXPECT_TRUE(ok("set_animate", R"({"value": false})").isNull());
    EXPECT_EQ(ok("is_animate"), Value(false));
    EXPECT_EQ(ok("is_auto_reset"), Value(true));
    EXPECT_TRUE(ok("set_auto_reset", R"({"value": false})").isNull());
    EXPECT_EQ(ok("is_auto_reset"), Value(false));
}

TEST_F(StatusServicesTest, ScreenBrightnessWithoutABacklight)
{
    // Without a backlight directory the system brightness cannot be read or set, while the
    // application brightness still answers 1.0.
    start(new ScreenBrightnessService(makeControl("ScreenBrightness"), {bus.client(), dir.filePath("none")}));
    EXPECT_EQ(ok("can_change_system_screen_brightness"), Value(false));
    EXPECT_FALSE(failure("get_system_screen_brightness").isEmpty());
    EXPECT_FALSE(failure("set_system_screen_brightness", R"({"value": 0.5})").isEmpty());
    EXPECT_EQ(ok("get_application_screen_brightness"), Value(1.0));
    // A missing value and a string value both get the same "Must not be null" error, so a value
    // that is not a number counts as null.
    for (const char *method :
         {"set_system_screen_brightness", "set_application_screen_brightness", "set_animate", "set_auto_reset"}) {
        EXPECT_EQ(failure(method), QStringLiteral("Invalid argument \"value\": Must not be null")) << method;
        EXPECT_EQ(failure(method, R"({"value": "x"})"), QStringLiteral("Invalid argument \"value\": Must not be null"))
            << method;
    }
    EXPECT_EQ(failure("dim"), QStringLiteral("Unknown ScreenBrightness method: dim"));
}

// The fields are filled in the order name, kind, up, address; a link is up and has an address
// unless told otherwise.
NetworkLink iface(const char *name, NetworkLink::Kind kind, bool up = true, bool address = true)
{
    return {name, kind, up, address};
}

// Loopback, virtual, down links and links without an address are not counted; any other kind is
// listed once however many links have it; tunnels count as "vpn"; no counted link gives ["none"];
// the order of the list follows the kinds (wifi before ethernet before vpn, bluetooth before
// mobile before other), not the order of the links.
TEST(ConnectivityKinds, ActiveInterfacesWithAnAddressCount)
{
    using K = NetworkLink::Kind;
    const struct {
        QList<NetworkLink> links;
        QStringList kinds;
    } cases[] = {
        {{iface("lo", K::Loopback), iface("eth0", K::Ethernet)}, {"ethernet"}},
        {{iface("lo", K::Loopback)}, {"none"}},
        {{}, {"none"}},
        {{iface("eth0", K::Ethernet, false)}, {"none"}},
        {{iface("eth0", K::Ethernet, true, false)}, {"none"}},
        {{iface("docker0", K::Virtual), iface("eth0", K::Ethernet, false)}, {"none"}},
        {{iface("tun0", K::Tunnel), iface("wlan0", K::Wifi), iface("eth1", K::Ethernet), iface("eth0", K::Ethernet)},
         {"wifi", "ethernet", "vpn"}},
        {{iface("wwan0", K::Mobile), iface("bnep0", K::Bluetooth), iface("x", K::Other)},
         {"bluetooth", "mobile", "other"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(connectivityKinds(c.links), c.kinds) << c.kinds.join(',').toStdString();
}

TEST_F(StatusServicesTest, ConnectivityAnswersAndSendsChangesWhileSubscribed)
{
    using K = NetworkLink::Kind;
    QList<NetworkLink> links{iface("lo", K::Loopback), iface("eth0", K::Ethernet)};
    // The lambda captures links by reference, so each recheck sees the test's latest edits.
    auto &net = start(new ConnectivityService(makeControl("Connectivity"), [&] { return links; }));
    EXPECT_EQ(ok("get_connectivity"), json(R"(["ethernet"])"));
    EXPECT_FALSE(net.listening());
    links.append(iface("wlan0", K::Wifi));
    // The change to ethernet plus wifi is checked while not subscribed and sends nothing.
    net.recheck();
    EXPECT_TRUE(events("change").empty()) << "not subscribed";

    change(R"({"on_change": true})");
    EXPECT_TRUE(net.listening());
    links = {iface("lo", K::Loopback)};
    // Subscribed now, the drop to loopback only sends one event with ["none"]; a recheck with
    // nothing changed sends no second event.
    net.recheck();
    ASSERT_EQ(events("change").size(), 1u);
    EXPECT_EQ(events("change")[0], json(R"({"connectivity": ["none"]})"));
    net.recheck();
    EXPECT_EQ(events("change").size(), 1u) << "nothing changed";
    change(R"({"on_change": false})");
    EXPECT_FALSE(net.listening());
    EXPECT_EQ(failure("ping"), QStringLiteral("Unknown Connectivity method: ping"));
}

} // namespace

#include "status_services_test.moc"
