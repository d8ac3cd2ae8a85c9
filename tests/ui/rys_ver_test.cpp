// The version dialog: its texts, the version line from the one version
// definition, and the OK button.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/qt/window_look.h"
#include "base/version.h"
#include "ui/dialogs/rys_ver.h"
#include "window_helpers.h"

using namespace rys;

class RysVerTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheProgramAndItsVersion();
    void okCloses();
};

void RysVerTest::showsTheProgramAndItsVersion() {
    Rys_Ver dialog;
    QCOMPARE(dialog.windowTitle(), QString("QUIM-Rys /木造梁桁断面算定"));
    // "Ver." and the three numbers joined by points, no blank between.
    QCOMPARE(Child<QLabel>(dialog, "LabelVersion")->text(), QString("Ver.2.0.6"));
    QCOMPARE(VersionLine(), QString("Ver.%1.%2.%3").arg(VersionNumber / 100).arg(VersionNumber / 10 % 10).arg(VersionNumber % 10));
    QCOMPARE(Child<QLabel>(dialog, "Label1")->text(), QString("QUIM - Rys／木造梁桁断面算定"));
    QCOMPARE(Child<QLabel>(dialog, "Label2")->text(), QString("木造梁桁断面算定プログラム"));
    QCOMPARE(Child<QLabel>(dialog, "Label3")->text(), QString("for Windows95/98/2000"));
    QCOMPARE(ControlsWithoutAccessibleName(dialog), QStringList());
}

void RysVerTest::okCloses() {
    Rys_Ver dialog;
    dialog.show();
    QTest::mouseClick(Child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    RysVerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "rys_ver_test.moc"
