// The common look of every window: the icon "QUIMRys.ICO" and the hand
// pointer "Hand_point.cur" from the installation folder. A missing or
// unreadable file leaves the platform's default icon and the platform's
// pointing hand.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QString>

class QWidget;

namespace rys {

// The installation folder the windows take their files from; set once at
// start-up.
void SetInstallFolder(const QString& folder);
QString InstallFolder();

QIcon ProgramIcon();
QCursor HandCursor();

// Puts Qt's own texts (the buttons and labels of the file, print and page
// dialogs) into Japanese: Qt's translation "qtbase_ja" from the folder
// "translations" of `installFolder`, else from Qt's own folder. Installed
// once, on the application; false when no translation was found (the
// dialogs then speak English).
bool InstallQtJapaneseTexts(const QString& installFolder);

// Sets the window icon (when the icon file could be read).
void ApplyWindowIcon(QWidget* window);

// The common look of a window being loaded: its icon, and the hand pointer on
// every command button in it.
void ApplyCommonLook(QWidget* window);

} // namespace rys
