/*
 * Adds a suggestion list under a text field. Each user edit filters the control's "suggestions"
 * with a case-insensitive substring match on the key, then shows the matches in a popup under the
 * window's content item, or hides the popup when nothing matches. While the popup is up, the
 * editor's key hook moves the highlight, chooses or closes, and a window event filter turns a
 * press on a row into a choice. Choosing writes the value into the field, stores "_selected_index"
 * and sends "select".
 */
#include "controls/fields/autocomplete_item.h"

#include "kit/kit_label.h"
#include "kit/kit_styles.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/theme_object.h"

#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickWindow>

using namespace fields;

namespace {

constexpr double kRowHeight = 48;
constexpr double kOptionsElevation = 2;

QString textOf(const Value &v)
{
    // Null gives an empty string; values that are not strings show as their debug string.
    if (v.isNull())
        return QString();
    if (v.isString())
        return v.toQString();
    return QString::fromStdString(v.toDebugString());
}

} // namespace

namespace fields {

std::vector<Suggestion> parseSuggestions(const Value &value)
{
    std::vector<Suggestion> out;
    if (!value.isList())
        return out;
    int index = 0;
    for (const Value &entry : value.list()) {
        // `at` counts every entry, skipped ones included, so the index is the position in the
        // original list: for [5, {key: "a"}] the suggestion gets index 1.
        const int at = index++;
        if (!entry.isMap())
            continue;
        QString key = textOf(entry["key"]);
        QString val = textOf(entry["value"]);
        // Entries with neither key nor value are dropped; when only one is given it fills both, so
        // {value: "x"} becomes key "x", value "x".
        if (key.isEmpty() && val.isEmpty())
            continue;
        if (key.isEmpty())
            key = val;
        if (val.isEmpty())
            val = key;
        out.push_back({key, val, at});
    }
    return out;
}

std::vector<Suggestion> optionsFor(const std::vector<Suggestion> &suggestions, const QString &text)
{
    std::vector<Suggestion> out;
    // Empty text matches nothing, so clearing the field hides the list.
    if (text.isEmpty())
        return out;
    const QString needle = text.toLower();
    for (const Suggestion &s : suggestions)
        if (s.key.toLower().contains(needle))
            out.push_back(s);
    return out;
}

} // namespace fields

AutoCompleteItem::AutoCompleteItem(QQuickItem *parent) : TextFieldItem(parent) {}

AutoCompleteItem::~AutoCompleteItem()
{
    if (watched_)
        watched_->removeEventFilter(this);
    if (popup_)
        delete popup_.data();
}

void AutoCompleteItem::editorMade(FieldEditor *editor)
{
    editor->setKeyHook([this](int key, Qt::KeyboardModifiers) { return onKey(key); });
    connect(editor, &FieldEditor::focusChanged, this, [this](bool focused) {
        if (!focused)
            hideOptions();
    });
}

void AutoCompleteItem::userEdited(const QString &text)
{
    // The suggestions are parsed again on each edit, and the highlight goes back to the first
    // option.
    options_ = control() ? optionsFor(parseSuggestions(plainValue(*control(), "suggestions")), text)
                         : std::vector<Suggestion>{};
    highlighted_ = 0;
    if (options_.empty())
        hideOptions();
    else
        showOptions();
}

bool AutoCompleteItem::onKey(int key)
{
    // Returning false lets the editor handle the key itself.
    if (!popup_ || options_.empty())
        return false;
    const int n = int(options_.size());
    switch (key) {
    case Qt::Key_Down: highlighted_ = (highlighted_ + 1) % n; break;
    // The highlight wraps around: with 3 options, Up from 0 gives (0 + 3 - 1) % 3 = 2.
    case Qt::Key_Up: highlighted_ = (highlighted_ + n - 1) % n; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: choose(highlighted_); return true;
    case Qt::Key_Escape: hideOptions(); return true;
    default: return false;
    }
    placeOptions();
    return true;
}

void AutoCompleteItem::choose(int option)
{
    if (option < 0 || option >= int(options_.size()) || !editor() || !control())
        return;
    const Suggestion chosen = options_[size_t(option)];
    hideOptions();
    // The field takes the value as if typed, then the choice is reported.
    if (QQuickItem *item = editor()->item()) {
        editor()->selectAll();
        // The whole text is replaced by the chosen value through the editor item's own remove and
        // insert.
        QMetaObject::invokeMethod(item, "remove", Q_ARG(int, 0), Q_ARG(int, int(editor()->text().size())));
        QMetaObject::invokeMethod(item, "insert", Q_ARG(int, 0), Q_ARG(QString, chosen.value));
    }
    hideOptions();
    Control &c = *control();
    // The selected index is stored before "select" is sent.
    updateProperties(c, ValueMap{{"_selected_index", Value(int64_t(chosen.index))}});
    if (hasEventHandler(c, "select"))
        triggerEvent(c, QStringLiteral("select"),
                     Value(ValueMap{
                         {"index", Value(int64_t(chosen.index))},
                         {"selection", Value(ValueMap{{"key", Value(chosen.key)}, {"value", Value(chosen.value)}})}}));
}

void AutoCompleteItem::showOptions()
{
    if (!window() || !widget() || !widget()->theme())
        return;
    const ThemeObject *theme = widget()->theme();
    // The popup is rebuilt from scratch on each show, and the old one is deleted at once.
    if (popup_)
        delete popup_.data();
    rowSurfaces_.clear();
    popup_ = new QQuickItem(window()->contentItem());
    popup_->setZ(10000);
    QQmlEngine::setContextForObject(popup_, qmlContext(this));
    auto *surface = new Surface(popup_);
    surface->setTheme(const_cast<ThemeObject *>(theme));
    surface->setColor(theme->surfaceContainer());
    surface->setElevation(kOptionsElevation);
    surface->setRadius(4);
    surface->setClipsContent(true);
    surface->setObjectName(QStringLiteral("options"));
    rows_ = new QQuickItem(surface);
    TextStyle style = kit::typeScaleStyle(theme->theme(), "bodyLarge");
    style.color = theme->onSurface();
    for (size_t i = 0; i < options_.size(); ++i) {
        auto *row = new Surface(rows_);
        row->setTheme(const_cast<ThemeObject *>(theme));
        row->setStateColor(theme->onSurface());
        // Rows are stacked 48 apart, so row i sits at y = i * 48.
        row->setY(double(i) * kRowHeight);
        row->setHeight(kRowHeight);
        QQuickItem *label = kit::createLabel(row, widget(), options_[i].value, style, 1);
        if (label) {
            label->setX(16);
            label->setY((kRowHeight - label->implicitHeight()) / 2);
        }
        rowSurfaces_.push_back(row);
    }
    // The window filter is installed only while the popup is shown; hideOptions removes it.
    if (!watched_) {
        watched_ = window();
        watched_->installEventFilter(this);
    }
    placeOptions();
}

void AutoCompleteItem::placeOptions()
{
    if (!popup_ || !control())
        return;
    const double maxH = getDouble(*control(), "suggestions_max_height", 200);
    const QPointF at = mapToScene(QPointF(0, container() ? container()->height() : height()));
    // The height is capped by "suggestions_max_height" (default 200): 3 options give 144, and 10
    // options give 200.
    const double h = std::min(maxH, double(options_.size()) * kRowHeight);
    popup_->setPosition(at);
    popup_->setSize({width(), h});
    // This depends on the surface being the popup's first child, as showOptions makes it.
    auto *surface = static_cast<QQuickItem *>(popup_->childItems().front());
    surface->setSize(popup_->size());
    rows_->setWidth(width());
    // The highlighted row stays in view.
    const double top = highlighted_ * kRowHeight;
    double offset = -rows_->y();
    if (top < offset)
        offset = top;
    else if (top + kRowHeight > offset + h)
        offset = top + kRowHeight - h;
    // Scrolling works like this: with h = 200 and row 5 highlighted, top = 240 and 240 + 48 > 200,
    // so the offset becomes 88 and the rows move up by 88.
    rows_->setY(-offset);
    for (size_t i = 0; i < rowSurfaces_.size(); ++i) {
        rowSurfaces_[i]->setWidth(width());
        // The highlighted row is drawn through its hover state.
        rowSurfaces_[i]->setHovered(int(i) == highlighted_);
    }
}

void AutoCompleteItem::hideOptions()
{
    if (watched_) {
        watched_->removeEventFilter(this);
        watched_ = nullptr;
    }
    rowSurfaces_.clear();
    rows_ = nullptr;
    if (popup_) {
        QQuickItem *old = popup_;
        // popup_ is cleared first; the old popup is unparented so it disappears at once, and it is
        // deleted later.
        popup_ = nullptr;
        old->setParentItem(nullptr);
        old->deleteLater();
    }
}

bool AutoCompleteItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watched_ && event->type() == QEvent::MouseButtonPress && popup_) {
        const QPointF scene = static_cast<QMouseEvent *>(event)->scenePosition();
        const QPointF local = popup_->mapFromScene(scene);
        if (QRectF(QPointF(0, 0), popup_->size()).contains(local)) {
            // The row is found from y inside the scrolled rows. choose runs queued because it
            // deletes the popup, and returning true consumes the press.
            const int row = int((local.y() - rows_->y()) / kRowHeight);
            QMetaObject::invokeMethod(
                this, [this, row] { choose(row); }, Qt::QueuedConnection);
            return true;
        }
        // A press outside both the popup and the field closes the list, and it still reaches its
        // target.
        if (!contains(mapFromScene(scene)))
            hideOptions();
        return false;
    }
    return TextFieldItem::eventFilter(watched, event);
}
