// The beam and load diagram: scale, beam and supports, the outline of every
// load type, heights, arrowheads and colours, read from the drawn items.
#include <QImage>
#include <QtTest>

#include <cmath>

#include "base/numbers.h"
#include "ui/main/beam_diagram.h"

using namespace rys;

namespace {

// World coordinates of an item's points, in drawing units (divided by s).
struct Seg {
    double x1, y1, x2, y2;
};

Seg Units(const DiagramSurface& d, const DiagramItem& it, double s) {
    const double k = LogicalPerMetre * s;
    return {it.x1 / k, (d.LogicalHeight() - it.y1) / k, it.x2 / k, (d.LogicalHeight() - it.y2) / k};
}

bool Near(double a, double b, double tol = 0.01) { return std::fabs(a - b) <= tol; }

LoadRow Load(int type, float w, float h, std::array<float, 4> len) {
    LoadRow l;
    l.type = type;
    l.value = w;
    l.height = h;
    l.len = len;
    return l;
}

struct Drawn {
    DiagramSurface surface;
    DiagramScale scale;
    std::vector<DiagramItem> items;  // of the load only
};

void DrawOne(Drawn& d, double span, const LoadRow& load, bool highlighted = false) {
    SetDiagramScale(d.surface, d.scale, span);
    d.surface.Clear();
    DrawLoadShape(d.surface, d.scale, load, highlighted);
    d.items = d.surface.Items();
}

} // namespace

class BeamDiagramTest : public QObject {
    Q_OBJECT
private slots:
    void scaleAndLogicalSize();
    void simpleBeamAndSupports();
    void cantileverWall();
    void beamIsTheSameForEverySpan();
    void loadOutlines_data();
    void loadOutlines();
    void loadHeights_data();
    void loadHeights();
    void concentratedArrowheads();
    void colours();
    void unknownTypeDrawsNothing();
    void paintsOverTheWholeWidget();
};

void BeamDiagramTest::scaleAndLogicalSize() {
    DiagramSurface d;
    DiagramScale sc;
    SetDiagramScale(d, sc, 5.94);
    QVERIFY(Near(sc.s, 0.2, 1e-12));
    QCOMPARE(sc.left, 2.0);
    QVERIFY(Near(d.LogicalWidth(), 33.7 * 567 * 0.2, 1e-9));
    QVERIFY(Near(d.LogicalHeight(), 10 * 567 * 0.2, 1e-9));
    // World (x, y) goes to (x × 567, height − y × 567), halves to even.
    QCOMPARE(d.LogicalX(1.0), 567L);
    QCOMPARE(d.LogicalY(0.0), long(std::lround(10 * 567 * 0.2)));
    SetDiagramScale(d, sc, 29.7);  // s = 1: logical height 5670
    QCOMPARE(d.LogicalX(0.5 / 567), 0L);   // 0.5 → 0
    QCOMPARE(d.LogicalX(1.5 / 567), 2L);   // 1.5 → 2
    QCOMPARE(d.LogicalY(5669.5 / 567), 0L);
}

void BeamDiagramTest::simpleBeamAndSupports() {
    DiagramSurface d;
    DiagramScale sc;
    const double span = 5.94;  // s = 0.2
    SetDiagramScale(d, sc, span);
    DrawBeamAndSupports(d, sc, span, false);
    const auto& items = d.Items();
    QCOMPARE(items.size(), size_t(7));  // beam + 2 × 3 lines
    const DiagramItem& beam = items[0];
    QCOMPARE(beam.kind, DiagramItem::Rect);
    QCOMPARE(beam.fill, 0);
    QCOMPARE(beam.colour, int(ColourBlack));
    QCOMPARE(beam.penWidth, 22L);  // 110 × 0.2
    const Seg b = Units(d, beam, sc.s);
    QVERIFY(Near(b.x1, 2.1) && Near(b.x2, 31.8));  // shifted 0.1 s to the right
    QVERIFY(Near(b.y1, 2.0) && Near(b.y2, 1.2));   // from yb down 0.8 s
    int fills = 0;
    for (size_t i = 1; i < items.size(); ++i) {
        QCOMPARE(items[i].kind, DiagramItem::Line);
        QCOMPARE(items[i].penWidth, 22L);
        QCOMPARE(items[i].colour, int(ColourBlack));
        fills += items[i].fill;
    }
    QCOMPARE(fills, 0);
    // Each triangle: apex at (xe, 1.2), base corners at xe ± 2/3, 0.2.
    for (int end = 0; end < 2; ++end) {
        const double xe = end == 0 ? 2.0 : 31.7;
        const Seg s1 = Units(d, items[1 + 3 * end], sc.s);
        const Seg s2 = Units(d, items[2 + 3 * end], sc.s);
        QVERIFY(Near(s1.x1, xe) && Near(s1.y1, 1.2));
        QVERIFY(Near(s1.x2, xe - 2.0 / 3) && Near(s1.y2, 0.2));
        QVERIFY(Near(s2.x1, xe - 2.0 / 3) && Near(s2.x2, xe + 2.0 / 3) && Near(s2.y2, 0.2));
    }
}

void BeamDiagramTest::cantileverWall() {
    DiagramSurface d;
    DiagramScale sc;
    SetDiagramScale(d, sc, 2.97);  // s = 0.1
    DrawBeamAndSupports(d, sc, 2.97, true);
    const auto& items = d.Items();
    QCOMPARE(items.size(), size_t(3));  // beam, wall, wall line: no triangles
    const DiagramItem& wall = items[1];
    QCOMPARE(wall.kind, DiagramItem::Rect);
    QCOMPARE(wall.fill, FillDiagonal);
    QCOMPARE(wall.fillColour, int(ColourBlack));
    QCOMPARE(wall.colour, int(ColourWhite));
    QCOMPARE(wall.penWidth, 11L);
    const Seg w = Units(d, wall, sc.s);
    QVERIFY(Near(w.x1, 0) && Near(w.x2, 2) && Near(w.y1, 8) && Near(w.y2, 0));
    const Seg line = Units(d, items[2], sc.s);
    QCOMPARE(items[2].colour, int(ColourBlack));
    QVERIFY(Near(line.x1, 2) && Near(line.x2, 2) && Near(line.y1, 0) && Near(line.y2, 8));
    // Only the wall is filled.
    QCOMPARE(items[0].fill, 0);
}

void BeamDiagramTest::beamIsTheSameForEverySpan() {
    // In drawing units (and so on the screen) a 3 m and a 12 m beam coincide,
    // and a uniform load over the whole span reaches from x0 to the right end.
    std::vector<std::vector<Seg>> pictures;
    std::vector<long> pens;
    for (double span : {3.0, 12.0}) {
        DiagramSurface d;
        DiagramScale sc;
        SetDiagramScale(d, sc, span);
        DrawBeamAndSupports(d, sc, span, false);
        DrawLoadShape(d, sc, Load(4, 0.3f, 1.0f, {0, float(span), 0, 0}), false);
        std::vector<Seg> segs;
        for (const auto& it : d.Items()) segs.push_back(Units(d, it, sc.s));
        pictures.push_back(segs);
        pens.push_back(d.Items()[0].penWidth);
        const Seg top = segs[segs.size() - 2];  // the uniform load's top line
        QVERIFY(Near(top.x1, 2.0) && Near(top.x2, 31.7));
    }
    QCOMPARE(pictures[0].size(), pictures[1].size());
    for (size_t i = 0; i < pictures[0].size(); ++i) {
        const Seg a = pictures[0][i], b = pictures[1][i];
        QVERIFY2(Near(a.x1, b.x1) && Near(a.y1, b.y1) && Near(a.x2, b.x2) && Near(a.y2, b.y2),
                 qPrintable(QString("item %1 differs").arg(i)));
    }
    QCOMPARE(pens[0], RoundToLong(110 * 3.0 / 29.7));
    QCOMPARE(pens[1], RoundToLong(110 * 12.0 / 29.7));
}

using Lines = QList<QList<double>>;  // x1, y1, x2, y2 in drawing units
Q_DECLARE_METATYPE(LoadRow)

void BeamDiagramTest::loadOutlines_data() {
    QTest::addColumn<LoadRow>("load");
    QTest::addColumn<Lines>("lines");
    // Span 29.7 m: s = 1, x0 = 2, yb = 2; q = 0.3 stands 3 high (top 5).
    const double a3 = 0.8 / 3;
    QTest::newRow("1 concentrated") << Load(1, 0.5f, 0, {10, 0, 0, 0})
                                    << Lines{{12, 2, 12, 7}, {12, 2, 12 - a3, 2.8}, {12, 2, 12 + a3, 2.8}};
    QTest::newRow("2 rising right") << Load(2, 0.3f, 1, {5, 10, 0, 0}) << Lines{{7, 2, 17, 5}, {17, 5, 17, 2}};
    QTest::newRow("3 rising left") << Load(3, 0.3f, 1, {5, 10, 0, 0}) << Lines{{7, 2, 7, 5}, {7, 5, 17, 2}};
    QTest::newRow("4 uniform") << Load(4, 0.15f, 2, {5, 10, 0, 0})
                               << Lines{{7, 2, 7, 5}, {7, 5, 17, 5}, {17, 5, 17, 2}};
    QTest::newRow("5 trapezoid") << Load(5, 0.3f, 1, {5, 3, 4, 2})
                                 << Lines{{7, 2, 10, 5}, {10, 5, 14, 5}, {14, 5, 16, 2}};
    QTest::newRow("6 triangle") << Load(6, 0.3f, 1, {5, 10, 0, 0}) << Lines{{7, 2, 12, 5}, {12, 5, 17, 2}};
}

void BeamDiagramTest::loadOutlines() {
    QFETCH(LoadRow, load);
    QFETCH(Lines, lines);
    Drawn d;
    DrawOne(d, 29.7, load);
    QCOMPARE(int(d.items.size()), int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(d.items[i].kind, DiagramItem::Line);
        QCOMPARE(d.items[i].fill, 0);       // loads are never filled
        QCOMPARE(d.items[i].penWidth, 70L); // 70 × s
        const Seg s = Units(d.surface, d.items[i], 1.0);
        const auto& e = lines[i];
        QVERIFY2(Near(s.x1, e[0]) && Near(s.y1, e[1]) && Near(s.x2, e[2]) && Near(s.y2, e[3]),
                 qPrintable(QString("line %1: (%2,%3)-(%4,%5)").arg(i).arg(s.x1).arg(s.y1).arg(s.x2).arg(s.y2)));
    }
}

void BeamDiagramTest::loadHeights_data() {
    QTest::addColumn<float>("w");
    QTest::addColumn<float>("height");
    QTest::addColumn<double>("drawnHeight");  // in units of s
    QTest::newRow("q 0.05: small") << 0.05f << 1.0f << 0.5;
    QTest::newRow("q 0.3") << 0.3f << 1.0f << 3.0;
    QTest::newRow("q 0.75 exactly") << 0.75f << 1.0f << 7.5;
    QTest::newRow("q 2.0: capped") << 2.0f << 1.0f << 7.5;
    QTest::newRow("q 0") << 0.0f << 1.0f << 0.0;
    QTest::newRow("negative -0.3") << -0.3f << 1.0f << 3.0;
    QTest::newRow("w × H: 0.1 × 3") << 0.1f << 3.0f << 3.0;
}

void BeamDiagramTest::loadHeights() {
    QFETCH(float, w);
    QFETCH(float, height);
    QFETCH(double, drawnHeight);
    for (double span : {3.0, 29.7}) {
        Drawn d;
        DrawOne(d, span, Load(4, w, height, {0, float(span), 0, 0}));
        QCOMPARE(d.items.size(), size_t(3));
        const Seg up = Units(d.surface, d.items[0], d.scale.s);
        QVERIFY2(Near(up.y2 - up.y1, drawnHeight, 0.02), qPrintable(QString::number(up.y2 - up.y1)));
    }
}

void BeamDiagramTest::concentratedArrowheads() {
    Drawn d;
    // Small load: 0.5 s high with a 0.5 s arrowhead at the beam.
    DrawOne(d, 29.7, Load(1, 0.05f, 0, {3, 0, 0, 0}));
    Seg head = Units(d.surface, d.items[1], 1.0);
    QVERIFY(Near(head.x1, 5) && Near(head.y1, 2) && Near(head.y2, 2.5) && Near(head.x2, 5 - 0.5 / 3));
    // Zero: no height; the arrowhead sits at the top end (on the beam), pointing up.
    DrawOne(d, 29.7, Load(1, 0.0f, 0, {3, 0, 0, 0}));
    const Seg shaft = Units(d.surface, d.items[0], 1.0);
    QVERIFY(Near(shaft.y1, 2) && Near(shaft.y2, 2));
    head = Units(d.surface, d.items[1], 1.0);
    QVERIFY(Near(head.y1, 2) && Near(head.y2, 2 - 0.8));
    // Negative: the arrowhead at the top, pointing up.
    DrawOne(d, 29.7, Load(1, -0.3f, 0, {3, 0, 0, 0}));
    head = Units(d.surface, d.items[2], 1.0);
    QVERIFY(Near(head.y1, 5) && Near(head.y2, 5 - 0.8) && Near(head.x2, 5 + 0.8 / 3));
}

void BeamDiagramTest::colours() {
    Drawn d;
    DrawOne(d, 6, Load(4, 0.3f, 1, {0, 6, 0, 0}));
    for (const auto& it : d.items) QCOMPARE(it.colour, int(ColourBlack));
    DrawOne(d, 6, Load(4, -0.3f, 1, {0, 6, 0, 0}));
    for (const auto& it : d.items) QCOMPARE(it.colour, int(ColourLightBlue));
    DrawOne(d, 6, Load(4, -0.3f, 1, {0, 6, 0, 0}), true);
    for (const auto& it : d.items) QCOMPARE(it.colour, int(ColourLightRed));
    QCOMPARE(PaletteColour(ColourLightBlue), QColor(0, 0, 255));
    QCOMPARE(PaletteColour(ColourLightRed), QColor(255, 0, 0));
}

void BeamDiagramTest::unknownTypeDrawsNothing() {
    Drawn d;
    for (int type : {0, 7, -1}) {
        DrawOne(d, 6, Load(type, 0.3f, 1, {0, 6, 0, 0}));
        QVERIFY(d.items.empty());
    }
}

void BeamDiagramTest::paintsOverTheWholeWidget() {
    // The logical area is mapped onto the whole widget: the beam of any span
    // is painted at the same pixels.
    QList<QImage> images;
    for (double span : {3.0, 12.0}) {
        DiagramSurface d;
        d.resize(337, 100);
        DiagramScale sc;
        SetDiagramScale(d, sc, span);
        DrawBeamAndSupports(d, sc, span, true);
        images << d.grab().toImage();
    }
    QCOMPARE(images[0].size(), QSize(337, 100));
    int dark = 0, differ = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 337; ++x) {
            const bool a = qGray(images[0].pixel(x, y)) < 128, b = qGray(images[1].pixel(x, y)) < 128;
            dark += a;
            differ += a != b;
        }
    QVERIFY(dark > 300);
    QVERIFY2(differ < dark / 20, qPrintable(QString("%1 of %2 pixels differ").arg(differ).arg(dark)));
    // The beam's top edge lies at 8/10 of the height (yb = 2 s of 10 s).
    QVERIFY(qGray(images[0].pixel(170, 80)) < 128 || qGray(images[0].pixel(170, 81)) < 128);
}

QTEST_MAIN(BeamDiagramTest)
#include "beam_diagram_test.moc"
