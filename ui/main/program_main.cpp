// The program: loads the main window (the start-up), opens the job file it
// was given, if any, and runs until the window is closed.
#include <QApplication>

#include "app/qt/install_folder.h"
#include "app/qt/start_arguments.h"
#include "app/qt/window_look.h"
#include "model/job.h"
#include "report/qt/report_fonts.h"
#include "ui/main/main_form.h"

int main(int argc, char** argv) {
    rys::report::UseFreeTypeFontEngine();
    QApplication app(argc, argv);
    rys::report::PrepareReportFonts(QCoreApplication::applicationDirPath());
    QCoreApplication::setOrganizationName(QString::fromUtf8(rys::SettingsOrganisation));
    QCoreApplication::setApplicationName(QString::fromUtf8(rys::SettingsApplication));
    rys::InstallQtJapaneseTexts(QCoreApplication::applicationDirPath());
    // Made absolute before the start-up moves into the installation folder.
    const QString startJob = rys::JobFileArgument(QCoreApplication::arguments());

    static rys::Job job;  // the one job of the run, large: kept off the stack
    rys::MainForm form(job);
    form.show();
    form.OfferRecovery();
    if (!startJob.isEmpty()) form.OpenStartJob(startJob.toStdString());
    return app.exec();
}
