// A text field of a dialog that tells when the user leaves it for another
// control of the same window (not when the window itself loses the focus or
// closes), so that its value can be checked there. Optionally it keeps the
// text it had when it took the focus: the text is trimmed and kept, the caret
// goes to its end, and Esc puts the kept text back with the whole text
// selected.
#pragma once

#include <QLineEdit>

namespace rys {

class EntryField : public QLineEdit {
    Q_OBJECT
public:
    enum class Entry { Plain, KeepsEntryText };
    EntryField(const QString& name, Entry entry, QWidget* parent = nullptr);

    // The text kept when the field took the focus last.
    const QString& EntryText() const { return entryText_; }

signals:
    // The focus moved from this field to another control of its window.
    void Left();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Entry entry_;
    QString entryText_;
};

} // namespace rys
