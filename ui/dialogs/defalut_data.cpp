/*
 * Builds a modal dialog of three tabs over the job's default data. The constructor creates every
 * page and then calls Open, which fills the controls from job_.Defaults. While the dialog is open,
 * the base value texts of all classes stay in DialogFbText, DialogFsText and DialogEText, and
 * Text3 shows those of DialogClass; changing the class swaps texts between the two. Fields are
 * checked as the focus leaves them. Confirm asks first, then Store parses the controls into
 * job_.Defaults and the file is written; cancelling leaves job_.Defaults as it was.
 */
#include "ui/dialogs/defalut_data.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "app/qt/file_messages.h"
#include "app/qt/message_box.h"
#include "app/qt/species_box.h"
#include "app/qt/typed_text.h"
#include "app/qt/window_look.h"
#include "base/file_io.h"
#include "base/numbers.h"
#include "base/text_lines.h"
#include "base/version.h"
#include "materials/default_data_file.h"
#include "materials/species.h"
#include "materials/strength_units.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

namespace {

// Positions in Text3. The captions and lengths in BuildMaterialPage and the index given to
// StoredText follow the same order.
constexpr int kFb = 0, kFs = 1, kE = 2;

// For values shown with one decimal, so that 2 reads 2.0; the span ratios and percentages, kept as
// whole numbers, go through General instead.
QString Shown(double value) { return U(FormatPattern(value, "#0.0", Precision::Single)); }
QString General(float value) { return U(GeneralText(value)); }
std::string Std(const QLineEdit* field) { return field->text().toStdString(); }

template <size_t N>
std::vector<QAbstractButton*> Group(const std::array<QRadioButton*, N>& options) {
    // The order of the array is kept, so a position in the result is also the option's number.
    return {options.begin(), options.end()};
}

void SetTextColour(QLineEdit* field, const QColor& colour) {
    // The palette is copied, changed and set back, so the field's other colours stay as they are.
    QPalette p = field->palette();
    p.setColor(QPalette::Text, colour);
    field->setPalette(p);
}

// A label before a field, the field, optionally a unit after.
void AddRow(QGridLayout* grid, int row, QWidget* parent, const char* caption, QLineEdit* field,
            const char* unit = nullptr) {
    grid->addWidget(MakeLabel(parent, caption), row, 0);
    grid->addWidget(field, row, 1);
    if (unit) grid->addWidget(MakeLabel(parent, unit), row, 2);
}

} // namespace

DefalutData::DefalutData(Job& job, const QString& defaultsPath, const QString& tablePath, QWidget* parent)
    : QDialog(parent), job_(job), defaultsPath_(defaultsPath), tablePath_(tablePath) {
    dialog::SetUpFrame(this, "DefalutData");

    auto* page = new QVBoxLayout(this);
    page->addWidget(dialog::MakeHeading(this, "デフォルト値の設定", "Label1"));

    TabStrip1 = new QTabWidget(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setAccessibleName(U("デフォルト値の設定"));
    const char* tabs[3] = {"樹種・基準強度・有効率", "たわみ許容値", "出力設定（単位・見出し・ﾌｯﾀｰ）"};
    // The pages are made without a parent; addTab passes them to the tab widget, which owns them
    // from then on. Their order must match the captions in tabs.
    QWidget* pages[3] = {BuildMaterialPage(), BuildLimitPage(), BuildOutputPage()};
    for (int t = 0; t < 3; ++t) {
        Picture2[t] = pages[t];
        Picture2[t]->setObjectName(Indexed("Picture2", t));
        Picture2[t]->setAccessibleName(U(tabs[t]));
        TabStrip1->addTab(Picture2[t], U(tabs[t]));
    }
    page->addWidget(TabStrip1);
    page->addWidget(MakeLabel(this, "ここで設定する数値は、現在入力中の梁データにも反映されます。", "Label2"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1[0] = dialog::MakeCommand(this, Indexed("Command1", 0), "デフォルト として設定する", 110);
    Command1[1] = dialog::MakeCommand(this, Indexed("Command1", 1), "ｷｬﾝｾﾙ", 110);
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    page->addLayout(buttons);
    connect(Command1[0], &QPushButton::clicked, this, &DefalutData::Confirm);
    connect(Command1[1], &QPushButton::clicked, this, &DefalutData::reject);

    ApplyCommonLook(this);
    // Must come last: checking options in Open runs ClassChosen and PageNumberingChosen, which use
    // Combo1, Text3, Label5 and Text5, so all pages have to exist and be connected by now.
    Open();
}

// ---------------------------------------------------------------------------
// Pages

QWidget* DefalutData::BuildMaterialPage() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);

    auto* species = MakeFrame(w, "樹種・基準強度", "Frame1");
    auto* sg = new QGridLayout(species);
    auto* classes = new QButtonGroup(this);
    for (int k = 0; k < SpeciesClassCount; ++k) {
        // The label function counts classes from 1, while the arrays and button ids count from 0.
        Option1[k] = MakeOption(species, Indexed("Option1", k), SpeciesClassDialogLabel(k + 1).c_str());
        Option1[k]->setAccessibleName(Option1[k]->text());
        classes->addButton(Option1[k], k);
        sg->addWidget(Option1[k], k, 0, 1, 2);
    }
    // A change of class sends this signal twice, once for the option going off and once for the
    // one going on; ClassChosen acts on the second kind only.
    connect(classes, &QButtonGroup::idToggled, this, &DefalutData::ClassChosen);
    sg->addWidget(MakeLabel(species, "樹種名"), SpeciesClassCount, 0);
    Combo1 = new QComboBox(species);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(U("樹種名"));
    Combo1->setFont(FieldFont());
    Combo1->setMinimumWidth(150);
    // activated comes only from a pick by the user, not from setCurrentIndex, so refilling the box
    // does not change the kept species.
    connect(Combo1, &QComboBox::activated, this, &DefalutData::SpeciesChosen);
    sg->addWidget(Combo1, SpeciesClassCount, 1, Qt::AlignLeft);

    auto* base = new QGridLayout;
    base->addWidget(MakeLabel(species, "基準強度 F (N/mm2)"), 0, 0, 1, 3);
    const char* baseCaptions[3] = {"曲げ (Fbo)", "せん断 (Fso)", "ヤング係数 Eo"};
    const int baseLengths[3] = {7, 7, 9};
    for (int i = 0; i < 3; ++i) {
        Text3[i] = dialog::MakeEntry(species, Indexed("Text3", i), EntryField::Entry::Plain, baseLengths[i],
                                     Qt::AlignHCenter, 80, U(baseCaptions[i]));
        AddRow(base, i + 1, species, baseCaptions[i], Text3[i], i == kE ? "(N/mm2)" : nullptr);
        // The index is captured by value because the loop variable is gone when the signal comes.
        // The kind and index together let one handler serve the fields of three arrays.
        connect(Text3[i], &EntryField::Left, this, [this, i] { FieldLeft(Field::Base, i); });
    }
    base->addWidget(MakeLabel(species, "基準強度 F は、ＳＩ単位で入力"), 4, 0, 1, 3);
    // Spans the class rows and the species row below them, so that the base values stand beside
    // both.
    sg->addLayout(base, 0, 2, SpeciesClassCount + 1, 1, Qt::AlignTop);
    v->addWidget(species);

    auto* ratios = MakeFrame(w, "有効率", "Frame2");
    auto* rg = new QGridLayout(ratios);
    const char* ratioCaptions[4] = {"ヤング係数(長期)", "(短期)", "曲げ検討用断面係数(Z)", "せん断(仕口)検討用断面積(A)"};
    for (int i = 0; i < 4; ++i) {
        Text2[i] = dialog::MakeEntry(ratios, Indexed("Text2", i), EntryField::Entry::Plain, 3, Qt::AlignRight, 48,
                                     U(ratioCaptions[i]));
        AddRow(rg, i, ratios, ratioCaptions[i], Text2[i], "%");
        connect(Text2[i], &EntryField::Left, this, [this, i] { FieldLeft(Field::Ratio, i); });
    }
    rg->setColumnStretch(3, 1);
    v->addWidget(ratios);
    v->addWidget(MakeLabel(w, "ここで設定する数値は、新規梁 ﾃﾞｰﾀ作成時から有効になります。"));
    v->addStretch();
    return w;
}

QWidget* DefalutData::BuildLimitPage() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    const char* captions[4] = {"長期たわみ量", "短期たわみ量", "長期変形角 L /", "短期変形角 L /"};
    const char* units[4] = {"(cm)", "(cm)", nullptr, nullptr};
    const char* frames[2] = {"単純梁", "片持梁"};
    for (int f = 0; f < 2; ++f) {
        auto* frame = MakeFrame(w, frames[f], f == 0 ? "Frame3" : "Frame4");
        auto* g = new QGridLayout(frame);
        for (int r = 0; r < 4; ++r) {
            // Four fields for each beam kind: row 2 of the second frame gives 4 * 1 + 2 = 6, the
            // long-term span ratio of the cantilever. Open, StoredText and Store count in the same
            // way.
            const int i = 4 * f + r;
            Text1[i] = dialog::MakeEntry(frame, Indexed("Text1", i), EntryField::Entry::Plain, 3, Qt::AlignRight, 48,
                                         U(frames[f]) + U(" ") + U(captions[r]));
            AddRow(g, r, frame, captions[r], Text1[i], units[r]);
            connect(Text1[i], &EntryField::Left, this, [this, i] { FieldLeft(Field::Limit, i); });
        }
        g->setColumnStretch(3, 1);
        v->addWidget(frame);
    }
    v->addStretch();
    return w;
}

QWidget* DefalutData::BuildOutputPage() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    const char* unitCaptions[2] = {"従来工学単位 （ｋｇ，ｔ）", "ＳＩ単位 （Ｎ，ｋＮ）"};
    // Each call makes a button group of its own, so the input and output units are chosen
    // independently. The ids 0 and 1 are the digits from which the unit mode is put together in
    // Store.
    auto unitFrame = [&](const char* caption, const char* name, const char* control,
                         std::array<QRadioButton*, 2>& options) {
        auto* frame = MakeFrame(w, caption, name);
        auto* h = new QHBoxLayout(frame);
        auto* group = new QButtonGroup(this);
        for (int i = 0; i < 2; ++i) {
            options[i] = MakeOption(frame, Indexed(control, i), unitCaptions[i]);
            options[i]->setAccessibleName(U(caption) + U(" ") + options[i]->text());
            group->addButton(options[i], i);
            h->addWidget(options[i]);
        }
        h->addStretch();
        return frame;
    };
    auto* units = new QHBoxLayout;
    units->addWidget(unitFrame("入力単位", "Frame5", "Option4", Option4));
    units->addWidget(unitFrame("出力単位", "Frame6", "Option2", Option2));
    v->addLayout(units);

    auto* report = MakeFrame(w, "計算書作成時の詳細設定", "Frame7");
    auto* rv = new QVBoxLayout(report);
    rv->addWidget(MakeLabel(report, "計算書の見出し (最大 30文字)"));
    Text4 = new QLineEdit(report);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setAccessibleName(U("計算書の見出し"));
    LimitTyping(Text4, 30);
    AcceptOnlyStorableText(Text4, this);  // kept in the default data file
    Text4->setFont(FieldFont());
    rv->addWidget(Text4);
    rv->addWidget(MakeLabel(report, "（不要の場合は、空欄にして下さい。）"));

    auto* pages = MakeFrame(report, "ページ番号 (フッター)", "Frame8");
    auto* ph = new QHBoxLayout(pages);
    auto* numbering = new QButtonGroup(this);
    const char* numberingCaptions[2] = {"付けない", "付ける"};
    for (int i = 0; i < 2; ++i) {
        Option3[i] = MakeOption(pages, Indexed("Option3", i), numberingCaptions[i]);
        Option3[i]->setAccessibleName(U("ページ番号 ") + Option3[i]->text());
        numbering->addButton(Option3[i], i);
        ph->addWidget(Option3[i]);
    }
    connect(numbering, &QButtonGroup::idToggled, this, &DefalutData::PageNumberingChosen);
    ph->addSpacing(16);
    Label5 = MakeLabel(pages, "開始ページ No.", "Label5");
    ph->addWidget(Label5);
    Text5 = dialog::MakeEntry(pages, QStringLiteral("Text5"), EntryField::Entry::Plain, 2, Qt::AlignHCenter, 36,
                              U("開始ページ No."));
    ph->addWidget(Text5);
    ph->addStretch();
    rv->addWidget(pages);
    v->addWidget(report);
    v->addWidget(MakeLabel(w, "ここで設定する数値は、新規梁 ﾃﾞｰﾀ作成時から有効になります。"));
    v->addStretch();
    return w;
}

// ---------------------------------------------------------------------------
// Opening and the reactions

void DefalutData::Open() {
    const DefaultData& d = job_.Defaults;
    // The texts of all classes are prepared once, already converted to the units of the dialog, so
    // that changing the class only has to exchange strings.
    for (int i = 0; i < SpeciesClassCount; ++i) {
        DialogSpecies[i] = U(d.DefSpeciesName[i]);
        DialogFbText[i] = Shown(BaseStrength(d.DefFbo[i]));
        DialogFsText[i] = Shown(BaseStrength(d.DefFso[i]));
        DialogEText[i] = Shown(SiModulus(d.DefEo[i]));
    }
    // Used as an index into the arrays below, so it has to lie within 0 to SpeciesClassCount - 1.
    const int defClass = DefaultClassIndex(d);
    DialogClass = defClass;
    DialogSpeciesIndex = d.DefSpeciesIndex;
    FillSpeciesBox(this, Combo1, job_.SpeciesNames, DialogClass + 1, tablePath_);
    TabStrip1->setCurrentIndex(0);

    Text1[0]->setText(Shown(d.SimpleDeflLimitLong));
    Text1[1]->setText(Shown(d.SimpleDeflLimitShort));
    Text1[2]->setText(General(float(d.SimpleSpanRatioLong)));
    Text1[3]->setText(General(float(d.SimpleSpanRatioShort)));
    Text1[4]->setText(Shown(d.CantDeflLimitLong));
    Text1[5]->setText(Shown(d.CantDeflLimitShort));
    Text1[6]->setText(General(float(d.CantSpanRatioLong)));
    Text1[7]->setText(General(float(d.CantSpanRatioShort)));
    Text2[0]->setText(General(float(d.DefEffEoLong)));
    Text2[1]->setText(General(float(d.DefEffEoShort)));
    Text2[2]->setText(General(float(d.DefEffZ)));
    Text2[3]->setText(General(float(d.DefEffA)));
    // These must be filled before the option is checked below. ClassChosen begins by keeping the
    // contents of Text3 under DialogClass, which is already this class, so fields still empty
    // would wipe its values.
    Text3[kFb]->setText(DialogFbText[defClass]);
    Text3[kFs]->setText(DialogFsText[defClass]);
    Text3[kE]->setText(DialogEText[defClass]);

    Option1[defClass]->setChecked(true);  // runs the class reaction
    // The stored position takes precedence over the search by name that ClassChosen has just made.
    // SpeciesChosen is called directly because setCurrentIndex does not send activated. A position
    // outside the list leaves the result of the search.
    if (d.DefSpeciesIndex >= 0 && d.DefSpeciesIndex < Combo1->count()) {
        Combo1->setCurrentIndex(d.DefSpeciesIndex);
        SpeciesChosen(d.DefSpeciesIndex);
    }

    // Stored as 1 (no numbers) or 2 (numbers), one more than the option's index; other values
    // check neither option here.
    if (d.DefPageNumbering == 1 || d.DefPageNumbering == 2) Option3[d.DefPageNumbering - 1]->setChecked(true);
    Text4->setText(U(d.DefReportTitle));
    Text5->setText(U(FormatPattern(float(d.DefStartPage), "#0")));

    // One number holds both units: the half is the input unit and the remainder the output unit.
    // Mode 2 gives 2 / 2 = 1, SI input, and 2 % 2 = 0, conventional output.
    if (d.DefUnitMode >= 0 && d.DefUnitMode <= 3) {
        Option4[d.DefUnitMode / 2]->setChecked(true);
        Option2[d.DefUnitMode % 2]->setChecked(true);
    }
}

// DialogClass must still be the class whose values the fields show, so this has to run before
// DialogClass changes. The texts are kept as typed and parsed only in Store.
void DefalutData::KeepBaseTexts() {
    DialogFbText[DialogClass] = Text3[kFb]->text();
    DialogFsText[DialogClass] = Text3[kFs]->text();
    DialogEText[DialogClass] = Text3[kE]->text();
}

// The order matters: the fields are kept under the old class, then loaded for the new one, and
// DialogClass follows last. Going from index 2 to 5 puts the fields into slot 2, shows slot 5 and
// then sets DialogClass to 5.
void DefalutData::ClassChosen(int index, bool checked) {
    if (!checked) return;
    KeepBaseTexts();
    Text3[kFb]->setText(DialogFbText[index]);
    Text3[kFs]->setText(DialogFsText[index]);
    Text3[kE]->setText(DialogEText[index]);
    ShowSpeciesOf(index);
    DialogClass = index;
}

// The class's species shown in the box; only a pick in the box sets the
// stored species position.
void DefalutData::ShowSpeciesOf(int k) {
    FillSpeciesBox(this, Combo1, job_.SpeciesNames, k + 1, tablePath_);
    // A name missing from the list gives -1, which leaves the box without a selection.
    Combo1->setCurrentIndex(Combo1->findText(DialogSpecies[k], Qt::MatchExactly));
}

void DefalutData::SpeciesChosen(int index) {
    if (index < 0) return;
    // The class comes from the checked option. Its name is kept so that ShowSpeciesOf finds it
    // again when the user returns to the class, whereas DialogSpeciesIndex is a single position,
    // that of the last pick.
    const int k = SelectedOption(Group(Option1), DialogClass);
    DialogSpecies[k] = Combo1->itemText(index);
    DialogSpeciesIndex = index;
}

void DefalutData::PageNumberingChosen(int index, bool checked) {
    if (!checked) return;
    const bool numbered = index == 1;
    Label5->setEnabled(numbered);
    Text5->setEnabled(numbered);
    QPalette p = Text5->palette();
    // The background is set by hand to show the state: the button colour while the start page does
    // not apply, white when it does.
    p.setColor(QPalette::Base, numbered ? QColor(Qt::white) : p.color(QPalette::Button));
    Text5->setPalette(p);
}

// Reads job_.Defaults, which stays unchanged until Store, so a refused field returns to its value
// at opening and not to the last accepted one. A limit opened at 2.0, changed to 3 and then to 0
// gets 2.0 back.
QString DefalutData::StoredText(Field kind, int index) const {
    const DefaultData& d = job_.Defaults;
    switch (kind) {
    case Field::Limit: {
        // Must keep the order of Text1 as Open fills it, long-term before short-term and simple
        // beam before cantilever.
        const float limits[8] = {d.SimpleDeflLimitLong, d.SimpleDeflLimitShort, float(d.SimpleSpanRatioLong),
                                 float(d.SimpleSpanRatioShort), d.CantDeflLimitLong, d.CantDeflLimitShort,
                                 float(d.CantSpanRatioLong), float(d.CantSpanRatioShort)};
        return General(limits[index]);
    }
    case Field::Ratio: {
        const int32_t ratios[4] = {d.DefEffEoLong, d.DefEffEoShort, d.DefEffZ, d.DefEffA};
        return General(float(ratios[index]));
    }
    case Field::Base:
        // The modulus has a conversion of its own; the two strengths share the other. DialogClass
        // is the class the fields show.
        if (index == kE) return Shown(SiModulus(d.DefEo[DialogClass]));
        return Shown(BaseStrength(index == kFb ? d.DefFbo[DialogClass] : d.DefFso[DialogClass]));
    }
    return {};
}

void DefalutData::FieldLeft(Field kind, int index) {
    // Giving the focus back below takes it from the control the user moved to. If that is a
    // checked field, it sends Left in turn, and this flag keeps it from raising a second message.
    if (refusing_) return;
    EntryField* field = kind == Field::Limit ? Text1[index] : kind == Field::Ratio ? Text2[index] : Text3[index];
    // Only values above 0 pass; 0 and negative numbers are refused.
    if (ParseNumber(Std(field)) > 0) return;
    refusing_ = true;
    SetTextColour(field, Qt::red);
    // The message comes before the text is replaced, so the refused entry stays visible in red
    // while the user reads it.
    ShowInputError(this, 101);
    field->setText(StoredText(kind, index));
    SetTextColour(field, Qt::black);
    // A field left by changing the tab is on a hidden page by now and is not given the focus.
    if (field->isVisible()) field->setFocus(Qt::OtherFocusReason);
    refusing_ = false;
}

// ---------------------------------------------------------------------------
// Confirmation

void DefalutData::Confirm() {
    // Any answer but yes returns to the open dialog with the edits still in the controls.
    if (AskUser(this, "デフォルト値を変更しますか？", AskYesNo) != AnswerYes) return;
    Store();
    const SaveResult saved = WriteDefaults(job_.Defaults, PathFromUtf8(defaultsPath_.toStdString()), VersionNumber);
    // Store has already changed job_.Defaults, so the new values remain in the job when the file
    // cannot be written; the failure is reported and the dialog still closes as accepted.
    if (!saved.ok()) ReportFileFailure(this, FileAction::Write, defaultsPath_.toStdString(), saved.problem);
    accept();
}

void DefalutData::Store() {
    DefaultData& d = job_.Defaults;
    // The fields are read in the order in which Open filled them. Deflections keep their fraction,
    // while span ratios are rounded to whole numbers.
    d.SimpleDeflLimitLong = ParseSingle(Std(Text1[0]));
    d.SimpleDeflLimitShort = ParseSingle(Std(Text1[1]));
    d.SimpleSpanRatioLong = RoundToLong(ParseNumber(Std(Text1[2])));
    d.SimpleSpanRatioShort = RoundToLong(ParseNumber(Std(Text1[3])));
    d.CantDeflLimitLong = ParseSingle(Std(Text1[4]));
    d.CantDeflLimitShort = ParseSingle(Std(Text1[5]));
    d.CantSpanRatioLong = RoundToLong(ParseNumber(Std(Text1[6])));
    d.CantSpanRatioShort = RoundToLong(ParseNumber(Std(Text1[7])));

    d.DefClass = int16_t(SelectedOption(Group(Option1), d.DefClass));
    d.DefSpeciesIndex = int16_t(DialogSpeciesIndex);
    // The reverse of the split in Open: conventional input (0) with SI output (1) gives 2 * 0 + 1
    // = 1.
    d.DefUnitMode = int16_t(2 * SelectedOption(Group(Option4), 0) + SelectedOption(Group(Option2), 0));

    d.DefEffEoLong = RoundToLong(ParseNumber(Std(Text2[0])));
    d.DefEffEoShort = RoundToLong(ParseNumber(Std(Text2[1])));
    d.DefEffZ = RoundToLong(ParseNumber(Std(Text2[2])));
    d.DefEffA = RoundToLong(ParseNumber(Std(Text2[3])));

    d.DefReportTitle = std::string(TrimSpaces(Std(Text4)));
    // Back from the option index to the stored 1 or 2.
    d.DefPageNumbering = int16_t(SelectedOption(Group(Option3), 0) + 1);
    d.DefStartPage = RoundToInteger(ParseNumber(Std(Text5)));

    // Edits to the class now shown are only in Text3 until they are kept, so without this call the
    // loop would store its older texts.
    KeepBaseTexts();
    for (int i = 0; i < SpeciesClassCount; ++i) {
        // Every class is written, including those not shown, and converted back from the units of
        // the dialog to those of the default data.
        d.DefFbo[i] = StoredStrength(ParseNumber(DialogFbText[i].toStdString()));
        d.DefFso[i] = StoredStrength(ParseNumber(DialogFsText[i].toStdString()));
        d.DefEo[i] = StoredModulus(ParseNumber(DialogEText[i].toStdString()));
    }
}

} // namespace rys
