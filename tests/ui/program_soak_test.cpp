// A day of random use of the whole program through its real windows: from a
// fixed seed, the editing steps of soak_steps.h mixed with the commands that
// open the other windows — the report's preview (paged, zoomed, its result
// list, the PDF export, printing to a PDF file, the printer choice, closed
// with its question), the dialogs of the species names, the allowable
// stresses, the default data, the print settings, the printer set-up, the
// help and the version (fields typed into, options and lists picked, then
// confirmed or cancelled) — and the end of the program followed by a new
// start. Every question is answered at random.
//
// After every step, besides the editing checks: no modal window is left and
// no other window is open; the caption names the job file; in the preview
// the page label follows the page and no record changes; a PDF written is
// a whole PDF file and one that could not be written was told; after a new
// start the default data and the species names are those the program ended
// with.
//
// RYS_SOAK_STEPS sets the number of steps (5000 by default), RYS_SOAK_SEED
// the seed; RYS_SOAK_TRACE=1 writes each step to stderr.
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPrinter>
#include <QTableWidget>
#include <QTabBar>
#include <QUrl>

#include <cstdio>
#include <optional>
#include <set>

#include "file_bytes.h"
#include "app/job_file.h"
#include "app/program_options_file.h"
#include "app/qt/file_chooser.h"
#include "base/paths.h"
#include "base/version.h"
#include "materials/default_data_file.h"
#include "materials/species.h"
#include "soak_steps.h"
#include "ui/preview/prt_paper.h"
#include "ui/preview/report_view.h"

using namespace rys;

namespace {

// Texts typed into the fields of the dialogs: values they take, values past
// their limits, blanks, names and text they refuse.
const QStringList kDialogTexts = {"0",    "1",     "2.5", "12.5", "-3",        "100",          "1000",
                                  "99999", "abc",  "",    "すぎ", "米ひば 特", "梁桁断面算定結果 二階", "１２３",
                                  "😀",   "長い名前の樹種ですがいくつまで入りますか"};

// The documents the program hands to the desktop (the help file, a PDF it
// wrote) are noted instead of opened.
class DocumentOpener : public QObject {
    Q_OBJECT
public:
    DocumentOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~DocumentOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    int opened = 0;
public slots:
    void Open(const QUrl&) { ++opened; }
};

// The file dialogs answered at random from the files of one folder.
// Opening: cancelled, an example job, a job saved before, a damaged job, a
// file that is no job file, a file that is not there. Saving a job:
// cancelled, a new name, a job there already, a folder that is not there.
// The PDF export: cancelled, a new file, one written before, a folder that
// is not there.
class RandomChooser : public FileChooser {
public:
    RandomChooser(std::mt19937& random, const QString& folder) : random_(random), folder_(folder) {
        SetFileChooser(this);
    }
    ~RandomChooser() override { SetFileChooser(nullptr); }
    QString last;  // the path answered last; empty when cancelled
    int asked = 0;

    QString Path(const QString& name) const { return folder_.filePath(name); }
    // Job files a dialog may answer, those that are there or not.
    QStringList JobFiles() const {
        return {Path("simple_uniform.Rys"), Path("simple_load_types.Rys"), Path("cantilever_load_types.Rys"),
                Path("sections_and_options.Rys"), Path("saved1.Rys"), Path("saved2.Rys"), Path("梁伏図 2階.Rys")};
    }
    static bool Unwritable(const QString& path) { return path.contains("/missing/"); }

    std::optional<QString> ChooseOpenFile(QWidget*, const FileRequest&) override {
        ++asked;
        last.clear();
        const int kind = Pick(10);
        if (kind == 0) return std::nullopt;
        if (kind <= 6) last = JobFiles()[Pick(int(JobFiles().size()))];
        else if (kind == 7) last = Path("damaged.Rys");
        else if (kind == 8) last = Path("notes.txt");
        else last = Path("gone.Rys");
        return last;
    }

    std::optional<QString> ChooseSaveFile(QWidget*, const FileRequest& request) override {
        ++asked;
        last.clear();
        const int kind = Pick(8);
        if (kind < 2) return std::nullopt;
        if (request.defaultSuffix == QLatin1String("pdf")) {
            if (kind < 5) last = Path(QString("report%1.pdf").arg(asked));
            else if (kind < 7) last = Path("report.pdf");
            else last = Path("missing/report.pdf");
        } else {
            if (kind < 7) last = JobFiles()[Pick(int(JobFiles().size()))];
            else last = Path("missing/job.Rys");
        }
        return last;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::mt19937& random_;
    QDir folder_;
};

// Acts on every dialog the program opens (the message boxes are the
// answerer's): a few random edits of its fields, options, lists, tabs and
// grid, then one of its buttons; again until it is closed. A dialog that
// will not close by its cancel button is noted as a fault and closed.
class DialogActor : public QObject {
public:
    DialogActor(std::mt19937& random, EditingSteps& steps) : random_(random), steps_(steps) {
        qApp->installEventFilter(this);
    }
    ~DialogActor() override { qApp->removeEventFilter(this); }
    QStringList faults;
    std::map<QString, int> opened;  // by object name

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show || qobject_cast<QMessageBox*>(dialog)) return false;
        if (!dialog->isWindow() || acting_.count(dialog)) return false;
        acting_.insert(dialog);
        connect(dialog, &QObject::destroyed, this, [this, dialog] { acting_.erase(dialog); });
        ++opened[dialog->objectName().isEmpty() ? QString(dialog->metaObject()->className()) : dialog->objectName()];
        const int edits = Pick(6);
        QPointer<QDialog> d(dialog);
        QTimer::singleShot(0, dialog, [this, d, edits] { Act(d, 0, edits); });
        return false;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void Act(QPointer<QDialog> d, int round, int edits) {
        if (!d) return;
        if (!d->isVisible()) {
            acting_.erase(d.data());
            return;
        }
        // The platform's printer dialog is Qt's own: only cancelled.
        const bool platform = d->objectName() == QLatin1String("PrinterSetupDialog") || d->inherits("QPrintDialog") ||
                              d->inherits("QPageSetupDialog") || (d->parent() && d->parent()->inherits("QPrintDialog"));
        if (platform) {
            d->reject();
        } else if (round < edits) {
            Edit(d);
        } else if (round < edits + 6) {
            Finish(d, false);
        } else if (round < edits + 9) {
            Finish(d, true);
        } else {
            faults << QString("%1 did not close by its buttons").arg(d->objectName());
            d->reject();
        }
        if (d) QTimer::singleShot(0, d, [this, d, round, edits] { Act(d, round + 1, edits); });
    }

    template <typename T>
    std::vector<T*> Usable(QDialog* d) {
        std::vector<T*> found;
        for (T* w : d->findChildren<T*>())
            if (w->isVisible() && w->isEnabled() && !w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
                found.push_back(w);
        return found;
    }

    void Edit(QDialog* d) {
        switch (Pick(6)) {
        case 0:
        case 1: {
            auto fields = Usable<QLineEdit>(d);
            std::erase_if(fields, [](QLineEdit* e) { return e->isReadOnly(); });
            if (fields.empty()) return;
            QLineEdit* e = fields[size_t(Pick(int(fields.size())))];
            TypeInto(e, kDialogTexts[Pick(int(kDialogTexts.size()))]);
            if (e && e->isVisible()) Tab();
            return;
        }
        case 2: {
            std::vector<QAbstractButton*> options;
            for (auto* o : Usable<QRadioButton>(d)) options.push_back(o);
            for (auto* c : Usable<QCheckBox>(d)) options.push_back(c);
            if (!options.empty()) Click(options[size_t(Pick(int(options.size())))]);
            return;
        }
        case 3: {
            auto boxes = Usable<QComboBox>(d);
            if (boxes.empty()) return;
            QComboBox* box = boxes[size_t(Pick(int(boxes.size())))];
            if (box->count() > 0) ::Pick(box, Pick(box->count()));
            return;
        }
        case 4: {
            auto tabs = Usable<QTabWidget>(d);
            if (!tabs.empty()) {
                QTabBar* bar = tabs[size_t(Pick(int(tabs.size())))]->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Pick(bar->count())).center());
                return;
            }
            auto lists = Usable<QListWidget>(d);
            if (!lists.empty() && lists.front()->count() > 0) ClickLine(lists.front(), Pick(lists.front()->count()));
            return;
        }
        case 5: {
            auto grids = Usable<QTableWidget>(d);
            if (grids.empty()) return;
            QTableWidget* grid = grids.front();
            const QRect cell = grid->visualRect(grid->model()->index(Pick(grid->rowCount()), Pick(grid->columnCount())));
            if (cell.isEmpty()) return;
            EnsureActive(grid);
            if (Pick(2) == 0)
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            else
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
        }
    }

    // One of the dialog's buttons (its cancel button when `cancel`), or Esc
    // when it has none.
    void Finish(QDialog* d, bool cancel) {
        static const QStringList cancels = {"ｷｬﾝｾﾙ", "キャンセル", "Cancel", "&Cancel"};
        std::vector<QPushButton*> buttons = Usable<QPushButton>(d);
        if (cancel) std::erase_if(buttons, [](QPushButton* b) { return !cancels.contains(b->text()); });
        if (buttons.empty()) {
            if (cancel) d->reject();
            else QTest::keyClick(d, Qt::Key_Escape);
            return;
        }
        Click(buttons[size_t(Pick(int(buttons.size())))]);
    }

    std::mt19937& random_;
    EditingSteps& steps_;
    std::set<QObject*> acting_;  // dialogs being acted on
};

// Acts on the preview while it is up: paging, zoom, keys, the result list,
// the PDF export, printing and the printer choice; then closes it, its
// question answered at random (after several refusals, Yes). After every
// action the page label and the records are checked.
class PreviewActor : public QObject {
public:
    PreviewActor(std::mt19937& random, FormUnderTest& f, RandomAnswerer& answerer, RandomChooser& chooser,
                 QString printed)
        : random_(random), f_(f), answerer_(answerer), chooser_(chooser), printed_(std::move(printed)) {
        qApp->installEventFilter(this);
    }
    ~PreviewActor() override { qApp->removeEventFilter(this); }
    QStringList faults;
    int shown = 0, actions = 0, pdfs = 0, prints = 0;

    // The report's printer writes a PDF file: the run never reaches a real
    // printer.
    void KeepPrinterOnFile() {
        QPrinter& printer = f_.form->Printer();
        if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName() != printed_) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed_);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* preview = qobject_cast<PrtPaper*>(watched);
        if (!preview || event->type() != QEvent::Show) return false;
        ++shown;
        atOpen_ = std::make_unique<Snapshot>(*f_.job);
        const int budget = Pick(8);
        QPointer<PrtPaper> p(preview);
        QTimer::singleShot(0, preview, [this, p, budget] { Act(p, 0, budget); });
        return false;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void Check(PrtPaper* p) {
        const QString label = Child<QLabel>(*p, "Label1")->text();
        const QString expected = QString("%1 / %2").arg(p->CurrentPage()).arg(p->PageCount());
        if (p->PageCount() > 0 && label != expected) faults << "page label " + label + ", page " + expected;
        if (p->PageCount() > 0 && (p->CurrentPage() < 1 || p->CurrentPage() > p->PageCount()))
            faults << QString("page %1 of %2").arg(p->CurrentPage()).arg(p->PageCount());
        int reported = 0;
        for (int n = 1; n <= f_.job->Info.MemberCount; ++n) reported += f_.job->Beam(n).NoCalc == 0 ? 1 : 0;
        // Two members a page, and as many pages again for the appendix when
        // the print settings ask for it.
        const int pages = (reported + 1) / 2 * (f_.form->Options().spanAppendix ? 2 : 1);
        if (reported > 0 && p->PageCount() != pages)
            faults << QString("%1 pages for %2 reported members").arg(p->PageCount()).arg(reported);
        if (!(Snapshot(*f_.job) == *atOpen_)) faults << "a record changed in the preview";
    }

    void Act(QPointer<PrtPaper> p, int round, int budget) {
        if (!p || !p->isVisible()) return;
        Check(p);
        if (round < budget) {
            ++actions;
            Action(p);
        } else {
            if (round == budget + 4) answerer_.rules.push_back({"プレビュー画面を閉じて", "はい"});
            Child<QPushButton>(*p, "Command1_0")->click();
            if (round == budget + 4) answerer_.rules.pop_back();
            if (round > budget + 6) {
                faults << "the preview did not close";
                p->hide();
            }
        }
        if (p) QTimer::singleShot(0, p, [this, p, round, budget] { Act(p, round + 1, budget); });
    }

    void Trigger(PrtPaper* p, const char* action) {
        auto* a = p->findChild<QAction*>(QString::fromUtf8(action));
        if (!a) qFatal("no action %s", action);
        a->trigger();
    }

    void Action(PrtPaper* p) {
        switch (Pick(12)) {
        case 0:
        case 1:
        case 2: Child<QPushButton>(*p, QString("Command2_%1").arg(Pick(4)).toUtf8().constData())->click(); return;
        case 3: {
            auto* zoom = Child<QComboBox>(*p, "Combo1");
            ::Pick(zoom, Pick(zoom->count()));
            return;
        }
        case 4: Trigger(p, QString("MenuZoom_%1").arg(Pick(6)).toUtf8().constData()); return;
        case 5: {
            static const Qt::Key keys[] = {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_Up, Qt::Key_Home,
                                           Qt::Key_End};
            QTest::keyClick(p->Paper(), keys[Pick(6)], Pick(2) == 0 ? Qt::ControlModifier : Qt::NoModifier);
            return;
        }
        case 6:
        case 7: Child<QPushButton>(*p, "Command3")->click(); return;  // the result list
        case 8: {
            ++pdfs;
            answerer_.texts.clear();
            Trigger(p, "MenuFile_Pdf");
            const QString path = chooser_.last;
            if (path.isEmpty()) return;
            bool toldFailure = false, toldDone = false;
            for (const QString& text : answerer_.texts) {
                toldFailure = toldFailure || (text.contains(NativePath(path)) && !text.contains("を作成しました"));
                toldDone = toldDone || text.contains("を作成しました");
            }
            if (path.contains("/missing/") && !toldFailure) faults << "a PDF that could not be written was not told";
            if (toldDone) {
                QFile pdf(path);
                const QByteArray bytes = pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
                if (!bytes.startsWith("%PDF") || !bytes.trimmed().endsWith("%%EOF")) faults << path + " is no whole PDF";
            }
            return;
        }
        case 9: {
            ++prints;
            KeepPrinterOnFile();
            Trigger(p, Pick(2) == 0 ? "MenuFile_Print" : "MenuFile_PrintPage");
            return;
        }
        case 10:
            Trigger(p, "MenuFile_Printer");
            KeepPrinterOnFile();
            return;
        case 11: Trigger(p, "MenuHelp_Ver"); return;
        }
    }

    std::mt19937& random_;
    FormUnderTest& f_;
    RandomAnswerer& answerer_;
    RandomChooser& chooser_;
    QString printed_;
    std::unique_ptr<Snapshot> atOpen_;
};

enum class ProgramStep {
    Report, Check, Change, SpeciesList, AllowableStresses, Defaults, PrintSettings, PrinterSetup, Help, Version, Exit,
    New, Open, OpenRecent, Save, SaveAs, DamageFile, RemoveFile
};
const char* const kProgramStepNames[] = {"report", "check", "change", "species", "stresses", "defaults", "settings",
                                         "printer", "help", "version", "exit", "new", "open", "recent", "save",
                                         "saveas", "damage", "remove"};

// What the program keeps in its installation folder across a new start.
struct KeptFiles {
    DefaultData defaults;
    SpeciesNameTable species;
    std::vector<std::string> history;
};

void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

// The files the dialogs answer: the example jobs, a job cut inside its
// members, a text file.
void PutFiles(const RandomChooser& chooser) {
    const QDir examples(QStringLiteral(QUIMRYS_EXAMPLES_DIR));
    for (const QString& name : examples.entryList({"*.Rys"}, QDir::Files))
        Put(chooser.Path(name), FileBytes(examples.filePath(name)));
    Put(chooser.Path("damaged.Rys"), FileBytes(examples.filePath("simple_load_types.Rys")).left(3000));
    Put(chooser.Path("notes.txt"), "梁の寸法は後で決める\r\n");
}

// A job not marked changed is its file: the file at JobPath read back holds
// the records in memory. Empty when it does, or when there is no such file.
QString JobIsItsFile(const Job& saved) {
    if (saved.JobDirty != 0 || saved.JobPath == NewJobPath || !QFileInfo::exists(Utf8(saved.JobPath))) return {};
    // What a damaged file gave for a cut character (U+FFFD) is written as
    // the code page's "?".
    auto asWritten = [](std::string text) {
        for (size_t at; (at = text.find("\xEF\xBF\xBD")) != std::string::npos;) text.replace(at, 3, "?");
        return text;
    };
    auto copy = std::make_unique<Job>(saved);
    Job& job = *copy;
    job.Info.ReportTitle = asWritten(job.Info.ReportTitle);
    for (int n = 1; n <= job.Info.MemberCount; ++n) {
        job.Beam(n).Name = asWritten(job.Beam(n).Name);
        job.Beam(n).SpeciesName = asWritten(job.Beam(n).SpeciesName);
    }
    auto read = std::make_unique<Job>();
    read->JobPath = job.JobPath;
    if (ReadJob(*read, "").status != JobFileStatus::Ok) return "the job's file cannot be read back";
    // The unit options change the job's units without marking it changed.
    JobInfo info = read->Info;
    info.UnitMode = job.Info.UnitMode;
    if (!(info == job.Info))
        return QString("the job's file holds other job settings: %1 members, title \"%2\", pages %3 from %4; "
                       "in memory %5, \"%6\", %7, %8")
            .arg(info.MemberCount)
            .arg(Utf8(info.ReportTitle))
            .arg(info.PageNumbering)
            .arg(info.StartPage)
            .arg(job.Info.MemberCount)
            .arg(Utf8(job.Info.ReportTitle))
            .arg(job.Info.PageNumbering)
            .arg(job.Info.StartPage);
    for (int n = 1; n <= job.Info.MemberCount; ++n) {
        const BeamRecord &a = read->Beam(n), &b = job.Beam(n);
        if (a == b && read->Factor(n) == job.Factor(n)) continue;
        return QString("the job's file holds another member %1: \"%2\" \"%3\" span %4 Fsys %5; in memory \"%6\" "
                       "\"%7\" span %8 Fsys %9")
            .arg(n)
            .arg(Utf8(a.Name), Utf8(a.SpeciesName))
            .arg(a.Span)
            .arg(read->Factor(n).Fsys)
            .arg(Utf8(b.Name), Utf8(b.SpeciesName))
            .arg(b.Span)
            .arg(job.Factor(n).Fsys);
    }
    return {};
}

// Whether a message named `path`.
bool Told(const QStringList& texts, const QString& path) {
    for (const QString& text : texts)
        if (text.contains(path)) return true;
    return false;
}

} // namespace

class ProgramSoakTest : public FormTest {
    Q_OBJECT
private slots:
    void randomDayOfUseKeepsEveryWindowInStep();
};

void ProgramSoakTest::randomDayOfUseKeepsEveryWindowInStep() {
    const int steps = EnvInt("RYS_SOAK_STEPS", 5000);
    const int seed = EnvInt("RYS_SOAK_SEED", 20260611);
    const bool trace = EnvInt("RYS_SOAK_TRACE", 0) != 0;  // each step on stderr
    std::mt19937 random(static_cast<unsigned>(seed));
    QGuiApplication::setQuitOnLastWindowClosed(false);

    FormUnderTest& f = NewForm();
    QTemporaryDir files;
    RandomAnswerer answerer(random);
    // A PDF written is not opened.
    answerer.rules.push_back({"作成した PDF を表示しますか", "いいえ"});
    DocumentOpener opener;
    RandomChooser chooser(random, files.path());
    PutFiles(chooser);
    EditingSteps editing(f, random);
    DialogActor dialogs(random, editing);
    PreviewActor preview(random, f, answerer, chooser, files.filePath("printed.pdf"));
    preview.KeepPrinterOnFile();

    const std::vector<std::pair<ProgramStep, int>> weights = {
        {ProgramStep::Report, 8},     {ProgramStep::Check, 4},      {ProgramStep::Change, 4},
        {ProgramStep::SpeciesList, 2}, {ProgramStep::AllowableStresses, 3}, {ProgramStep::Defaults, 3},
        {ProgramStep::PrintSettings, 2}, {ProgramStep::PrinterSetup, 1}, {ProgramStep::Help, 1},
        {ProgramStep::Version, 1},    {ProgramStep::Exit, 2},       {ProgramStep::New, 2},
        {ProgramStep::Open, 6},       {ProgramStep::OpenRecent, 3}, {ProgramStep::Save, 3},
        {ProgramStep::SaveAs, 3},     {ProgramStep::DamageFile, 1}, {ProgramStep::RemoveFile, 1}};
    std::vector<int> table;
    for (size_t i = 0; i < weights.size(); ++i) table.insert(table.end(), weights[i].second, int(i));
    auto trigger = [&](const char* action) { f.form->findChild<QAction*>(QString::fromUtf8(action))->trigger(); };
    auto button = [&](const char* name) {
        auto* b = f.operator()<QPushButton>(name);
        if (editing.Reach(b)) Click(b);
    };
    // A command of the toolbar or its menu entry.
    auto command = [&](const char* action, const char* tool) {
        if (tool && editing.Pick(3) == 0) Click(f.operator()<QAbstractButton>(tool));
        else trigger(action);
    };
    // Another file of the folder than the job's own.
    auto otherFile = [&]() -> QString {
        const QStringList jobs = chooser.JobFiles();
        const QString path = jobs[editing.Pick(int(jobs.size()))];
        return path == Utf8(f.job->JobPath) ? QString() : path;
    };

    std::map<ProgramStep, int> programDone;
    std::map<QString, int> confirmed;  // what the steps changed: settings, files, jobs read and written
    int restarts = 0;
    for (int step = 0; step < steps; ++step) {
        const Snapshot before(*f.job);
        const DefaultData defaultsBefore = f.job->Defaults;
        const SpeciesNameTable speciesBefore = f.job->SpeciesNames;
        const JobInfo infoBefore = f.job->Info;
        const ProgramOptions optionsBefore = f.form->Options();
        const std::string pathBefore = f.job->JobPath;
        const int dirtyBefore = f.job->JobDirty;
        answerer.texts.clear();
        chooser.last.clear();
        const int askedBefore = chooser.asked;
        QString where;
        bool showsMember = false, move = false, history = false;
        EditStep editKind = EditStep::PickMember;
        // What the step may do to the records: nothing, store the current
        // member (or add one), or replace the job.
        enum class May { Keep, Store, Replace } may = May::Store;
        std::optional<ProgramStep> program;
        if (editing.Pick(100) < 78) {
            EditStep kind = editing.Next();
            if (kind == EditStep::Saved) kind = EditStep::PickMember;  // a save is a file command here
            where = QString("step %1 (editing %2)").arg(step).arg(int(kind));
            showsMember = editing.Run(kind);
            move = kind == EditStep::MoveUp || kind == EditStep::MoveDown;
            history = IsHistoryStep(kind);
            editKind = kind;
        } else {
            const ProgramStep kind = weights[size_t(table[size_t(editing.Pick(int(table.size())))])].first;
            program = kind;
            ++programDone[kind];
            where = QString("step %1 (%2)").arg(step).arg(kProgramStepNames[int(kind)]);
            switch (kind) {
            case ProgramStep::Report:
                if (editing.Pick(2) == 0) trigger("MenuJob_Go");
                else button("Command1_1");
                break;
            case ProgramStep::Check:
                may = May::Keep;  // the member is put back after its check
                if (editing.Pick(2) == 0) trigger("MenuJob_BuzaiCheck");
                else button("Command1_3");
                break;
            case ProgramStep::Change: button("Command1_2"); break;
            case ProgramStep::SpeciesList: may = May::Keep, trigger("MenuOption_JushuList"); break;
            case ProgramStep::AllowableStresses: button("Command3"); break;
            case ProgramStep::Defaults: may = May::Keep, trigger("MenuOption_Def"); break;
            case ProgramStep::PrintSettings: may = May::Keep, trigger("MenuOption_Print"); break;
            case ProgramStep::PrinterSetup:
                may = May::Keep;
                trigger("MenuFile_Setup");
                preview.KeepPrinterOnFile();
                break;
            case ProgramStep::Help: may = May::Keep, trigger("MenuHelp_Mokuji"); break;
            case ProgramStep::Version: may = May::Keep, trigger("MenuHelp_Ver"); break;
            case ProgramStep::Exit: {
                KeptFiles kept{f.job->Defaults, f.job->SpeciesNames, f.form->ProgramSettings().History};
                command("MemuFile_End", editing.Pick(2) == 0 ? "Toolbar1_Exit" : nullptr);
                QCoreApplication::processEvents();
                if (f.form->isVisible()) {
                    may = May::Keep;
                    break;
                }
                // Ended: started again, it finds what it kept.
                ++restarts;
                f.Restart();
                preview.KeepPrinterOnFile();
                // The file gives the record the version it was written with.
                kept.defaults.DefVersion = f.job->Defaults.DefVersion;
                QVERIFY2(f.job->Defaults == kept.defaults, qPrintable(where + ": the default data were not kept"));
                QVERIFY2(f.job->SpeciesNames == kept.species, qPrintable(where + ": the species names were not kept"));
                QVERIFY2(f.form->ProgramSettings().History == kept.history,
                         qPrintable(where + ": the recent files were not kept"));
                QCOMPARE(f.job->Info.MemberCount, int16_t(0));
                continue;
            }
            case ProgramStep::New:
                may = May::Replace;
                command("MenuFile_New", "Toolbar1_New");
                break;
            case ProgramStep::Open:
                may = May::Replace;
                command("MenuFile_Read", "Toolbar1_Open");
                break;
            case ProgramStep::OpenRecent: {
                may = May::Replace;
                QList<QAction*> entries;
                for (size_t i = 1; i <= MaxHistory; ++i) {
                    auto* entry = f.form->findChild<QAction*>(QString("MenuFile_UsedFile_%1").arg(i));
                    if (entry->isVisible()) entries << entry;
                }
                if (entries.isEmpty()) break;
                QAction* entry = entries[editing.Pick(int(entries.size()))];
                chooser.last = entry->data().toString();
                entry->trigger();
                break;
            }
            case ProgramStep::Save: command("MenuFile_OverWrite", "Toolbar1_Save"); break;
            case ProgramStep::SaveAs: trigger("MenuFile_SaveAs"); break;
            case ProgramStep::DamageFile:
                // Someone else cuts a job file of the folder short.
                may = May::Keep;
                if (const QString path = otherFile(); QFileInfo::exists(path))
                    Put(path, FileBytes(path).left(200 + editing.Pick(4000)));
                break;
            case ProgramStep::RemoveFile:
                may = May::Keep;
                if (const QString path = otherFile(); !path.isEmpty()) QFile::remove(path);
                break;
            }
        }
        QCoreApplication::processEvents();
        if (trace)
            std::fprintf(stderr, "%s: %d members, current %d, %d load lines, focus %s, marked %d/%d; %s\n",
                         qPrintable(where), int(f.job->Info.MemberCount), f.job->CurrentMember,
                         f.operator()<QListWidget>("List2")->count(),
                         QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none",
                         f.job->JobDirty, f.job->InputDirty,
                         qPrintable(answerer.texts.join(" / ").replace('\n', ' ')));

        // Every window but the main window is closed again.
        QVERIFY2(!QApplication::activeModalWidget(), qPrintable(where + ": a modal window is left"));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != f.form.get() && w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
                QFAIL(qPrintable(where + ": " + w->objectName() + " is left open"));
        QVERIFY2(f.form->isVisible(), qPrintable(where + ": the main window is gone"));
        QVERIFY2(f.guard.stray.isEmpty(), qPrintable(where + ": " + f.guard.stray.join("; ")));
        QVERIFY2(dialogs.faults.isEmpty(), qPrintable(where + ": " + dialogs.faults.join("; ")));
        QVERIFY2(preview.faults.isEmpty(), qPrintable(where + ": " + preview.faults.join("; ")));
        // The caption names the job file.
        const std::string name = NativeFileNameOf(f.job->JobPath).value_or(f.job->JobPath);
        QCOMPARE(f.form->windowTitle(), Utf8(std::string(ProgramTitle) + "   " + name));

        // Settings confirmed in a dialog are in their file; the job's own
        // mark it changed.
        if (!(f.job->Defaults == defaultsBefore)) {
            ++confirmed["defaults"];
            DefaultData written;
            const DefaultsResult read = ReadDefaults(written, PathFromUtf8(f.form->DefaultDataPath().toStdString()));
            QVERIFY2(read.ok() && written == f.job->Defaults, qPrintable(where + ": the default data file differs"));
        }
        if (!(f.job->SpeciesNames == speciesBefore)) {
            ++confirmed["species"];
            SpeciesNameTable written;
            const ReadResult read = ReadSpeciesTable(written, PathFromUtf8(f.form->SpeciesTablePath().toStdString()));
            QVERIFY2(read.ok() && written == f.job->SpeciesNames, qPrintable(where + ": the species table differs"));
        }
        if (program == ProgramStep::PrintSettings && !(f.job->Info == infoBefore)) {
            ++confirmed["settings"];
            QVERIFY2(f.job->JobDirty == 1, qPrintable(where + ": the report settings changed, the job is not marked"));
        }
        if (program == ProgramStep::PrintSettings && !(f.form->Options() == optionsBefore)) {
            ++confirmed["appendix option"];
            ProgramOptions kept;
            const ProgramOptionsResult read =
                ReadProgramOptions(kept, PathFromUtf8(f.form->ProgramOptionsPath().toStdString()));
            QVERIFY2(read.ok() && kept == f.form->Options(), qPrintable(where + ": the options file differs"));
        }
        if (program == ProgramStep::AllowableStresses && !(Snapshot(*f.job) == before)) ++confirmed["stresses"];

        // The file commands: a job read or written is its file; a file that
        // cannot be read or written is told and changes nothing.
        const bool asked = chooser.asked > askedBefore || program == ProgramStep::OpenRecent;
        const QString answered = chooser.last;
        const bool jobFileStep = program == ProgramStep::Open || program == ProgramStep::OpenRecent ||
                                 program == ProgramStep::Save || program == ProgramStep::SaveAs;
        if (jobFileStep && asked && !answered.isEmpty()) {
            const bool reading = program == ProgramStep::Open || program == ProgramStep::OpenRecent;
            const bool unreadable = reading && (!QFileInfo::exists(answered) || answered.endsWith(".txt"));
            const bool unwritable = !reading && RandomChooser::Unwritable(answered);
            if (unreadable || unwritable) {
                ++confirmed[unreadable ? "refused reads" : "refused writes"];
                // A file the open dialog gives that is no job file (or not
                // there) is named without its folder.
                const QString named = program == ProgramStep::Open ? QFileInfo(answered).fileName() : NativePath(answered);
                QVERIFY2(Told(answerer.texts, named),
                         qPrintable(where + ": " + answered + " failed untold"));
                // The job keeps its file; it stays marked changed, and
                // becomes so when the save stored edits into a member.
                const bool marked = f.job->JobDirty == dirtyBefore || (f.job->JobDirty == 1 && !reading);
                QVERIFY2(f.job->JobPath == pathBefore && marked,
                         qPrintable(where + ": a failed file command changed the job's file or its mark (" +
                                    QString::fromStdString(pathBefore) + " marked " + QString::number(dirtyBefore) +
                                    " -> " + QString::fromStdString(f.job->JobPath) + " marked " +
                                    QString::number(f.job->JobDirty) + ")"));
                QVERIFY2(Snapshot(*f.job) == before || !reading, qPrintable(where + ": a failed read changed the job"));
            } else if (f.job->JobPath == answered.toStdString() && f.job->JobDirty == 0) {
                ++confirmed[reading ? "reads" : "writes"];
            }
        }
        if (program == ProgramStep::New && f.job->JobPath == NewJobPath && f.job->Info.MemberCount == 0 &&
            pathBefore != NewJobPath)
            ++confirmed["new"];
        QString problem = JobIsItsFile(*f.job);
        QVERIFY2(problem.isEmpty(), qPrintable(where + ": " + problem));

        // The lists and the records.
        problem = editing.CheckMemberList();
        if (problem.isEmpty()) problem = editing.CheckLoadList(showsMember, answerer.texts);
        if (problem.isEmpty()) problem = editing.CheckNamesAndLimits();
        if (problem.isEmpty() && may == May::Keep && !(Snapshot(*f.job) == before)) problem = "a record changed";
        const bool replaced = may == May::Replace && (f.job->JobPath != pathBefore || !(Snapshot(*f.job) == before));
        // An undo or a redo may change any member, and unmark the job where
        // it was saved (JobIsItsFile holds it to its file then).
        if (problem.isEmpty() && !replaced && !history) problem = editing.CheckRecordsKept(before, move);
        // A save marks the job as its file again; otherwise a change marks it.
        const bool saved = (program == ProgramStep::Save || program == ProgramStep::SaveAs) && f.job->JobDirty == 0;
        if (problem.isEmpty() && !replaced && !saved && !history) problem = editing.CheckMarked(before);
        if (problem.isEmpty()) problem = editing.CheckHistory(program ? EditStep::PickMember : editKind);
        QVERIFY2(problem.isEmpty(), qPrintable(where + ": " + problem));
    }

    QStringList figures;
    for (const auto& [kind, count] : programDone) figures << QString("%1:%2").arg(kProgramStepNames[int(kind)]).arg(count);
    QStringList opened, changed;
    for (const auto& [name, count] : dialogs.opened) opened << QString("%1:%2").arg(name).arg(count);
    for (const auto& [name, count] : confirmed) changed << QString("%1:%2").arg(name).arg(count);
    std::fprintf(stderr,
                 "program soak: %d steps (seed %d): %d..%d members, %d questions and messages answered, %d previews "
                 "(%d actions, %d PDF exports asked, %d prints asked), %d restarts, %d documents handed to the desktop; "
                 "%d undone and %d redone (%d compared with their state); dialogs %s; done %s; program steps %s; "
                 "editing steps %s\n",
                 steps, seed, editing.fewest, editing.most, answerer.answered, preview.shown, preview.actions,
                 preview.pdfs, preview.prints, restarts, opener.opened, editing.undone, editing.redone,
                 editing.historyChecks, qPrintable(opened.join(' ')),
                 qPrintable(changed.join(' ')), qPrintable(figures.join(' ')), qPrintable(editing.Figures()));
}

QUIMRYS_WINDOW_TEST_MAIN(ProgramSoakTest)

#include "program_soak_test.moc"
