// Draws the picture files that lie beside the program: the window icon
// "QUIMRys.ICO", the hand pointer "Hand_point.cur" and the twelve load type
// pictures (each load type on a simple beam and on a cantilever); and, for
// a desktop's icon theme, the same icon drawn at the theme's sizes.
//
//   quimrys_resgen <output folder>
//   quimrys_resgen --icons <theme folder> <name>...   (writes <size>x<size>/<name>.png)
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The size is set in pixels, not points, so the text keeps its fit in the fixed boxes of the load
// pictures whatever the screen resolution: 11 px in the 14 px box of Dimension, 13 px bold in the
// 16 px box of the load label.
QFont PictureFont(int pixelSize, bool bold = false) {
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The format is passed explicitly, so the ending of the file name does not choose the encoder. A
// negative quality leaves the writer's default in place. The folder must exist already, which both
// callers ensure with mkpath.
bool WriteImage(const QImage& image, const QString& path, const char* format, int quality = -1) {
    QImageWriter writer(path, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

// The icon: a timber beam section with its grain on two supports.
QImage DrawIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the fill has to come before any drawing.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The icon is laid out on a 32 by 32 grid and u is the pixels per grid unit, pen widths
    // included. At size 16, u is 0.5 and the 28 by 10 beam becomes 14 by 5 pixels. The divisor
    // must stay a double: 22 / 32 in integers would be 0.
    const double u = size / 32.0;
    p.setPen(QPen(QColor(60, 35, 10), 1.2 * u));
    p.setBrush(QColor(214, 160, 90));
    p.drawRoundedRect(QRectF(2 * u, 9 * u, 28 * u, 10 * u), 1.5 * u, 1.5 * u);
    p.setPen(QPen(QColor(150, 95, 40), 0.8 * u));
    for (double y : {12.0, 15.0, 17.0}) {
        QPainterPath grain;
        grain.moveTo(4 * u, y * u);
        grain.cubicTo(12 * u, (y - 1.5) * u, 20 * u, (y + 1.5) * u, 28 * u, y * u);
        p.drawPath(grain);
    }
    p.setPen(QPen(QColor(20, 20, 90), 1.2 * u));
    p.setBrush(QColor(60, 90, 200));
    // Both support triangles have their tip at y = 19, the lower edge of the beam (9 + 10), so
    // moving the beam means moving them too.
    p.drawPolygon(QPolygonF({QPointF(6 * u, 19 * u), QPointF(2 * u, 27 * u), QPointF(10 * u, 27 * u)}));
    p.drawPolygon(QPolygonF({QPointF(26 * u, 19 * u), QPointF(22 * u, 27 * u), QPointF(30 * u, 27 * u)}));
    p.setPen(QPen(QColor(200, 20, 20), 1.6 * u));
    for (double x : {10.0, 16.0, 22.0}) {
        p.drawLine(QPointF(x * u, 2 * u), QPointF(x * u, 8 * u));
        p.drawLine(QPointF(x * u, 8 * u), QPointF((x - 2) * u, 5.5 * u));
        p.drawLine(QPointF(x * u, 8 * u), QPointF((x + 2) * u, 5.5 * u));
    }
    return img;
}

// A pointing hand, the index finger up; the hot spot is its tip.
QImage DrawHand() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    // The outline starts and ends at the fingertip (9, 1), the same point main passes to
    // WriteCursor as the hot spot. Change the two together, or clicks land beside the finger.
    hand.moveTo(9, 1);
    hand.cubicTo(11.5, 1, 12, 2, 12, 4);
    hand.lineTo(12, 12);
    hand.cubicTo(13, 10.5, 15.5, 10.5, 16, 12.5);
    hand.cubicTo(17, 11, 19.5, 11, 20, 13.5);
    hand.cubicTo(21, 12, 24, 12.5, 24, 15);
    hand.lineTo(24, 22);
    hand.cubicTo(24, 26, 22, 28, 21, 30);
    hand.lineTo(10, 30);
    hand.cubicTo(8, 27, 4, 22, 2.5, 18.5);
    hand.cubicTo(2, 16.5, 4, 15.5, 5.5, 17);
    hand.lineTo(7, 19);
    hand.lineTo(7, 4);
    hand.cubicTo(7, 2, 7.5, 1, 9, 1);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(Qt::black, 0.9));
    // These strokes part the fingers and start where the knuckle curves of the outline meet, at x
    // = 12, 16 and 20.
    p.drawLine(QPointF(12, 12), QPointF(12, 18));
    p.drawLine(QPointF(16, 12.5), QPointF(16, 18));
    p.drawLine(QPointF(20, 13.5), QPointF(20, 18.5));
    return img;
}

// A cursor file is an icon file with type 2 whose directory entry holds the
// hot spot where an icon holds planes and bit count.
bool WriteCursor(const QImage& image, int hotX, int hotY, const QString& path) {
    // The icon is encoded in memory first because its header has to be altered before anything
    // reaches the disk.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    if (!writer.write(image)) return false;
    QByteArray bytes = buffer.data();
    // 22 bytes are the 6-byte file header plus one 16-byte directory entry, so the indexes written
    // below all exist.
    if (bytes.size() < 22) return false;
    bytes[2] = 2;
    bytes[3] = 0;
    // The first directory entry starts at byte 6, which puts the hot spot's x at bytes 10 and 11
    // and its y at 12 and 13, low byte first. An x of 9 is stored as 9, 0; an x of 300 would be
    // 44, 1.
    bytes[10] = char(hotX & 0xff);
    bytes[11] = char((hotX >> 8) & 0xff);
    bytes[12] = char(hotY & 0xff);
    bytes[13] = char((hotY >> 8) & 0xff);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short or failed write gives a count other than the full size, and the flush brings out
    // errors of data still held in the buffer.
    return f.write(bytes) == bytes.size() && f.flush();
}

// Load pictures: the beam across the picture, its supports, the load shape
// of the type and the names of the fields of its panel.
constexpr int PicW = 300;
constexpr int PicH = 110;
constexpr double BeamY = 70;  // top edge of the beam
// The 40 pixels on the left leave room for the 14-pixel wall of the cantilever. The beam's 235
// pixels are the span of which the load positions below are fractions.
constexpr double BeamLeft = 40;
constexpr double BeamRight = 275;

// Uses the pen already set. The head is two strokes going back 6 pixels along the shaft and 3 to
// either side: an arrow from (100, 28) to (100, 69) has u = (0, 1) and n = (-1, 0), so they end at
// (97, 63) and (103, 63).
void Arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    QPointF d = to - from;
    double len = std::hypot(d.x(), d.y());
    // Without this, a zero length would divide by zero when the direction is computed.
    if (len <= 0) return;
    QPointF u = d / len, n(-u.y(), u.x());
    p.drawLine(to, to - 6 * u + 3 * n);
    p.drawLine(to, to - 6 * u - 3 * n);
}

// Leaves its own pen and font set on the painter, so the load shape, arrows and load label must be
// drawn before the first dimension.
void Dimension(QPainter& p, double xa, double xb, double y, const QString& label) {
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawLine(QPointF(xa, y - 4), QPointF(xa, y + 4));
    p.drawLine(QPointF(xb, y - 4), QPointF(xb, y + 4));
    p.drawLine(QPointF(xa, y), QPointF(xb, y));
    p.setFont(PictureFont(11));
    QRectF box(xa, y + 2, xb - xa, 14);
    p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, label);
}

QImage DrawLoadPicture(int type, bool cantilever) {
    // No alpha channel is needed here: the background is opaque and main writes the picture as
    // JPEG.
    QImage img(PicW, PicH, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 250));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Beam and supports.
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(230, 200, 150));
    p.drawRect(QRectF(BeamLeft, BeamY, BeamRight - BeamLeft, 7));
    p.setBrush(Qt::NoBrush);
    if (cantilever) {
        // The wall is hatched without an outline; only its face at the beam's left end, the fixed
        // end, gets a line.
        p.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(BeamLeft - 14, 20, 14, 86));
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(BeamLeft, 20), QPointF(BeamLeft, 106));
        p.setBrush(Qt::NoBrush);
    } else {
        for (double x : {BeamLeft, BeamRight}) {
            p.drawPolygon(QPolygonF({QPointF(x, BeamY + 7), QPointF(x - 7, BeamY + 19), QPointF(x + 7, BeamY + 19)}));
        }
    }

    const double top = 28;
    const double span = BeamRight - BeamLeft;
    QPen loadPen(QColor(200, 0, 0), 1.6);
    p.setPen(loadPen);
    p.setFont(PictureFont(13, true));
    // The text is centred in a 60 by 16 box standing on the given point. The load pen is put back
    // afterwards so that later strokes keep the load colour.
    auto label = [&](QPointF at, const QString& text) {
        p.setPen(QColor(150, 0, 0));
        p.drawText(QRectF(at.x() - 30, at.y() - 16, 60, 16), Qt::AlignCenter, text);
        p.setPen(loadPen);
    };
    // Arrows stand every 16 pixels and end one pixel above the beam. Places where the load is 6
    // pixels high or less get none, as the head alone takes 6. For type 2 the load starts at x =
    // 87 and is 152.75 wide: at x = 95 the height is about 2.2 and is skipped, at x = 111 it is
    // about 6.6 and is drawn.
    auto arrowsUnder = [&](auto heightAt, double xa, double xb) {
        for (double x = xa + 8; x < xb - 3; x += 16) {
            double h = heightAt(x);
            if (h > 6) Arrow(p, QPointF(x, BeamY - h), QPointF(x, BeamY - 1));
        }
    };
    // The simple beam's support triangles reach y = 89, so the ticks start at 90; the label box
    // then ends at 94 + 2 + 14 = 110, exactly the picture's height. Any lower and the text would
    // be cut.
    const double dimY = cantilever ? 92 : 94;
    switch (type) {
    case 1: {
        double x = BeamLeft + span * 0.4;
        Arrow(p, QPointF(x, top), QPointF(x, BeamY - 1));
        label(QPointF(x + 14, top + 12), QStringLiteral("P"));
        Dimension(p, BeamLeft, x, dimY, QStringLiteral("長さ1"));
        break;
    }
    case 2: case 3: case 4: case 6: {
        double xa = BeamLeft + span * 0.2, xb = BeamLeft + span * 0.85;
        double h = BeamY - top;
        QPolygonF outline;
        // Each branch assigns a lambda of a different type, hence std::function. They capture by
        // value because xm is gone by the time arrowsUnder calls them.
        std::function<double(double)> heightAt;
        if (type == 2) {
            outline = {QPointF(xa, BeamY), QPointF(xb, top), QPointF(xb, BeamY)};
            heightAt = [=](double x) { return h * (x - xa) / (xb - xa); };
        } else if (type == 3) {
            outline = {QPointF(xa, BeamY), QPointF(xa, top), QPointF(xb, BeamY)};
            heightAt = [=](double x) { return h * (xb - x) / (xb - xa); };
        } else if (type == 4) {
            outline = {QPointF(xa, BeamY), QPointF(xa, top), QPointF(xb, top), QPointF(xb, BeamY)};
            heightAt = [=](double) { return h; };
        } else {
            double xm = (xa + xb) / 2;
            outline = {QPointF(xa, BeamY), QPointF(xm, top), QPointF(xb, BeamY)};
            heightAt = [=](double x) { return x < xm ? h * (x - xa) / (xm - xa) : h * (xb - x) / (xb - xm); };
        }
        p.drawPolyline(outline);
        arrowsUnder(heightAt, xa, xb);
        // The label goes near the high side of a triangle, left for type 3 and right for type 2,
        // and otherwise over the middle.
        double wx = type == 3 ? xa + 18 : (type == 2 ? xb - 18 : (xa + xb) / 2);
        label(QPointF(wx, top - 2), QStringLiteral("w"));
        Dimension(p, BeamLeft, xa, dimY, QStringLiteral("長さ1"));
        Dimension(p, xa, xb, dimY, QStringLiteral("長さ2"));
        break;
    }
    case 5: {
        double xa = BeamLeft + span * 0.12, xb = BeamLeft + span * 0.36;
        double xc = BeamLeft + span * 0.64, xd = BeamLeft + span * 0.9;
        double h = BeamY - top;
        p.drawPolyline(QPolygonF({QPointF(xa, BeamY), QPointF(xb, top), QPointF(xc, top), QPointF(xd, BeamY)}));
        arrowsUnder([=](double x) {
            if (x < xb) return h * (x - xa) / (xb - xa);
            if (x <= xc) return h;
            return h * (xd - x) / (xd - xc);
        }, xa, xd);
        label(QPointF((xb + xc) / 2, top - 2), QStringLiteral("w"));
        Dimension(p, BeamLeft, xa, dimY, QStringLiteral("長さ1"));
        Dimension(p, xa, xb, dimY, QStringLiteral("長さ2"));
        Dimension(p, xb, xc, dimY, QStringLiteral("長さ3"));
        Dimension(p, xc, xd, dimY, QStringLiteral("長さ4"));
        break;
    }
    default:
        break;
    }
    return img;
}

} // namespace

// The window icon as the icon theme's pictures, one per size, under each of
// the names, which may hold the theme's context folder ("apps/quimrys").
int WriteThemeIcons(const QString& folder, const QStringList& names) {
    bool ok = true;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage icon = DrawIcon(size);
        for (const QString& name : names) {
            const QString path = QStringLiteral("%1/%2x%2/%3.png").arg(folder).arg(size).arg(name);
            // Done for each name, since a name may bring its own subfolder. A folder that cannot
            // be made ends the run at once, whereas a failed write only turns the final result to
            // 1.
            if (!QDir().mkpath(QFileInfo(path).path())) {
                std::fprintf(stderr, "cannot create the folder of %s\n", qPrintable(path));
                return 1;
            }
            // The write stands left of &&, so it still runs after an earlier failure; main chains
            // its results the same way.
            ok = WriteImage(icon, path, "png") && ok;
        }
    }
    return ok ? 0 : 1;
}

int main(int argc, char** argv) {
    // Must exist before the load pictures are drawn, because Qt's fonts and text drawing depend on
    // it.
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 4 && args[1] == QStringLiteral("--icons")) return WriteThemeIcons(args[2], args.mid(3));
    if (argc < 2) {
        std::fprintf(stderr, "usage: quimrys_resgen <output folder> | --icons <theme folder> <name>...\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = WriteImage(DrawIcon(32), out.filePath(QStringLiteral("QUIMRys.ICO")), "ico");
    ok = WriteCursor(DrawHand(), 9, 1, out.filePath(QStringLiteral("Hand_point.cur"))) && ok;
    // Entry t - 1 names load type t, so the order must follow the cases in DrawLoadPicture.
    const QString names[6] = {
        QStringLiteral("集中荷重"), QStringLiteral("右上がり三角荷重"), QStringLiteral("左上がり三角荷重"),
        QStringLiteral("等分布荷重"), QStringLiteral("台形荷重"), QStringLiteral("三角荷重"),
    };
    for (int t = 1; t <= 6; ++t) {
        ok = WriteImage(DrawLoadPicture(t, false), out.filePath(names[t - 1] + QStringLiteral(".JPG")), "jpeg", 92) && ok;
        ok = WriteImage(DrawLoadPicture(t, true), out.filePath(names[t - 1] + QStringLiteral("_C.JPG")), "jpeg", 92) && ok;
    }
    return ok ? 0 : 1;
}
