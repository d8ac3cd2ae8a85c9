// The confirmation box, the close question, the document opener, the input
// error message and the member dialog, answered through their real windows;
// the paths the messages name, in the platform's form; and the texts of Qt's
// own dialogs in Japanese.
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/qt/file_messages.h"
#include "app/qt/message_box.h"
#include "app/qt/window_look.h"
#include "model/input_check.h"
#include "modal_helper.h"
#include "ui/dialogs/rys_msgbox.h"
#include "window_helpers.h"

using namespace rys;

// Drives the message boxes and dialogs through the windows a user sees. A test first sets a watch
// with AnswerNextModal, then makes the call that blocks on the box; the watch's timer fires in the
// box's own event loop, notes title, text and buttons, and clicks or closes. The test then
// compares the returned number with the notes in the shared SeenBox. Setting the watch after the
// call would be too late, since the call returns only once the box is answered. The _data methods
// supply the rows for the tests they are named after.
class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void askUserButtonSetsAndAnswers_data();
    void askUserButtonSetsAndAnswers();
    void askUserUnknownSetShowsNothing();
    void askUserShowsCarriageReturnsAsLines();
    void confirmCloseAnswers();
    void openDocumentMissingFile();
    void pathsAreShownWithThePlatformsSeparators_data();
    void pathsAreShownWithThePlatformsSeparators();
    void showInputErrorUsesTheCoreText();
    void memberDialogButtons();
    void memberDialogAnswers_data();
    void memberDialogAnswers();
    void selectedOptionAndCaption();
    void qtDialogsSpeakJapanese();
};

// The answers are numbered as in the Windows MessageBox, so a caption keeps its number in whatever
// set it appears: Cancel is 2 in sets 1, 3 and 5, and Retry is 4 in sets 2 and 5.
void MessageBoxTest::askUserButtonSetsAndAnswers_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    const QString ok = "OK", cancel = "キャンセル", abort = "中止", retry = "再試行", ignore = "無視",
                  yes = "はい", no = "いいえ";
    QTest::newRow("0 OK") << 0 << QStringList{ok} << ok << 1;
    QTest::newRow("1 OK") << 1 << QStringList{ok, cancel} << ok << 1;
    QTest::newRow("1 Cancel") << 1 << QStringList{ok, cancel} << cancel << 2;
    QTest::newRow("2 Abort") << 2 << QStringList{abort, retry, ignore} << abort << 3;
    QTest::newRow("2 Retry") << 2 << QStringList{abort, retry, ignore} << retry << 4;
    QTest::newRow("2 Ignore") << 2 << QStringList{abort, retry, ignore} << ignore << 5;
    QTest::newRow("3 Yes") << 3 << QStringList{yes, no, cancel} << yes << 6;
    QTest::newRow("3 No") << 3 << QStringList{yes, no, cancel} << no << 7;
    QTest::newRow("3 Cancel") << 3 << QStringList{yes, no, cancel} << cancel << 2;
    QTest::newRow("4 Yes") << 4 << QStringList{yes, no} << yes << 6;
    QTest::newRow("4 No") << 4 << QStringList{yes, no} << no << 7;
    QTest::newRow("5 Retry") << 5 << QStringList{retry, cancel} << retry << 4;
    QTest::newRow("5 Cancel") << 5 << QStringList{retry, cancel} << cancel << 2;
}

void MessageBoxTest::askUserButtonSetsAndAnswers() {
    QFETCH(int, set);
    QFETCH(QStringList, captions);
    QFETCH(QString, press);
    QFETCH(int, answer);
    auto seen = AnswerNextModal(press);
    // The last argument is what AskUser returns for a set it does not know, as the unknown set
    // test shows with 42. Here it is -5, which no row expects, so a fallback cannot pass for a
    // real answer.
    const int got = AskUser(nullptr, "質問", set, MsgTitle, -5);
    QVERIFY(seen->seen);
    QCOMPARE(got, answer);
    QCOMPARE(seen->title, QString("確認ﾒｯｾｰｼﾞ"));
    QCOMPARE(seen->text, QString("質問"));
    QVERIFY(!seen->hasIcon);
    // Both lists are sorted because the order of a box's buttons depends on the platform's layout;
    // only the captions themselves are checked.
    QStringList shown = seen->buttons;
    shown.sort();
    captions.sort();
    QCOMPARE(shown, captions);
}

void MessageBoxTest::askUserUnknownSetShowsNothing() {
    for (int set : {-1, 6, 9}) {
        // The watch counts 10 ms ticks and ends at the first one above 200, the 21st, so after
        // about 210 ms. That is why the wait below is 260 ms.
        auto seen = AnswerNextModal("OK", 200);
        QCOMPARE(AskUser(nullptr, "x", set, MsgTitle, 42), 42);
        QTest::qWait(260);  // past the watch, so it cannot answer a later box
        QVERIFY2(!seen->seen, "a box was shown for an unknown button set");
    }
}

void MessageBoxTest::askUserShowsCarriageReturnsAsLines() {
    auto seen = AnswerNextModal("OK");
    // Two carriage returns in a row must give two line breaks, so the empty line between the
    // paragraphs stays.
    AskUser(nullptr, "一行目\r\r二行目", AskOk, MsgTitleWide);
    QCOMPARE(seen->text, QString("一行目\n\n二行目"));
    QCOMPARE(seen->title, QString("確認メッセージ"));
}

void MessageBoxTest::confirmCloseAnswers() {
    auto yes = AnswerNextModal("はい");
    QCOMPARE(ConfirmClose(nullptr, "終了しますか"), 0);
    QCOMPARE(yes->title, QString("確認メッセージ"));
    QVERIFY(!yes->hasIcon);
    // A second watch is needed because each one answers a single box and then stops its timer.
    auto no = AnswerNextModal("いいえ");
    QCOMPARE(ConfirmClose(nullptr, "終了しますか"), 999);
    QVERIFY(no->seen);
}

void MessageBoxTest::openDocumentMissingFile() {
    QTemporaryDir dir;
    // The folder is new and empty, so the file cannot exist. The spaces, the semicolon and the
    // Japanese characters check that the message shows such a name whole.
    const std::string path = (dir.path() + "/無い ファイル;rm -rf x.HLP").toStdString();
    auto seen = AnswerNextModal("OK");
    QCOMPARE(OpenDocument(nullptr, path), 1);
    QVERIFY(seen->seen);
    QCOMPARE(seen->text, NativePath(QString::fromStdString(path)) + " が見つかりません。");
    QCOMPARE(seen->title, QString("確認メッセージ"));
    // An empty path takes the same way out as a missing file: a box is shown and the result is 1.
    auto empty = AnswerNextModal("OK");
    QCOMPARE(OpenDocument(nullptr, ""), 1);
    QVERIFY(empty->seen);
}

// A Windows user reads "C:\Users\…" in every message, never the "/" the
// program keeps; elsewhere the path is shown as it is. (The messages of the
// windows all name their paths through the same helper.)
void MessageBoxTest::pathsAreShownWithThePlatformsSeparators_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("onWindows");
    QTest::newRow("Qt's separators") << "C:/Users/設計/木造梁/梁伏図.Rys" << "C:\\Users\\設計\\木造梁\\梁伏図.Rys";
    QTest::newRow("already native") << "C:\\Users\\設計\\梁伏図.Rys" << "C:\\Users\\設計\\梁伏図.Rys";
    QTest::newRow("network share") << "//事務所/共有/梁伏図.Rys" << "\\\\事務所\\共有\\梁伏図.Rys";
    QTest::newRow("no folder") << "Ver" << "Ver";
}

void MessageBoxTest::pathsAreShownWithThePlatformsSeparators() {
    QFETCH(QString, path);
    QFETCH(QString, onWindows);
#ifdef _WIN32
    const QString shown = onWindows;
#else
    const QString shown = path;
#endif
    // The reason passed in follows the label of the same word, so the word appears twice in the
    // expected text.
    QCOMPARE(MessageText(MessageForFileFailure(FileAction::Write, path.toStdString(), "理由")),
             "次のファイルを保存できませんでした。\n\n" + shown + "\n\n理由: 理由");
}

void MessageBoxTest::showInputErrorUsesTheCoreText() {
    auto seen = AnswerNextModal("OK");
    ShowInputError(nullptr, 4);
    QCOMPARE(seen->title, QString("確認ﾒｯｾｰｼﾞ"));
    QCOMPARE(seen->text, MessageText(InputErrorMessage(4)));
    // The comparison above takes its expected text from InputErrorMessage itself, so it would hold
    // for any wording. This literal pins the condition shown for code 4 and the blank lines around
    // it.
    QVERIFY(seen->text.contains("\n\n  ( スパン長 < 荷重長さの合計 )\n\n"));
    QCOMPARE(seen->buttons, QStringList{"OK"});
}

void MessageBoxTest::memberDialogButtons() {
    {
        // With no members there is nothing to change, so button 1 is disabled; with 3, below, it
        // is enabled.
        Rys_MsgBox dialog("部材 1", 0);
        QCOMPARE(dialog.windowTitle(), QString("確認ﾒｯｾｰｼﾞ"));
        QCOMPARE(dialog.Button(0)->text(), QString("ｷｬﾝｾﾙ"));
        QCOMPARE(dialog.Button(1)->text(), QString("変更して算定"));
        QCOMPARE(dialog.Button(2)->text(), QString("追加して算定"));
        QVERIFY(!dialog.Button(1)->isEnabled());
        QVERIFY(dialog.Button(0)->isEnabled() && dialog.Button(2)->isEnabled());
    }
    Rys_MsgBox dialog("部材 1", 3);
    QVERIFY(dialog.Button(1)->isEnabled());
}

void MessageBoxTest::memberDialogAnswers_data() {
    QTest::addColumn<int>("members");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    QTest::newRow("cancel") << 2 << "ｷｬﾝｾﾙ" << 0;
    QTest::newRow("change") << 2 << "変更して算定" << 1;
    QTest::newRow("add") << 2 << "追加して算定" << 2;
    // Inspect skips buttons without text, so an empty caption finds no target and Answer closes
    // the window, which must count as cancel.
    QTest::newRow("close box") << 2 << "" << 0;
    // The button is found but disabled, so Answer closes the window instead of clicking: 0, not 1.
    QTest::newRow("change disabled, closed") << 0 << "変更して算定" << 0;
}

void MessageBoxTest::memberDialogAnswers() {
    QFETCH(int, members);
    QFETCH(QString, press);
    QFETCH(int, answer);
    auto seen = AnswerNextModal(press);
    const int got = RunMemberDialog(nullptr, "梁-1 を算定します", members);
    QVERIFY(seen->seen);
    QCOMPARE(got, answer);
    QVERIFY(seen->text.contains("この部材データをどうしますか？"));
    QVERIFY(seen->text.contains("梁-1 を算定します"));
    QCOMPARE(seen->disabledButtons.contains("変更して算定"), members == 0);
}

void MessageBoxTest::selectedOptionAndCaption() {
    QWidget w;
    QRadioButton a("a", &w), b("b", &w), c("c", &w);
    std::vector<QAbstractButton*> group{&a, &b, &c};
    QCOMPARE(SelectedOption(group, 7), 7);  // none chosen: the caller's value
    c.setChecked(true);
    QCOMPARE(SelectedOption(group, 7), 2);
    // Radio buttons with the same parent exclude each other, so checking a unchecks c and the
    // index goes from 2 to 0.
    a.setChecked(true);
    QCOMPARE(SelectedOption(group, 7), 0);
    SetCaption(&w, "QUIM-Rys /木造梁桁断面算定   新規データ");
    QCOMPARE(w.windowTitle(), QString("QUIM-Rys /木造梁桁断面算定   新規データ"));
}

// The buttons and labels of Qt's own dialogs (the file and print dialogs)
// in Japanese, as every text the user sees.
void MessageBoxTest::qtDialogsSpeakJapanese() {
    const QString english = QStringLiteral("Look in:");
    // Without a translator, translate returns its source text. This must hold before the
    // installation, or the comparison after it would prove nothing.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), english);
    QTemporaryDir install;
    if (!InstallQtJapaneseTexts(install.path()))
        QSKIP("Qt's Japanese translation is not installed (Debian package qt6-translations-l10n)");
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    QVERIFY2(lookIn != english && !lookIn.isEmpty(), qPrintable(lookIn));
    // Qt looks up the captions of its standard buttons in this context, apart from those of the
    // file dialog.
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QStringLiteral("Cancel"));
}

// QTEST_MAIN creates the QApplication that the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
