/*
 * Opens host sensor streams through Qt Sensors when HARBOLT_HAVE_QT_SENSORS is defined; without
 * it, every open throws. openHostSensorStream builds a QtSensorStream. Its constructor picks the
 * first non-dummy backend for the kind's Qt type, connects to it and starts the sensor, throwing
 * std::runtime_error at any failing step, so a caller gets either a running stream or an
 * exception. Each Qt reading is copied into a SensorReading stamped with the wall clock and
 * emitted as reading. Qt sensor errors become error signals carrying their code.
 * hostSensorBackends uses the same backend test to list the kinds the host can serve.
 */
#include "services/sensor_stream.h"

#include <QStringList>

#include <chrono>
#include <stdexcept>

#ifdef HARBOLT_HAVE_QT_SENSORS
#include <QAccelerometer>
#include <QGyroscope>
#include <QMagnetometer>
#include <QPressureSensor>
#include <QSensor>
#endif

namespace {

// Microseconds since the Unix epoch from the system clock. It is marked maybe_unused because only
// the Qt Sensors branch calls it.
[[maybe_unused]] int64_t nowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

#ifdef HARBOLT_HAVE_QT_SENSORS

// Both accelerometer kinds map to the same Qt type; the user kind differs only by the acceleration
// mode set when its sensor is built.
QByteArray qtSensorType(SensorKind kind)
{
    switch (kind) {
    case SensorKind::Accelerometer:
    case SensorKind::UserAccelerometer: return QAccelerometer::sensorType;
    case SensorKind::Gyroscope: return QGyroscope::sensorType;
    case SensorKind::Magnetometer: return QMagnetometer::sensorType;
    case SensorKind::Barometer: return QPressureSensor::sensorType;
    }
    return {};
}

// The first backend of a type that reads a real device: the "dummy" backends make readings up.
QByteArray realBackend(const QByteArray &type)
{
    // Gives an empty array when every registered backend is a dummy one or none is registered,
    // which the callers take as no sensor.
    for (const QByteArray &id : QSensor::sensorsForType(type))
        if (!id.startsWith("dummy."))
            return id;
    return {};
}

class QtSensorStream : public SensorStream {
public:
    QtSensorStream(SensorKind kind, int periodMs)
    {
        const QByteArray type = qtSensorType(kind);
        // Checked before any sensor object is made, so a host without a real backend throws at
        // once.
        const QByteArray backend = realBackend(type);
        if (backend.isEmpty())
            throw std::runtime_error("No " + sensorTypeName(kind).toStdString() + " sensor on this host");
        switch (kind) {
        case SensorKind::Accelerometer: sensor_ = new QAccelerometer(this); break;
        case SensorKind::UserAccelerometer: {
            auto *a = new QAccelerometer(this);
            a->setAccelerationMode(QAccelerometer::User);
            sensor_ = a;
            break;
        }
        case SensorKind::Gyroscope: sensor_ = new QGyroscope(this); break;
        case SensorKind::Magnetometer: sensor_ = new QMagnetometer(this); break;
        case SensorKind::Barometer: sensor_ = new QPressureSensor(this); break;
        }
        // Pins the sensor to the real backend found above rather than letting Qt choose one, which
        // could be a dummy.
        sensor_->setIdentifier(backend);
        // The data rate is in Hz, so a 200 ms period asks for 5 Hz. Periods above 1000 ms would
        // give 0, so qMax keeps the rate at least 1, and a period of 0 or less leaves the
        // backend's own rate.
        if (periodMs > 0)
            sensor_->setDataRate(qMax(1, 1000 / periodMs));
        if (!sensor_->connectToBackend())
            throw std::runtime_error("Cannot connect to the " + sensorTypeName(kind).toStdString() + " sensor");
        // The pressure sensor's single value goes into x; the three-axis sensors fill x, y and z
        // from values 0 to 2.
        const bool pressure = kind == SensorKind::Barometer;
        connect(sensor_, &QSensor::readingChanged, this, [this, pressure] {
            QSensorReading *r = sensor_->reading();
            if (!r)
                return;
            SensorReading out;
            // Stamped on arrival with the wall clock, not with the backend's own reading time.
            out.timestampMicros = nowMicros();
            if (pressure) {
                out.x = r->value(0).toDouble();
            } else {
                out.x = r->value(0).toDouble();
                out.y = r->value(1).toDouble();
                out.z = r->value(2).toDouble();
            }
            Q_EMIT reading(out);
        });
        connect(sensor_, &QSensor::sensorError, this,
                [this](int code) { Q_EMIT error(QStringLiteral("Sensor error %1").arg(code)); });
        // Started only after both connections exist, so readings or errors emitted while starting
        // reach the handlers.
        if (!sensor_->start())
            throw std::runtime_error("Cannot start the " + sensorTypeName(kind).toStdString() + " sensor");
    }
    // Stopping here is what makes a stream stop when its owner destroys it. The QSensor itself is
    // deleted as a child of this object.
    ~QtSensorStream() override
    {
        if (sensor_)
            sensor_->stop();
    }

private:
    QSensor *sensor_ = nullptr;
};

#endif

} // namespace

QString sensorTypeName(SensorKind kind)
{
    switch (kind) {
    case SensorKind::Accelerometer: return QStringLiteral("Accelerometer");
    case SensorKind::UserAccelerometer: return QStringLiteral("UserAccelerometer");
    case SensorKind::Gyroscope: return QStringLiteral("Gyroscope");
    case SensorKind::Magnetometer: return QStringLiteral("Magnetometer");
    case SensorKind::Barometer: return QStringLiteral("Barometer");
    }
    return {};
}

std::unique_ptr<SensorStream> openHostSensorStream(SensorKind kind, int periodMs)
{
#ifdef HARBOLT_HAVE_QT_SENSORS
    // Without Qt Sensors, every kind fails with the same "No ... sensor on this host" text the Qt
    // path uses when no real backend exists.
    return std::make_unique<QtSensorStream>(kind, periodMs);
#else
    Q_UNUSED(periodMs);
    throw std::runtime_error("No " + sensorTypeName(kind).toStdString() + " sensor on this host");
#endif
}

QStringList hostSensorBackends()
{
    QStringList out;
#ifdef HARBOLT_HAVE_QT_SENSORS
    // UserAccelerometer is left out because it shares the Accelerometer's Qt type, so its backend
    // check would repeat that one.
    for (SensorKind kind :
         {SensorKind::Accelerometer, SensorKind::Gyroscope, SensorKind::Magnetometer, SensorKind::Barometer})
        if (!realBackend(qtSensorType(kind)).isEmpty())
            out.append(sensorTypeName(kind));
#endif
    return out;
}
