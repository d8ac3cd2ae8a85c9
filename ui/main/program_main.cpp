// The program: loads the main window (the start-up) and runs until it is closed.
#include <QApplication>

#include "app/qt/install_folder.h"
#include "app/qt/window_look.h"
#include "model/job.h"
#include "ui/main/main_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromUtf8(rys::SettingsOrganisation));
    QCoreApplication::setApplicationName(QString::fromUtf8(rys::SettingsApplication));
    rys::InstallFontSubstitutions();
    rys::InstallQtJapaneseTexts(QCoreApplication::applicationDirPath());

    static rys::Job job;  // the one job of the run, large: kept off the stack
    rys::MainForm form(job);
    form.show();
    return app.exec();
}
