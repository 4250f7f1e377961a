#pragma once

// AutoCompleteItem: the root of "AutoComplete" (AutoCompleteControl.qml): a plain Material text
// field (text_field_item.h) with its options. "suggestions" are {"key", "value"} maps (a missing
// key takes the value and the other way round; entries with neither are skipped); while the
// field is focused and holds text, the suggestions whose key contains the text (ignoring case),
// in their order, are listed under the field, at most "suggestions_max_height" (200) high. The
// arrows move the highlight, Enter or a click chooses: the field takes the option's value (an
// edit of the user's, so "change" follows), "_selected_index" is written with the option's index
// in "suggestions" and "select" is sent with {"index", "selection": {"key", "value"}}.

#include "controls/fields/text_field_item.h"

#include <QPointer>

#include <vector>

class Surface;

namespace fields {

struct Suggestion {
    QString key, value;
    int index = 0; // in "suggestions"
};

// The suggestions of a "suggestions" value; none when it is not a list.
std::vector<Suggestion> parseSuggestions(const Value &value);
// The suggestions offered for `text`: none for the empty text.
std::vector<Suggestion> optionsFor(const std::vector<Suggestion> &suggestions, const QString &text);

} // namespace fields

class AutoCompleteItem : public TextFieldItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AutoCompleteItem(QQuickItem *parent = nullptr);
    ~AutoCompleteItem() override;

    // For tests and tools.
    const std::vector<fields::Suggestion> &options() const { return options_; }
    int highlighted() const { return highlighted_; }
    QQuickItem *optionsItem() const { return popup_; }
    void choose(int option);

protected:
    QString typeName() const override { return QStringLiteral("AutoComplete"); }
    void editorMade(fields::FieldEditor *editor) override;
    void userEdited(const QString &text) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showOptions();
    void hideOptions();
    void placeOptions();
    bool onKey(int key);

    std::vector<fields::Suggestion> options_;
    int highlighted_ = 0;
    QPointer<QQuickItem> popup_;
    QQuickItem *rows_ = nullptr;
    std::vector<Surface *> rowSurfaces_;
    QPointer<QWindow> watched_;
};
