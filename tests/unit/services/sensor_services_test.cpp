// The sensor services against fake host streams: when a stream is held, restarts, readings and
// errors, an unavailable sensor, and the shake detector's counting.

#include "services/sensor_services.h"
#include "support/log_capture.h"
#include "unit/services/service_fixture.h"

#include <QPointer>

namespace {

// Opens fake streams and remembers them.
struct FakeSensors {
    // The QPointer becomes null once the service destroys the stream, which is what alive()
    // counts.
    struct Opened {
        SensorKind kind;
        int periodMs;
        QPointer<SensorStream> stream;
    };
    std::vector<Opened> opened;
    // Makes the opener throw, like a sensor that cannot be opened.
    bool fail = false;

    // The default clock always returns 0; ShakeTest passes a clock that returns its `now`.
    SensorHost host(std::function<int64_t()> clock = [] { return int64_t(0); })
    {
        // Ownership of each stream passes to the service; only a QPointer to it is kept here.
        return {[this](SensorKind kind, int periodMs) -> std::unique_ptr<SensorStream> {
                    if (fail)
                        throw std::runtime_error("No such sensor here");
                    auto stream = std::make_unique<SensorStream>();
                    opened.push_back({kind, periodMs, stream.get()});
                    return stream;
                },
                std::move(clock)};
    }
    // Returns the most recently opened stream, or null when none was opened or it has been
    // destroyed.
    SensorStream *live() const { return opened.empty() ? nullptr : opened.back().stream.data(); }
    int alive() const
    {
        int n = 0;
        for (const Opened &o : opened)
            n += o.stream ? 1 : 0;
        return n;
    }
};

class SensorServicesTest : public ServiceFixture {
protected:
    FakeSensors sensors;
};

TEST_F(SensorServicesTest, AStreamIsHeldOnlyWhileEnabledAndSubscribed)
{
    auto &s = start(new BaseSensorService(makeControl("Accelerometer"), SensorKind::Accelerometer, sensors.host()));
    EXPECT_FALSE(s.streaming()) << "nothing subscribed";
    EXPECT_TRUE(sensors.opened.empty());

    change(R"({"on_reading": true})");
    ASSERT_TRUE(s.streaming());
    ASSERT_EQ(sensors.opened.size(), 1u);
    EXPECT_EQ(sensors.opened[0].kind, SensorKind::Accelerometer);
    // 200 ms is the period used when no interval is given.
    EXPECT_EQ(sensors.opened[0].periodMs, 200);

    change(R"({"visible": true})");
    EXPECT_EQ(sensors.opened.size(), 1u) << "an update that changes nothing keeps the stream";

    change(R"({"interval": 50})");
    ASSERT_EQ(sensors.opened.size(), 2u) << "a new interval restarts the stream";
    EXPECT_EQ(sensors.opened[1].periodMs, 50);
    // After a restart only the new stream is still alive.
    EXPECT_EQ(sensors.alive(), 1);

    change(R"({"interval": -5})");
    EXPECT_EQ(sensors.opened.back().periodMs, 200) << "a negative interval means the default";

    change(R"({"enabled": false})");
    EXPECT_FALSE(s.streaming());
    EXPECT_EQ(sensors.alive(), 0);

    change(R"({"enabled": true, "on_reading": false, "on_error": true})");
    EXPECT_TRUE(s.streaming()) << "errors alone are a reason to listen";
    s.dispose();
    EXPECT_EQ(sensors.alive(), 0);
}

TEST_F(SensorServicesTest, ReadingsAndErrorsAreSentAsEvents)
{
    const struct {
        SensorKind kind;
        const char *type;
        const char *reading;
    } kinds[] = {
        {SensorKind::Accelerometer, "Accelerometer", R"({"x": 1.5, "y": -2.0, "z": 9.75, "timestamp": %1})"},
        {SensorKind::Gyroscope, "Gyroscope", R"({"x": 1.5, "y": -2.0, "z": 9.75, "timestamp": %1})"},
        {SensorKind::Magnetometer, "Magnetometer", R"({"x": 1.5, "y": -2.0, "z": 9.75, "timestamp": %1})"},
        {SensorKind::UserAccelerometer, "UserAccelerometer", R"({"x": 1.5, "y": -2.0, "z": 9.75, "timestamp": %1})"},
        {SensorKind::Barometer, "Barometer", R"({"pressure": 1.5, "timestamp": %1})"},
    };
    for (const auto &k : kinds) {
        // The sent events are cleared for each kind, so events() sees only the current service's
        // events.
        script->sent.clear();
        start(new BaseSensorService(makeControl(k.type, R"({"on_reading": true, "on_error": true,
                                                            "cancel_on_error": false})"),
                                    k.kind, sensors.host()));
        ASSERT_TRUE(sensors.live());
        // The timestamp is in microseconds, and the Barometer takes only the first value as its
        // pressure.
        Q_EMIT sensors.live()->reading({1.5, -2.0, 9.75, 1'700'000'000'123'456});
        const std::vector<Value> readings = events("reading");
        ASSERT_EQ(readings.size(), 1u) << k.type;
        // The user accelerometer's time is an integer of microseconds; the others a date-time.
        const Value stamp = readings[0]["timestamp"];
        if (k.kind == SensorKind::UserAccelerometer)
            EXPECT_EQ(stamp, Value(1'700'000'000'123'456LL));
        else
            EXPECT_EQ(stamp, Value(DateTimeValue{1'700'000'000'123'456}));
        ValueMap want = json(QString::fromLatin1(k.reading).arg(0).toUtf8().constData()).map();
        want.insert("timestamp", stamp);
        EXPECT_EQ(readings[0], Value(want)) << k.type;

        // An empty message is sent as "Unknown sensor error".
        Q_EMIT sensors.live()->error(QString());
        Q_EMIT sensors.live()->error(QStringLiteral("gone"));
        EXPECT_EQ(events("error").size(), 2u);
        EXPECT_EQ(events("error")[0], json(R"({"message": "Unknown sensor error"})"));
        EXPECT_EQ(events("error")[1], json(R"({"message": "gone"})"));
        EXPECT_NE(sensors.live(), nullptr) << "without cancel_on_error the stream goes on";
    }
}

TEST_F(SensorServicesTest, AnErrorEndsTheStreamAndIsLoggedWhenNotSubscribed)
{
    LogCapture log;
    auto &s = start(new BaseSensorService(makeControl("Gyroscope", R"({"on_reading": true})"), SensorKind::Gyroscope,
                                          sensors.host()));
    ASSERT_TRUE(sensors.live());
    Q_EMIT sensors.live()->error(QStringLiteral("overflow"));
    // With no on_error subscription, the error is only logged.
    EXPECT_TRUE(events("error").empty());
    EXPECT_TRUE(log.contains("Error listening to Gyroscope sensor stream: overflow"));
    EXPECT_FALSE(s.streaming()) << "cancel_on_error defaults to true";
    // The stream is waited for instead of checked at once, since its destruction may come later in
    // the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sensors.alive() == 0; }, 2000));
}

TEST_F(SensorServicesTest, AnUnavailableSensorIsLoggedAndHoldsNoStream)
{
    LogCapture log;
    sensors.fail = true;
    auto &s = start(new BaseSensorService(makeControl("Barometer", R"({"on_reading": true})"), SensorKind::Barometer,
                                          sensors.host()));
    EXPECT_FALSE(s.streaming());
    EXPECT_TRUE(log.contains("Failed to initialize Barometer sensor stream: No such sensor here"));
    EXPECT_TRUE(events("error").empty());
}

// This host's own streams: a sensor without a real backend fails to open, as on a desktop.
TEST_F(SensorServicesTest, TheHostsSensorsOpenOnlyWithARealBackend)
{
    const QStringList available = hostSensorBackends();
    for (SensorKind kind :
         {SensorKind::Accelerometer, SensorKind::Gyroscope, SensorKind::Magnetometer, SensorKind::Barometer}) {
        // Kinds that have a host backend are skipped, because they may open successfully.
        if (available.contains(sensorTypeName(kind)))
            continue;
        EXPECT_THROW(openHostSensorStream(kind, 200), std::runtime_error) << sensorTypeName(kind).toStdString();
    }
}

class ShakeTest : public SensorServicesTest {
protected:
    // The time in ms returned by the detector's clock; peak() sets it before each reading.
    int64_t now = 10'000;

    ShakeDetectorService &detector(const char *props)
    {
        return start(
            new ShakeDetectorService(makeControl("ShakeDetector", props), sensors.host([this] { return now; })));
    }
    // An acceleration of `g` times gravity at `atMs`.
    void peak(ShakeDetectorService &, double g, int64_t atMs)
    {
        now = atMs;
        // The reading lies entirely on z, so its magnitude is exactly g gravities.
        Q_EMIT sensors.live()->reading({0, 0, g * 9.80665, 0});
    }
};

TEST_F(ShakeTest, OnePeakAboveTheThresholdIsAShakeAndTheSlopIgnoresItsEcho)
{
    auto &d = detector(R"({"on_shake": true})");
    ASSERT_TRUE(d.streaming());
    EXPECT_EQ(sensors.opened.back().kind, SensorKind::Accelerometer);
    // The detector starts at 10'000, so 10'200 is 200 ms in and is ignored; 10'600 counts. The 2.7
    // g peak places the default threshold at or above 2.7 and below 3.0.
    peak(d, 3.0, 10'200);
    EXPECT_TRUE(events("shake").empty()) << "within the slop after creation";
    peak(d, 3.0, 10'600);
    EXPECT_EQ(events("shake").size(), 1u);
    peak(d, 3.0, 10'900);
    EXPECT_EQ(events("shake").size(), 1u) << "300 ms later: the same shake";
    peak(d, 2.7, 12'000);
    EXPECT_EQ(events("shake").size(), 1u) << "not above the threshold";
}

TEST_F(ShakeTest, TheMinimumCountIsReachedWithinTheResetTime)
{
    auto &d = detector(R"({"on_shake": true, "minimum_shake_count": 3})");
    // The peaks are 600 ms apart: the third (12'200) reaches the minimum, and the fourth (12'800)
    // is still within the reset time, so it shakes again. 16'000 comes 3'200 ms after the last
    // peak, so the count starts over and 16'600 is only the second peak.
    peak(d, 4, 11'000);
    peak(d, 4, 11'600);
    EXPECT_TRUE(events("shake").empty());
    peak(d, 4, 12'200);
    EXPECT_EQ(events("shake").size(), 1u) << "the third peak";
    peak(d, 4, 12'800);
    EXPECT_EQ(events("shake").size(), 2u) << "the count is not reset by a shake";
    peak(d, 4, 16'000); // more than 3 s after the last: counting starts over
    peak(d, 4, 16'600);
    EXPECT_EQ(events("shake").size(), 2u);
    // shakeCount() equals the number of shake events sent.
    EXPECT_EQ(d.shakeCount(), 2);
}

TEST_F(ShakeTest, SettingsChangesResubscribeAndUnsubscribedDetectorsHoldNoStream)
{
    auto &d = detector("{}");
    EXPECT_FALSE(d.streaming());
    change(R"({"on_shake": true})");
    EXPECT_TRUE(d.streaming());
    // The change restarts the stream. The next peak at 11'000 is 1 s after creation, past the
    // slop, so 2.0 g triggers a shake under the new 1.5 threshold.
    change(R"({"shake_threshold_gravity": 1.5})");
    EXPECT_EQ(sensors.opened.size(), 2u);
    EXPECT_EQ(sensors.alive(), 1);
    peak(d, 2.0, 11'000);
    EXPECT_EQ(events("shake").size(), 1u) << "the new threshold holds";
    change(R"({"on_shake": false})");
    EXPECT_FALSE(d.streaming());
}

} // namespace
