// Recovery after a program that did not end: the real window in a child
// process types a member and adds it, and is killed (SIGKILL) once its
// recovery file is written; the next start offers the job. "はい" opens it as
// a changed job under its old file name, "いいえ" removes the file, and a
// program that ends normally leaves none.
#include <QDir>
#include <QProcess>
#include <QPushButton>

#include <cstdio>

#include "app/qt/recovery_file.h"
#include "form_driver.h"

using namespace rys;

namespace {

const char* const ChildMode = "RYS_RECOVERY_CHILD";

QStringList RecoveryFiles() { return QDir(RecoveryFolder()).entryList({"*.Rys"}, QDir::Files); }

// The child: a member typed and added, then "written" on stdout once the
// recovery file is there; then it waits to be killed, or ends as a user ends
// it ("end").
int RunChild(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpAsTheProgram();
    FormUnderTest f;
    Enter(f("Text7_0"), "G1");
    Enter(f("Text7_1"), "3.64");
    Enter(f("Combo1_1"), "105");
    Enter(f("Combo1_0"), "240");
    Click(f.operator()<QPushButton>("Command4_0"));
    QElapsedTimer waited;
    waited.start();
    while (RecoveryFiles().isEmpty()) {
        if (waited.elapsed() > 2000) {
            std::printf("late\n");
            return 2;
        }
        QTest::qWait(20);
    }
    std::printf("written after %lld ms\n", static_cast<long long>(waited.elapsed()));
    std::fflush(stdout);
    if (qgetenv(ChildMode) == "end") {
        // The close question ("データは変更されています…終了しますか？") answered yes.
        auto yes = AnswerNextModal(QString::fromUtf8("はい"));
        f.form->close();
        return yes->seen && f.form->isHidden() ? 0 : 3;
    }
    return app.exec();
}

// The child started in `mode`; its first line once the recovery file is written.
QString RunChildUntilWritten(QProcess& child, const char* mode) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(ChildMode), QString::fromLatin1(mode));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForStarted(10000)) return "not started";
    QElapsedTimer waited;
    waited.start();
    while (!child.canReadLine() && child.state() == QProcess::Running && waited.elapsed() < 60000)
        child.waitForReadyRead(200);
    return QString::fromUtf8(child.readLine()).trimmed();
}

} // namespace

class RecoveryTest : public FormTest {
    Q_OBJECT
private slots:
    void killedProgramIsOfferedAtTheNextStart_data();
    void killedProgramIsOfferedAtTheNextStart();
    void normalEndLeavesNoRecoveryFile();
};

void RecoveryTest::killedProgramIsOfferedAtTheNextStart_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("restored") << QString::fromUtf8("はい");
    QTest::newRow("removed") << QString::fromUtf8("いいえ");
}

void RecoveryTest::killedProgramIsOfferedAtTheNextStart() {
    QFETCH(QString, answer);
    QProcess child;
    const QString line = RunChildUntilWritten(child, "kill");
    QVERIFY2(line.startsWith("written"), qPrintable(line));
    qInfo("the killed program's recovery file: %s", qPrintable(line));
    child.kill();  // SIGKILL: no end of the program runs
    QVERIFY(child.waitForFinished(10000));
    const QStringList left = RecoveryFiles();
    QCOMPARE(left.size(), 1);

    FormUnderTest& f = NewForm();
    auto seen = AnswerNextModal(answer);
    f.form->OfferRecovery();
    QVERIFY(seen->seen);
    QVERIFY2(seen->text.startsWith(QString::fromUtf8("前回、保存されずに終了したデータがあります。")), qPrintable(seen->text));
    // The file of the killed program is gone either way.
    QVERIFY(!RecoveryFiles().contains(left[0]));
    if (answer == QString::fromUtf8("はい")) {
        const Job& job = *f.job;
        QCOMPARE(int(job.Info.MemberCount), 1);
        QCOMPARE(Utf8(job.Beam(1).Name), QString("G1"));
        QCOMPARE(job.Beam(1).Span, 3.64f);
        QCOMPARE(job.Beam(1).Width, 105.0f);
        QCOMPARE(job.Beam(1).Depth, 240.0f);
        QCOMPARE(job.JobPath, std::string(NewJobPath));
        QCOMPARE(job.JobDirty, 1);  // changed until it is saved
        QCOMPARE(Lines(f.operator()<QListWidget>("List1")), QStringList{"G1"});
        QCOMPARE(f.operator()<QLineEdit>("Text7_1")->text(), QString("3.64"));
        // The restored job is this program's to protect now.
        QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles().size(), 1, 3000);
    } else {
        QCOMPARE(int(f.job->Info.MemberCount), 0);
        QVERIFY(RecoveryFiles().isEmpty());
    }
}

void RecoveryTest::normalEndLeavesNoRecoveryFile() {
    QProcess child;
    const QString line = RunChildUntilWritten(child, "end");
    QVERIFY2(line.startsWith("written"), qPrintable(line));
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(RecoveryFiles().isEmpty());
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(ChildMode)) return RunChild(argc, argv);
    return RunWindowTest<RecoveryTest>(argc, argv, SetUpAsTheProgram);
}

#include "recovery_test.moc"
