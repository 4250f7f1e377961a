#pragma once

// Host motion-sensor streams for the sensor services. The host's streams come from Qt Sensors
// where it is installed and the host has a real backend for the sensor (Qt's "dummy" backends,
// which invent readings, do not count); elsewhere opening a stream fails.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

enum class SensorKind { Accelerometer, UserAccelerometer, Gyroscope, Magnetometer, Barometer };

// The service type name of a sensor kind ("Accelerometer", ...).
QString sensorTypeName(SensorKind kind);

// One reading: x, y, z of the motion sensors (m/s² for the accelerometers; the barometer's
// pressure in `x`), and its time in microseconds since the Unix epoch.
struct SensorReading {
    double x = 0, y = 0, z = 0;
    int64_t timestampMicros = 0;
};

// An open stream; it delivers on the GUI thread and stops when destroyed.
class SensorStream : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void reading(const SensorReading &reading);
    void error(const QString &message);
};

// Opens a stream sampling every `periodMs` milliseconds; throws std::runtime_error with the
// reason when the host cannot.
using SensorStreamOpener = std::function<std::unique_ptr<SensorStream>(SensorKind kind, int periodMs)>;

std::unique_ptr<SensorStream> openHostSensorStream(SensorKind kind, int periodMs);
// The host's sensor kinds that have a real backend here.
QStringList hostSensorBackends();
