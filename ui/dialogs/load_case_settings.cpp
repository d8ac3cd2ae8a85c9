/*
 * Edits a copy of the job's load case settings; the caller's own settings stay untouched. The
 * constructor fills the widgets from settings_, and until "O K" only the widgets change. Confirm
 * checks the factor before it writes anything, so a refused input leaves settings_ as it was. List
 * rows and settings_.members are matched by index, so neither may be reordered while the dialog is
 * open.
 */
#include "ui/dialogs/load_case_settings.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/qt/message_box.h"
#include "app/qt/window_look.h"
#include "base/numbers.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

LoadCaseSettingsDialog::LoadCaseSettingsDialog(const LoadCaseSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    dialog::SetUpFrame(this, "LoadCaseSettings");
    setWindowTitle(U("荷重ｹｰｽ設定"));
    auto* heading = dialog::MakeHeading(this, "荷重の組合せ", "LabelHeading");

    auto* area = MakeFrame(this, "積雪の区域", "FrameArea");
    auto* areaRow = new QHBoxLayout(area);
    OptionArea[0] = MakeOption(area, QStringLiteral("OptionArea_0"), "一般", "短期積雪 G+P+S で検討します");
    OptionArea[1] = MakeOption(area, QStringLiteral("OptionArea_1"), "多雪区域",
                               "長期積雪 G+P+0.7S と 短期積雪 G+P+S で検討します");
    // Any stored value other than 1 opens as "一般", and "O K" then stores it as 0.
    OptionArea[settings_.snowArea == 1 ? 1 : 0]->setChecked(true);
    areaRow->addWidget(OptionArea[0]);
    areaRow->addWidget(OptionArea[1]);
    areaRow->addStretch();

    auto* factorLabel = MakeLabel(this, "長期積雪時の積雪荷重の係数", "LabelSnowFactor");
    TextSnowFactor = MakeNumberField(this, QStringLiteral("TextSnowFactor"), 5, 60);
    TextSnowFactor->setText(U(GeneralText(settings_.longTermSnowFactor)));
    TextSnowFactor->setAccessibleName(factorLabel->text());
    factorLabel->setBuddy(TextSnowFactor);

    auto* membersLabel = MakeLabel(this, "荷重の組合せで検討する部材 (積雪荷重のある部材は常に検討します)",
                                   "LabelMembers");
    ListMembers = new QListWidget(this);
    ListMembers->setObjectName(QStringLiteral("ListMembers"));
    ListMembers->setAccessibleName(U("荷重の組合せで検討する部材"));
    ListMembers->setFont(FieldFont());
    membersLabel->setBuddy(ListMembers);
    for (size_t i = 0; i < settings_.members.size(); ++i) {
        const LoadCaseSettings::Member& m = settings_.members[i];
        auto* item = new QListWidgetItem(U(CountText(int(i) + 1) + "  " + m.name + (m.hasSnowRows ? "  (積雪)" : "")),
                                         ListMembers);
        // A member with snow rows is shown ticked but without ItemIsEnabled, so the user cannot
        // clear the tick. That tick stands for the rule and not for the stored checkCombinations.
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
        if (!m.hasSnowRows) flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(m.hasSnowRows || m.checkCombinations ? Qt::Checked : Qt::Unchecked);
    }

    CommandOk = dialog::MakeCommand(this, QStringLiteral("CommandOk"), "O K", 90);
    CommandOk->setDefault(true);
    CommandCancel = dialog::MakeCommand(this, QStringLiteral("CommandCancel"), "ｷｬﾝｾﾙ", 90);
    connect(CommandOk, &QPushButton::clicked, this, &LoadCaseSettingsDialog::Confirm);
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(area);
    auto* factorRow = new QHBoxLayout;
    factorRow->addWidget(factorLabel);
    factorRow->addWidget(TextSnowFactor);
    factorRow->addStretch();
    layout->addLayout(factorRow);
    layout->addWidget(membersLabel);
    layout->addWidget(ListMembers, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(CommandOk);
    bottom->addWidget(CommandCancel);
    layout->addLayout(bottom);
    resize(460, 420);
    ApplyCommonLook(this);
}

void LoadCaseSettingsDialog::Confirm() {
    bool number = false;
    const double factor = TextSnowFactor->text().trimmed().toDouble(&number);
    if (!number || !std::isfinite(factor) || factor < 0 || factor > 1) {
        AskUser(this, "長期積雪時の係数は、0 から 1 までの数値を入力してください。", AskOk);
        TextSnowFactor->setFocus();
        TextSnowFactor->selectAll();
        return;
    }
    settings_.snowArea = OptionArea[1]->isChecked() ? 1 : 0;
    settings_.longTermSnowFactor = static_cast<float>(factor);
    for (int i = 0; i < ListMembers->count() && size_t(i) < settings_.members.size(); ++i) {
        LoadCaseSettings::Member& m = settings_.members[size_t(i)];
        // Rows with snow keep their stored wish. Writing their forced tick back would turn
        // checkCombinations on for a member the user never chose, and it would stay on once the
        // snow rows were gone.
        if (!m.hasSnowRows) m.checkCombinations = ListMembers->item(i)->checkState() == Qt::Checked;
    }
    accept();
}

} // namespace rys
