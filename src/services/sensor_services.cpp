/*
 * Runs the sensor services. Each one reads its configuration from the control and opens a host
 * sensor stream only while it is enabled and has a handler. It then turns readings and errors into
 * control events. init forces the stream open, update reopens it only when the configuration
 * changed, and dispose drops both the stream and the remembered configuration. The shake detector
 * follows the same pattern on the accelerometer, but it counts readings above a gravity threshold
 * and fires "shake" itself.
 */
#include "services/sensor_services.h"

#include "models/control.h"
#include "render/control_access.h"
#include "utils/durations.h"
#include "utils/log.h"

#include <QDateTime>

#include <cmath>

namespace {

constexpr double kStandardGravity = 9.80665;
constexpr int kDefaultIntervalMs = 200;

// User-accelerometer readings carry the timestamp as a plain integer of microseconds; the other
// kinds carry a date-time value.
Value timestampValue(SensorKind kind, int64_t micros)
{
    if (kind == SensorKind::UserAccelerometer)
        return Value(static_cast<long long>(micros));
    return Value(DateTimeValue{micros});
}

} // namespace

SensorHost defaultSensorHost()
{
    return {openHostSensorStream, [] { return QDateTime::currentMSecsSinceEpoch(); }};
}

// ---- BaseSensorService ---------------------------------------------------------------------

BaseSensorService::BaseSensorService(Control &control, SensorKind kind, SensorHost host, QObject *parent)
    : MivoService(control, parent), kind_(kind), host_(std::move(host))
{
}

BaseSensorService::~BaseSensorService() = default;

void BaseSensorService::init()
{
    apply(true);
}

void BaseSensorService::update()
{
    apply(false);
}

void BaseSensorService::dispose()
{
    stream_.reset();
    applied_.reset();
}

BaseSensorService::Config BaseSensorService::readConfig() const
{
    Config config;
    const Control *c = control();
    if (!c)
        return config;
    config.enabled = getBool(*c, "enabled", true);
    const auto interval = parseDuration(plainValue(*c, "interval"));
    // The duration's count is divided by 1000 to give milliseconds, so a count of 500000 gives
    // 500. An interval that does not parse gives 200.
    const int64_t ms = interval ? interval->count() / 1000 : kDefaultIntervalMs;
    // Negative values fall back to 200 ms, and the cap is one day (86400000 ms).
    config.intervalMs = ms < 0 ? kDefaultIntervalMs : int(std::min<int64_t>(ms, 24 * 3600 * 1000));
    config.reading = hasEventHandler(*c, "reading");
    config.error = hasEventHandler(*c, "error");
    config.cancelOnError = getBool(*c, "cancel_on_error", true);
    return config;
}

void BaseSensorService::apply(bool force)
{
    Config config;
    try {
        config = readConfig();
    } catch (const std::exception &e) {
        qCWarning(lcServices).noquote() << sensorTypeName(kind_) + ": " + QString::fromUtf8(e.what());
        return;
    }
    // An unchanged configuration keeps the current stream. init passes force, so the first call
    // always opens one.
    if (!force && applied_ && *applied_ == config)
        return;
    applied_ = config;
    // The old stream is dropped before a new one opens, and also when the new configuration turns
    // the sensor off.
    stream_.reset();
    // With neither a reading nor an error handler nothing would listen, so no stream is opened.
    if (!config.enabled || !(config.reading || config.error))
        return;
    try {
        stream_ = host_.open(kind_, config.intervalMs);
    } catch (const std::exception &e) {
        qCWarning(lcServices).noquote() << "Failed to initialize " + sensorTypeName(kind_) +
                                               " sensor stream: " + QString::fromUtf8(e.what());
        return;
    }
    // The opener may return no stream, in which case the service stays silent.
    if (!stream_)
        return;
    connect(stream_.get(), &SensorStream::reading, this, [this](const SensorReading &reading) {
        if (const Control *c = control())
            triggerEvent(*c, QStringLiteral("reading"), Value(readingData(reading)));
    });
    connect(stream_.get(), &SensorStream::error, this, &BaseSensorService::onError);
}

void BaseSensorService::onError(const QString &message)
{
    const QString text = message.isEmpty() ? QStringLiteral("Unknown sensor error") : message;
    const Control *c = control();
    if (c && hasEventHandler(*c, "error"))
        triggerEvent(*c, QStringLiteral("error"), Value(ValueMap{{"message", Value(text)}}));
    else
        qCWarning(lcServices).noquote() << "Error listening to " + sensorTypeName(kind_) + " sensor stream: " + text;
    // deleteLater is used instead of reset because this runs inside the stream's own error signal.
    // Releasing also leaves stream_ null, so a second error does not repeat this.
    if (applied_ && applied_->cancelOnError && stream_) {
        // The stream ends here; a later configuration change opens a new one.
        stream_.release()->deleteLater();
    }
}

ValueMap BaseSensorService::readingData(const SensorReading &reading) const
{
    ValueMap out;
    // A barometer reports its pressure in the x field.
    if (kind_ == SensorKind::Barometer) {
        out.insert("pressure", Value(reading.x));
    } else {
        out.insert("x", Value(reading.x));
        out.insert("y", Value(reading.y));
        out.insert("z", Value(reading.z));
    }
    out.insert("timestamp", timestampValue(kind_, reading.timestampMicros));
    return out;
}

// ---- ShakeDetectorService ------------------------------------------------------------------

ShakeDetectorService::ShakeDetectorService(Control &control, SensorHost host, QObject *parent)
    : MivoService(control, parent), host_(std::move(host))
{
    // The shake clock starts at construction, so readings within the slop time after creation are
    // not counted.
    lastShakeMs_ = host_.nowMs ? host_.nowMs() : QDateTime::currentMSecsSinceEpoch();
}

ShakeDetectorService::~ShakeDetectorService() = default;

void ShakeDetectorService::init()
{
    apply(true);
}

void ShakeDetectorService::update()
{
    apply(false);
}

void ShakeDetectorService::dispose()
{
    stream_.reset();
    applied_.reset();
}

ShakeDetectorService::Settings ShakeDetectorService::readSettings() const
{
    Settings s;
    const Control *c = control();
    if (!c)
        return s;
    s.minimumShakeCount = getInt(*c, "minimum_shake_count", 1);
    s.slopMs = getInt(*c, "shake_slop_time_ms", 500);
    s.resetMs = getInt(*c, "shake_count_reset_time_ms", 3000);
    s.thresholdGravity = getDouble(*c, "shake_threshold_gravity", 2.7);
    s.subscribed = hasEventHandler(*c, "shake");
    return s;
}

void ShakeDetectorService::apply(bool force)
{
    Settings settings;
    try {
        settings = readSettings();
    } catch (const std::exception &e) {
        qCWarning(lcServices).noquote() << "ShakeDetector: " + QString::fromUtf8(e.what());
        return;
    }
    if (!force && applied_ && *applied_ == settings)
        return;
    applied_ = settings;
    stream_.reset();
    if (!settings.subscribed)
        return;
    try {
        // The accelerometer always runs at the default 200 ms here.
        stream_ = host_.open(SensorKind::Accelerometer, kDefaultIntervalMs);
    } catch (const std::exception &e) {
        qCWarning(lcServices).noquote() << "Failed to initialize Accelerometer sensor stream: " +
                                               QString::fromUtf8(e.what());
        return;
    }
    if (!stream_)
        return;
    connect(stream_.get(), &SensorStream::reading, this, [this](const SensorReading &r) {
        onReading(r.x, r.y, r.z, host_.nowMs ? host_.nowMs() : QDateTime::currentMSecsSinceEpoch());
    });
    connect(stream_.get(), &SensorStream::error, this, [](const QString &message) {
        qCWarning(lcServices).noquote() << "Error listening to Accelerometer sensor stream: " + message;
    });
}

void ShakeDetectorService::onReading(double x, double y, double z, int64_t nowMs)
{
    // Before any settings are applied, the defaults are used.
    const Settings s = applied_.value_or(Settings{});
    const double gx = x / kStandardGravity, gy = y / kStandardGravity, gz = z / kStandardGravity;
    const double g = std::sqrt(gx * gx + gy * gy + gz * gz);
    // Written as !(g > t) so that a NaN magnitude is also rejected. Example: a reading of 0, 0,
    // 29.42 m/s² is about 3.0 g, which is over the default 2.7.
    if (!(g > s.thresholdGravity))
        return;
    // Readings less than slopMs after the last counted one are not counted.
    if (nowMs < lastShakeMs_ + s.slopMs)
        return; // the same shake still going on
    // After more than resetMs without a counted reading, the count starts over. With the defaults,
    // a reading 3.5 s after the last one starts at 1 and fires at once, since the minimum is 1.
    if (lastShakeMs_ + s.resetMs < nowMs)
        count_ = 0;
    lastShakeMs_ = nowMs;
    ++count_;
    if (count_ >= s.minimumShakeCount)
        if (const Control *c = control())
            triggerEvent(*c, QStringLiteral("shake"));
}

// ---- makers -------------------------------------------------------------------------------

namespace {

MivoService *makeSensor(Control &control, QObject *parent, SensorKind kind)
{
    return new BaseSensorService(control, kind, defaultSensorHost(), parent);
}

} // namespace

MivoService *makeAccelerometerService(Control &control, QObject *parent)
{
    return makeSensor(control, parent, SensorKind::Accelerometer);
}

MivoService *makeUserAccelerometerService(Control &control, QObject *parent)
{
    return makeSensor(control, parent, SensorKind::UserAccelerometer);
}

MivoService *makeGyroscopeService(Control &control, QObject *parent)
{
    return makeSensor(control, parent, SensorKind::Gyroscope);
}

MivoService *makeMagnetometerService(Control &control, QObject *parent)
{
    return makeSensor(control, parent, SensorKind::Magnetometer);
}

MivoService *makeBarometerService(Control &control, QObject *parent)
{
    return makeSensor(control, parent, SensorKind::Barometer);
}

MivoService *makeShakeDetectorService(Control &control, QObject *parent)
{
    return new ShakeDetectorService(control, defaultSensorHost(), parent);
}
