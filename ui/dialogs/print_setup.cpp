/*
 * Edits the report settings of a job and one program option through references, so both objects
 * must outlive the dialog. The constructor copies the values into the widgets, which alone hold
 * the edits until Confirm has its question answered with yes and writes them all back. Each way of
 * dismissing the dialog ends in reject, which writes no setting and only marks the dialog as
 * cancelled. RunPrintSetup hands that mark to its caller.
 */
#include "ui/dialogs/print_setup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/qt/message_box.h"
#include "app/qt/typed_text.h"
#include "app/qt/window_look.h"
#include "base/numbers.h"
#include "base/text_lines.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

PrintSetup::PrintSetup(JobInfo& info, ProgramOptions& options, QWidget* parent)
    : QDialog(parent), info_(info), options_(options) {
    dialog::SetUpFrame(this, "PrintSetup");
    setAccessibleName(U("計算書作成時の詳細設定"));

    auto* layout = new QVBoxLayout(this);
    QGroupBox* frame2 = MakeFrame(this, "計算書作成時の詳細設定", "Frame2");
    auto* frame2Layout = new QVBoxLayout(frame2);
    frame2Layout->addWidget(
        MakeLabel(frame2, "計算書に付加する見出し、及びページ番号(フッター)の設定を行います。", "Label3"));

    QGroupBox* frame3 = MakeFrame(frame2, "計算書の見出し (最大 全角30文字)", "Frame3");
    auto* frame3Layout = new QVBoxLayout(frame3);
    Text1 = new QLineEdit(frame3);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(frame3->title());
    LimitTyping(Text1, 30);
    AcceptOnlyStorableText(Text1, this);  // kept in the job file
    Text1->setFont(FieldFont());
    Text1->setMinimumWidth(400);
    frame3Layout->addWidget(Text1);
    frame3Layout->addWidget(MakeLabel(frame3, "（不要の場合は、空欄にして下さい。）", "Label1"), 0, Qt::AlignRight);
    frame2Layout->addWidget(frame3);

    QGroupBox* frame1 = MakeFrame(frame2, "ページ番号 (フッター)", "Frame1");
    auto* frame1Layout = new QHBoxLayout(frame1);
    // The array index is the meaning (0 without numbers, 1 with numbers) and not the place on
    // screen, where index 1 comes first. Confirm and NumberingChosen rely on this order.
    Option1[1] = MakeOption(frame1, Indexed("Option1", 1), "付ける");
    Option1[0] = MakeOption(frame1, Indexed("Option1", 0), "付けない");
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        group->addButton(Option1[i], i);
        Option1[i]->setAccessibleName(Option1[i]->text());
    }
    Label2 = MakeLabel(frame1, "開始ページ No.", "Label2");
    Text2 = new QLineEdit(frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAccessibleName(Label2->text());
    LimitTyping(Text2, 2);
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setFont(FieldFont());
    Text2->setFixedWidth(36);
    frame1Layout->addWidget(Option1[1]);
    frame1Layout->addSpacing(24);
    frame1Layout->addWidget(Option1[0]);
    frame1Layout->addStretch();
    frame1Layout->addWidget(Label2);
    frame1Layout->addWidget(Text2);
    frame2Layout->addWidget(frame1);

    // A choice of this program, not of the job: it is kept with the
    // program's settings and holds for every job.
    QGroupBox* frame4 = MakeFrame(frame2, "付録 (全データ共通)", "Frame4");
    auto* frame4Layout = new QVBoxLayout(frame4);
    Check1 = new QCheckBox(U("各部材の断面力図 (曲げﾓｰﾒﾝﾄ・せん断力・たわみ) を付ける"), frame4);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setAccessibleName(U("付録に断面力図を付ける"));
    Check1->setToolTip(U("計算書の最後に、部材ごとの M・Q・δ の分布図と最大値とその位置を半ページずつ出力します"));
    frame4Layout->addWidget(Check1);
    frame2Layout->addWidget(frame4);
    layout->addWidget(frame2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1[0] = dialog::MakeCommand(this, Indexed("Command1", 0), "OK", 77);
    Command1[1] = dialog::MakeCommand(this, Indexed("Command1", 1), "ｷｬﾝｾﾙ", 77);
    for (QPushButton* b : Command1) buttons->addWidget(b);
    layout->addLayout(buttons);

    // Switching from one option to the other toggles both buttons, so the slot runs twice. It only
    // derives the greying from the current state, so the second run ends in the same result.
    connect(Option1[0], &QRadioButton::toggled, this, &PrintSetup::NumberingChosen);
    connect(Option1[1], &QRadioButton::toggled, this, &PrintSetup::NumberingChosen);
    connect(Command1[0], &QPushButton::clicked, this, &PrintSetup::Confirm);
    connect(Command1[1], &QPushButton::clicked, this, &PrintSetup::Cancel);
    ApplyCommonLook(this);
    for (QRadioButton* o : Option1) o->setCursor(HandCursor());
    Check1->setCursor(HandCursor());

    // Opening: the fields from the job.
    Text1->setText(U(info_.ReportTitle));
    // The job stores 1 for no numbers and 2 for numbers, one more than the option's index: 2
    // selects Option1[1], and 1 or any other value selects Option1[0]. Confirm adds the 1 back.
    const int numbering = info_.PageNumbering == 2 ? 1 : 0;
    Option1[numbering]->setChecked(true);
    // Called directly so that the greying matches the job's setting even if setChecked caused no
    // toggled signal.
    NumberingChosen();
    Text2->setText(U(FormatPattern(static_cast<double>(info_.StartPage), "#0", Precision::Double)));
    Check1->setChecked(options_.spanAppendix);
    // From here on the mark reads "not cancelled"; reject has to set it to 1 when the dialog is
    // dismissed.
    cancelled_ = 0;
}

void PrintSetup::NumberingChosen() {
    // "付けない" greys the first page number; it is still stored from the field.
    const bool numbered = Option1[1]->isChecked();
    Label2->setEnabled(numbered);
    Text2->setEnabled(numbered);
    QPalette palette = Text2->palette();
    // A greyed field takes the button colour as its background. setColor without a colour group
    // sets all groups, so the colour also holds in the disabled state; the white must therefore be
    // put back explicitly when numbering is chosen again.
    palette.setColor(QPalette::Base, numbered ? QColor(Qt::white) : Text2->palette().color(QPalette::Button));
    Text2->setPalette(palette);
}

void PrintSetup::Confirm() {
    // Any answer but yes returns to the open dialog with the typed values kept and nothing stored.
    if (AskUser(this, "設定項目を有効にしますか？", AskYesNo, MsgTitle) != AnswerYes) return;
    info_.ReportTitle = std::string(TrimSpaces(Text1->text().toStdString()));
    // Turns the option's index back into the stored value, for example index 1 ("付ける") into 2. The
    // list must name the options in index order.
    info_.PageNumbering = static_cast<int16_t>(SelectedOption({Option1[0], Option1[1]}, 0) + 1);
    info_.StartPage = RoundToInteger(ParseNumber(Text2->text().toStdString()));
    options_.spanAppendix = Check1->isChecked();
    cancelled_ = 0;
    accept();
}

// Goes through the virtual reject, as Esc and the close box do in QDialog, so that the mark is set
// in one place.
void PrintSetup::Cancel() { reject(); }

void PrintSetup::reject() {
    cancelled_ = 1;
    QDialog::reject();
}

// Runs the dialog modally. When this returns 0, `info` and `options` already hold the new values;
// the result code of exec is not used, because cancelled_ carries the outcome.
int RunPrintSetup(QWidget* owner, JobInfo& info, ProgramOptions& options) {
    PrintSetup dialog(info, options, owner);
    dialog.exec();
    return dialog.Cancelled();
}

} // namespace rys
