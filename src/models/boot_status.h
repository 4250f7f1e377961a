#pragma once

// BootStatus: what the boot overlay shows. One process-wide observable value holds the current
// status; the boot host, the production app element and the session backend write it, the boot
// overlay and the boot screen read it.

#include <QObject>
#include <QString>

#include <optional>

enum class BootStage {
    preparing,  // the start-up sequence is running or failed
    startingUp, // the start-up sequence is done; the session is connecting, loading or running
};

struct BootStatus {
    BootStage stage = BootStage::startingUp;
    std::optional<QString> message; // an error text; absent when there is no error
    bool ready = false;             // the page is loaded and the overlay may go

    friend bool operator==(const BootStatus &, const BootStatus &) = default;
};

class ObservableBootStatus : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool preparing READ preparing NOTIFY changed)
    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY changed)
    Q_PROPERTY(QString message READ messageText NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)

public:
    explicit ObservableBootStatus(BootStatus initial = BootStatus(), QObject *parent = nullptr);

    const BootStatus &value() const { return value_; }
    // Announces `changed` only when the status differs.
    void setValue(const BootStatus &status);

    bool preparing() const { return value_.stage == BootStage::preparing; }
    bool hasMessage() const { return value_.message.has_value(); }
    QString messageText() const { return value_.message.value_or(QString()); }
    bool ready() const { return value_.ready; }

Q_SIGNALS:
    void changed();

private:
    BootStatus value_;
};

// The process-wide boot status, created with the initial status on first use.
ObservableBootStatus &processBootStatus();
