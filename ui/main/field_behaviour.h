// The editing pattern shared by the text fields and size boxes of the main
// window's input area: a field that takes the focus has its text trimmed and
// remembered; Esc puts the remembered text back; a field that loses the focus
// checks its value, and a refused value brings the user back into the field
// with a message and the whole text selected.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <string>

class QLineEdit;
class QWidget;

namespace rys {

// What a field does when it takes the focus.
enum class FieldEntry {
    TrimCaretAtEnd,    // trims, remembers, caret after the text
    TrimCaretAtStart,  // the name field
    TrimSelectAll,     // the section property fields
    RememberAsIs,      // the size boxes: no trimming, the caret stays
};

// What Esc does.
enum class FieldEscape {
    RestoreSelectAll,   // the remembered text, all of it selected
    RestoreCaretAtEnd,  // the section property fields
};

struct FieldRule {
    FieldEntry entry = FieldEntry::TrimCaretAtEnd;
    FieldEscape escape = FieldEscape::RestoreSelectAll;
    // The message for the field's value as it stands, or an empty text when
    // the value passes. Empty function: the field is never checked.
    std::function<std::string()> check;
    // Runs after the value passed its check (the span redraws the beam).
    std::function<void()> passed;
};

class FieldBehaviour : public QObject {
    Q_OBJECT
public:
    // `window` owns the messages.
    explicit FieldBehaviour(QWidget* window);

    // Gives a QLineEdit or an editable QComboBox the pattern.
    void Add(QWidget* field, FieldRule rule);

    // fieldEntryText: the text of the focused field as it took the focus.
    const QString& EntryText() const { return fieldEntryText_; }

    // Puts the focus back into a field; false when that is impossible (the
    // field or its window hidden, disabled or not active).
    bool RefocusField(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Entered(QWidget* field, const FieldRule& rule);
    // Checks a field that lost the focus; true when it refused its value and
    // has the focus back.
    bool Left(QWidget* field, const FieldRule& rule, bool byMouse);
    void Escaped(QWidget* field, const FieldRule& rule);

    // Drops the click whose focus change left a refused field: the click is
    // delivered after the field's focus-out, and must not act.
    class ClickDropper : public QObject {
    public:
        explicit ClickDropper(QObject* parent);
        void DropNextClick();
    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;
    private:
        bool armed_ = false;
    };

    QWidget* window_;
    ClickDropper* clickDropper_;
    std::map<QObject*, FieldRule> rules_;
    QString fieldEntryText_;
    QPointer<QWidget> entered_;   // the field whose entry text is held
    bool forwarding_ = false;     // a focus-in passed on to its field first
    bool refocusing_ = false;     // a refused field is taking the focus back
};

// The line edit of a field: the field itself or the edit of a combo box.
QLineEdit* EditOf(QWidget* field);

} // namespace rys
