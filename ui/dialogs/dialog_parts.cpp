/*
 * Sets up a dialog's frame and makes its headings, buttons and entry fields, so that names, fonts
 * and accessible names are given in one place; the widgets belong to the parent passed in.
 */
#include "ui/dialogs/dialog_parts.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "app/qt/message_box.h"
#include "app/qt/typed_text.h"
#include "base/version.h"
#include "ui/widgets/form_widgets.h"

namespace rys::dialog {

using form::U;

void SetUpFrame(QDialog* dialog, const char* objectName) {
    dialog->setObjectName(U(objectName));
    dialog->setModal(true);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetCaption(dialog, ProgramTitle);
    dialog->setAccessibleName(U(ProgramTitle));
    dialog->setFont(form::WindowFont());
}

QLabel* MakeHeading(QWidget* parent, const char* text, const char* name) {
    QLabel* heading = form::MakeLabel(parent, text, name);
    // Starts from the label's own font, so only the size and weight differ from other labels.
    QFont font = heading->font();
    font.setPointSize(12);
    font.setBold(true);
    heading->setFont(font);
    heading->setAccessibleName(heading->text().trimmed());
    return heading;
}

QPushButton* MakeCommand(QWidget* parent, const QString& name, const char* caption, int minWidth) {
    QPushButton* b = form::MakeButton(parent, name, caption);
    b->setAccessibleName(b->text());
    b->setMinimumWidth(minWidth);
    return b;
}

EntryField* MakeEntry(QWidget* parent, const QString& name, EntryField::Entry entry, int maxLength,
                      Qt::Alignment alignment, int width, const QString& accessibleName) {
    auto* field = new EntryField(name, entry, parent);
    // With 0 or less, the field keeps the limit QLineEdit has by itself.
    if (maxLength > 0) LimitTyping(field, maxLength);
    field->setAlignment(alignment | Qt::AlignVCenter);
    // Keys then reach the field directly, and digits are not held in a composition when Japanese
    // input is on.
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->setFont(form::FieldFont());
    field->setFixedWidth(width);
    field->setAccessibleName(accessibleName);
    return field;
}

} // namespace rys::dialog
