#pragma once

// How an element receives its control's values: through the properties its QML file declares.
//
// Every property the element's own QML declares (or its QML base files; C++ base items add the
// names in their "controlProperties" class info) stands for the control property of the same name,
// a trailing underscore dropped ("data_" → "data"). Exceptions: "widget" receives the element's
// ControlWidget, and names beginning with two underscores are the element's own state.
// The declared type picks the reading (property_converters.h): bool, int, real and string follow
// the typed getters, color reads a color text against the theme, QtObject a child control, var
// the raw value. "disabled" and "adaptive" receive the derived values (inherited from parents).
//
// Values are written through QMetaProperty handles cached per element type: at creation only the
// properties that the control sets (the others keep their declared constant defaults), after a
// change only the properties it names. A property that becomes not set gets its declared
// default back. Declared defaults must be constants: a binding would replace the written value.
//
// An element that works from many of its values at once declares `function __pushed()`: it is
// called once after each batch of writes (the first batch while the element is still being
// created, before its componentComplete), instead of a binding
// over every value, which would cost a dependency record per value and run once per written value.

#include "render/property_converters.h"

#include <QHash>
#include <QMetaProperty>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

class Control;
class QObject;
struct NativeElement;

class ElementBindings {
public:
    // Reads the declared properties of a freshly made element, before anything was written.
    // `native` is the C++ driver of an element that declares none (render/native_element.h).
    explicit ElementBindings(QObject *element, const NativeElement *native = nullptr);

    // The first values: the properties the control sets, the derived ones and "widget"; called
    // between the element's beginCreate and completeCreate.
    void pushInitial(QObject *element, QObject *widget, const ConvertContext &context) const;
    // Every property again (after a change that may touch any of them).
    void pushAll(QObject *element, const ConvertContext &context) const;
    // The properties named by `keys`; keys that are not element properties are ignored.
    void push(QObject *element, const QStringList &keys, const ConvertContext &context) const;
    // Only the derived properties ("disabled", "adaptive").
    void pushDerived(QObject *element, const ConvertContext &context) const;
    void setWidget(QObject *element, QObject *widget) const;
    // Calls the element's `__pushed()`, when it declares one, or its native driver (the writes
    // above do it themselves).
    void pushed(QObject *element) const;

    bool declares(const QString &key) const { return byKey_.contains(key) || nativeKeys_.contains(key); }
    size_t size() const { return slots_.size(); }

private:
    bool writeDerived(QObject *element, const ConvertContext &context) const;

    struct Slot {
        QMetaProperty property;
        std::string key;
        PropertyConverter convert;
        QVariant defaultValue;
        bool derived = false;
    };

    void write(QObject *element, const Slot &slot, const ConvertContext &context) const;

    std::vector<Slot> slots_;
    QHash<QString, int> byKey_;
    QHash<QByteArrayView, int> byName_;
    QMetaProperty widget_;
    QMetaMethod pushed_;
    const NativeElement *native_ = nullptr;
    QSet<QString> nativeKeys_;
};
