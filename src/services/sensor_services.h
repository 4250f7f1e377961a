#pragma once

// The motion-sensor services ("Accelerometer", "UserAccelerometer", "Gyroscope",
// "Magnetometer", "Barometer") and the "ShakeDetector".
//
// A sensor service holds a host stream only while it is "enabled" (default true) and "reading"
// or "error" is subscribed; it samples every "interval" (a duration, default 200 ms) and, with
// "cancel_on_error" (default true), ends the stream at its first error. Each `update` re-reads
// that configuration and restarts the stream only when it changed. Readings are sent as
// "reading" ({"x", "y", "z", "timestamp"}, the barometer {"pressure", "timestamp"}); errors as
// "error" ({"message"}) while subscribed, else logged. A stream the host cannot open is logged
// ("Failed to initialize <type> sensor stream: <error>") and the service stays without one.
//
// The shake detector listens to the accelerometer while "shake" is subscribed and counts peaks
// above "shake_threshold_gravity" (default 2.7 g) at least "shake_slop_time_ms" (500) apart,
// starting over after "shake_count_reset_time_ms" (3000) without one; from
// "minimum_shake_count" (1) peaks on, each peak sends "shake".

#include "protocol/value.h"
#include "render/mivo_service.h"
#include "services/sensor_stream.h"

#include <functional>
#include <memory>
#include <optional>

// What the sensor services ask of the host; tests replace it.
struct SensorHost {
    SensorStreamOpener open = openHostSensorStream;
    // Wall-clock milliseconds (the shake detector's clock).
    std::function<int64_t()> nowMs;
};
SensorHost defaultSensorHost();

class BaseSensorService : public MivoService {
    Q_OBJECT

public:
    BaseSensorService(Control &control, SensorKind kind, SensorHost host, QObject *parent = nullptr);
    ~BaseSensorService() override;

    void init() override;
    void update() override;
    void dispose() override;

    bool streaming() const { return stream_ != nullptr; }

protected:
    // The event map of one reading.
    virtual ValueMap readingData(const SensorReading &reading) const;

private:
    struct Config {
        bool enabled = true;
        int intervalMs = 200;
        bool reading = false;
        bool error = false;
        bool cancelOnError = true;
        friend bool operator==(const Config &, const Config &) = default;
    };
    Config readConfig() const;
    void apply(bool force);
    void onError(const QString &message);

    SensorKind kind_;
    SensorHost host_;
    std::optional<Config> applied_;
    std::unique_ptr<SensorStream> stream_;
};

class ShakeDetectorService : public MivoService {
    Q_OBJECT

public:
    ShakeDetectorService(Control &control, SensorHost host, QObject *parent = nullptr);
    ~ShakeDetectorService() override;

    void init() override;
    void update() override;
    void dispose() override;

    bool streaming() const { return stream_ != nullptr; }
    int shakeCount() const { return count_; }

    // One accelerometer reading (m/s²) at `nowMs`: counts it and sends "shake" when due.
    void onReading(double x, double y, double z, int64_t nowMs);

private:
    struct Settings {
        int64_t minimumShakeCount = 1;
        int64_t slopMs = 500;
        int64_t resetMs = 3000;
        double thresholdGravity = 2.7;
        bool subscribed = false;
        friend bool operator==(const Settings &, const Settings &) = default;
    };
    Settings readSettings() const;
    void apply(bool force);

    SensorHost host_;
    std::optional<Settings> applied_;
    std::unique_ptr<SensorStream> stream_;
    int count_ = 0;
    int64_t lastShakeMs_ = 0;
};

MivoService *makeAccelerometerService(Control &control, QObject *parent);
MivoService *makeUserAccelerometerService(Control &control, QObject *parent);
MivoService *makeGyroscopeService(Control &control, QObject *parent);
MivoService *makeMagnetometerService(Control &control, QObject *parent);
MivoService *makeBarometerService(Control &control, QObject *parent);
MivoService *makeShakeDetectorService(Control &control, QObject *parent);
