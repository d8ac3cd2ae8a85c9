// Small builders of the controls every window of the program shares: captions,
// fonts, field colours, fields, buttons, frames, menus and commands.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace rys::form {

QString U(const char* text);
QString U(const std::string& text);

// Fonts of the window and of its fields and lists: the program's faces
// ("ＭＳ Ｐゴシック", "ＭＳ ゴシック") as the platform has them installed.
QFont WindowFont();
QFont FieldFont();

// Heights of the fields and buttons of the compact layout (pixels).
inline constexpr int FieldHeight = 19;
inline constexpr int ButtonHeight = 22;

// Background colours of a field: open, closed in the button face colour,
// closed in light grey (RGB 192, 192, 192).
QColor FieldWhite();
QColor ButtonFace();
QColor LightGrey();
void SetFieldBackground(QWidget* field, const QColor& colour);

QLabel* MakeLabel(QWidget* parent, const char* text, const char* name = nullptr);
// A free text field (the name, Fsys): left-aligned, fixed-pitch. At least
// as wide as a number of `maxLength` digits needs (FieldWidthFor).
QLineEdit* MakeTextField(QWidget* parent, const QString& name, int maxLength, int width);
// The width a field of the field font needs to show `characters` digits
// whole in the application's style: the digits, the style's frame, the
// field's own margins and the caret.
int FieldWidthFor(int characters);
QPushButton* MakeButton(QWidget* parent, const QString& name, const char* caption, const char* tip = nullptr);
QRadioButton* MakeOption(QWidget* parent, const QString& name, const char* caption, const char* tip = nullptr);
QCheckBox* MakeCheck(QWidget* parent, const QString& name, const char* caption, const char* tip = nullptr);
// A numeric field: right-aligned, fixed-pitch, no input method.
QLineEdit* MakeNumberField(QWidget* parent, const QString& name, int maxLength, int width = 64);
// A drop-down box of the field font and height; editable ones insert nothing
// into their list.
QComboBox* MakeDropDown(QWidget* parent, const QString& name, bool editable, int width);
// The width `box` (of height `height`) needs to show each of its entries
// whole in its style: the widest entry, the style's frame and arrow, and in an
// editable box the text field's own margins and the caret.
int WidthForEntries(const QComboBox* box, int height);
// Widens a fixed-width box that is too narrow for its entries.
void WidenForEntries(QComboBox* box);
// Selects line `row` of a list (none for a row outside it) without reporting
// it as the user's move.
void SetListRow(QListWidget* list, int row);
// Narrows a button to its caption as the application's font sets it (the
// style's default minimum is wider). The window's buttons have always been
// that wide, whichever font they are drawn in.
void FitButton(QPushButton* b, int minWidth = 0, int height = 0);
QGroupBox* MakeFrame(QWidget* parent, const char* caption, const char* name);
// A command of a window's menu (or toolbar), named for the tests.
QAction* MakeAction(QObject* owner, const char* caption, const char* name);
// A menu of the menu bar, named for the tests.
QMenu* AddMenu(QMenuBar* bar, const char* caption, const char* name);

// A count or number as the counters and messages show it: pattern "#0".
std::string CountText(int n);

// The object name of element `index` of a control array: "Command1_3".
QString Indexed(const char* control, int index);

} // namespace rys::form
