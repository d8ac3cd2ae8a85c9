// The commands of the "ﾌｧｲﾙ(&F)" menu and the toolbar that work on the job
// file: new, open, save, save as, the recent files; and the end of the
// program.
#include <QAction>
#include <QApplication>

#include "ui/main/main_form.h"

namespace rys {

void MainForm::FileNew() {}

void MainForm::FileOpen() {}

void MainForm::FileSave() {
    // The toolbar's button shares the menu command; with no member there is
    // nothing to save.
    if (job_.Info.MemberCount < 1) {
        QApplication::beep();
        return;
    }
}

void MainForm::FileSaveAs() {}

void MainForm::FileOpenRecent() {}

void MainForm::ExitProgram() { close(); }

} // namespace rys
