// The parts the program's dialogs are built from: the frame every dialog has
// (object name, modality, the program title as caption, the window font), a
// heading, command buttons and text fields, each named for the screen reader.
#pragma once

#include <QString>
#include <Qt>

#include "ui/dialogs/entry_field.h"

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace rys::dialog {

// Object name, modal, no help button, the program title as caption and
// accessible name, the window font.
void SetUpFrame(QDialog* dialog, const char* objectName);

// The heading at the top of a dialog: bold, 12 points.
QLabel* MakeHeading(QWidget* parent, const char* text, const char* name);

// A command button named by its caption, at least `minWidth` pixels wide.
QPushButton* MakeCommand(QWidget* parent, const QString& name, const char* caption, int minWidth = 100);

// A numeric text field: fixed-pitch font, no input method, at most
// `maxLength` characters (0: no limit), `width` pixels wide.
EntryField* MakeEntry(QWidget* parent, const QString& name, EntryField::Entry entry, int maxLength,
                      Qt::Alignment alignment, int width, const QString& accessibleName);

} // namespace rys::dialog
