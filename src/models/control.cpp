/*
 * Builds and queries the mirrored control tree. fromMap checks the "_i" and "_c" fields, enters
 * the control in its session's table and converts every other property with transform. transform
 * recurses, so nested control maps become child controls that hold a weak pointer to their parent.
 * parent() and notify() skip or forward through component wrappers ("C" controls), so changes
 * surface on the real parent. toMap, hash and operator== work from the property map alone.
 */
#include "models/control.h"

#include "models/control_session.h"
#include "models/control_error.h"
#include "models/control_list_model.h"
#include "models/control_methods_p.h"
#include "utils/log.h"

#include <functional>

namespace {

QString debugText(const Value &v)
{
    return QString::fromStdString(v.toDebugString());
}

} // namespace

ControlPtr Control::fromMap(const ValueMap &map, ControlSession *session, Control *parent)
{
    const Value *type = map.find("_c");
    if (!type)
        throw ControlError("Missing _c field in data: " + Value(map).toDebugString());
    if (!type->isString())
        throw ControlError("Invalid _c field in data: " + Value(map).toDebugString());
    const Value &id = map.value("_i");
    if (!id.isInt())
        throw ControlError("Missing _i field in data: " + Value(map).toDebugString());

    // The control must already be held by a shared pointer before its children are built, since
    // each child's constructor takes parent_ from weak_from_this(). The private Key keeps
    // construction inside the class.
    auto control = std::make_shared<Control>(Key{}, id.toInt(), *type, session, parent);
    // The control enters the table before its properties are transformed, so a parent is
    // registered before its children.
    if (session)
        session->controls().set(control->id_, control.get());
    // The two identity entries, both checked above, are not stored; hence size minus 2.
    control->props_.reserve(map.size() - 2);
    for (const auto &e : map) {
        if (e.key == "_i" || e.key == "_c")
            continue;
        control->props_.append(e.key, transform(e.value, control.get(), session));
    }
    if (control->isComponentWrapper())
        control->notifyParent_ = true;
    return control;
}

PropertyValue Control::transform(const Value &value, Control *parent, ControlSession *session)
{
    if (value.isMap()) {
        const ValueMap &m = value.map();
        if (m.contains("_c"))
            return PropertyValue(fromMap(m, session, parent));
        // Stays plain unless an entry turns out to hold a control; only then is the tree form
        // built, with the entries before it copied as plain values.
        std::unique_ptr<PropertyMap> tree;
        // index counts the entries seen so far. When the first control turns up at entry k,
        // entries 0 to k-1 are copied in front of it as plain values. For example, {a:1, b:{_c:…},
        // c:2} becomes a tree map with a plain, b a control and c transformed.
        size_t index = 0;
        for (const auto &e : m) {
            if (tree) {
                tree->append(e.key, transform(e.value, parent, session));
            } else if (e.value.isMap() || e.value.isList()) {
                PropertyValue t = transform(e.value, parent, session);
                if (!t.isPlain()) {
                    tree = std::make_unique<PropertyMap>();
                    tree->reserve(m.size());
                    size_t j = 0;
                    for (const auto &before : m) {
                        if (j++ == index)
                            break;
                        tree->append(before.key, PropertyValue(before.value));
                    }
                    tree->append(e.key, std::move(t));
                }
            }
            ++index;
        }
        // Without a control anywhere inside, the original value is kept whole as one plain value.
        return tree ? PropertyValue(std::move(*tree)) : PropertyValue(value);
    }
    if (value.isList()) {
        const ValueList &l = value.list();
        std::unique_ptr<PropertyList> tree;
        for (size_t i = 0; i < l.size(); ++i) {
            const Value &item = l[i];
            if (tree) {
                tree->append(transform(item, parent, session));
            } else if (item.isMap() || item.isList()) {
                PropertyValue t = transform(item, parent, session);
                if (!t.isPlain()) {
                    tree = std::make_unique<PropertyList>();
                    tree->reserve(l.size());
                    // The items before i held no control, so they are copied as they are.
                    for (size_t j = 0; j < i; ++j)
                        tree->append(PropertyValue(l[j]));
                    tree->append(std::move(t));
                }
            }
        }
        return tree ? PropertyValue(std::move(*tree)) : PropertyValue(value);
    }
    return PropertyValue(value);
}

Control::Control(Key, int64_t id, Value type, ControlSession *session, Control *parent)
    : id_(id), type_(std::move(type)), session_(session)
{
    if (parent)
        parent_ = parent->weak_from_this();
}

Control::~Control()
{
    // session_ is a QPointer, so once the session has been destroyed the table is not touched.
    if (session_)
        session_->controls().release(id_, this);
}

const Value &Control::value(const MapKey &key) const
{
    const PropertyValue *v = props_.find(key);
    return v ? v->plain() : Value::null();
}

Control *Control::child(const MapKey &key) const
{
    const PropertyValue *v = props_.find(key);
    return v ? v->control() : nullptr;
}

ControlListModel *Control::existingChildList(std::string_view key) const
{
    for (ControlListModel *m : listModels_)
        if (m->key() == key)
            return m;
    return nullptr;
}

ControlListModel *Control::childList(std::string_view key)
{
    if (ControlListModel *m = existingChildList(key))
        return m;
    // The model is a QObject child of this control and is freed with it; listModels_ only serves
    // for lookups.
    auto *m = new ControlListModel(this, std::string(key));
    listModels_.push_back(m);
    return m;
}

Control *Control::parent() const
{
    std::shared_ptr<Control> p = parent_.lock();
    // Walks up past component wrappers, so a control inside a wrapper reports the wrapper's
    // parent. A parent that is already freed ends the walk with null.
    while (p && p->isComponentWrapper())
        p = p->parent_.lock();
    return p.get();
}

ControlSession *Control::session() const
{
    return session_.data();
}

void Control::notify(const QStringList &keys)
{
    qCDebug(lcBackend).noquote().nospace() << "Notify " << typeName() << "(" << id_ << ")";
    // A forwarded notification drops the keys: the parent is notified with an empty list, meaning
    // anything may have changed.
    if (notifyParent_) {
        if (Control *p = parent())
            p->notify();
        return;
    }
    Q_EMIT changed(keys);
}

void Control::notifyParentOf(std::string_view key)
{
    qCDebug(lcBackend).noquote().nospace() << "notifyParentIfPropertyChanged: " << typeName() << "(" << id_
                                           << ")." << QString::fromUtf8(key.data(), qsizetype(key.size()));
    if (Control *p = parent())
        p->notify();
}

ValueMap Control::toMap() const
{
    ValueMap out;
    out.reserve(props_.size());
    for (const auto &e : props_) {
        // Null properties are left out, so the map never carries an explicit null.
        if (e.value.isNull())
            continue;
        out.appendUnchecked(e.key, e.value.toValue());
    }
    return out;
}

QString Control::toString() const
{
    return debugText(Value(toMap()));
}

size_t Control::hash() const
{
    size_t sum = 0;
    // The per-entry terms are summed, so the hash does not depend on property order. This matches
    // operator==, which looks keys up instead of comparing positions.
    for (const auto &e : props_)
        sum += std::hash<std::string_view>()(e.key.stringView()) * 31 + e.value.hash();
    return std::hash<int64_t>()(id_) ^ (std::hash<std::string_view>()(type()) << 1) ^ (sum << 2);
}

bool operator==(const Control &a, const Control &b)
{
    if (&a == &b)
        return true;
    if (a.id_ != b.id_ || a.type() != b.type() || a.props_.size() != b.props_.size())
        return false;
    // With equal sizes and unique keys, finding every key of a in b with an equal value means both
    // hold the same entries, in any order.
    for (const auto &e : a.props_) {
        const PropertyValue *other = b.props_.find(MapKey(e.key));
        if (!other || !(*other == e.value))
            return false;
    }
    return true;
}
