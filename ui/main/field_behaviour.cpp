#include "ui/main/field_behaviour.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "app/qt/message_box.h"

namespace rys {

QLineEdit* EditOf(QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit;
    if (auto* box = qobject_cast<QComboBox*>(field)) return box->lineEdit();
    return nullptr;
}

FieldBehaviour::ClickDropper::ClickDropper(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

void FieldBehaviour::ClickDropper::DropNextClick() {
    armed_ = true;
    // Any click later than the one under way acts again.
    QTimer::singleShot(0, this, [this] { armed_ = false; });
}

bool FieldBehaviour::ClickDropper::eventFilter(QObject*, QEvent* event) {
    if (armed_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        armed_ = false;
        return true;
    }
    return false;
}

FieldBehaviour::FieldBehaviour(QWidget* window)
    : QObject(window), window_(window), clickDropper_(new ClickDropper(this)) {}

void FieldBehaviour::Add(QWidget* field, FieldRule rule) {
    rules_[field] = std::move(rule);
    field->installEventFilter(this);
}

bool FieldBehaviour::RefocusField(QWidget* field) {
    if (!field->isVisible() || !field->isEnabled() || !field->window()->isActiveWindow()) return false;
    refocusing_ = true;
    field->setFocus(Qt::OtherFocusReason);
    refocusing_ = false;
    return field->hasFocus();
}

bool FieldBehaviour::eventFilter(QObject* watched, QEvent* event) {
    const auto found = rules_.find(watched);
    if (found == rules_.end()) return false;
    auto* field = static_cast<QWidget*>(watched);
    const FieldRule& rule = found->second;
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows, a popup or taking a refused field back is no entry.
        if (forwarding_ || refocusing_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // The field handles its focus first (a line edit selects its text on
        // Tab), then the entry rule places the caret.
        forwarding_ = true;
        QCoreApplication::sendEvent(field, event);
        forwarding_ = false;
        Entered(field, rule);
        return true;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || entered_ != field) return false;
        // A refused field has the focus back: it does not see itself left
        // (a line edit would drop the selection of its text).
        return Left(field, rule, reason == Qt::MouseFocusReason);
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Escaped(field, rule);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void FieldBehaviour::Entered(QWidget* field, const FieldRule& rule) {
    QLineEdit* edit = EditOf(field);
    if (!edit) return;
    entered_ = field;
    if (rule.entry == FieldEntry::RememberAsIs) {
        fieldEntryText_ = edit->text();
        return;
    }
    const QString trimmed = edit->text().trimmed();
    if (trimmed != edit->text()) edit->setText(trimmed);
    fieldEntryText_ = trimmed;
    switch (rule.entry) {
    case FieldEntry::TrimCaretAtStart: edit->setCursorPosition(0); break;
    case FieldEntry::TrimSelectAll: edit->selectAll(); break;
    default: edit->setCursorPosition(int(trimmed.size())); break;
    }
}

void FieldBehaviour::Escaped(QWidget* field, const FieldRule& rule) {
    QLineEdit* edit = EditOf(field);
    if (!edit || entered_ != field) return;
    edit->setText(fieldEntryText_);
    if (rule.escape == FieldEscape::RestoreCaretAtEnd)
        edit->setCursorPosition(int(fieldEntryText_.size()));
    else
        edit->selectAll();
}

bool FieldBehaviour::Left(QWidget* field, const FieldRule& rule, bool byMouse) {
    if (!rule.check) return false;
    const std::string message = rule.check();
    if (message.empty()) {
        if (rule.passed) rule.passed();
        return false;
    }
    // Back into the field; when the window cannot take the focus (it is
    // hidden or closing) the value stays as typed and nothing is shown.
    if (!RefocusField(field)) return false;
    AskUser(window_, message, AskOk);
    if (QLineEdit* edit = EditOf(field)) edit->selectAll();
    // The user is back in the field: the click that left it does nothing.
    if (byMouse) clickDropper_->DropNextClick();
    return true;
}

} // namespace rys
