// "断面選定": the candidate sections of one member as a table (size, area, the
// four ratios, the governing check, OK/NG), the smallest passing one
// selected, "幅を固定" to keep the member's width. "適用" answers the chosen
// size; "ｷｬﾝｾﾙ" nothing. The dialog only shows: the caller calculates the
// candidates and applies the answer.
#pragma once

#include <QDialog>

#include <initializer_list>
#include <optional>
#include <string>

#include "model/section_selection.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace rys {

struct ChosenSize {
    float Width = 0;  // mm
    float Depth = 0;  // mm (the diameter of a round log)
};

// "105×240" for a rectangle, "φ240" for a round log.
QString SizeText(int shape, float width, float depth);

class SectionSelectionDialog : public QDialog {
    Q_OBJECT
public:
    // `free`: every width; `keptWidth`: the member's own width only.
    SectionSelectionDialog(const std::string& memberLabel, int shape, SectionSelection free,
                           SectionSelection keptWidth, QWidget* parent = nullptr);

    // The size of the row selected when "適用" was clicked.
    std::optional<ChosenSize> Chosen() const { return chosen_; }

private slots:
    void ShowCandidates();
    void ApplyChosen();
    void EnableApply();

private:
    const SectionSelection& Shown() const;

    int shape_;
    SectionSelection free_, kept_;
    std::optional<ChosenSize> chosen_;
    QLabel* currentLabel = nullptr;
    QLabel* statusLabel = nullptr;
    QTableWidget* CandidateGrid = nullptr;
    QCheckBox* KeepWidth = nullptr;
    QPushButton* ApplyButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

// A read-only table of whole rows with these column headings (shared by the
// member and the job dialogs), and one of its cells.
QTableWidget* MakeSizingTable(QWidget* parent, const char* name, const char* accessibleName,
                              std::initializer_list<const char*> headers);
QTableWidgetItem* SizingCell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft);

// Fills a table row with one candidate: size, area, the four ratios, the
// governing check and OK/NG (shared by the member and the job dialogs).
void FillCandidateCells(QTableWidget* table, int row, int firstColumn, int shape, const CandidateResult& c);

} // namespace rys
