#pragma once

// An observable fatal error text, given to a nested application by the control that hosts it:
// the application reports its errors through it, and the host reacts to changes.

#include <QObject>
#include <QString>

class MivoAppErrorsHandler : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString error READ error WRITE setError NOTIFY errorChanged)

public:
    using QObject::QObject;

    QString error() const { return error_; }
    void setError(const QString &error)
    {
        if (error == error_)
            return;
        error_ = error;
        Q_EMIT errorChanged(error_);
    }

Q_SIGNALS:
    void errorChanged(const QString &error);

private:
    QString error_;
};
