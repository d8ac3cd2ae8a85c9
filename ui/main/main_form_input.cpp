// The main window's input area: the section, material, support, load type
// and unit choices, the load panels, the initial state, and the beam and
// load diagram.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "app/qt/species_box.h"
#include "base/file_io.h"
#include "base/numbers.h"
#include "materials/species.h"
#include "model/load_line.h"
#include "model/units.h"
#include "ui/main/form_widgets.h"
#include "ui/main/main_form.h"

namespace rys {

using namespace form;

// ---------------------------------------------------------------------------
// Diagram

bool MainForm::Cantilever() const { return Option5[1] && Option5[1]->isChecked(); }

void MainForm::RedrawBeam(double span) {
    if (span < 0) return;
    drwPaper->Clear();
    if (span > 0) {
        SetDiagramScale(*drwPaper, scale_, span);
        DrawBeamAndSupports(*drwPaper, scale_, span, Cantilever());
    }
}

void MainForm::DrawLoadLine(int row, int mode) {
    if (row < 0) row = 0;
    if (row >= List2->count()) return;
    DrawLoadShape(*drwPaper, scale_, DecodeLoadLine(List2->item(row)->text().toStdString()), mode == 1);
}

void MainForm::DrawMemberLoad(int row) {
    if (job_.CurrentMember < 1 || job_.CurrentMember > MaxMembers || row < 1 || row > MaxLoadRows) return;
    DrawLoadShape(*drwPaper, scale_, LoadRowOf(job_.Beam(job_.CurrentMember), row - 1), false);
}

// ---------------------------------------------------------------------------
// The input area

void MainForm::FillSizeLists() {
    static const char* depths[] = {"60", "90", "105", "120", "150", "180", "210",
                                   "240", "270", "300", "330", "360", "390", "420"};
    static const char* widths[] = {"45", "60", "90", "105", "120", "135", "150"};
    for (const char* d : depths) Combo1[0]->addItem(U(d));
    for (const char* w : widths) Combo1[1]->addItem(U(w));
    Combo1[0]->setCurrentIndex(-1);
    Combo1[1]->setCurrentIndex(-1);
}

void MainForm::FillSpeciesBox(int speciesClass) {
    rys::FillSpeciesBox(this, Combo2, job_.SpeciesNames, speciesClass, SpeciesTablePath());
}

void MainForm::SetSpeciesText(const std::string& name) {
    const int i = Combo2->findText(U(name), Qt::MatchExactly);
    if (i >= 0) Combo2->setCurrentIndex(i);
}

void MainForm::LayoutSectionFields(int shape) {
    switch (shape) {
    case 0:
        sizeLabels[0]->setText(U("幅(mm)"));
        sizeLabels[1]->setText(U("せい(mm)"));
        sizeLabels[0]->show();
        sizeLabels[1]->show();
        sizeLabels[2]->hide();
        Combo1[0]->show();
        Combo1[1]->show();
        for (auto* t : Text11) t->hide();
        break;
    case 1:
        sizeLabels[1]->setText(U(" 径(mm)"));
        sizeLabels[0]->hide();
        sizeLabels[1]->show();
        sizeLabels[2]->hide();
        Combo1[0]->show();
        Combo1[1]->hide();
        for (auto* t : Text11) t->hide();
        break;
    case 2:
        sizeLabels[0]->setText(U("  Ｉo(cm4)"));
        sizeLabels[1]->setText(U("  Ｚo(cm3)"));
        sizeLabels[2]->setText(U("Ａo(cm2)"));
        for (auto* l : sizeLabels) l->show();
        Combo1[0]->hide();
        Combo1[1]->hide();
        for (auto* t : Text11) t->show();
        break;
    default:
        break;
    }
}

void MainForm::SetLoadUnitCaption() {
    const int t = job_.CurrentLoadType;
    if (t < 1 || t > 6) return;
    const char* unit = job_.InputUnit == 0 ? "kg" : "N";
    loadUnitLabel[t - 1]->setText(t == 1 ? QStringLiteral("(%1)").arg(U(unit)) : QStringLiteral("(%1/m2)").arg(U(unit)));
}

void MainForm::ShowLoadPanel() {
    const int t = job_.CurrentLoadType;
    if (t < 1 || t > 6) return;
    loadPanels->setCurrentIndex(t - 1);
    const QString file = QDir(folders_.install).filePath(U(LoadTypes()[t - 1].picture) +
                                                        (Cantilever() ? QStringLiteral("_C.JPG") : QStringLiteral(".JPG")));
    QPixmap picture(file);
    panelPicture[t - 1]->setPixmap(picture);  // an empty picture when the file is missing
    SetLoadUnitCaption();
}

void MainForm::ClassChosen(int k, bool checked) {
    if (!checked) return;
    job_.CurrentClass = k;
    FillSpeciesBox(k + 1);
    if (Combo2->currentText().isEmpty()) SetSpeciesText(classSpeciesMemory[k]);
}

void MainForm::LoadTypeChosen(int index, bool checked) {
    if (!checked) return;
    job_.CurrentLoadType = index + 1;
    ShowLoadPanel();
    const int t = index + 1;
    fullSpanButton->setVisible(t == 2 || t == 3 || t == 4 || t == 6);
}

void MainForm::SupportChosen(int index, bool checked) {
    if (!checked) return;
    ShowLoadPanel();
    const bool cantilever = index == 1;
    Option6[0]->setEnabled(!cantilever);
    Option6[1]->setEnabled(!cantilever);
    cantileverNote->setVisible(cantilever);
    const bool positionOn = !cantilever && calcPosMode_ == 1;
    Text8->setEnabled(positionOn);
    Text8Unit->setEnabled(positionOn);
}

void MainForm::InitInputArea() {
    const DefaultData& d = job_.Defaults;
    ++job_.Filling;
    for (auto* f : LoadText[job_.CurrentLoadType - 1]) f->clear();
    Label11->clear();
    Label17->clear();
    List2->clear();
    drwPaper->Clear();
    Text7[0]->clear();
    Text7[1]->clear();
    Combo1[0]->setEditText(QString());
    Combo1[1]->setEditText(QString());
    Text9[0]->setText(U(GeneralText(float(d.DefEffEoLong))));
    Text9[1]->setText(U(GeneralText(float(d.DefEffEoShort))));
    Text9[2]->setText(U(GeneralText(float(d.DefEffZ))));
    Text9[3]->setText(U(GeneralText(float(d.DefEffA))));
    Text10[0]->setText(U(FormatPattern(d.DefCf, "#0.00")));
    Text10[1]->setText(U(FormatPattern(d.DefCb, "#0.00")));
    Text12[0]->setText(U(FormatPattern(d.SimpleDeflLimitLong, "#0.0")));
    Text12[1]->setText(U(FormatPattern(d.SimpleDeflLimitShort, "#0.0")));
    Text12[2]->setText(U(GeneralText(float(d.SimpleSpanRatioLong))));
    Text12[3]->setText(U(GeneralText(float(d.SimpleSpanRatioShort))));
    for (auto* t : Text12) t->setEnabled(false);

    // Selecting the default class runs its handler (also when it was selected).
    if (Option1[job_.CurrentClass]->isChecked())
        ClassChosen(job_.CurrentClass, true);
    else
        Option1[job_.CurrentClass]->setChecked(true);
    if (d.DefSpeciesIndex >= 0 && d.DefSpeciesIndex < Combo2->count()) Combo2->setCurrentIndex(d.DefSpeciesIndex);

    SplitUnitCode(job_, d.DefUnitMode);
    Option7[job_.InputUnit ? 1 : 0]->setChecked(true);
    Option4[job_.OutputUnit ? 1 : 0]->setChecked(true);
    Check1[0]->setChecked(false);
    Check1[1]->setChecked(false);
    Check3->setChecked(false);
    Option6[0]->setChecked(true);
    calcPosMode_ = 0;
    Text8->clear();
    Text8->setEnabled(false);
    Text8Unit->setEnabled(false);

    job_.Info.UnitMode = UnitCode(job_);
    job_.Info.ReportTitle = d.DefReportTitle;
    job_.Info.PageNumbering = d.DefPageNumbering;
    job_.Info.StartPage = d.DefStartPage;
    job_.Factor(1).DurationFactor = 1.1f;
    job_.Factor(1).Fsys = 1.0f;
    Text13->setText(U(FormatPattern(job_.Factor(1).Fsys, "#0.000")));

    // The load row and member commands wait for a member and a load row.
    Command5[1]->setEnabled(false);
    Command5[3]->setEnabled(false);
    Label18->setEnabled(false);
    if (Option2[0]->isChecked())
        LoadTypeChosen(0, true);
    else
        Option2[0]->setChecked(true);

    Combo3->clear();
    Combo3->addItems({U("長方形"), U("丸太"), U("断面性能")});
    Combo3->setCurrentIndex(0);
    LayoutSectionFields(0);
    --job_.Filling;
}

void MainForm::SectionTypeChosen(int index) { LayoutSectionFields(index); }

void MainForm::CalcPosModeChosen(int index, bool checked) {
    if (!checked) return;
    calcPosMode_ = index;
    Text8->setEnabled(index == 1);
    Text8Unit->setEnabled(index == 1);
    if (index == 1 && !job_.Filling) Text8->setFocus();
}

void MainForm::InputUnitChosen(int index, bool checked) {
    if (!checked) return;
    job_.InputUnit = index;
    job_.Info.UnitMode = UnitCode(job_);
    SetLoadUnitCaption();
}

void MainForm::OutputUnitChosen(int index, bool checked) {
    if (!checked) return;
    job_.OutputUnit = index;
    job_.Info.UnitMode = UnitCode(job_);
}

void MainForm::OwnLimitsChosen(bool checked) {
    for (auto* t : Text12) t->setEnabled(checked);
}

} // namespace rys
