/*
 * Reports a move of the focus within the window through Left and, for KeepsEntryText, restores on
 * Esc the text kept at the last focus-in.
 */
#include "ui/dialogs/entry_field.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace rys {

EntryField::EntryField(const QString& name, Entry entry, QWidget* parent) : QLineEdit(parent), entry_(entry) {
    setObjectName(name);
}

void EntryField::focusInEvent(QFocusEvent* event) {
    // The base class runs first because it may select the whole text on entry, which deselect then
    // undoes.
    QLineEdit::focusInEvent(event);
    if (entry_ != Entry::KeepsEntryText) return;
    const QString trimmed = text().trimmed();
    if (trimmed != text()) setText(trimmed);
    entryText_ = trimmed;
    deselect();
    setCursorPosition(int(trimmed.size()));
}

void EntryField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window taking the focus (a message box, a menu) or this one
    // closing is no move to another control.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    // While a window closes, its field loses the focus too, but nothing is left to check.
    if (!window()->isVisible()) return;
    emit Left();
}

void EntryField::keyPressEvent(QKeyEvent* event) {
    if (entry_ == Entry::KeepsEntryText && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        setText(entryText_);
        selectAll();
        // Accepting the key keeps Esc from reaching the dialog, which would close.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace rys
