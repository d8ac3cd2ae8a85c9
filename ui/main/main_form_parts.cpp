/*
 * Supplies the fixed data of the load panels and draws the toolbar pictures in code, so no image
 * files are needed for the buttons. The two functions are independent and keep no common state.
 * The table is built once and handed out by reference, while each icon request paints a new 24 by
 * 24 pixmap with coordinates given directly in pixels.
 */
#include "ui/main/main_form_parts.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace rys::form {

const std::array<LoadTypeSpec, 6>& LoadTypes() {
    // Built on the first call and kept until the program ends, so references to it stay valid. The
    // field lists differ in length, from two entries in the first row to six in the fifth, so
    // loops must use the size of fields.
    static const std::array<LoadTypeSpec, 6> types = {{
        {"1:集中荷重", "集中荷重", "Text1", {{"P:", nullptr, 7}, {"長さ1", "(m)", 6}}},
        {"2:右上がり三角荷重", "右上がり三角荷重", "Text2",
         {{"w:", nullptr, 6}, {"長さ1", "(m)", 6}, {"長さ2", "(m)", 6}, {"高さ", "(m)", 6}}},
        {"3:左上がり三角荷重", "左上がり三角荷重", "Text3",
         {{"w:", nullptr, 7}, {"長さ1", "(m)", 6}, {"長さ2", "(m)", 6}, {"高さ", "(m)", 6}}},
        {"4:等分布荷重", "等分布荷重", "Text4",
         {{"w:", nullptr, 7}, {"長さ1", "(m)", 6}, {"長さ2", "(m)", 6}, {"高さ", "(m)", 6}}},
        {"5:台形荷重", "台形荷重", "Text5",
         {{"w:", nullptr, 7}, {"長さ1", "(m)", 6}, {"長さ2", "(m)", 6}, {"長さ3", "(m)", 6}, {"長さ4", "(m)", 6},
          {"高さ", "(m)", 6}}},
        {"6:三角荷重", "三角荷重", "Text6",
         {{"w:", nullptr, 7}, {"長さ1", "(m)", 6}, {"長さ2", "(m)", 6}, {"高さ", "(m)", 6}}},
    }};
    return types;
}

// Pictures of the toolbar buttons.
QIcon ToolIcon(int kind) {
    QPixmap pm(24, 24);
    // A new pixmap has undefined contents; without this fill, stray pixels could show around the
    // shapes.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    switch (kind) {
    case 0: {  // new: a blank sheet with a folded corner
        QPainterPath sheet;
        sheet.moveTo(5, 2);
        sheet.lineTo(15, 2);
        sheet.lineTo(20, 7);
        sheet.lineTo(20, 22);
        sheet.lineTo(5, 22);
        sheet.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        // Left open on purpose: the slanted sheet edge from (15, 2) to (20, 7) already forms the
        // third side of the fold.
        p.drawPolyline(QPolygonF({QPointF(15, 2), QPointF(15, 7), QPointF(20, 7)}));
        break;
    }
    case 1: {  // open: a folder
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(9, 6), QPointF(11, 8), QPointF(21, 8), QPointF(21, 20),
                                 QPointF(2, 20)}));
        // The lighter front is painted second so that it covers the lower part of the back.
        p.setBrush(QColor(250, 220, 120));
        p.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(2, 20)}));
        break;
    }
    case 2: {  // save: a disk
        p.setBrush(QColor(60, 90, 170));
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 7));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(6, 14, 12, 7));
        break;
    }
    case 4:    // undo: an arrow bending back to the left
    case 5: {  // redo: the same to the right
        const bool back = kind == 4;
        // Mirrors x about the middle of the 24 pixel width for redo: the curve's start at 6
        // becomes 18, and the arrow tip at 3 becomes 21.
        auto x = [back](qreal v) { return back ? v : 24 - v; };
        p.setPen(QPen(QColor(30, 90, 170), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath bend;
        bend.moveTo(x(6), 10);
        bend.cubicTo(x(12), 4, x(21), 7, x(20), 15);
        bend.cubicTo(x(19.5), 18, x(17), 20, x(14), 20);
        p.drawPath(bend);
        // Without this the 2.4 wide pen would also outline the arrowhead and make it larger.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 170));
        p.drawPolygon(QPolygonF({QPointF(x(3), 6), QPointF(x(11), 6), QPointF(x(5), 14)}));
        break;
    }
    // Takes 3 and also any number without a case of its own, so a new kind shows the door until it
    // gets one.
    default: {  // exit: a door with an arrow
        p.setBrush(QColor(170, 110, 60));
        p.drawRect(QRectF(4, 2, 11, 20));
        p.setPen(QPen(QColor(200, 0, 0), 2.2));
        p.drawLine(QPointF(11, 12), QPointF(22, 12));
        p.drawLine(QPointF(22, 12), QPointF(18, 8));
        p.drawLine(QPointF(22, 12), QPointF(18, 16));
        break;
    }
    }
    return QIcon(pm);
}

} // namespace rys::form
