// The window "断面力図": the member being edited drawn with its loads (the
// main window's beam diagram), and under it its moment, shear and deflection
// along the span in the job's output units, the largest values marked, the
// calculation's position marked and the values at the mouse position shown.
// It follows the member and its loads as they are edited: it asks its source
// for the member as the input area holds it, when it is shown and whenever
// the main window changes something, and draws again when that differs.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "model/rys_type.h"

class QLabel;
class QPushButton;
class QTimer;

namespace rys {

class DiagramSurface;
class SpanPlot;

// What the window draws: the member and the job's units.
struct SpanDiagramMember {
    BeamRecord beam;
    float inputUnitFactor = 1.0f;
    bool outputSI = false;
    float outputUnitFactor = 1.0f;

    bool operator==(const SpanDiagramMember&) const = default;
};

class SpanDiagramWindow : public QWidget {
    Q_OBJECT
public:
    using Source = std::function<std::optional<SpanDiagramMember>()>;
    explicit SpanDiagramWindow(Source source, QWidget* parent = nullptr);

    // Asks the source again and draws again when the member differs.
    void Refresh();

    // The drawing as a picture, as "図をコピー" puts it on the clipboard.
    QImage Picture() const;

public slots:
    void CopyPicture();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Draw(const std::optional<SpanDiagramMember>& member);
    void ShowCursor(std::optional<double> x);

    Source source_;
    std::optional<SpanDiagramMember> shown_;
    bool drawn_ = false;
    DiagramSurface* beamView_ = nullptr;
    SpanPlot* plot_ = nullptr;
    QLabel* maximaLabel_ = nullptr;
    QLabel* cursorLabel_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QTimer* follow_ = nullptr;
};

} // namespace rys
