// The result window of one member: the value, limit and verdict texts of the
// four rows in both unit systems, and the real window calculating the current
// member, colouring its verdicts and closing by OK and by Escape.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "base/version.h"
#include "model/rys_cal.h"
#include "ui/dialogs/result_view_one.h"
#include "ui/dialogs/result_view_texts.h"
#include "window_helpers.h"
#include "../report/report_fixtures.h"

using namespace rys;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A job of one sound member, 105 × 240 over 3.64 m, without loads.
std::unique_ptr<Job> OneMemberJob() {
    using namespace report::testing;
    auto job = std::make_unique<Job>(NewJob(0));
    AddMember(*job, RectangleBeam("G1 大梁", 105, 240, 3.64f));
    job->CurrentMember = 1;
    return job;
}

// A uniform load of `load` per m² on a width of 1 m over the whole span.
void AddUniformLoad(BeamRecord& b, float load) { report::testing::AddLoad(b, LoadUniform, load, 0, b.Span); }

} // namespace

class ResultViewTest : public QObject {
    Q_OBJECT
private slots:
    void rowTexts_data();
    void rowTexts();
    void unitsAndNoteFollowTheInputUnit();
    void windowCalculatesTheCurrentMember();
    void verdictColours();
    void okAndEscapeClose();
    void largestValuesAndTheirWarning();
};

// One row of the window for hand-made results: σ, τ, δ and the span ratio
// with their limits (fb, fs, deflection limit, N) in either unit.
void ResultViewTest::rowTexts_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("row");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("limit");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<QString>("limitText");
    QTest::addColumn<bool>("ok");
    // σ rounds up to the hundredth.
    QTest::newRow("σ 95.861") << 0 << int(RowSigma) << 95.861f << 100.0f << "95.87" << "≦ 100.0" << true;
    QTest::newRow("σ over fb") << 0 << int(RowSigma) << 120.0f << 100.0f << "120.01" << "＞ 100.0" << false;
    QTest::newRow("σ equal fb") << 0 << int(RowSigma) << 100.0f << 100.0f << "100.01" << "≦ 100.0" << true;
    QTest::newRow("σ SI") << 1 << int(RowSigma) << 50.0f << 100.0f << "490.34" << "≦ 980.7" << true;
    // An upward stress shows 0.00 and passes, however large.
    QTest::newRow("σ negative") << 0 << int(RowSigma) << -250.0f << 100.0f << "0.00" << "≦ 100.0" << true;
    QTest::newRow("τ 7.2") << 0 << int(RowTau) << 7.2f << 8.0f << "7.20" << "≦ 8.0" << true;
    QTest::newRow("τ negative SI") << 1 << int(RowTau) << -20.0f << 8.0f << "0.00" << "≦ 78.5" << true;
    QTest::newRow("τ over") << 0 << int(RowTau) << 8.01f << 8.0f << "8.02" << "＞ 8.0" << false;
    // δ: three decimals below 100 cm, rounded up; one decimal above.
    QTest::newRow("δ 0.9996") << 0 << int(RowDelta) << 0.9996f << 2.0f << "1.000" << "≦ 2.0" << true;
    QTest::newRow("δ 0") << 0 << int(RowDelta) << 0.0f << 2.0f << "0.0" << "≦ 2.0" << true;
    QTest::newRow("δ upward") << 0 << int(RowDelta) << -0.34f << 2.0f << "-0.3" << "≦ 2.0" << true;
    QTest::newRow("δ over") << 0 << int(RowDelta) << 2.5f << 2.0f << "2.501" << "＞ 2.0" << false;
    QTest::newRow("δ 123.44") << 0 << int(RowDelta) << 123.44f << 200.0f << "123.5" << "≦ 200.0" << true;
    // The span ratio rounds down to the tenth; limits are whole numbers.
    QTest::newRow("L/300.04") << 0 << int(RowSpanRatio) << 300.04f << 300.0f << "L/300.0" << "≦ L/300" << true;
    QTest::newRow("L/299.99") << 1 << int(RowSpanRatio) << 299.99f << 300.0f << "L/299.9" << "＞ L/300" << false;
    QTest::newRow("L/10⁷") << 0 << int(RowSpanRatio) << 1e7f << 300.0f << "L/999999.9" << "≦ L/300" << true;
}

void ResultViewTest::rowTexts() {
    QFETCH(int, unit);
    QFETCH(int, row);
    QFETCH(float, value);
    QFETCH(float, limit);
    CalcResultRecord r;
    DeflectionLimits limits{2.0f, 300};
    r.fb = 100;
    r.fs = 8;
    r.SpanRatio = 1e7f;
    switch (row) {
    case RowSigma: r.Sigma = value, r.fb = limit; break;
    case RowTau: r.Tau = value, r.fs = limit; break;
    case RowDelta: r.Delta = value, limits.Limit = limit; break;
    case RowSpanRatio: r.SpanRatio = value, limits.N = int(limit); break;
    }
    const ResultViewTexts t = ComposeResultView("G1", r, limits, unit, unit == 0 ? 1.0f : UnitConversion);
    QFETCH(QString, valueText);
    QFETCH(QString, limitText);
    QFETCH(bool, ok);
    QCOMPARE(Q(t.values[row]), valueText);
    QCOMPARE(Q(t.limits[row]), limitText);
    QCOMPARE(t.ok[row], ok);
}

void ResultViewTest::unitsAndNoteFollowTheInputUnit() {
    const CalcResultRecord r;
    const ResultViewTexts kg = ComposeResultView("G1", r, {2.0f, 300}, 0, 1.0f);
    const ResultViewTexts si = ComposeResultView("G1", r, {2.0f, 300}, 1, UnitConversion);
    QCOMPARE(Q(kg.frameCaption), QString("[ G1 ] の断面チェック"));
    QCOMPARE(Q(kg.units[RowSigma]), QString("(kg/cm2)"));
    QCOMPARE(Q(kg.units[RowTau]), QString("(kg/cm2)"));
    QCOMPARE(Q(si.units[RowSigma]), QString("(N/cm2)"));
    QCOMPARE(Q(si.units[RowTau]), QString("(N/cm2)"));
    QCOMPARE(Q(si.units[RowDelta]), QString("(cm)"));
    QCOMPARE(Q(kg.note), QString("荷重単位を 入力単位 「kg」 として算定・表示"));
    QCOMPARE(Q(si.note), QString("荷重単位を 入力単位 「N」 として算定・表示"));
}

// The window calculates the current member when it is shown: without loads
// everything is zero and OK; with a load it shows that member's figures, in
// the job's input unit.
void ResultViewTest::windowCalculatesTheCurrentMember() {
    auto job = OneMemberJob();
    job->InputUnit = UnitConventional;
    SetUnitFactors(*job);
    {
        ResultView_One window(*job);
        window.show();
        QCOMPARE(window.windowTitle(), QString::fromUtf8(ProgramTitle));
        QCOMPARE(Child<QGroupBox>(window, "Frame1")->title(), QString("[ G1 大梁 ] の断面チェック"));
        const QStringList values = {"0.00", "0.00", "0.0", "L/999999.9"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(Child<QLabel>(window, QStringLiteral("LabelValue_%1").arg(i).toUtf8())->text(), values[i]);
            QCOMPARE(Child<QLabel>(window, QStringLiteral("LabelJudge_%1").arg(i).toUtf8())->text(), QString("OK"));
        }
        QCOMPARE(Child<QLabel>(window, "LabelTitle_0")->text(), QString("曲げ応力度 σ"));
        QCOMPARE(Child<QLabel>(window, "LabelTitle_3")->text(), QString("たわみスパン比"));
        QCOMPARE(Child<QLabel>(window, "LabelUnit_0")->text(), QString("(kg/cm2)"));
    }

    // 1 kN/m² over 3.64 m: the window shows what the calculation leaves in
    // CalcResult, in N/cm² for SI input.
    AddUniformLoad(job->Beam(1), 1.0f);
    job->InputUnit = UnitSI;
    SetUnitFactors(*job);
    ResultView_One window(*job);
    window.show();
    const CalcResultRecord r = job->CalcResult;
    QVERIFY(r.Sigma > 0 && r.Tau > 0 && r.Delta > 0);
    const ResultViewTexts t = ComposeResultView("G1 大梁", r, SelectDeflectionLimits(job->Beam(1), job->Defaults),
                                                1, UnitConversion);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(Child<QLabel>(window, QStringLiteral("LabelValue_%1").arg(i).toUtf8())->text(), Q(t.values[i]));
        QCOMPARE(Child<QLabel>(window, QStringLiteral("LabelLimit_%1").arg(i).toUtf8())->text(), Q(t.limits[i]));
    }
    QCOMPARE(Child<QLabel>(window, "LabelUnit_1")->text(), QString("(N/cm2)"));
    QCOMPARE(Child<QLabel>(window, "LabelNote")->text(), QString("荷重単位を 入力単位 「N」 として算定・表示"));
    // σ × 9.80665 + 0.005 to the hundredth.
    QCOMPARE(Child<QLabel>(window, "LabelValue_0")->text(),
             QString::number(double(float(r.Sigma * UnitConversion)) + 0.005, 'f', 2));
}

void ResultViewTest::verdictColours() {
    auto job = OneMemberJob();
    // Ten t/m overloads the beam in bending, shear and deflection.
    AddUniformLoad(job->Beam(1), 10.0f);
    job->InputUnit = UnitConventional;
    SetUnitFactors(*job);
    ResultView_One window(*job);
    window.show();
    auto* sigma = Child<QLabel>(window, "LabelJudge_0");
    QCOMPARE(sigma->text(), QString("NG"));
    QCOMPARE(sigma->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(Child<QLabel>(window, "LabelLimit_0")->text().startsWith(QString("＞ ")));

    job->Beam(1).LoadCount = 0;
    window.hide();
    window.show();
    QCOMPARE(sigma->text(), QString("OK"));
    QCOMPARE(sigma->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

// "OK" closes the window, and so does Escape while the button has the focus.
void ResultViewTest::okAndEscapeClose() {
    auto job = OneMemberJob();
    SetUnitFactors(*job);
    for (bool escape : {false, true}) {
        ResultView_One window(*job);
        auto* ok = Child<QPushButton>(window, "Command1");
        QCOMPARE(ok->text(), QString("OK"));
        QTimer::singleShot(0, &window, [&] {
            QCOMPARE(window.focusWidget(), ok);
            if (escape)
                QTest::keyClick(ok, Qt::Key_Escape);
            else
                QTest::mouseClick(ok, Qt::LeftButton);
        });
        QTimer::singleShot(3000, &window, [&] { window.done(99); });  // a window that stays open fails
        const int answer = window.exec();
        QVERIFY(answer != 99);
        QVERIFY(!window.isVisible());
    }
}

// Under the table the largest moment and deflection along the span; a point
// load at L/4 peaks under the load at 3PL/16, a third above PL/8 at mid-span,
// which the window tells in red. A uniform load peaks at the position: no warning.
void ResultViewTest::largestValuesAndTheirWarning() {
    auto job = OneMemberJob();
    report::testing::AddLoad(job->Beam(1), LoadPoint, 1.0f, 0.91f, 0, 0, 0, 0);
    job->InputUnit = UnitConventional;
    SetUnitFactors(*job);
    {
        ResultView_One window(*job);
        window.show();
        auto* moment = Child<QLabel>(window, "LabelMaxMoment");
        QCOMPARE(moment->text(), QString("最大曲げﾓｰﾒﾝﾄ  M = 0.683 t･m  (x = 0.910 m)"));  // 3 × 3.64 / 16
        QCOMPARE(moment->accessibleName(), QString("最大曲げﾓｰﾒﾝﾄ"));
        QVERIFY(Child<QLabel>(window, "LabelMaxDeflection")->text().startsWith(QString("最大たわみ  δ = ")));
        auto* warning = Child<QLabel>(window, "LabelShortfall");
        QVERIFY(warning->isVisible());
        QCOMPARE(warning->text().split('\n').first(), QString("算定位置の曲げﾓｰﾒﾝﾄは最大値より 33.3% 小さい"));
        QCOMPARE(warning->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
    job->Beam(1).LoadCount = 0;
    AddUniformLoad(job->Beam(1), 1.0f);
    job->InputUnit = UnitSI;
    SetUnitFactors(*job);
    ResultView_One window(*job);
    window.show();
    QVERIFY(Child<QLabel>(window, "LabelMaxMoment")->text().contains(QString(" kN･m  (x = 1.820 m)")));
    QVERIFY(!Child<QLabel>(window, "LabelShortfall")->isVisible());
}

QTEST_MAIN(ResultViewTest)
#include "result_view_test.moc"
