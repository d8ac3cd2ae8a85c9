// The beam and load diagram of the main window (drwPaper): a drawing surface
// in world coordinates (metres, origin bottom left, y up) that keeps the
// lines and rectangles drawn on it as a list and paints that list scaled onto
// its whole area, and the drawing of the beam, its supports and its loads.
#pragma once

#include <QWidget>

#include <array>
#include <vector>

#include "model/load_line.h"

namespace rys {

// Colours of the standard 16-colour palette used by the diagram.
enum DiagramColour : int { ColourBlack = 0, ColourLightBlue = 9, ColourLightRed = 12, ColourWhite = 15 };

// The fill style of the wall: diagonal hatching (fill style 5 + 1).
inline constexpr int FillDiagonal = 6;

inline constexpr double LogicalPerMetre = 567.0;

// One drawn item in logical units (y down from the top of the logical area).
struct DiagramItem {
    enum Kind { Line, Rect } kind = Line;
    long x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends, or rectangle corners
    int penStyle = 0;                     // 0 solid
    long penWidth = 0;                    // logical units
    int colour = ColourBlack;
    int fillColour = ColourBlack;
    int fill = 0;                         // 0 none, f ≥ 1 fill style f − 1
};

// RGB of a palette colour.
QColor PaletteColour(int index);

class DiagramSurface : public QWidget {
    Q_OBJECT
public:
    explicit DiagramSurface(QWidget* parent = nullptr);

    // The surface's clear operation: forgets every item.
    void Clear();
    // Logical size of the surface; the whole logical area fills the widget.
    void SetLogicalSize(double width, double height);
    double LogicalWidth() const { return logicalWidth_; }
    double LogicalHeight() const { return logicalHeight_; }

    // World point (metres) to logical units, rounded halves to even.
    long LogicalX(double x) const;
    long LogicalY(double y) const;

    void GraphLine(double x1, double y1, double x2, double y2, int penStyle, long penWidth, int colour);
    void GraphRect(double cx, double cy, double w, double h, int penStyle, long penWidth, int colour,
                   int fillColour, int fill);

    const std::vector<DiagramItem>& Items() const { return items_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double logicalWidth_ = 33.7 * LogicalPerMetre;
    double logicalHeight_ = 10 * LogicalPerMetre;
    std::vector<DiagramItem> items_;
};

// The scale of the last beam drawing, kept between calls.
struct DiagramScale {
    double s = 0;             // metres per drawing unit: span / 29.7
    double left = 2;          // left margin in drawing units
    double x0() const { return left * s; }
    double yb() const { return 2 * s; }
};

// s = span / 29.7 and the logical size of the surface for that span.
void SetDiagramScale(DiagramSurface& surface, DiagramScale& scale, double span);

// The beam and, for a simple beam, two pinned supports, or for a cantilever
// the hatched wall at the left end.
void DrawBeamAndSupports(DiagramSurface& surface, const DiagramScale& scale, double span, bool cantilever);

// The outline of one load standing on the beam; highlighted in light red,
// otherwise black (light blue for a negative value). Types outside 1..6
// draw nothing.
void DrawLoadShape(DiagramSurface& surface, const DiagramScale& scale, const LoadRow& load, bool highlighted);

} // namespace rys
