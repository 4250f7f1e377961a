/*
 * Binds a QML element's declared properties to its control's values and writes them in batches.
 * The constructor walks the element's meta-object once, skipping generated QML meta-objects to
 * find the C++ base item, and builds one Slot per bound property, indexed by QString key in byKey_
 * and by a byte view of the key in byName_. pushInitial, pushAll, push and pushDerived each pick
 * slots and pass them through write, then call pushed once so the element or its native driver
 * reacts to the whole batch. Derived slots ("disabled", "adaptive") take computed values instead
 * of the control's own property.
 */
#include "render/element_bindings.h"

#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/native_element.h"
#include "utils/log.h"

#include <QMetaClassInfo>
#include <QObject>

#include <cstring>

namespace {

// QML documents get generated meta-objects ("Foo_QMLTYPE_3"); the first ancestor that is not one
// is the C++ item the element is built on.
bool isQmlMetaObject(const QMetaObject *mo)
{
    // Matches by substring, so any class name containing "_QMLTYPE_" or "_QML_" counts as
    // generated.
    const char *name = mo->className();
    return std::strstr(name, "_QMLTYPE_") || std::strstr(name, "_QML_");
}

// indexOfClassInfo also finds inherited entries, so the offset check keeps only the entry declared
// by each class itself and a base's list is not added twice. Names are split on commas with
// empties dropped ("a,,b" gives a and b) but not trimmed; the caller trims them.
QStringList cppControlProperties(const QMetaObject *mo)
{
    QStringList out;
    for (; mo; mo = mo->superClass()) {
        const int i = mo->indexOfClassInfo("controlProperties");
        if (i >= mo->classInfoOffset())
            out += QString::fromLatin1(mo->classInfo(i).value()).split(u',', Qt::SkipEmptyParts);
    }
    return out;
}

// Any key other than "disabled" is treated as "adaptive"; with no adaptive value the result is
// invalid, which write replaces by the slot's default.
QVariant derivedValue(const std::string &key, const Control &control)
{
    if (key == "disabled")
        return isDisabled(control);
    auto adaptive = adaptiveOf(control);
    return adaptive ? QVariant(*adaptive) : QVariant();
}

} // namespace

ElementBindings::ElementBindings(QObject *element, const NativeElement *native) : native_(native)
{
    // Keys the native driver handles count as written in push even though they have no slot.
    if (native_)
        for (const QString &key : native_->keys)
            nativeKeys_.insert(key);
    const QMetaObject *mo = element->metaObject();
    const QMetaObject *base = mo;
    while (base && isQmlMetaObject(base))
        base = base->superClass();
    // Properties with an index below `first` belong to the C++ base and are bound only when its
    // class info names them.
    const int first = base ? base->propertyCount() : 0;

    // Drops a trailing underscore ("data_" becomes "data") and reads the current value as the
    // slot's default, which is the declared default because nothing has been written yet.
    auto add = [this, element](const QMetaProperty &p) {
        const QString name = QString::fromLatin1(p.name());
        if (name == u"widget") {
            widget_ = p;
            return;
        }
        if (name.startsWith(u"__") || !p.isWritable())
            return;
        PropertyConverter convert = converterFor(p.metaType());
        if (!convert) {
            qCWarning(lcControls).noquote() << "Element property" << name << "of" << element->metaObject()->className()
                                            << "has a type no control value converts to:" << p.typeName();
            return;
        }
        QString key = name.endsWith(u'_') ? name.chopped(1) : name;
        Slot slot{p, key.toStdString(), convert, p.read(element), key == u"disabled" || key == u"adaptive"};
        // The index is the position push_back is about to give the slot; a second property with
        // the same key replaces the earlier entry in byKey_.
        byKey_.insert(key, int(slots_.size()));
        slots_.push_back(std::move(slot));
    };
    for (int i = first; i < mo->propertyCount(); ++i)
        add(mo->property(i));
    if (base)
        for (const QString &name : cppControlProperties(base)) {
            const int i = mo->indexOfProperty(name.trimmed().toLatin1().constData());
            // The `i < first` check keeps a name that the QML also declares from being added
            // twice; unknown names give -1 and are skipped.
            if (i >= 0 && i < first)
                add(mo->property(i));
        }
    // The slots stay where they are from here on, so views of their keys stay valid.
    for (size_t i = 0; i < slots_.size(); ++i)
        byName_.insert(QByteArrayView(slots_[i].key.data(), qsizetype(slots_[i].key.size())), int(i));
    // Looked up by exact signature, so only an argument-less `__pushed()` is found.
    if (const int i = mo->indexOfMethod("__pushed()"); i >= 0)
        pushed_ = mo->method(i);
}

void ElementBindings::pushed(QObject *element) const
{
    // A native driver takes precedence: `__pushed()` is then never invoked.
    if (native_) {
        // A native element's QObject parent is its ControlWidget (native_element.h).
        native_->apply(qobject_cast<QQuickItem *>(element), qobject_cast<ControlWidget *>(element->parent()));
        return;
    }
    if (pushed_.isValid())
        pushed_.invoke(element, Qt::DirectConnection);
}

void ElementBindings::write(QObject *element, const Slot &slot, const ConvertContext &context) const
{
    // Derived slots ignore the converter; others convert the control's property under the slot's
    // key.
    QVariant v = slot.derived ? derivedValue(slot.key, context.control)
                              : slot.convert(context.control.property(slot.key), slot.key, context);
    // An unset or unconvertible value restores the declared default, so a property the control
    // stops setting goes back to it.
    if (!v.isValid())
        v = slot.defaultValue;
    const QMetaType type = slot.property.metaType();
    if (type.flags().testFlag(QMetaType::PointerToQObject) && type.id() != v.metaType().id()) {
        // An object property of a declared class (`property Control content`): Qt converts a
        // null QObject pointer to it only when given in the property's own type.
        QObject *object = v.value<QObject *>();
        const QMetaObject *wanted = type.metaObject();
        // For example, an item that is not a Control written to a `property Control content`
        // becomes null.
        if (object && wanted && !object->metaObject()->inherits(wanted))
            object = nullptr;
        v = QVariant(type, &object);
    }
    slot.property.write(element, std::move(v));
}

void ElementBindings::setWidget(QObject *element, QObject *widget) const
{
    if (!widget_.isValid())
        return;
    // A plain QObject* property takes fromValue; a declared class needs the variant built in its
    // own type.
    widget_.write(element, widget_.metaType().id() == QMetaType::QObjectStar ? QVariant::fromValue(widget)
                                                                             : QVariant(widget_.metaType(), &widget));
}

void ElementBindings::pushInitial(QObject *element, QObject *widget, const ConvertContext &context) const
{
    setWidget(element, widget);
    // Walks the control's set properties rather than the slots, so unset ones keep their declared
    // defaults with no write; non-string keys and null values are skipped, and the byte-view
    // lookup avoids building a QString per key.
    for (const auto &e : context.control.properties()) {
        if (!e.key.isString() || e.value.isNull())
            continue;
        const std::string_view k = e.key.stringView();
        const auto it = byName_.constFind(QByteArrayView(k.data(), qsizetype(k.size())));
        // Derived slots are skipped here because writeDerived writes all of them right after.
        if (it != byName_.constEnd() && !slots_[size_t(*it)].derived)
            write(element, slots_[size_t(*it)], context);
    }
    writeDerived(element, context);
    // Still being created: an element that lays itself out on completion (text) does so once,
    // from every value, instead of once per value written after it.
    pushed(element);
}

void ElementBindings::pushAll(QObject *element, const ConvertContext &context) const
{
    // Writes every slot, derived ones included, and calls pushed even when there are no slots.
    for (const Slot &slot : slots_)
        write(element, slot, context);
    pushed(element);
}

void ElementBindings::push(QObject *element, const QStringList &keys, const ConvertContext &context) const
{
    // pushed runs only when at least one key was a slot or a native key; a key listed twice is
    // written twice.
    bool wrote = false;
    for (const QString &key : keys) {
        const auto it = byKey_.constFind(key);
        if (it != byKey_.constEnd()) {
            write(element, slots_[size_t(*it)], context);
            wrote = true;
        } else if (nativeKeys_.contains(key)) {
            wrote = true;
        }
    }
    if (wrote)
        pushed(element);
}

// Returns true whenever a derived slot exists, not only when its value changed.
bool ElementBindings::writeDerived(QObject *element, const ConvertContext &context) const
{
    bool wrote = false;
    for (const Slot &slot : slots_)
        if (slot.derived) {
            write(element, slot, context);
            wrote = true;
        }
    return wrote;
}

void ElementBindings::pushDerived(QObject *element, const ConvertContext &context) const
{
    if (writeDerived(element, context))
        pushed(element);
}
