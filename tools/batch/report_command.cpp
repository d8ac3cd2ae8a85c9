// quimrys-batch report JOB.Rys -o OUT.pdf [--defaults FILE] [--span-appendix]
//
// Composes the calculation report of the job exactly as the preview shows it
// and writes it to a PDF file; --span-appendix adds the appendix of the lines
// along the span, as the print settings' option does in the window. Runs
// without a display: the offscreen platform is used unless another one is set.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QGuiApplication>

#include "base/file_io.h"
#include "base/program_folder.h"
#include "batch.h"
#include "materials/default_data_file.h"
#include "report/calc_sheet.h"
#include "report/qt/pdf_export.h"
#include "report/qt/report_fonts.h"

namespace rys::batch {

namespace {

// Qt's notes about the run-time folder of a display-less run, and on Windows
// about the font folder of its own it lacks (the report fonts come from the
// program's folder), are noise here; everything else goes to stderr.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg && type != QtCriticalMsg &&
        (message.startsWith(QStringLiteral("QStandardPaths:")) ||
         message.startsWith(QStringLiteral("QFontDatabase: Cannot find font directory"))))
        return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int RunReport(const std::vector<std::string>& args) {
    static constexpr std::string_view withValue[] = {"-o", "--defaults"};
    static constexpr std::string_view switches[] = {"--span-appendix"};
    const ParsedArgs parsed = ParseArgs(args, withValue, switches);
    if (parsed.positional.size() != 1) throw UsageError{"report needs exactly one job file"};
    const std::string* out = parsed.Find("-o");
    if (!out || out->empty()) throw UsageError{"report needs -o OUT.pdf"};
    const std::string& jobPath = parsed.positional.front();

    Job job;
    // The --defaults file, else the "QuimRys.Def" beside the program, else the built-in values.
    const std::string* defaults = parsed.Find("--defaults");
    const std::string defaultsPath = defaults ? *defaults : std::string();
    const DefaultsResult read = LoadRunDefaults(job.Defaults, PathFromUtf8(defaultsPath), ExecutableFolder());
    if (!read.ok()) return Fail(defaultsPath, read.problem.empty() ? "cannot read the default data file" : read.problem);
    if (!LoadJob(jobPath, job)) return ExitFailed;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    int argc = 1;
    char name[] = "quimrys-batch";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    report::PrepareReportFonts(QCoreApplication::applicationDirPath());

    report::ReportOptions options;
    options.spanAppendix = parsed.Has("--span-appendix");
    auto sheet = report::ComposeReport(job, report::HighResolutionMeasurer(), options);
    const report::PdfResult written = report::WriteReportPdf(sheet->Doc, *out, job.Info.ReportTitle);
    if (!written.ok) return Fail(*out, written.problem);
    std::printf("%s: %d page%s\n", out->c_str(), sheet->PageCount, sheet->PageCount == 1 ? "" : "s");
    return ExitOk;
}

} // namespace

extern const Command ReportCommand;
const Command ReportCommand = {"report",
                               "  quimrys-batch report JOB.Rys -o OUT.pdf [--defaults FILE] [--span-appendix]\n"
                               "      write the calculation report, as the preview shows it, to a\n"
                               "      PDF file; --defaults as for calc; --span-appendix adds the\n"
                               "      appendix of the moment, shear and deflection along each span\n",
                               RunReport};

} // namespace rys::batch
