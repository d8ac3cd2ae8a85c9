// The main window's start-up with and without the installation files, the
// shut-down question and what it writes, the small-screen fit, the
// read-only installation folder, and the controls of the layout.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <utility>

#include "file_bytes.h"
#include "app/qt/install_folder.h"
#include "app/qt/typed_text.h"
#include "app/qt/window_look.h"
#include "app/settings_file.h"
#include "base/file_io.h"
#include "base/numbers.h"
#include "base/version.h"
#include "materials/default_data_file.h"
#include "form_driver.h"
#include "modal_helper.h"
#include "scripted_chooser.h"
#include "window_helpers.h"
#include "ui/main/main_form.h"

using namespace rys;

namespace {

// The file functions take std::filesystem::path while Qt hands out QString. Going through UTF-8
// keeps Japanese names such as 前回の物件.Rys intact whatever the platform's narrow encoding is.
std::filesystem::path P(const QString& path) { return PathFromUtf8(path.toStdString()); }

// The caption checks append three spaces and the job's name to this, so that gap is part of what
// they compare.
const QString kTitle = QString::fromUtf8(ProgramTitle);

// An installation folder holding the files the build lays out, a settings
// file naming a last job, and a default data file with own values.
void LayOutInstallation(const QString& dir, bool withData) {
    // The macro has to expand to a string literal, because QStringLiteral builds its data at
    // compile time.
    QDir source(QStringLiteral(QUIMRYS_INSTALL_DIR));
    // QDir matches name filters without regard to case unless told otherwise, so "*.ICO" also
    // picks up "x.ico". QFile::copy never overwrites; the target is the fresh folder made by
    // init().
    for (const QString& name : source.entryList({"*.ICO", "*.cur", "*.HLP", "*.JPG"}, QDir::Files))
        QFile::copy(source.filePath(name), QDir(dir).filePath(name));
    // Without data the folder holds just the icon, cursor, help and picture files, so the form
    // starts with the built-in defaults and no history.
    if (!withData) return;
    Settings s;
    s.DataDir = "/data/jobs";
    s.JobPath = "/data/jobs/前回の物件.Rys";
    s.History = {"/data/jobs/前回の物件.Rys", "/data/jobs/その前.Rys"};
    // A failing QVERIFY returns from this helper alone: the test is recorded as failed, but the
    // calling test function carries on with its next line.
    QVERIFY(WriteSettings(s, P(FileIn(dir, files::Settings))) == SaveStatus::Ok);
    DefaultData d = BuiltInDefaults();
    // startWithInstallationFiles follows these three values to the screen: 0.9 becomes "0.90" in
    // Text10_0, class 2 checks Option1_2, and unit mode 0 checks Option7_0 and gives the unit
    // label "(kg)".
    d.DefCf = 0.9f;
    d.DefClass = 2;
    d.DefUnitMode = 0;
    QVERIFY(WriteDefaults(d, P(FileIn(dir, files::DefaultData)), 150) == SaveStatus::Ok);
}

} // namespace

// Qt Test calls each private slot as a test of its own and runs init() before every one, so no
// test may count on what another left behind. A slot ending in _data is no test; it supplies the
// rows for the slot of the same name.
class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void startWithoutInstallationFiles();
    void startWithInstallationFiles();
    void everyControlOfTheLayout();
    void menusAndToolbar();
    void closeUnchangedAnswerNoKeepsRunning();
    void closeChangedAnswerYesWritesFiles();
    void fitSmallScreen_data();
    void fitSmallScreen();
    void readOnlyInstallationUsesUserFolder();
    void supportSwitchRedrawsWallAndPicture();
    void loadListLinesAreDrawn();
    void switchToWindowHidesUntilClosed();
    void captionAndChangedQuestionNameTheJob();
    void toolbarRunsTheMenuCommands();
    void recentFilesListedFromTheSettings();
    void unreadableAndUnwritableFilesAreTold();

private:
    // Owns the folder that plays the installation folder. Replacing the pointer deletes the
    // previous test's folder with all its files.
    std::unique_ptr<QTemporaryDir> dir_;
    // The form works on this job by reference, so it has to outlive the form. Each form is local
    // to its test and is gone before init() replaces the job.
    std::unique_ptr<Job> job_;
};

// Gives each test an empty installation folder and a new job, then clears what is kept outside
// that folder.
void MainFormTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    job_ = std::make_unique<Job>();
    // Application settings lie outside the temporary folder, so values stored by an earlier test
    // or run would carry over into this one.
    QSettings(QString::fromUtf8(SettingsOrganisation), QString::fromUtf8(SettingsApplication)).clear();
    // The user's data folder must be gone too: readOnlyInstallationUsesUserFolder expects it to be
    // filled from the installation's copies, and old files there would blur that check.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

void MainFormTest::startWithoutInstallationFiles() {
    MainForm form(*job_, {dir_->path(), 1280});
    QCOMPARE(form.windowTitle(), kTitle + "   新規データ");
    // A job never saved carries this fixed text as its path, not an empty string; the caption and
    // the shut-down question both show it.
    QCOMPARE(job_->JobPath, std::string("新規データ"));
    QVERIFY(job_->Defaults == BuiltInDefaults());
    // QCOMPARE wants both sides of one type, hence the cast. The count is 0 while the current
    // member is already 1: member numbers start at 1.
    QCOMPARE(int(job_->Info.MemberCount), 0);
    QCOMPARE(job_->CurrentMember, 1);
    QCOMPARE(job_->CurrentLoadType, 1);
    QCOMPARE(job_->JobDirty, 0);
    QCOMPARE(job_->InputDirty, 0);
    QVERIFY(job_->DataDir.empty());
    QVERIFY(form.ProgramSettings().History.empty());
    // Constructing the form also makes the installation folder the current directory of the whole
    // process, so relative paths resolve there afterwards.
    QCOMPARE(QDir::currentPath(), QDir(dir_->path()).absolutePath());
    QCOMPARE(form.Folders().data, QDir(dir_->path()).absolutePath());
    // Without the cursor file the buttons get the platform's pointing hand.
    QCOMPARE(Child<QPushButton>(form, "Command1_0")->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(form.windowIcon().isNull() || !QFile::exists(FileIn(dir_->path(), files::Icon)));
    QVERIFY(Child<QLabel>(form, "Picture2Image_0")->pixmap().isNull());
    // The input area starts from the built-in defaults.
    QCOMPARE(Child<QLineEdit>(form, "Text10_0")->text(), QString::fromStdString(FormatPattern(BuiltInDefaults().DefCf, "#0.00")));
    QCOMPARE(Child<QComboBox>(form, "Combo3")->currentText(), QString("長方形"));
    QVERIFY(Child<QRadioButton>(form, "Option5_0")->isChecked());
    QVERIFY(Child<QRadioButton>(form, "Option6_0")->isChecked());
    // Text8 stays disabled at start, when Option6_0, the middle of the beam, is chosen; the other
    // option of that pair is the one for a position measured from the left end.
    QVERIFY(!Child<QLineEdit>(form, "Text8")->isEnabled());
    QVERIFY(Child<QRadioButton>(form, "Option2_0")->isChecked());
    // Combo1_0 offers 14 beam depths beginning at 60 and Combo1_1 seven widths; index 6 is
    // therefore the last width, 150.
    QCOMPARE(Child<QComboBox>(form, "Combo1_0")->count(), 14);
    QCOMPARE(Child<QComboBox>(form, "Combo1_1")->count(), 7);
    QCOMPARE(Child<QComboBox>(form, "Combo1_0")->itemText(0), QString("60"));
    QCOMPARE(Child<QComboBox>(form, "Combo1_1")->itemText(6), QString("150"));
    QVERIFY(Child<QComboBox>(form, "Combo2")->count() > 0);
}

void MainFormTest::startWithInstallationFiles() {
    LayOutInstallation(dir_->path(), true);
    MainForm form(*job_, {dir_->path(), 1280});
    // The settings file's last job is not reopened: a new job.
    QCOMPARE(form.windowTitle(), kTitle + "   新規データ");
    QCOMPARE(job_->JobPath, std::string("新規データ"));
    // The folder and the history are taken over from the settings file although its last job is
    // not.
    QCOMPARE(job_->DataDir, std::string("/data/jobs"));
    QCOMPARE(form.ProgramSettings().History.size(), size_t(2));
    QCOMPARE(form.ProgramSettings().History[0], std::string("/data/jobs/前回の物件.Rys"));
    // The default data come from the file.
    QCOMPARE(job_->Defaults.DefCf, 0.9f);
    QCOMPARE(Child<QLineEdit>(form, "Text10_0")->text(), QString("0.90"));
    // The default class reaches the job and the option button alike: index 2 of the Option1 group
    // belongs to class 2.
    QCOMPARE(job_->CurrentClass, 2);
    QVERIFY(Child<QRadioButton>(form, "Option1_2")->isChecked());
    QCOMPARE(job_->InputUnit, 0);
    QVERIFY(Child<QRadioButton>(form, "Option7_0")->isChecked());
    QCOMPARE(Child<QLabel>(form, "Text1Unit_0")->text(), QString("(kg)"));
    // Icon, cursor, help file and pictures from the installation folder.
    QVERIFY(!form.windowIcon().isNull());
    // Qt reports BitmapCursor for a cursor made from an image, so this tells the loaded cursor
    // file from the pointing hand used without it.
    QCOMPARE(Child<QPushButton>(form, "Command1_0")->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(form.HelpFilePath(), FileIn(QDir(dir_->path()).absolutePath(), files::Help));
    QVERIFY(QFileInfo(form.HelpFilePath()).isFile());
    QVERIFY(!Child<QLabel>(form, "Picture2Image_0")->pixmap().isNull());
}

// Checks the layout in two stages: names, texts, tabs, limits, fonts and buddies on the hidden
// window, then panel switching and overlaps after show(), since those depend on visibility.
void MainFormTest::everyControlOfTheLayout() {
    LayOutInstallation(dir_->path(), false);
    MainForm form(*job_, {dir_->path(), 1280});
    struct Named {
        const char* name;
        const char* caption;  // nullptr: not checked
        const char* tip;
    };
    // Captions and tips are compared character by character, so half-width and full-width kana
    // count as different: "ﾁｪｯｸ" does not match "チェック".
    const Named controls[] = {
        {"VSViewPort1", nullptr, nullptr}, {"Label11", nullptr, nullptr}, {"List1", nullptr, nullptr},
        {"Command2_0", "上げる[↑]", "計算順序を入れ替えます。(上げる)"},
        {"Command2_1", "下げる[↓]", "計算順序を入れ替えます。(下げる)"},
        {"Text7_0", nullptr, "最大文字数： 20文字"}, {"Text7_1", nullptr, "最大スパン長： 50(m)"},
        {"Combo3", nullptr, nullptr}, {"Combo1_0", nullptr, "最大梁せい： 1000(mm)"},
        {"Combo1_1", nullptr, "最大梁幅： 1000(mm)"}, {"Text11_0", nullptr, nullptr}, {"Text11_1", nullptr, nullptr},
        {"Text11_2", nullptr, nullptr}, {"Option5_0", "単純梁", nullptr}, {"Option5_1", "片持梁", nullptr},
        {"Option1_0", "１類", nullptr}, {"Option1_4", "ﾕｰｻﾞｰ1", nullptr}, {"Option1_7", "3b類", nullptr},
        {"Combo2", nullptr, nullptr},
        {"Command3", "許応力度・ﾔﾝｸﾞ係数", "部材ごとの許容応力度、及びヤング係数を変更します"},
        {"drwPaper", nullptr, nullptr}, {"List2", nullptr, nullptr}, {"Label17", nullptr, nullptr},
        {"Label18", "[ｷｬﾝｾﾙ/ｸﾘｱｰ] で [ﾁｪｯｸ] [計算書] ﾎﾞﾀﾝ再表示", nullptr},
        {"TabStrip1", nullptr, nullptr}, {"TabStrip2", nullptr, nullptr},
        {"Text9_0", nullptr, nullptr}, {"Text9_3", nullptr, nullptr}, {"Text10_0", nullptr, nullptr},
        {"Text10_1", nullptr, nullptr},
        {"Check3", "たわみﾁｪｯｸに以下の判定値を使う", nullptr}, {"Text12_0", nullptr, nullptr},
        {"Text12_3", nullptr, nullptr}, {"Combo4", nullptr, nullptr},
        {"Text13", nullptr, "根太等で構造用合板を貼る場合の割増し値"},
        {"Check1_0", "この梁は計算しない", nullptr}, {"Check1_1", "短期荷重として計算", nullptr},
        {"Option6_0", "梁中央", nullptr},
        {"Option6_1", "任意位置(梁左端から)", "設計用曲げモーメントの算定位置を指定してください"},
        {"Text8", nullptr, nullptr},
        {"Check2_0", "ﾃﾞｰﾀ変更時のﾒｯｾｰｼﾞを表示しない", "ﾁｪｯｸ付けると 確認無しにデータを変更します"},
        {"Check2_1", "ﾌﾟﾚﾋﾞｭｰ終了時のﾒｯｾｰｼﾞを表示しない",
         "ﾁｪｯｸ付けると \"ﾌﾟﾚﾋﾞｭｰ終了(閉じる)\" 時の確認ﾒｯｾｰｼﾞを表示しません"},
        {"Option2_0", "1:集中荷重", nullptr}, {"Option2_1", "2:右上がり三角荷重", nullptr},
        {"Option2_2", "3:左上がり三角荷重", nullptr}, {"Option2_3", "4:等分布荷重", nullptr},
        {"Option2_4", "5:台形荷重", nullptr}, {"Option2_5", "6:三角荷重", nullptr},
        {"Picture2_0", nullptr, nullptr}, {"Picture2_5", nullptr, nullptr},
        {"Text1_0", nullptr, nullptr}, {"Text1_1", nullptr, nullptr}, {"Text2_3", nullptr, nullptr},
        {"Text3_3", nullptr, nullptr}, {"Text4_3", nullptr, nullptr}, {"Text5_5", nullptr, nullptr},
        {"Text6_3", nullptr, nullptr},
        {"CommandFullSpan", "全ｽﾊﾟﾝ", "荷重長さにスパン長を入力します"},
        {"Command5_0", "荷重追加", "入力エリア内の荷重データを追加します"},
        {"Command5_1", "変更", "現在選択中の荷重データを変更します"},
        {"Command5_2", "ｷｬﾝｾﾙ/ｸﾘｱｰ", "現在入力中の荷重データをクリアーします"},
        {"Command5_3", "削除", "現在選択中の荷重データを削除します"},
        {"Command4_0", "梁追加", "梁データを追加します"},
        {"Command4_1", "梁削除", "現在選択中の梁データを削除します"},
        {"Command4_2", "入力ｴﾘｱ ｸﾘｱｰ", "データ入力エリアをクリアーします。元データは変更されません"},
        {"Option7_0", "従来", "入力時の単位を [ｋｇ，ｔ ] で行います"},
        {"Option7_1", "ＳＩ", "入力時の単位を [Ｎ，ｋＮ] で行います"},
        {"Option4_0", "従来", "出力時の単位を [ｋｇ，ｔ ] で行います"},
        {"Option4_1", "ＳＩ", "出力時の単位を [Ｎ，ｋＮ] で行います"},
        {"Command1_0", "終 了", "終了します"}, {"Command1_1", "計算書", "計算書の作成、参照 を行います"},
        {"Command1_2", "変 更", "部材データを変更します"},
        {"Command1_3", "個 別ﾁｪｯｸ", "現在入力中の部材チェック表を表示します"},
    };
    for (const auto& c : controls) {
        // findChild searches the whole tree, so a control is found however deeply frames and tabs
        // nest it. The QVERIFY2 message names the missing one, which the loop would otherwise
        // leave unclear.
        auto* w = form.findChild<QWidget*>(QString::fromUtf8(c.name));
        QVERIFY2(w, c.name);
        if (c.caption) {
            // Push buttons, radio buttons and check boxes share QAbstractButton; labels are the
            // other kind with a caption. For any other widget the text stays empty, so giving it a
            // caption in the table makes the comparison fail.
            QString text;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
            if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
            QCOMPARE(text, QString::fromUtf8(c.caption));
        }
        if (c.tip) QCOMPARE(w->toolTip(), QString::fromUtf8(c.tip));
    }
    // The input area lies in the scrolling view.
    QVERIFY(Child<QScrollArea>(form, "VSViewPort1")->widget()->isAncestorOf(Child<QListWidget>(form, "List1")));
    QVERIFY(Child<QScrollArea>(form, "VSViewPort1")->widget()->isAncestorOf(Child<QPushButton>(form, "Command1_0")));
    // Tabs.
    QStringList tabs1, tabs2;
    // tabText gives an empty string for an index without a page, so a missing tab shows up as a
    // difference in the lists below.
    for (int i = 0; i < 3; ++i) {
        tabs1 << Child<QTabWidget>(form, "TabStrip1")->tabText(i);
        tabs2 << Child<QTabWidget>(form, "TabStrip2")->tabText(i);
    }
    QCOMPARE(tabs1, (QStringList{"有効率", "調整係数", "たわみ許容値"}));
    QCOMPARE(tabs2, (QStringList{"計算フラグ", "曲げＭ算定位置", "確認ﾒｯｾｰｼﾞ"}));
    // After switching, the current page must be the direct parent of Option6_0: the option sits on
    // the page itself, with no frame between.
    Child<QTabWidget>(form, "TabStrip2")->setCurrentIndex(1);
    QCOMPARE(Child<QTabWidget>(form, "TabStrip2")->currentWidget(), Child<QRadioButton>(form, "Option6_0")->parentWidget());
    // Duration factors and the maximum lengths of a few fields.
    QCOMPARE(Child<QComboBox>(form, "Combo4")->count(), 4);
    QCOMPARE(Child<QComboBox>(form, "Combo4")->itemText(3), QString("2.00 (短期)"));
    // The limit of 20 characters agrees with the tip of Text7_0 in the table. The other limits
    // count typed characters, not the size of the number.
    QCOMPARE(TypingLimit(Child<QLineEdit>(form, "Text7_0")), 20);
    QCOMPARE(TypingLimit(Child<QLineEdit>(form, "Text7_1")), 6);
    QCOMPARE(TypingLimit(Child<QLineEdit>(form, "Text1_0")), 7);
    QCOMPARE(TypingLimit(Child<QLineEdit>(form, "Text2_0")), 6);
    QCOMPARE(Child<QWidget>(form, "Picture2_4")->findChildren<QLineEdit*>().size(), 6);
    // Fonts: the proportional window font and the fixed-pitch field font,
    // asked for by the families installed for them.
    QCOMPARE(form.font().family(), QString("IPAPGothic"));
    // font() tells which family was asked for, QFontInfo which one the system really supplied.
    // Comparing both catches a machine where the font is missing and another is quietly
    // substituted.
    QCOMPARE(QFontInfo(form.font()).family(), QString("IPAPGothic"));
    QCOMPARE(Child<QListWidget>(form, "List2")->font().family(), QString("IPAGothic"));
    QCOMPARE(QFontInfo(Child<QListWidget>(form, "List2")->font()).family(), QString("IPAGothic"));
    // Each caption is the buddy of its control: in the frames, the tab pages
    // and the load panels, shown or not.
    const std::pair<const char*, const char*> buddies[] = {
        {"LabelName", "Text7_0"},       {"LabelSize_1", "Combo1_0"},   {"LabelSpecies", "Combo2"},
        {"LabelText9_3", "Text9_3"},    {"LabelText12_2", "Text12_2"}, {"LabelText13", "Text13"},
        {"Text1Label_0", "Text1_0"},    {"Text5Label_5", "Text5_5"}};
    for (const auto& [label, control] : buddies)
        QVERIFY2(Child<QLabel>(form, label)->buddy() == Child<QWidget>(form, control), label);
    // The load type options switch the panel and the full-span button.
    form.show();
    // Option indexes start at 0 and load types at 1: Option2_3 sets load type 4 and brings up
    // panel Picture2_3. The window had to be shown first, because isVisible() is false for any
    // child of a hidden window.
    Child<QRadioButton>(form, "Option2_3")->click();
    QCOMPARE(job_->CurrentLoadType, 4);
    QCOMPARE(Child<QStackedWidget>(form, "LoadPanels")->currentWidget(), Child<QWidget>(form, "Picture2_3"));
    QVERIFY(Child<QPushButton>(form, "CommandFullSpan")->isVisible());
    // The trapezoidal load has no use of the full-span button, so choosing it hides the button
    // again.
    Child<QRadioButton>(form, "Option2_4")->click();
    QVERIFY(!Child<QPushButton>(form, "CommandFullSpan")->isVisible());
    // Controls of the laid-out window do not overlap within their parent.
    for (QWidget* parent : form.findChildren<QWidget*>()) {
        QList<QWidget*> kids;
        // children() lists direct children only, so the rectangles collected are all relative to
        // the same parent and can be compared. Hidden tab pages and panels drop out, as do popups,
        // which have screen coordinates of their own.
        for (QObject* o : parent->children()) {
            auto* k = qobject_cast<QWidget*>(o);
            if (k && k->isVisible() && !k->isWindow()) kids << k;
        }
        // These containers arrange their inner parts themselves, such as viewports, scroll bars
        // and stacked pages, so their children are not held to the rule. The main window's own
        // children are left out too.
        if (qobject_cast<QScrollArea*>(parent) || qobject_cast<QTabWidget*>(parent) ||
            qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractScrollArea*>(parent) ||
            qobject_cast<QToolBar*>(parent) || parent->inherits("QStackedWidget") || parent == &form)
            continue;
        // Starting j after i tests each pair once: three children give 0-1, 0-2 and 1-2.
        // Neighbours that merely touch pass, since a QRect at x 0 with width 10 ends at 9 and the
        // next may begin at 10.
        for (int i = 0; i < kids.size(); ++i)
            for (int j = i + 1; j < kids.size(); ++j)
                QVERIFY2(!kids[i]->geometry().intersects(kids[j]->geometry()),
                         qPrintable(kids[i]->objectName() + " overlaps " + kids[j]->objectName() + " in " +
                                    parent->objectName()));
    }
}

void MainFormTest::menusAndToolbar() {
    MainForm form(*job_, {dir_->path(), 1280});
    QStringList titles;
    for (QMenu* m : Menus(form)) titles << m->title();
    QCOMPARE(titles, (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "実行(&J)", "設定(&S)", "ﾍﾙﾌﾟ(&H)"}));
    // Hidden actions are skipped, which matters for the file menu: with no history its recent-file
    // entries exist but are invisible, and the list expected below has none.
    auto items = [](QMenu* m) {
        QStringList l;
        for (QAction* a : m->actions())
            if (a->isVisible()) l << (a->isSeparator() ? QString("-") : a->text());
        return l;
    };
    QCOMPARE(items(Menus(form)[0]), (QStringList{"新規作成(&N)", "ﾃﾞｰﾀ読込み(&D)", "-", "上書き保存(&S)",
                                                "名前を付けて保存(&A)", "-", "ﾌﾟﾘﾝﾀｰの設定(&U)...", "-",
                                                "終了(&X)"}));
    QCOMPARE(items(Menus(form)[1]), (QStringList{"元に戻す(&U)", "やり直し(&R)"}));
    QCOMPARE(items(Menus(form)[2]),
             (QStringList{"計算書(&G)", "部材個別ﾁｪｯｸ(&C)", "断面力図(&D)", "-", "断面選定(&S)",
                          "全部材の断面選定(&A)"}));
    QCOMPARE(items(Menus(form)[3]),
             (QStringList{"樹種名ﾘｽﾄの登録(&L)", "出力設定(&P)", "荷重ｹｰｽ設定(&K)", "-", "ﾃﾞﾌｫﾙﾄ設定(&D)"}));
    QCOMPARE(items(Menus(form)[4]), (QStringList{"目次(&C)", "-", "ﾊﾞｰｼﾞｮﾝ情報(&V)"}));
    QStringList tools;
    // The tool bar is read by its tips, which are free of the access keys found in the menu texts.
    for (QAction* a : Child<QToolBar>(form, "Toolbar1")->actions()) tools << (a->isSeparator() ? QString("-") : a->toolTip());
    QCOMPARE(tools, (QStringList{"-", "新規作成", "データ読込み", "上書き保存", "-", "元に戻す", "やり直し", "-", "終了",
                                 "-", "断面力図"}));
    // The help contents of an installation without the help file report it missing.
    auto seen = AnswerNextModal("OK");
    // trigger() does not return until the message box is closed, so the answer has to be arranged
    // beforehand. HelpFilePath() gives a full path even when no such file exists, and the message
    // quotes it.
    form.findChild<QAction*>("MenuHelp_Mokuji")->trigger();
    QVERIFY(seen->seen);
    QCOMPARE(seen->text, NativePath(form.HelpFilePath()) + " が見つかりません。");
}

void MainFormTest::closeUnchangedAnswerNoKeepsRunning() {
    MainForm form(*job_, {dir_->path(), 1280});
    form.show();
    auto seen = AnswerNextModal("いいえ");
    // close() returns false when the window turns the close event down, which is how the answer
    // "いいえ" shows here.
    QVERIFY(!form.close());
    QVERIFY(seen->seen);
    QCOMPARE(seen->text, "『 " + kTitle + " 』 を終了します");
    QCOMPARE(seen->title, QString("確認メッセージ"));
    QVERIFY(!seen->hasIcon);
    QVERIFY(form.isVisible());
    // Neither the default data file nor the version value may be written before the user agrees to
    // end the program.
    QVERIFY(!QFile::exists(form.DefaultDataPath()));
    QVERIFY(ReadVersionValue().isEmpty());
    // The exit button asks the same question.
    auto again = AnswerNextModal("いいえ");
    // The button takes the same path as closing the window, so a second answer must be waiting
    // before the click.
    Child<QPushButton>(form, "Command1_0")->click();
    QVERIFY(again->seen);
    QVERIFY(form.isVisible());
}

void MainFormTest::closeChangedAnswerYesWritesFiles() {
    MainForm form(*job_, {dir_->path(), 1280});
    form.show();
    // Setting the flag directly stands for an edit; it alone switches the question to the one
    // about unsaved changes.
    job_->JobDirty = 1;
    auto seen = AnswerNextModal("はい");
    QVERIFY(form.close());
    QCOMPARE(seen->text, QString("データは変更されています。\n\n(新規データ)\n\nこのまま保存せず、終了しますか？"));
    QVERIFY(!form.isVisible());
    // The folder held no default data at the start, so this file can only come from the shut-down.
    QVERIFY(QFile::exists(form.DefaultDataPath()));
    // Reading the file back checks that it is well-formed as well as present, and that it carries
    // the program's version number. The version is also stored separately, as text.
    DefaultData back;
    QVERIFY(ReadDefaults(back, P(form.DefaultDataPath())).ok());
    QCOMPARE(int(back.DefVersion), int(VersionNumber));
    QCOMPARE(ReadVersionValue(), QString("206"));
    // The settings file is not written at shut-down.
    QVERIFY(!QFile::exists(form.SettingsPath()));
}

// The rows sit on both sides of the limit. One pixel short in either direction, 799 x 600 or 800 x
// 599, is enough to shrink the window, while exactly 800 x 600 keeps the designed size.
void MainFormTest::fitSmallScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("shrunk");
    QTest::newRow("640 x 480") << QSize(640, 480) << true;
    QTest::newRow("799 x 600") << QSize(799, 600) << true;
    QTest::newRow("800 x 599") << QSize(800, 599) << true;
    QTest::newRow("800 x 600") << QSize(800, 600) << false;
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << false;
}

void MainFormTest::fitSmallScreen() {
    QFETCH(QSize, screen);
    QFETCH(bool, shrunk);
    MainFormOptions options{dir_->path(), screen.width()};
    // The braces above give the folder and the screen width only; the height is set by its own
    // member so that both sides of the screen come from the row.
    options.screenHeight = screen.height();
    MainForm form(*job_, options);
    // Taken before show(), since the size of a shrunk window no longer tells what was designed.
    const QSize designed = form.DesignedSize();
    auto* view = Child<QScrollArea>(form, "VSViewPort1");
    // The input area has the designed client size, near 690 x 505 pixels;
    // with the menu bar and the toolbar the window fits an 800 x 600 screen.
    const QSize area = view->widget()->minimumSize();
    QVERIFY2(area.width() <= 710 && area.height() <= 515, qPrintable(QString("input area %1 x %2").arg(area.width()).arg(area.height())));
    QVERIFY2(designed.width() <= 800 && designed.height() <= 600, qPrintable(QString("designed %1 x %2").arg(designed.width()).arg(designed.height())));
    form.show();
    // Window size, viewport and scroll ranges are settled only once the window is on screen;
    // measured earlier they could still be provisional.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (shrunk) {
        // 85 % of the designed size, never more than the screen; the whole
        // input area can be scrolled into view.
        const QSize expected = QSize(qRound(designed.width() * 0.85), qRound(designed.height() * 0.85)).boundedTo(screen);
        // For a designed size of 800 x 600 the shrunk size is 680 x 510. A 799 x 600 screen takes
        // that as it is, while 640 x 480 cuts both sides down to the screen.
        QCOMPARE(form.size(), expected);
        QVERIFY(form.width() <= screen.width() && form.height() <= screen.height());
        QCOMPARE(view->widget()->size(), area);
        // A scroll bar's range is what does not fit: an area 690 wide in a viewport 660 wide
        // scrolls by 30. With the exact difference, the last row and column can be reached and no
        // blank strip follows.
        QCOMPARE(view->horizontalScrollBar()->maximum(), area.width() - view->viewport()->width());
        QCOMPARE(view->verticalScrollBar()->maximum(), area.height() - view->viewport()->height());
        QVERIFY(view->verticalScrollBar()->maximum() > 0);
    } else {
        QCOMPARE(form.size(), designed);
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(view->verticalScrollBar()->maximum(), 0);
        // Every control of the input area lies inside the view.
        const QRect shown = view->viewport()->rect();
        for (QWidget* w : view->widget()->findChildren<QWidget*>()) {
            // Controls on tab pages and load panels that are not showing have no meaningful place
            // in the view, so they are passed over.
            if (!w->isVisible()) continue;
            // A widget's position is relative to its own parent, which may be a frame inside a
            // frame; mapTo turns it into viewport coordinates before the comparison.
            const QRect r(w->mapTo(view->viewport(), QPoint(0, 0)), w->size());
            QVERIFY2(shown.contains(r), qPrintable(w->objectName()));
        }
    }
}

void MainFormTest::readOnlyInstallationUsesUserFolder() {
    LayOutInstallation(dir_->path(), true);
    // Kept from before the form exists, so that later comparisons reveal a change at start-up as
    // well as one at shut-down.
    const QByteArray installedDef = FileBytes(FileIn(dir_->path(), files::DefaultData));
    // The third value declares the installation folder not writable. The temporary folder itself
    // stays writable, so a stray write there would succeed and be caught by the byte comparison.
    MainFormOptions options{dir_->path(), 1280, false};
    MainForm form(*job_, options);
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCOMPARE(form.Folders().data, user);
    QCOMPARE(form.Folders().install, QDir(dir_->path()).absolutePath());
    // Seeded from the installation folder's copies.
    QVERIFY(QFile::exists(FileIn(user, files::Settings)));
    // Before shut-down the user's copy is the installed file byte for byte; it is changed only by
    // the writing at close().
    QCOMPARE(FileBytes(FileIn(user, files::DefaultData)), installedDef);
    QCOMPARE(job_->Defaults.DefCf, 0.9f);
    QCOMPARE(form.ProgramSettings().History.size(), size_t(2));
    form.show();
    auto seen = AnswerNextModal("はい");
    QVERIFY(form.close());
    // Written to the user folder; the installed copy stays as it was.
    QCOMPARE(FileBytes(FileIn(dir_->path(), files::DefaultData)), installedDef);
    DefaultData back;
    // The user's file now has the program's version number and still the 0.9 from the installed
    // copy, so the values travelled from installation to user folder, through the job and back to
    // disk.
    QVERIFY(ReadDefaults(back, P(FileIn(user, files::DefaultData))).ok());
    QCOMPARE(int(back.DefVersion), int(VersionNumber));
    QCOMPARE(back.DefCf, 0.9f);
    // The pure rule: a writable installation folder is its own data folder.
    QCOMPARE(ResolveFolders(dir_->path(), true, user).folders.data, dir_->path());
}

// Uses the installation's pictures because the load picture, too, must differ between a simple
// beam and a cantilever.
void MainFormTest::supportSwitchRedrawsWallAndPicture() {
    LayOutInstallation(dir_->path(), false);
    MainForm form(*job_, {dir_->path(), 1280});
    form.RedrawBeam(6.0);
    // The item count identifies the drawing: seven for a simple beam, three for a cantilever. A
    // change to how beams are drawn has to be matched here.
    QCOMPARE(Child<DiagramSurface>(form, "drwPaper")->Items().size(), size_t(7));
    // QPixmap has no comparison of content, so the pictures are compared as images.
    const QImage simple = Child<QLabel>(form, "Picture2Image_0")->pixmap().toImage();
    Child<QRadioButton>(form, "Option5_1")->click();
    form.RedrawBeam(6.0);
    QCOMPARE(Child<DiagramSurface>(form, "drwPaper")->Items().size(), size_t(3));
    QCOMPARE(Child<DiagramSurface>(form, "drwPaper")->Items()[1].fill, FillDiagonal);
    QVERIFY(Child<QLabel>(form, "Picture2Image_0")->pixmap().toImage() != simple);
    QVERIFY(!Child<QRadioButton>(form, "Option6_0")->isEnabled());
    // This form is never shown, so isVisible() would be false for every child. isHidden() asks
    // only whether the label itself is set to be hidden.
    QVERIFY(!Child<QLabel>(form, "LabelCantileverNote")->isHidden());
    // A negative span does nothing; a zero span only clears.
    form.RedrawBeam(-1);
    // Still the cantilever's three items: the negative span neither cleared the surface nor added
    // to it.
    QCOMPARE(Child<DiagramSurface>(form, "drwPaper")->Items().size(), size_t(3));
    form.RedrawBeam(0);
    QVERIFY(Child<DiagramSurface>(form, "drwPaper")->Items().empty());
}

void MainFormTest::loadListLinesAreDrawn() {
    MainForm form(*job_, {dir_->path(), 1280});
    form.RedrawBeam(5.0);
    // Rows go straight into the list as text, with the load type number first, so no input through
    // the load fields is needed.
    Child<QListWidget>(form, "List2")->addItem("1   1500.0        2.5000");
    Child<QListWidget>(form, "List2")->addItem("4    -300.0  1.0000 0.0000 5.0000");
    // Counting from here keeps the check free of the number of items the beam itself takes.
    const size_t beam = Child<DiagramSurface>(form, "drwPaper")->Items().size();
    form.DrawLoadLine(-3, 0);  // below 0 counts as row 0
    QCOMPARE(Child<DiagramSurface>(form, "drwPaper")->Items().size(), beam + 3);
    QCOMPARE(Child<DiagramSurface>(form, "drwPaper")->Items().back().colour, int(ColourBlack));
    // Items are appended, so back() belongs to the latest call. The second row is drawn light blue
    // with 0 as second argument and light red with 1.
    form.DrawLoadLine(1, 0);
    QCOMPARE(Child<DiagramSurface>(form, "drwPaper")->Items().back().colour, int(ColourLightBlue));
    form.DrawLoadLine(1, 1);
    QCOMPARE(Child<DiagramSurface>(form, "drwPaper")->Items().back().colour, int(ColourLightRed));
    // A member's own rows, in normal mode.
    job_->Beam(1).LoadType[0] = 6;
    job_->Beam(1).LoadValue[0] = 0.2f;
    job_->Beam(1).LoadHeight[0] = 1;
    job_->Beam(1).LoadLen[0] = {1, 2, 0, 0};
    const size_t before = Child<DiagramSurface>(form, "drwPaper")->Items().size();
    form.DrawMemberLoad(1);
    QCOMPARE(Child<DiagramSurface>(form, "drwPaper")->Items().size(), before + 2);
}

void MainFormTest::switchToWindowHidesUntilClosed() {
    MainForm form(*job_, {dir_->path(), 1280});
    form.show();
    // Must come from new: WA_DeleteOnClose makes Qt delete the window after it closes, which would
    // be a second destruction for a local object.
    auto* other = new QWidget;
    other->setAttribute(Qt::WA_DeleteOnClose);
    bool mainHiddenMeanwhile = false, otherShown = false;
    // SwitchToWindow returns only after the other window has closed, so the look at both windows
    // must be scheduled first and run inside the call. Results go into plain flags because the
    // other window may be gone afterwards.
    QTimer::singleShot(100, [&] {
        mainHiddenMeanwhile = !form.isVisible();
        otherShown = other->isVisible();
        other->close();
    });
    form.SwitchToWindow(other);
    QVERIFY(otherShown);
    QVERIFY(mainHiddenMeanwhile);
    QVERIFY(form.isVisible());
    QCOMPARE(job_->JobPath, std::string("新規データ"));
}

void MainFormTest::captionAndChangedQuestionNameTheJob() {
    MainForm form(*job_, {dir_->path(), 1280});
    // The caption shows just the file name, while the question further down gives the full path in
    // the platform's form. The space and Japanese characters in the name must survive both.
    job_->JobPath = "/home/user/物件/梁 2026.Rys";
    form.SetJobCaption();
    QCOMPARE(form.windowTitle(), kTitle + "   梁 2026.Rys");
    form.show();
    job_->JobDirty = 1;
    auto seen = AnswerNextModal("いいえ");
    QVERIFY(!form.close());
    QCOMPARE(seen->text,
             "データは変更されています。\n\n(" + NativePath("/home/user/物件/梁 2026.Rys") + ")\n\nこのまま保存せず、終了しますか？");
    QVERIFY(form.isVisible());
}

void MainFormTest::toolbarRunsTheMenuCommands() {
    ScriptedChooser cancelled;
    MainForm form(*job_, {dir_->path(), 1280});
    int saves = 0, news = 0, opens = 0;
    QAction* save = form.findChild<QAction*>("MenuFile_OverWrite");
    // These connections only count; they come on top of the form's own handling, so each command
    // still runs.
    connect(save, &QAction::triggered, [&] { ++saves; });
    connect(form.findChild<QAction*>("MenuFile_New"), &QAction::triggered, [&] { ++news; });
    connect(form.findChild<QAction*>("MenuFile_Read"), &QAction::triggered, [&] { ++opens; });
    // The toolbar shows the menu's own commands; saving waits for a member.
    auto* saveButton = Child<QToolButton>(form, "Toolbar1_Save");
    QCOMPARE(saveButton->defaultAction(), save);
    form.show();
    // A click on a disabled button triggers nothing, so the count stays at 0 while the job has no
    // member.
    QTest::mouseClick(saveButton, Qt::LeftButton);
    QCOMPARE(saves, 0);
    // Enabling the action is enough to wake the button, because a tool button follows its default
    // action.
    save->setEnabled(true);
    QTest::mouseClick(saveButton, Qt::LeftButton);
    QCOMPARE(saves, 1);
    QTest::mouseClick(Child<QToolButton>(form, "Toolbar1_New"), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>(form, "Toolbar1_Open"), Qt::LeftButton);
    QCOMPARE(news, 1);
    QCOMPARE(opens, 1);
    // "終了" asks the close question.
    auto seen = AnswerNextModal("いいえ");
    QTest::mouseClick(Child<QToolButton>(form, "Toolbar1_Exit"), Qt::LeftButton);
    QVERIFY(seen->seen);
    QVERIFY(form.isVisible());
}

void MainFormTest::recentFilesListedFromTheSettings() {
    // Collects the stored paths from the actions' data, not their texts, since the text has
    // separators and "&" altered for display. The separator bears the same name prefix, so it is
    // reported along with the entries.
    auto visibleEntries = [](const MainForm& form) {
        QStringList l;
        for (QAction* a : Menus(form)[0]->actions())
            if (a->isVisible() && a->objectName().startsWith("MenuFile_UsedFile"))
                l << (a->isSeparator() ? QString("-") : a->data().toString());
        return l;
    };
    {
        // The block destroys this form before the settings file is written, so the next form is
        // the first one to read it.
        MainForm form(*job_, {dir_->path(), 1280});
        QVERIFY(visibleEntries(form).isEmpty());  // not even the separator
    }
    Settings s;
    s.History = {"/data/jobs/前回の物件.Rys", "/data/jobs/梁&柱.Rys"};
    QVERIFY(WriteSettings(s, P(FileIn(dir_->path(), files::Settings))).ok());
    MainForm form(*job_, {dir_->path(), 1280});
    QCOMPARE(visibleEntries(form), (QStringList{"-", "/data/jobs/前回の物件.Rys", "/data/jobs/梁&柱.Rys"}));
    // A "&" in a path is shown, not taken as an access key; the entry shows
    // the path with the platform's separators and opens it as stored.
#ifdef _WIN32
    const QString shown = "\\data\\jobs\\梁&&柱.Rys";
#else
    // In a menu text "&&" is displayed as a single "&"; a lone one would vanish and underline the
    // next character.
    const QString shown = "/data/jobs/梁&&柱.Rys";
#endif
    QCOMPARE(form.findChild<QAction*>("MenuFile_UsedFile_2")->text(), shown);

    // A settings file grown far past any settings the program writes holds
    // up nothing: no message before the window, and its values are read.
    QFile grown(FileIn(dir_->path(), files::Settings));
    // Appending keeps the valid settings at the front and adds spaces worth three times the size
    // limit behind them, so the history is still there to be read.
    QVERIFY(grown.open(QIODevice::Append));
    QVERIFY(grown.write(QByteArray(3 * int(MaxSettingsBytes), ' ')) > 0);
    grown.close();
    // The watch must be set before the constructor, as a message about the file would open inside
    // it.
    auto told = AnswerNextModal("OK", 100);
    MainForm again(*job_, {dir_->path(), 1280});
    QTest::qWait(200);  // the watch ends before the next test's
    QVERIFY(!told->seen);
    QCOMPARE(visibleEntries(again), (QStringList{"-", "/data/jobs/前回の物件.Rys", "/data/jobs/梁&柱.Rys"}));
}

void MainFormTest::unreadableAndUnwritableFilesAreTold() {
    // A folder where the default data file belongs: it can be neither read
    // at start-up nor replaced at shut-down. Both are told with the path,
    // and the program still ends.
    QVERIFY(QDir(dir_->path()).mkdir(QString::fromUtf8(files::DefaultData)));
    const QString defPath = FileIn(QDir(dir_->path()).absolutePath(), files::DefaultData);
    // The message comes up while the form is being constructed, so its answer is prepared first.
    auto atStart = AnswerNextModal("OK");
    MainForm form(*job_, {dir_->path(), 1280});
    QVERIFY(atStart->seen);
    QCOMPARE(atStart->title, QString("確認ﾒｯｾｰｼﾞ"));
    // Only the beginning is compared, because the text may go on after the path.
    QVERIFY2(atStart->text.startsWith("次のファイルを読み込めませんでした。\n\n" + NativePath(defPath)),
             qPrintable(atStart->text));
    // A default data file that cannot be read leaves the job with the built-in values, not with
    // half-filled ones.
    QVERIFY(job_->Defaults == BuiltInDefaults());

    form.show();
    // Two boxes follow each other within one close(): "はい" agrees to end the program, then "OK"
    // acknowledges the failed save.
    auto boxes = AnswerModalsInTurn({"はい", "OK"});
    QVERIFY(form.close());
    // Exactly two: the failed save is told once and nothing else asks for attention.
    QCOMPARE(boxes->size(), 2);
    QCOMPARE((*boxes)[1].title, QString("確認ﾒｯｾｰｼﾞ"));
    QVERIFY2((*boxes)[1].text.startsWith("次のファイルを保存できませんでした。\n\n" + NativePath(defPath) + "\n\n理由: "),
             qPrintable((*boxes)[1].text));
    QVERIFY(!form.isVisible());
}

// The set-up function is handed over for the whole run. The include below brings in the
// meta-object code, needed because the Q_OBJECT class is defined in this source file and not in a
// header.
int main(int argc, char** argv) { return RunWindowTest<MainFormTest>(argc, argv, SetUpAsTheProgram); }

#include "main_form_test.moc"
