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
// RYS_SOAK_STEPS sets the number of steps (2000 by default), RYS_SOAK_SEED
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

// The save dialog of the PDF export answered at random: cancelled, a new
// file, a file written before, or a file in a folder that is not there.
class RandomChooser : public FileChooser {
public:
    RandomChooser(std::mt19937& random, QString folder) : random_(random), folder_(std::move(folder)) {
        SetFileChooser(this);
    }
    ~RandomChooser() override { SetFileChooser(nullptr); }
    QString last;  // the path answered last; empty when cancelled
    int asked = 0;

    std::optional<QString> ChooseSaveFile(QWidget*, const SaveFileRequest&) override {
        ++asked;
        const int kind = std::uniform_int_distribution<int>(0, 7)(random_);
        last.clear();
        if (kind < 2) return std::nullopt;
        if (kind < 5) last = QDir(folder_).filePath(QString("report%1.pdf").arg(asked));
        else if (kind < 7) last = QDir(folder_).filePath(QStringLiteral("report.pdf"));
        else last = QDir(folder_).filePath(QStringLiteral("missing/report.pdf"));
        return last;
    }

private:
    std::mt19937& random_;
    QString folder_;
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
        if (reported > 0 && p->PageCount() != (reported + 1) / 2)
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
                toldFailure = toldFailure || (text.contains(path) && !text.contains("を作成しました"));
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

enum class ProgramStep { Report, SpeciesList, AllowableStresses, Defaults, PrintSettings, PrinterSetup, Help, Version, Exit };

// What the program keeps in its installation folder across a new start.
struct KeptFiles {
    DefaultData defaults;
    SpeciesNameTable species;
    std::vector<std::string> history;
};

} // namespace

class ProgramSoakTest : public FormTest {
    Q_OBJECT
private slots:
    void randomDayOfUseKeepsEveryWindowInStep();
};

void ProgramSoakTest::randomDayOfUseKeepsEveryWindowInStep() {
    const int steps = EnvInt("RYS_SOAK_STEPS", 2000);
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
    EditingSteps editing(f, random);
    DialogActor dialogs(random, editing);
    PreviewActor preview(random, f, answerer, chooser, files.filePath("printed.pdf"));
    preview.KeepPrinterOnFile();

    const std::vector<std::pair<ProgramStep, int>> weights = {
        {ProgramStep::Report, 8},       {ProgramStep::SpeciesList, 2},   {ProgramStep::AllowableStresses, 3},
        {ProgramStep::Defaults, 3},     {ProgramStep::PrintSettings, 2}, {ProgramStep::PrinterSetup, 1},
        {ProgramStep::Help, 1},         {ProgramStep::Version, 1},       {ProgramStep::Exit, 2}};
    std::vector<int> table;
    for (size_t i = 0; i < weights.size(); ++i) table.insert(table.end(), weights[i].second, int(i));
    auto trigger = [&](const char* action) { f.form->findChild<QAction*>(QString::fromUtf8(action))->trigger(); };
    auto button = [&](const char* name) {
        auto* b = f.operator()<QPushButton>(name);
        if (editing.Reach(b)) Click(b);
    };

    std::map<ProgramStep, int> programDone;
    std::map<QString, int> confirmed;  // steps that changed the default data, species, job settings, a member's stresses
    int restarts = 0;
    for (int step = 0; step < steps; ++step) {
        const Snapshot before(*f.job);
        const DefaultData defaultsBefore = f.job->Defaults;
        const SpeciesNameTable speciesBefore = f.job->SpeciesNames;
        const JobInfo infoBefore = f.job->Info;
        answerer.texts.clear();
        QString where;
        bool showsMember = false, move = false, stores = true;
        std::optional<ProgramStep> program;
        if (editing.Pick(100) < 80) {
            EditStep kind = editing.Next();
            if (kind == EditStep::Saved) kind = EditStep::PickMember;  // a save is a file command here
            where = QString("step %1 (editing %2)").arg(step).arg(int(kind));
            showsMember = editing.Run(kind);
            move = kind == EditStep::MoveUp || kind == EditStep::MoveDown;
        } else {
            const ProgramStep kind = weights[size_t(table[size_t(editing.Pick(int(table.size())))])].first;
            program = kind;
            ++programDone[kind];
            where = QString("step %1 (program %2)").arg(step).arg(int(kind));
            // Only the report (which first applies the edits) and the
            // allowable stresses store into the current member.
            stores = kind == ProgramStep::Report || kind == ProgramStep::AllowableStresses;
            switch (kind) {
            case ProgramStep::Report:
                if (editing.Pick(2) == 0) trigger("MenuJob_Go");
                else button("Command1_1");
                break;
            case ProgramStep::SpeciesList: trigger("MenuOption_JushuList"); break;
            case ProgramStep::AllowableStresses: button("Command3"); break;
            case ProgramStep::Defaults: trigger("MenuOption_Def"); break;
            case ProgramStep::PrintSettings: trigger("MenuOption_Print"); break;
            case ProgramStep::PrinterSetup:
                trigger("MenuFile_Setup");
                preview.KeepPrinterOnFile();
                break;
            case ProgramStep::Help: trigger("MenuHelp_Mokuji"); break;
            case ProgramStep::Version: trigger("MenuHelp_Ver"); break;
            case ProgramStep::Exit: {
                KeptFiles kept{f.job->Defaults, f.job->SpeciesNames, f.form->ProgramSettings().History};
                button("Command1_0");
                QCoreApplication::processEvents();
                if (f.form->isVisible()) break;
                // Ended: started again, it finds what it kept.
                ++restarts;
                f.Restart();
                preview.KeepPrinterOnFile();
                QVERIFY2(f.job->Defaults == kept.defaults, qPrintable(where + ": the default data were not kept"));
                QVERIFY2(f.job->SpeciesNames == kept.species, qPrintable(where + ": the species names were not kept"));
                QVERIFY2(f.form->ProgramSettings().History == kept.history,
                         qPrintable(where + ": the recent files were not kept"));
                QCOMPARE(f.job->Info.MemberCount, int16_t(0));
                continue;
            }
            }
        }
        QCoreApplication::processEvents();
        if (trace) std::fprintf(stderr, "%s: %d answered, %d members\n", qPrintable(where), answerer.answered,
                                int(f.job->Info.MemberCount));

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
        if (program == ProgramStep::AllowableStresses && !(Snapshot(*f.job) == before)) ++confirmed["stresses"];
        QVERIFY2(stores || Snapshot(*f.job) == before, qPrintable(where + ": a record changed"));
        // The lists and the records.
        for (const QString& problem :
             {editing.CheckMemberList(), editing.CheckLoadList(showsMember, answerer.texts),
              editing.CheckRecordsKept(before, move), editing.CheckMarked(before), editing.CheckNamesAndLimits()})
            QVERIFY2(problem.isEmpty(), qPrintable(where + ": " + problem));
    }

    QStringList figures;
    for (const auto& [kind, count] : programDone) figures << QString("%1:%2").arg(int(kind)).arg(count);
    QStringList opened, changed;
    for (const auto& [name, count] : dialogs.opened) opened << QString("%1:%2").arg(name).arg(count);
    for (const auto& [name, count] : confirmed) changed << QString("%1:%2").arg(name).arg(count);
    std::fprintf(stderr,
                 "program soak: %d steps (seed %d): %d..%d members, %d questions and messages answered, %d previews "
                 "(%d actions, %d PDF exports asked, %d prints asked), %d restarts, %d documents handed to the desktop; "
                 "dialogs %s; changed by them %s; program steps %s; editing steps %s\n",
                 steps, seed, editing.fewest, editing.most, answerer.answered, preview.shown, preview.actions,
                 preview.pdfs, preview.prints, restarts, opener.opened, qPrintable(opened.join(' ')),
                 qPrintable(changed.join(' ')), qPrintable(figures.join(' ')), qPrintable(editing.Figures()));
}

QUIMRYS_WINDOW_TEST_MAIN(ProgramSoakTest)

#include "program_soak_test.moc"
