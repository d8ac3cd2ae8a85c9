// The yardstick's program: the start-up of the program itself (as its main
// routine does it), from the installation folder given as the first
// argument, until the main window's first paint.
#include <QApplication>

#include "app/qt/install_folder.h"
#include "app/qt/window_look.h"
#include "model/job.h"
#include "report/qt/report_fonts.h"
#include "ui/main/main_form.h"

#include "first_paint.h"

int main(int argc, char** argv) {
    rys::report::UseFreeTypeFontEngine();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromUtf8(rys::SettingsOrganisation));
    QCoreApplication::setApplicationName(QString::fromUtf8(rys::SettingsApplication));
    const QString install = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    rys::report::PrepareReportFonts(install);
    rys::InstallQtJapaneseTexts(install);

    static rys::Job job;
    rys::MainForm form(job, rys::MainFormOptions{install});
    new rys::bench::FirstPaint(&form);
    form.show();
    form.OfferRecovery();
    return app.exec();
}
