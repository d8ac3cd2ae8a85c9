// The calculation sheet: the 29 rows of a member's table, the cell formats,
// the members two per page and the page header and footer.
#include <gtest/gtest.h>

#include <functional>

#include "report/calc_sheet.h"
#include "report/load_diagram.h"
#include "report/qt/report_fonts.h"
#include "report_fixtures.h"

namespace rys::report {
namespace {

using testing::AddLoad;
using testing::AddMember;
using testing::FixedMeasurer;
using testing::NewJob;
using testing::RectangleBeam;

// Returns a reference into the page's own item list, so it is only good while that page stays as
// it is. A page without a table throws, which gtest reports as a failure of the calling test with
// this message instead of letting it go on with a null pointer.
const PlacedTable& FirstTable(const Page& page) {
    for (const PageItem& item : page.items)
        if (const auto* t = std::get_if<PlacedTable>(&item)) return *t;
    throw std::runtime_error("no table on the page");
}

// Keeps the order in which the tables were placed. The page tests rely on it: a member's
// calculation table comes first and its load table next, so with two members on a page the indices
// 0 and 1 belong to the upper slot and 2 and 3 to the lower one.
std::vector<const PlacedTable*> Tables(const Page& page) {
    std::vector<const PlacedTable*> out;
    for (const PageItem& item : page.items)
        if (const auto* t = std::get_if<PlacedTable>(&item)) out.push_back(t);
    return out;
}

// One parameter of the row test. The member function sets up the beam and its factors, while
// result and judgement are written straight into the job, so the texts are checked against chosen
// numbers and not against a calculation.
struct MemberCase {
    const char* what;
    int unitMode;
    std::function<void(BeamRecord&, BeamFactors&)> member;
    CalcResultRecord result;
    // 0 prints OK and 1 prints NG, in the order bending stress, shear stress, deflection, span
    // ratio. {1, 0, 1, 0, 1} gives NG for fb, OK for fs, NG for the deflection in cm and OK for
    // L/100. The fifth entry is 1 in the cases that have an NG.
    std::array<int16_t, 5> judgement;
    std::array<const char*, 29> labels;  // nullptr: the plain label of the row
    // Compared directly, without a fallback like the one for labels, so a case has to give a
    // string for each of the 29 rows, "" for an empty one.
    std::array<const char*, 29> values;
};

// The index is the row number less one. The empty strings at indices 4, 9, 18, 22 and 27 are the
// spacer rows 5, 10, 19, 23 and 28, whose height the format test checks.
const std::array<const char*, 29> PlainLabels = {
    " 部 材 名",  " 断 面 寸 法  BxH", " ス パ ン 長  L", " 樹    種", "", "●設 計 応 力", "  曲げ Ｍ",
    "  せん断(左)αQL[QL]", "        (右)αQR[QR]", "", "●断 面 性 能", "  断面2次ﾓｰﾒﾝﾄ Ix", "  ﾔﾝｸﾞ係数 E",
    "  断面係数 Z", "  全断面積 A", "  有効ﾔﾝｸﾞ係数 Ee", "  有効断面係数 Ze", "  有効断面積 Ae", "",
    "●許 容 応 力 度", "  曲げ応力度 fb", "  せん断応力度 fs", "", "●判     定", "  曲げ応力度 σ",
    "  せん断応力度 τ", "  たわみ量 δ", "", "  備       考",
};

// The arguments are plain numbers that convert into each other, so two swapped ones still compile:
// keep to the order of the signature, in which E and Ee come before I. Moments are in t·m, shears
// in t and stresses in kg/cm2, whatever the unit mode of the job.
CalcResultRecord Result(float m, float ql, float qr, float aql, float aqr, double e, double ee, double i, double z,
                        double ze, double a, double ae, float fb, float fs, float sigma, float tau, float delta,
                        float ratio) {
    CalcResultRecord r;
    r.M = m, r.QL = ql, r.QR = qr, r.AlphaQL = aql, r.AlphaQR = aqr;
    r.E = e, r.Ee = ee, r.I = i, r.Z = z, r.Ze = ze, r.A = a, r.Ae = ae;
    r.fb = fb, r.fs = fs, r.Sigma = sigma, r.Tau = tau, r.Delta = delta, r.SpanRatio = ratio;
    return r;
}

// The judged values are rounded up: 12.341 shows as 12.35 and 0.5231 as 0.524. The span ratio is
// cut instead, 572.94 to 572.9 and 113.75 to 113.7. SI output multiplies by 9.80665, so a moment
// of 1.2 t·m is 120000 kg·cm and shows as 1176.798 kN·cm. Names are trimmed, "  G1  " to "G1".
const MemberCase Cases[] = {
    {"rectangle, simple beam at mid-span, conventional, OK",
     0,
     [](BeamRecord& b, BeamFactors&) { b = RectangleBeam("  G1  ", 105, 240, 3.64f); },
     Result(0.8f, 0.1234f, 0.0056f, 0.1851f, 0.0084f, 70000, 70000, 12096, 1008, 1008, 252, 252, 88.0f, 7.7f, 12.341f,
            0.0f, 0.5231f, 572.94f),
     {0, 0, 0, 0, 0},
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "  曲げ Ｍ (中央)"},
     {"G1", "     105 × 240 (mm)", "3.640 (m)", "すぎ", "", "", "80000.0 (kg･cm)", "185.1 [ 123.4](kg)",
      "8.4   [ 5.6](kg)", "", "", "12096.0 (cm4)   ", "70000.0 (kg/cm2)", "1008.0 (cm3)   ", "252.0 (cm2)   ",
      "70000.0 (kg/cm2)", "1008.0 (cm3)   ", "252.0 (cm2)   ", "", "", "88.0 (kg/cm2)", "7.7 (kg/cm2)", "", "",
      "12.35 (kg/cm2)≦ fb  OK", "0.00 (kg/cm2)≦ fs  OK", "0.524 (cm)≦ 2.0  OK \nL/ 572.9≦ L/300  OK", "",
      "形状係数α= 1.50, Fsys= 1.000\nFb=222.0, Fs=18.0 (kg/cm2)\n許容応力度fb(s)=1.10･Fb(s)/3\n有効率% E:100.0,Z:100.0,A:100.0"}},
    {"round log, cantilever, short-term, SI, NG",
     3,
     [](BeamRecord& b, BeamFactors& f) {
         // A round log has no breadth; the second size is its diameter and shows as 180φ.
         b = RectangleBeam("片持ち", 0, 180, 1.82f);
         b.SectionShape = ShapeRoundLog;
         b.ShapeFactor = 4.0f / 3.0f;
         b.Support = SupportCantilever;
         b.CalcPosMode = CalcPosGiven;  // ignored for a cantilever
         // Adds the last line of the remarks and makes them quote the short-term efficiency below,
         // E:90.0. The Ee row does not follow from it here: it prints the 63000 kg/cm2 given in
         // the result.
         b.ShortTerm = 1;
         b.EffEoShort = 90;
         // One of the two factors differing from 1 is enough to fill row 20, which then shows
         // both.
         b.Cb = 0.95f;
         // Replaces the 1.1 that the test sets before it calls this function, and comes back in
         // the remarks as 2.00･Fb(s)/3.
         f.DurationFactor = 2.0f;
     },
     Result(1.2f, 0.5f, 0.0f, 0.666667f, 0.0f, 70000, 63000, 5153.0, 572.6, 572.6, 254.5, 254.5, 100.0f, 12.0f, 150.0f,
            2.5f, 1.6f, 113.75f),
     {1, 0, 1, 0, 1},
     {},
     {"片持ち", "    180φ (mm)", "1.820 (m)", "すぎ", "", "", "1176.798 (kN･cm)", "6.538 [ 4.903](kN)",
      "0.000 [ 0.000](kN)", "", "", "5153.0 (cm4)   ", "686465.5 (N/cm2) ", "572.6 (cm3)   ", "254.5 (cm2)   ",
      "617819.0 (N/cm2) ", "572.6 (cm3)   ", "254.5 (cm2)   ", "", " Cf=1.00, Cb=0.95", "980.7 (N/cm2)    ",
      "117.7 (N/cm2)    ", "", "", "1471.00 (N/cm2)＞ fb  NG", "24.52 (N/cm2)≦ fs  OK",
      "1.601 (cm)＞ 1.5  NG \nL/ 113.7≦ L/100  OK", "",
      "形状係数α= 1.33, Fsys= 1.000\nFb=2177.1, Fs=176.5 (N/cm2)\n許容応力度fb(s)=2.00･Fb(s)/3\n有効率% E:90.0,Z:100.0,A:100.0\n"
      "短期荷重として算定"}},
    {"typed-in properties, simple beam at a position, conventional in / SI out, own limits",
     1,
     [](BeamRecord& b, BeamFactors&) {
         // The sizes can stay zero because a typed-in section prints a fixed text in row 2 in
         // place of its dimensions.
         b = RectangleBeam("1234567890123", 0, 0, 4.0f);
         b.SectionShape = ShapeTypedIn;
         b.ShapeFactor = 1.0f;
         // A given position on a simple beam fills row 6 with the distance from the left end and
         // takes the "(中央)" off the label of row 7.
         b.CalcPosMode = CalcPosGiven;
         b.CalcPos = 1.25f;
         // Switches the deflection row to the two limits below: it compares with 1.5 cm and L/250
         // where the first case, without them, has 2.0 cm and L/300.
         b.OwnDeflLimits = 1;
         b.DeflLimitLong = 1.5f;
         b.SpanRatioLong = 250;
         // The blanks around the name must be gone in row 4.
         b.SpeciesName = " ひのき ";
     },
     Result(-0.05f, -0.2f, 0.3f, -0.2f, 0.3f, 70000, 70000, 20000, 1000, 1000, 300, 300, 88.0f, 7.7f, -5.0f, 1.0f,
            0.0f, 1.0e7f),
     {0, 0, 0, 0, 0},
     {},
     {"1234567890123", " 断面性能 直接入力", "4.000 (m)", "ひのき", "", "Ｍ算定位置:左端から 1.250m",
      "-49.033 (kN･cm)", "-1.961 [-1.961](kN)", "2.942 [ 2.942](kN)", "", "", "20000.0 (cm4)   ",
      "686465.5 (N/cm2) ", "1000.0 (cm3)   ", "300.0 (cm2)   ", "686465.5 (N/cm2) ", "1000.0 (cm3)   ",
      "300.0 (cm2)   ", "", "", "863.0 (N/cm2)    ", "75.5 (N/cm2)    ", "", "", "-49.03 (N/cm2)≦ fb  OK",
      "9.81 (N/cm2)≦ fs  OK", "0.000 (cm)≦ 1.5  OK \nL/ 999999.9≦ L/250  OK", "",
      "形状係数α= 1.00, Fsys= 1.000\nFb=2177.1, Fs=176.5 (N/cm2)\n許容応力度fb(s)=1.10･Fb(s)/3\n有効率% E:100.0,Z:100.0,A:100.0\n"
      "１(N)=1/9.80665 ≒ 0.102(kg)"}},
    {"clamped values, conventional",
     0,
     [](BeamRecord& b, BeamFactors&) { b = RectangleBeam("C", 105, 105, 50.0f); },
     Result(-2.0e6f, 2000.0f, -3000.0f, 3000.0f, -4500.0f, 70000, 70000, 1013, 193, 193, 110, 110, 88.0f, 7.7f, 2.0e7f,
            -3.0f, 1234.5f, 0.04f),
     {1, 0, 1, 1, 1},
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "  曲げ Ｍ (中央)"},
     {"C", "     105 × 105 (mm)", "50.000 (m)", "すぎ", "", "", "-99999999999.9 (kg･cm)",
      "999999.9 [ 999999.9](kg)", "-999999.9 [-999999.9](kg)", "", "", "1013.0 (cm4)   ", "70000.0 (kg/cm2)",
      "193.0 (cm3)   ", "110.0 (cm2)   ", "70000.0 (kg/cm2)", "193.0 (cm3)   ", "110.0 (cm2)   ", "", "",
      "88.0 (kg/cm2)", "7.7 (kg/cm2)", "", "", "9999999.90 (kg/cm2)＞ fb  NG", "-3.00 (kg/cm2)≦ fs  OK",
      "1234.5 (cm)＞ 2.0  NG \nL/ 0.0＞ L/300  NG", "",
      "形状係数α= 1.50, Fsys= 1.000\nFb=222.0, Fs=18.0 (kg/cm2)\n許容応力度fb(s)=1.10･Fb(s)/3\n有効率% E:100.0,Z:100.0,A:100.0"}},
};

// Only the TEST_P below runs with this fixture and its parameter. The plain TESTs that use the
// same name derive from gtest's base class, so GetParam is not available in them.
class CalcTableRows : public ::testing::TestWithParam<MemberCase> {};

TEST_P(CalcTableRows, AllTwentyNineTexts) {
    const MemberCase& c = GetParam();
    // Unit modes: 0 is conventional in and out, 1 conventional in and SI out, 2 SI in and
    // conventional out, 3 SI in and out.
    Job job = NewJob(c.unitMode);
    BeamRecord beam;
    BeamFactors factors;
    factors.DurationFactor = 1.1f;
    factors.Fsys = 1.0f;
    // Called after the defaults are set, so that a case can override them, as the round log does
    // with the duration factor.
    c.member(beam, factors);
    // Member numbers start at 1, as do the arguments of Factor and Beam, while Judgement is a
    // plain array from 0, hence the m - 1 below.
    const int m = AddMember(job, beam, factors.DurationFactor);
    job.Factor(m) = factors;
    // The job has one result record, not one per member, so what is stored here is what the text
    // functions read for m.
    job.CalcResult = c.result;
    job.Judgement[static_cast<size_t>(m - 1)] = c.judgement;

    const CalcTableTexts texts = CalcTableText(job, m);
    for (size_t row = 0; row < 29; ++row) {
        EXPECT_EQ(texts.value[row], c.values[row]) << c.what << ", row " << row + 1;
        EXPECT_EQ(texts.label[row], c.labels[row] ? c.labels[row] : PlainLabels[row]) << c.what << ", row " << row + 1;
    }

    // The composed table carries the same texts, in its 29 rows.
    ReportSheet sheet(std::make_shared<FixedMeasurer>());
    SetupReportPage(sheet);
    // The document must be started before composing, so that there is a page 1 to place the table
    // on and to read back.
    sheet.Doc.StartDoc();
    ComposeCalcTable(job, sheet, m, 0);
    const TextTable& table = FirstTable(sheet.Doc.GetPage(1)).table;
    ASSERT_EQ(table.RowCount(), 29);
    ASSERT_EQ(table.ColumnCount(), 2);
    // Table cells count from 1 and the text arrays from 0.
    for (int row = 1; row <= 29; ++row) {
        EXPECT_EQ(table.Cell(row, 1).text, texts.label[static_cast<size_t>(row - 1)]);
        EXPECT_EQ(table.Cell(row, 2).text, texts.value[static_cast<size_t>(row - 1)]);
    }
}

// Without this line the TEST_P has no parameters and does not run. The cases are numbered from 0
// in the test names, so the failure messages carry the text of c.what to tell them apart.
INSTANTIATE_TEST_SUITE_P(Members, CalcTableRows, ::testing::ValuesIn(Cases));

TEST(CalcTableRows, SimpleBeamTextsFollowTheSupportAndPosition) {
    Job job = NewJob(0);
    BeamRecord b = RectangleBeam("G", 105, 240, 3.64f);
    b.Support = SupportCantilever;
    b.CalcPosMode = CalcPosMidSpan;
    const int cantilever = AddMember(job, b);
    // A cantilever: no "(中央)" and no position, whatever CalcPosMode holds.
    EXPECT_EQ(CalcTableText(job, cantilever).label[6], "  曲げ Ｍ");
    EXPECT_EQ(CalcTableText(job, cantilever).value[5], "");
    // Cf = 1.00 and Cb = 1.00 exactly: an empty row 20; a factor just off 1 shows both.
    EXPECT_EQ(CalcTableText(job, cantilever).value[19], "");
    // The factor prints as 1.00 but is not equal to 1, which shows that the choice between an
    // empty and a filled row is made on the stored value and not on its rounded text.
    job.Beam(cantilever).Cf = 0.9999999f;
    EXPECT_EQ(CalcTableText(job, cantilever).value[19], " Cf=1.00, Cb=1.00");
}

TEST(CalcTableRows, ShearPaddingWithClampedEnds) {
    // Both ends clamped: the pad comes from the unclamped lengths and is
    // never negative.
    Job job = NewJob(0);
    const int m = AddMember(job, RectangleBeam("Q", 105, 240, 3.0f));
    // The value before the bracket is the Alpha one and the value inside it the plain one; setting
    // both makes both hit the limit.
    job.CalcResult.QL = job.CalcResult.AlphaQL = 15000.0f;  // 15000000.0 kg
    job.CalcResult.QR = job.CalcResult.AlphaQR = 2000.0f;   // 2000000.0 kg
    const CalcTableTexts t = CalcTableText(job, m);
    EXPECT_EQ(t.value[7], "999999.9 [ 999999.9](kg)");
    // The left text would be "15000000.0" with 10 characters and the right one "2000000.0" with 9,
    // so the right value gets one extra blank before the usual one, although both are shown as
    // 999999.9.
    EXPECT_EQ(t.value[8], "999999.9  [ 999999.9](kg)");
    // SI: the clamp is 9999.999.
    Job si = NewJob(3);
    const int n = AddMember(si, RectangleBeam("Q", 105, 240, 3.0f));
    // -2000 t is -19613.3 kN, beyond the limit. The sign survives the clamp but does not count for
    // the padding.
    si.CalcResult.QL = si.CalcResult.AlphaQL = -2000.0f;
    si.CalcResult.QR = si.CalcResult.AlphaQR = 0.01f;
    const CalcTableTexts u = CalcTableText(si, n);
    EXPECT_EQ(u.value[7], "-9999.999 [-9999.999](kN)");
    EXPECT_EQ(u.value[8], "0.098     [ 0.098](kN)");  // pad 4: "19613.300" against "0.098"
    // The moment was not set, so a new job's result starts at zero; the kN･cm format has three
    // decimals.
    EXPECT_EQ(u.value[6], "0.000 (kN･cm)");
}

TEST(CalcTableRows, NegativeValuesRoundingToZeroKeepTheirSign) {
    // A shear of -0.00001 t is -0.01 kg: shown "-0.0", with the bracket of a
    // negative end. An end of exactly zero, also -0.0, shows "0.0" and " [ ".
    Job job = NewJob(0);
    const int m = AddMember(job, RectangleBeam("Z", 105, 240, 3.0f));
    CalcResultRecord& r = job.CalcResult;
    // The sign is decided before rounding: -0.01 kg is below zero and keeps its minus, while -0.0f
    // is not below zero and loses it.
    r.AlphaQL = r.QL = -0.00001f;
    r.AlphaQR = r.QR = -0.0f;
    r.M = -0.0000001f;  // -0.01 kg·cm
    // Rounding up to two decimals gives zero here as well, and the minus stays.
    r.Sigma = -0.001f;
    r.Tau = -0.0f;
    const CalcTableTexts t = CalcTableText(job, m);
    EXPECT_EQ(t.value[6], "-0.0 (kg･cm)");
    EXPECT_EQ(t.value[7], "-0.0 [-0.0](kg)");
    EXPECT_EQ(t.value[8], "0.0 [ 0.0](kg)");
    EXPECT_EQ(t.value[24], "-0.00 (kg/cm2)≦ fb  OK");
    EXPECT_EQ(t.value[25], "0.00 (kg/cm2)≦ fs  OK");
}

TEST(CalcTableFormats, CellFontsAlignmentsAndSpacerRows) {
    // Both names deduce to pair<const char*, double>, although the literals differ in length, so
    // the braces form one list. The 12 narrow characters keep the 9 point font and the 13
    // full-width ones drop to 8.
    for (const auto& [name, valueSize] : {std::pair{"123456789012", 9.0}, std::pair{"１２３４５６７８９０１２３", 8.0}}) {
        Job job = NewJob(3);
        const int m = AddMember(job, RectangleBeam(name, 105, 240, 3.0f));
        ReportSheet sheet(std::make_shared<FixedMeasurer>());
        SetupReportPage(sheet);
        sheet.Doc.StartDoc();
        ComposeCalcTable(job, sheet, m, 0);
        const PlacedTable& placed = FirstTable(sheet.Doc.GetPage(1));
        const TextTable& t = placed.table;
        EXPECT_EQ(t.Cell(1, 2).font.size, valueSize) << name;
        EXPECT_EQ(t.columnWidths, (std::vector<int>{2000, 2700}));
        // An offset of 0 is the upper slot: the table starts exactly in the corner of the margins.
        EXPECT_EQ(placed.layout.left, sheet.Doc.Setup().marginLeft);
        EXPECT_EQ(placed.layout.top, sheet.Doc.Setup().marginTop);
        for (int row = 1; row <= 29; ++row) {
            EXPECT_EQ(t.Cell(row, 1).font.size, 9) << row;
            EXPECT_EQ(t.Cell(row, 1).font.face, "ＭＳ 明朝");
            EXPECT_EQ(t.Cell(row, 1).hAlign, HAlign::Left);
            EXPECT_EQ(t.Cell(row, 2).hAlign, HAlign::Right) << row;
            // These are the rows with an empty label. They are 57 twips high, about 1 mm, far less
            // than a line of 9 point text.
            const bool spacer = row == 5 || row == 10 || row == 19 || row == 23 || row == 28;
            if (spacer) {
                EXPECT_EQ(placed.layout.rowHeights[static_cast<size_t>(row - 1)], 57) << row;
            }
            // Bottom is the usual alignment of a value; the rows with a different one are picked
            // out below. The remarks in row 29 run over several lines and start at the top.
            VAlign v = VAlign::Bottom;
            if (row <= 4 || row == 6 || row == 20) v = VAlign::Center;
            if (row == 29) v = VAlign::Top;
            EXPECT_EQ(t.Cell(row, 2).vAlign, v) << row;
            // Rows 6 and 29 hold the longest texts and are always 8 point; row 1 depends on the
            // length of the name, as set up in the loop header.
            double size = 9;
            if (row == 6 || row == 29) size = 8;
            if (row == 1) size = valueSize;
            EXPECT_EQ(t.Cell(row, 2).font.size, size) << row;
        }
        // The font size goes back to the base size.
        EXPECT_EQ(sheet.Doc.Font().size, 10);
    }
}

// A job of three members with the middle one not calculated.
Job ThreeMembersOneSkipped() {
    Job job = NewJob(0);
    // The member numbers follow the order of the AddMember calls: A is 1, S is 2, B is 3 and C is
    // 4. The tests below use these numbers, so a new member belongs at the end.
    BeamRecord a = RectangleBeam("A", 105, 240, 3.0f);
    // The arguments after the type are the load, the lengths L1 to L4 and the height H. Each
    // calculated member gets a load, because a member without load rows has no load table and the
    // table counts below would change.
    AddLoad(a, 4, 0.2f, 0, 3.0f, 0, 0, 1.0f);
    AddMember(job, a);
    BeamRecord skipped = RectangleBeam("S", 105, 240, 3.0f);
    skipped.NoCalc = 1;
    AddMember(job, skipped);
    BeamRecord b = RectangleBeam("B", 105, 300, 4.0f);
    AddLoad(b, 1, 0.5f, 2.0f);
    AddMember(job, b);
    BeamRecord c = RectangleBeam("C", 120, 300, 2.0f);
    c.Support = SupportCantilever;
    AddLoad(c, 1, 0.3f, 2.0f);
    AddMember(job, c);
    // The directory is there to be stripped: the page header shows the file name only.
    job.JobPath = "/home/user/jobs/beam01.Rys";
    return job;
}

TEST(BuildReport, MembersTwoPerPageSkippingNoCalc) {
    Job job = ThreeMembersOneSkipped();
    ReportSheet sheet(std::make_shared<FixedMeasurer>());
    SetupReportPage(sheet);
    // BuildReport calculates the members itself before it composes them, so no results are put
    // into the job here.
    BuildReport(job, sheet);

    // An ASSERT, since the checks below read page 2.
    ASSERT_EQ(sheet.PageCount, 2);
    EXPECT_EQ(sheet.Doc.PageCount(), 2);
    // MemberPage is indexed by member number less one and holds page numbers from 1, which leaves
    // 0 free to mean that the member has no page.
    EXPECT_EQ(sheet.MemberPage[0], 1);
    EXPECT_EQ(sheet.MemberPage[1], 0);  // not in the report
    EXPECT_EQ(sheet.MemberPage[2], 1);
    EXPECT_EQ(sheet.MemberPage[3], 2);

    const int top = sheet.Doc.Setup().marginTop;
    // The print area is about 25.2 cm high, so the lower slot starts about 12.6 cm below the top
    // margin.
    const int lower = top + CmToTwips(sheet.PrintHeightCm / 2);
    // Page 1: A in the upper slot, B (not the skipped S) in the lower one;
    // each block is its calculation table and its load table.
    const auto page1 = Tables(sheet.Doc.GetPage(1));
    // Two tables per member. The indices 0 and 2 below are the calculation tables, whose cell (1,
    // 2) holds the name.
    ASSERT_EQ(page1.size(), 4u);
    EXPECT_EQ(page1[0]->table.Cell(1, 2).text, "A");
    EXPECT_EQ(page1[0]->layout.top, top);
    EXPECT_EQ(page1[2]->table.Cell(1, 2).text, "B");
    EXPECT_EQ(page1[2]->layout.top, lower);
    // Page 2: C in the upper slot, the lower slot empty.
    const auto page2 = Tables(sheet.Doc.GetPage(2));
    ASSERT_EQ(page2.size(), 2u);
    EXPECT_EQ(page2[0]->table.Cell(1, 2).text, "C");
    EXPECT_EQ(page2[0]->layout.top, top);
    for (const PageItem& item : sheet.Doc.GetPage(2).items) {
        // Page items are a variant, so each kind is checked by its own geometry: a table by its
        // lower edge, a polygon by its points. Other kinds pass through without a check.
        std::visit(
            [&](const auto& it) {
                using T = std::decay_t<decltype(it)>;
                if constexpr (std::is_same_v<T, PlacedTable>) {
                    EXPECT_LT(it.layout.top + it.layout.Height(), lower);
                }
                if constexpr (std::is_same_v<T, PolygonItem>) {
                    for (auto [x, y] : it.points) EXPECT_LT(y, lower);
                }
            },
            item);
    }
    // The members were recalculated: the cantilever's judgement is set and
    // the report shows its moment (0.3 t at 2 m = 0.6 t·m = 60000 kg·cm).
    EXPECT_EQ(page2[0]->table.Cell(7, 2).text, "60000.0 (kg･cm)");
}

TEST(BuildReport, HeaderAndFooterOfEveryPage) {
    Job job = ThreeMembersOneSkipped();
    // The number printed on the first page; the second page counts on from it, giving 5 and 6. The
    // title appears on the first page only, the file name on both.
    job.Info.StartPage = 5;
    ReportSheet sheet(std::make_shared<FixedMeasurer>());
    SetupReportPage(sheet);
    BuildReport(job, sheet);
    ASSERT_EQ(sheet.PageCount, 2);
    // References into the current document. The later BuildReport calls start a new one, so the
    // checks after them fetch the pages again.
    const PageFrame& first = sheet.Doc.GetPage(1).frame;
    const PageFrame& second = sheet.Doc.GetPage(2).frame;
    EXPECT_EQ(first.header, (std::array<std::string, 3>{"梁桁断面算定結果", "", "beam01.Rys"}));
    EXPECT_EQ(second.header, (std::array<std::string, 3>{"", "", "beam01.Rys"}));
    EXPECT_EQ(first.footer, (std::array<std::string, 3>{"", "- 5 -", "QUIM-Rys／Ver.2.0.6"}));
    EXPECT_EQ(second.footer, (std::array<std::string, 3>{"", "- 6 -", "QUIM-Rys／Ver.2.0.6"}));
    EXPECT_EQ(first.font, (FontSpec{"ＭＳＰ 明朝", 10, false}));

    // No page numbers; a Windows path; a job not yet saved.
    job.Info.PageNumbering = 1;
    // Backslashes must separate directories as well, also on a system where they are ordinary
    // characters in a file name.
    job.JobPath = "C:\\Data\\梁\\job7.Rys";
    BuildReport(job, sheet);
    EXPECT_EQ(sheet.Doc.GetPage(1).frame.footer[1], "");
    EXPECT_EQ(sheet.Doc.GetPage(2).frame.header[2], "job7.Rys");
    // This path marks a job that was never saved; the header shows a fixed text for it and not a
    // file name.
    job.JobPath = NewJobPath;
    job.Info.ReportTitle = "";
    BuildReport(job, sheet);
    EXPECT_EQ(sheet.Doc.GetPage(1).frame.header, (std::array<std::string, 3>{"", "", "新規データ"}));
}

TEST(BuildReport, RebuildingStartsAFreshDocument) {
    Job job = ThreeMembersOneSkipped();
    ReportSheet sheet(std::make_shared<FixedMeasurer>());
    SetupReportPage(sheet);
    BuildReport(job, sheet);
    // C was the only member on page 2, so the second build must drop that page and also reset C's
    // entry in MemberPage from 2 to 0.
    job.Beam(4).NoCalc = 1;
    BuildReport(job, sheet);
    EXPECT_EQ(sheet.PageCount, 1);
    EXPECT_EQ(sheet.MemberPage[3], 0);
    // No members at all: one empty page with its header and footer.
    job.Info.MemberCount = 0;
    // With no members there is still one page, so that GetPage(1) remains valid for preview or
    // print code.
    BuildReport(job, sheet);
    EXPECT_EQ(sheet.PageCount, 1);
    EXPECT_TRUE(sheet.Doc.GetPage(1).items.empty());
    EXPECT_EQ(sheet.Doc.GetPage(1).frame.footer[2], "QUIM-Rys／Ver.2.0.6");
}

TEST(SetupReportPage, A4PortraitWithTheReportMargins) {
    ReportSheet sheet(std::make_shared<FixedMeasurer>());
    SetupReportPage(sheet);
    const PageSetup& s = sheet.Doc.Setup();
    // A4, 21.0 by 29.7 cm, in twips of 1/1440 inch. The margins are 2.5 cm at the left and bottom
    // and 2.0 cm at the top and right.
    EXPECT_EQ(s.width, 11906);
    EXPECT_EQ(s.height, 16838);
    EXPECT_EQ(s.marginLeft, 1418);
    EXPECT_EQ(s.marginTop, 1134);
    EXPECT_EQ(s.marginRight, 1134);
    EXPECT_EQ(s.marginBottom, 1418);
    // What the margins leave: 11906 - 1418 - 1134 = 9354 twips, at 567 to the cm about 16.5 cm.
    // The height is 16838 - 1134 - 1418 = 14286 twips, about 25.2 cm.
    EXPECT_NEAR(sheet.PrintWidthCm, 16.5, 0.01);
    EXPECT_NEAR(sheet.PrintHeightCm, 25.2, 0.01);
    EXPECT_EQ(sheet.Doc.Font(), (FontSpec{"ＭＳ 明朝", 10, false}));
}

// With the real fonts: a member with 20 load rows and a 20-character
// full-width name keeps its whole block inside its half page, in both slots.
TEST(BuildReport, FullMemberBlockStaysInsideItsHalfPage) {
    Job job = NewJob(0);
    // Two members fill one page: the simple beam takes the upper slot and the cantilever the lower
    // one, so both drawings are tried.
    for (int k = 0; k < 2; ++k) {
        BeamRecord b = RectangleBeam("あいうえおかきくけこさしすせそたちつてと", 105, 240, 12.5f);
        b.Support = k == 0 ? SupportSimple : SupportCantilever;
        // Short-term loading lengthens the remarks and a Cb other than 1 fills row 20, which makes
        // the calculation table as tall as possible.
        b.ShortTerm = 1;
        b.Cb = 0.9f;
        // The types run through 1 to 6 in turn, so each kind of load is drawn and listed. The
        // large negative values give the widest numbers in the load table.
        for (int i = 0; i < 20; ++i) AddLoad(b, 1 + i % 6, -123456.7f + i, 0.5f, 2.0f, 1.0f, 1.0f, 12.5f);
        AddMember(job, b);
    }
    job.InputUnit = UnitSI;  // mixed units: the longest remarks
    job.OutputUnit = UnitConventional;
    // The line breaks and row heights depend on real character widths here, which the fixed
    // measurer of the other tests cannot give.
    ReportSheet sheet(HighResolutionMeasurer());
    SetupReportPage(sheet);
    BuildReport(job, sheet);
    ASSERT_EQ(sheet.PageCount, 1);
    const PageSetup& s = sheet.Doc.Setup();
    const int half = CmToTwips(sheet.PrintHeightCm / 2);
    const int left = s.marginLeft, right = s.width - s.marginRight;
    for (int slot = 0; slot < 2; ++slot) {
        const int top = s.marginTop + slot * half;
        const int bottom = top + half;
        const auto tables = Tables(sheet.Doc.GetPage(1));
        ASSERT_EQ(tables.size(), 4u);
        // Valid for both slots because of the order of placement: 0 and 1 for the upper member, 2
        // and 3 for the lower one.
        const PlacedTable& calc = *tables[static_cast<size_t>(2 * slot)];
        const PlacedTable& loads = *tables[static_cast<size_t>(2 * slot + 1)];
        // The 20 loads and the header row.
        EXPECT_EQ(loads.table.RowCount(), 21);
        for (const PlacedTable* t : {&calc, &loads}) {
            EXPECT_GE(t->layout.top, top);
            EXPECT_LE(t->layout.top + t->layout.Height(), bottom) << "slot " << slot;
            EXPECT_GE(t->layout.left, left);
            EXPECT_LE(t->layout.left + t->table.Width(), right);
        }
        // The load table sits right of the calculation table.
        EXPECT_GE(loads.layout.left, calc.layout.left + calc.table.Width());
        EXPECT_EQ(loads.layout.left + loads.table.Width(), right);
        // The name is wrapped inside its cell, never cut.
        const CellLayout& name = calc.layout.Cell(1, 2);
        std::string joined;
        // Joining the lines must give the name back exactly, so a line break may neither drop nor
        // add a character.
        for (const auto& line : name.lines) joined += line.text;
        EXPECT_EQ(joined, "あいうえおかきくけこさしすせそたちつてと");
        // The room for text is the 2700 twips of the value column less the cell margin on both
        // sides.
        for (const auto& line : name.lines)
            EXPECT_LE(sheet.Doc.Measurer().TextWidth(name.font, line.text), 2700 - 2 * calc.table.cellMarginX);
    }
    // The polygons are held against the print area as a whole, not against the slot of their
    // member.
    for (const PageItem& item : sheet.Doc.GetPage(1).items) {
        if (const auto* p = std::get_if<PolygonItem>(&item)) {
            for (auto [x, y] : p->points) {
                EXPECT_GE(x, left);
                EXPECT_LE(x, right);
                EXPECT_GE(y, s.marginTop);
                EXPECT_LE(y, s.height - s.marginBottom);
            }
        }
    }
}

} // namespace
} // namespace rys::report
