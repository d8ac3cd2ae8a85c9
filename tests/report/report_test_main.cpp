// Test main of the report tests: fonts and paint devices need a
// QGuiApplication; without a display the offscreen platform is used.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHashSeed>

#include "report/qt/report_fonts.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The PDF writer numbers its font objects in hash order; a fixed seed makes
    // every test process write the same bytes for the same report, which the
    // interrupted-save test compares across a parent and a child process.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication application(argc, argv);
    rys::report::PrepareReportFonts(QStringLiteral(QUIMRYS_INSTALL_DIR));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
