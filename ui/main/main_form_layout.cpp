// The main window's controls and their arrangement: menus, toolbar, the left,
// middle and right columns and the bottom row.
#include "ui/main/main_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/qt/window_look.h"
#include "base/version.h"
#include "materials/species.h"
#include "ui/main/main_form_parts.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

// ---------------------------------------------------------------------------
// Window layout

void MainForm::BuildWindow() {
    setFont(WindowFont());
    CreateActions();
    BuildMenus();
    BuildToolbar();

    // The input area and its columns are built inside the window, in the
    // window's fonts: the controls are measured once, in the fonts they are
    // drawn in.
    inputArea = new QWidget(this);
    inputArea->setObjectName(QStringLiteral("InputArea"));
    auto* grid = new QGridLayout(inputArea);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    grid->addWidget(BuildLeftColumn(), 0, 0);
    grid->addWidget(BuildMiddleColumn(), 0, 1);
    grid->addWidget(BuildRightColumn(), 0, 2);
    grid->addWidget(BuildBottomRow(), 1, 0, 1, 3);

    VSViewPort1 = new QScrollArea(this);
    VSViewPort1->setObjectName(QStringLiteral("VSViewPort1"));
    VSViewPort1->setFrameShape(QFrame::NoFrame);
    // Resizable before the widget goes in: a fixed-size area would size the
    // widget to its hint first, a pass over the whole tree for nothing.
    VSViewPort1->setWidgetResizable(true);
    VSViewPort1->setWidget(inputArea);
    // The lists take what the columns leave them.
    inputArea->setMinimumSize(inputArea->minimumSizeHint());
    inputArea->resize(inputArea->minimumSize());
    setCentralWidget(VSViewPort1);

    // The designed size shows the whole input area without scrolling.
    const QSize content = inputArea->minimumSize();
    // The menu bar is as high as the window's layout makes it for that width,
    // which on the Windows style is a pixel more than its size hint: one
    // pixel short, and both scroll bars would show.
    const int chrome = menuBar()->heightForWidth(content.width()) + Toolbar1->sizeHint().height();
    designedSize_ = QSize(content.width(), content.height() + chrome);
    resize(designedSize_);
    ConnectControls();
    SetUpFieldBehaviour();
    NameControls();
    ChainTabOrder();
}

// Every input control and button is named for the screen reader and the
// accessibility tree by its visible label or caption.
void MainForm::NameControls() {
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->accessibleName().isEmpty() && !b->text().isEmpty()) b->setAccessibleName(b->text().remove(QLatin1Char('&')));
    struct Named {
        QWidget* control;
        const char* name;
    };
    const Named named[] = {
        {Label11, "No."}, {List1, "部材リスト"}, {Label17, "荷重 No."}, {Text7[0], "部材名"}, {Text7[1], "スパン長"}, {Combo3, "形状"},
        {Combo1[1], "幅(mm)"}, {Text11[0], "Ｉo(cm4)"}, {Text11[1], "Ｚo(cm3)"}, {Text11[2], "Ａo(cm2)"},
        {Combo2, "樹種名"}, {List2, "荷重データリスト"},
        {Text9[0], "ﾔﾝｸﾞ係数(長期)"}, {Text9[1], "ﾔﾝｸﾞ係数(短期)"}, {Text9[2], "曲げ検討用断面係数(Z)"},
        {Text9[3], "せん断(仕口)検討用断面積(A)"}, {Text10[0], "寸法調整係数 Cf"}, {Text10[1], "横座屈調整係数 Cb"},
        {Text12[0], "長期δ"}, {Text12[1], "短期δ"}, {Text12[2], "長期変形角 L/"}, {Text12[3], "短期変形角 L/"},
        {Combo4, "基準強度係数"}, {Text13, "基準強度割増し係数 Fsys"}, {Text8, "任意位置(梁左端から) (m)"},
        {TabStrip1, "有効率・調整係数・たわみ許容値"}, {TabStrip2, "計算フラグ・曲げＭ算定位置・確認ﾒｯｾｰｼﾞ"},
    };
    for (const Named& n : named) n.control->setAccessibleName(U(n.name));
    // The text fields inside the editable boxes bear their box's name.
    for (QComboBox* box : {Combo1[1], Combo4})
        if (box->lineEdit()) box->lineEdit()->setAccessibleName(box->accessibleName());
    for (int t = 0; t < 6; ++t)
        for (size_t i = 0; i < LoadText[t].size(); ++i)
            LoadText[t][i]->setAccessibleName(U(LoadTypes()[t].fields[i].caption).remove(QLatin1Char(':')));

    // Each label is the buddy of its control: the tree relates the two (a
    // drop-down list shows its entry as its name there). The labels are
    // looked up by name in one walk over the window.
    QHash<QString, QLabel*> labels;
    for (QLabel* l : findChildren<QLabel*>())
        if (!l->objectName().isEmpty() && !labels.contains(l->objectName())) labels.insert(l->objectName(), l);
    auto buddy = [&labels](const QString& label, QWidget* control) {
        if (QLabel* l = labels.value(label)) l->setBuddy(control);
    };
    const std::pair<const char*, QWidget*> labelled[] = {
        {"LabelMemberList", List1}, {"LabelName", Text7[0]}, {"LabelSpan", Text7[1]}, {"LabelShape", Combo3},
        {"LabelSize_0", Combo1[1]}, {"LabelSize_1", Combo1[0]}, {"LabelSpecies", Combo2}, {"LabelCombo4", Combo4},
        {"LabelText13", Text13}};
    for (const auto& [label, control] : labelled) buddy(U(label), control);
    for (int i = 0; i < 4; ++i) buddy(Indexed("LabelText9", i), Text9[i]);
    for (int i = 0; i < 2; ++i) buddy(Indexed("LabelText10", i), Text10[i]);
    for (int i = 0; i < 4; ++i) buddy(Indexed("LabelText12", i), Text12[i]);
    for (int t = 0; t < 6; ++t)
        for (size_t i = 0; i < LoadText[t].size(); ++i)
            buddy(QStringLiteral("%1Label_%2").arg(U(LoadTypes()[t].control)).arg(i), LoadText[t][i]);
    LayoutSectionFields(Combo3->currentIndex() < 0 ? ShapeRectangle : Combo3->currentIndex());
}

// The focus moves through each column and frame top to bottom, left to
// right: the member list, the member and species frames, the load list, the
// tab pages, the load input, then the bottom row.
void MainForm::ChainTabOrder() {
    std::vector<QWidget*> order = {List1, Command2[0], Command2[1], Text7[0], Text7[1], Option5[0], Option5[1],
                                   Combo3, Combo1[1], Text11[0], Combo1[0], Text11[1], Text11[2]};
    for (auto* o : Option1) order.push_back(o);
    order.insert(order.end(), {Combo2, Command3, List2, TabStrip1});
    for (auto* f : Text9) order.push_back(f);
    order.insert(order.end(), {Text10[0], Text10[1], Check3, Text12[0], Text12[2], Text12[1], Text12[3], TabStrip2,
                               Combo4, Text13, Check1[0], Check1[1], Option6[0], Option6[1], Text8, Check2[0],
                               Check2[1]});
    // The load types row by row (two columns), then the shown panel's fields.
    for (int row = 0; row < 3; ++row) order.insert(order.end(), {Option2[row], Option2[row + 3]});
    for (const auto& fields : LoadText) order.insert(order.end(), fields.begin(), fields.end());
    order.insert(order.end(), {fullSpanButton, Command5[3], Command5[2], Command5[1], Command5[0], Command4[1],
                               Command4[2], Option7[0], Option7[1], Option4[0], Option4[1], Command1[3], Command1[1],
                               Command1[2], Command4[0], Command1[0]});
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

namespace {

// The load type pictures (300 × 110 files) as the panels show them.
const QSize PanelPictureSize(196, 72);
// The command buttons of the bottom row.
constexpr int BottomButtonHeight = 30;

// The width of one half-width character of the field font.
int FieldCharWidth() { return QFontMetrics(FieldFont()).horizontalAdvance(QLatin1Char('0')); }

// A column or frame layout of the compact design.
template <typename Layout>
Layout* Tight(Layout* layout, int left = 4, int top = 1, int right = 4, int bottom = 3, int spacing = 2) {
    layout->setContentsMargins(left, top, right, bottom);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QWidget* MainForm::BuildLeftColumn() {
    auto* w = new QWidget(inputArea);
    w->setObjectName(QStringLiteral("LeftColumn"));
    auto* v = Tight(new QVBoxLayout(w), 0, 0, 0, 0);
    auto* counter = Tight(new QHBoxLayout, 0, 0, 0, 0, 4);
    counter->addWidget(MakeLabel(w, "No.", "LabelNo"));
    Label11 = MakeLabel(w, "", "Label11");
    Label11->setFont(FieldFont());
    counter->addWidget(Label11, 1);
    v->addLayout(counter);
    v->addWidget(MakeLabel(w, "部材リスト", "LabelMemberList"));
    List1 = new QListWidget(w);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(FieldFont());
    List1->setFixedWidth(78);
    List1->setMinimumHeight(200);
    v->addWidget(List1, 1);
    auto* order = MakeFrame(w, "部材順序", "FrameOrder");
    auto* ov = Tight(new QVBoxLayout(order), 3, 2, 3, 4, 3);
    Command2[0] = MakeButton(order, Indexed("Command2", 0), "上げる[↑]", "計算順序を入れ替えます。(上げる)");
    Command2[1] = MakeButton(order, Indexed("Command2", 1), "下げる[↓]", "計算順序を入れ替えます。(下げる)");
    for (auto* b : Command2) {
        FitButton(b, 62, ButtonHeight);
        ov->addWidget(b, 0, Qt::AlignHCenter);
    }
    v->addWidget(order);
    return w;
}

QWidget* MainForm::BuildMiddleColumn() {
    auto* w = new QWidget(inputArea);
    w->setObjectName(QStringLiteral("MiddleColumn"));
    auto* v = Tight(new QVBoxLayout(w), 0, 0, 0, 0, 3);
    const int cw = FieldCharWidth();

    // Member: name, span, support, section.
    auto* member = MakeFrame(w, "部材", "FrameMember");
    auto* g = Tight(new QGridLayout(member));
    g->setHorizontalSpacing(4);
    g->addWidget(MakeLabel(member, "部 材 名", "LabelName"), 0, 0);
    Text7[0] = MakeTextField(member, Indexed("Text7", 0), 20, 20 * cw + 8);
    Text7[0]->setToolTip(U("最大文字数： 20文字"));
    g->addWidget(Text7[0], 0, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(MakeLabel(member, "スパン長", "LabelSpan"), 1, 0);
    Text7[1] = MakeNumberField(member, Indexed("Text7", 1), 6, 6 * cw + 8);
    Text7[1]->setToolTip(U("最大スパン長： 50(m)"));
    g->addWidget(Text7[1], 1, 1);
    g->addWidget(MakeLabel(member, "(m)", "LabelSpanUnit"), 1, 2);

    auto* support = new QFrame(member);
    support->setObjectName(QStringLiteral("FrameSupport"));
    support->setFrameShape(QFrame::StyledPanel);
    auto* sh = Tight(new QHBoxLayout(support), 4, 0, 4, 0, 6);
    Option5[0] = MakeOption(support, Indexed("Option5", 0), "単純梁");
    Option5[1] = MakeOption(support, Indexed("Option5", 1), "片持梁");
    Option5[0]->setChecked(true);
    for (auto* o : Option5) sh->addWidget(o);
    g->addWidget(support, 1, 3, Qt::AlignLeft);

    g->addWidget(MakeLabel(member, "形状", "LabelShape"), 2, 0);
    Combo3 = MakeDropDown(member, QStringLiteral("Combo3"), false, 76);
    g->addWidget(Combo3, 3, 0, Qt::AlignTop);

    auto* sizes = new QGridLayout;
    sizes->setHorizontalSpacing(6);
    sizes->setVerticalSpacing(1);
    for (int i = 0; i < 3; ++i) {
        sizeLabels[i] = new QLabel(member);
        sizeLabels[i]->setObjectName(Indexed("LabelSize", i));
        sizes->addWidget(sizeLabels[i], 0, i);
    }
    Combo1[1] = MakeDropDown(member, Indexed("Combo1", 1), true, 64);
    Combo1[0] = MakeDropDown(member, Indexed("Combo1", 0), true, 64);
    for (auto* box : Combo1) {
        box->lineEdit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    Combo1[0]->setToolTip(U("最大梁せい： 1000(mm)"));
    Combo1[1]->setToolTip(U("最大梁幅： 1000(mm)"));
    for (int i = 0; i < 3; ++i) Text11[i] = MakeNumberField(member, Indexed("Text11", i), 9, 9 * cw + 8);
    // The width box's place holds Io, the depth box's place Zo, Ao beside it.
    sizes->addWidget(Combo1[1], 1, 0);
    sizes->addWidget(Text11[0], 1, 0);
    sizes->addWidget(Combo1[0], 1, 1);
    sizes->addWidget(Text11[1], 1, 1);
    sizes->addWidget(Text11[2], 1, 2);
    sizes->setColumnMinimumWidth(0, 9 * cw + 8);
    sizes->setColumnMinimumWidth(1, 9 * cw + 8);
    sizes->setColumnMinimumWidth(2, 9 * cw + 8);
    g->addLayout(sizes, 2, 1, 2, 3, Qt::AlignLeft);
    g->setColumnStretch(3, 1);
    v->addWidget(member);

    // Species class and name.
    auto* species = MakeFrame(w, "樹種", "FrameSpecies");
    auto* sg = Tight(new QGridLayout(species), 4, 1, 4, 3, 1);
    for (int k = 0; k < SpeciesClassCount; ++k) {
        Option1[k] = MakeOption(species, Indexed("Option1", k), SpeciesClassLabel(k + 1).c_str());
        sg->addWidget(Option1[k], k / 4, k % 4);
    }
    auto* speciesRow = Tight(new QHBoxLayout, 0, 2, 0, 0, 4);
    speciesRow->addWidget(MakeLabel(species, "樹種名", "LabelSpecies"));
    Combo2 = MakeDropDown(species, QStringLiteral("Combo2"), false, 0);
    speciesRow->addWidget(Combo2, 1);
    Command3 = MakeButton(species, QStringLiteral("Command3"), "許応力度・ﾔﾝｸﾞ係数",
                          "部材ごとの許容応力度、及びヤング係数を変更します");
    FitButton(Command3, 0, ButtonHeight);
    speciesRow->addWidget(Command3);
    sg->addLayout(speciesRow, 2, 0, 1, 4);
    v->addWidget(species);

    // Beam and load diagram: the world rectangle is 33.7 by 10.
    // The load list shows its longest line (a trapezoid, 46 columns) whole.
    const int listFrame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int listWidth = 46 * cw + 2 * listFrame + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6;
    drwPaper = new DiagramSurface(w);
    drwPaper->setFixedSize(listWidth, qRound(listWidth / 3.37));
    v->addWidget(drwPaper, 0, Qt::AlignHCenter);

    // Load list.
    auto* loads = MakeFrame(w, "荷重データリスト", "FrameLoadList");
    auto* lv = Tight(new QVBoxLayout(loads), 3, 1, 3, 2, 1);
    auto* heads = Tight(new QHBoxLayout, listFrame + 4, 0, 0, 0, 0);
    // Column headings over the list's fixed-pitch columns (type, 9, 8, 7 × 4),
    // each right-aligned over the end of its column.
    static const char* headings[7] = {"ﾀｲﾌﾟ", "荷重", "高さ", "長さ1", "長さ2", "長さ3", "長さ4"};
    static const int columns[7] = {1, 9, 8, 7, 7, 7, 7};
    for (int i = 0; i < 7; ++i) {
        auto* h = MakeLabel(loads, headings[i]);
        h->setObjectName(Indexed("LabelLoadHead", i));
        h->setFont(FieldFont());
        h->setAlignment(i == 0 ? Qt::AlignLeft : Qt::AlignRight);
        h->setFixedWidth(i == 0 ? 4 * cw : columns[i] * cw - (i == 1 ? 3 * cw : 0));
        heads->addWidget(h);
    }
    heads->addStretch();
    lv->addLayout(heads);
    List2 = new QListWidget(loads);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setFont(FieldFont());
    List2->setFixedWidth(listWidth);
    List2->setMinimumHeight(90);
    List2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lv->addWidget(List2, 1);
    auto* counterRow = Tight(new QHBoxLayout, 0, 0, 0, 0, 4);
    counterRow->addWidget(MakeLabel(loads, "荷重 No.", "LabelLoadNo"));
    Label17 = MakeLabel(loads, "", "Label17");
    Label17->setFont(FieldFont());
    counterRow->addWidget(Label17, 1);
    Label18 = MakeLabel(loads, "[ｷｬﾝｾﾙ/ｸﾘｱｰ] で [ﾁｪｯｸ] [計算書] ﾎﾞﾀﾝ再表示", "Label18");
    counterRow->addWidget(Label18);
    lv->addLayout(counterRow);
    v->addWidget(loads, 1);
    return w;
}

QWidget* MainForm::BuildRightColumn() {
    auto* w = new QWidget(inputArea);
    w->setObjectName(QStringLiteral("RightColumn"));
    auto* v = Tight(new QVBoxLayout(w), 0, 0, 0, 0, 3);
    const int cw = FieldCharWidth();

    auto makePage = [](QTabWidget* tabs, const char* control, int index, const char* caption) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("%1_Page%2").arg(U(control)).arg(index));
        tabs->addTab(page, U(caption));
        auto* g = Tight(new QGridLayout(page), 6, 3, 6, 2, 1);
        g->setHorizontalSpacing(4);
        return std::pair{page, g};
    };

    // Effective ratios, adjustment factors, deflection limits.
    TabStrip1 = new QTabWidget(w);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    {
        auto [page, g] = makePage(TabStrip1, "TabStrip1", 0, "有効率");
        static const char* captions[4] = {"ﾔﾝｸﾞ係数(長期)", "(短期)", "曲げ検討用断面係数(Z)",
                                          "せん断(仕口)検討用断面積(A)"};
        for (int i = 0; i < 4; ++i) {
            auto* caption = MakeLabel(page, captions[i]);
            caption->setObjectName(Indexed("LabelText9", i));
            g->addWidget(caption, i, 0, Qt::AlignRight);
            Text9[i] = MakeNumberField(page, Indexed("Text9", i), i == 0 ? 3 : 5, 44);
            g->addWidget(Text9[i], i, 1);
            g->addWidget(MakeLabel(page, "%"), i, 2);
        }
        g->setColumnStretch(3, 1);
    }
    {
        auto [page, g] = makePage(TabStrip1, "TabStrip1", 1, "調整係数");
        g->addWidget(MakeLabel(page, "曲げ検討用調整係数を設定してください"), 0, 0, 1, 3);
        static const char* captions[2] = {"寸法調整係数   Cf =", "横座屈調整係数 Cb ="};
        for (int i = 0; i < 2; ++i) {
            auto* caption = MakeLabel(page, captions[i]);
            caption->setObjectName(Indexed("LabelText10", i));
            g->addWidget(caption, i + 1, 0);
            Text10[i] = MakeNumberField(page, Indexed("Text10", i), 4, 44);
            g->addWidget(Text10[i], i + 1, 1);
        }
        g->setColumnStretch(2, 1);
        g->setRowStretch(3, 1);
    }
    {
        auto [page, g] = makePage(TabStrip1, "TabStrip1", 2, "たわみ許容値");
        Check3 = MakeCheck(page, QStringLiteral("Check3"), "たわみﾁｪｯｸに以下の判定値を使う",
                           "たわみチェック時の判定値を個別指定する場合、チェックを付け数値を指定して下さい");
        g->addWidget(Check3, 0, 0, 1, 6);
        static const char* captions[4] = {"長期δ=", "短期δ=", "長期変形角 L/", "短期変形角 L/"};
        for (int i = 0; i < 4; ++i) {
            Text12[i] = MakeNumberField(page, Indexed("Text12", i), 3, 36);
            const int row = 1 + i % 2, col = (i / 2) * 3;
            auto* caption = MakeLabel(page, captions[i]);
            caption->setObjectName(Indexed("LabelText12", i));
            g->addWidget(caption, row, col, Qt::AlignRight);
            g->addWidget(Text12[i], row, col + 1);
            if (i < 2) g->addWidget(MakeLabel(page, "(cm)"), row, col + 2);
        }
        g->setColumnStretch(6, 1);
        g->setRowStretch(3, 1);
    }
    v->addWidget(TabStrip1);

    // Calculation flags, moment position, confirmation options.
    TabStrip2 = new QTabWidget(w);
    TabStrip2->setObjectName(QStringLiteral("TabStrip2"));
    {
        auto [page, g] = makePage(TabStrip2, "TabStrip2", 0, "計算フラグ");
        g->addWidget(MakeLabel(page, "基準強度係数", "LabelCombo4"), 0, 0);
        Combo4 = MakeDropDown(page, QStringLiteral("Combo4"), true, 100);
        Combo4->addItems({U("1.10 (長期)"), U("1.43 (長期雪)"), U("1.60 (短期雪)"), U("2.00 (短期)")});
        WidenForEntries(Combo4);  // "1.60 (短期雪)" whole, never ".60 (短期雪)"
        Combo4->setCurrentIndex(0);
        g->addWidget(Combo4, 0, 1);
        g->addWidget(MakeLabel(page, "･F/3"), 0, 2);
        g->addWidget(MakeLabel(page, "基準強度割増し係数 Fsys", "LabelText13"), 1, 0, 1, 1);
        Text13 = MakeTextField(page, QStringLiteral("Text13"), 5, 44);
        Text13->setToolTip(U("根太等で構造用合板を貼る場合の割増し値"));
        g->addWidget(Text13, 1, 1, Qt::AlignLeft);
        Check1[0] = MakeCheck(page, Indexed("Check1", 0), "この梁は計算しない",
                              "２次小梁等で最終的に計算が必要でない場合にチェックして下さい");
        Check1[1] = MakeCheck(page, Indexed("Check1", 1), "短期荷重として計算",
                              "ヤング率を2倍。許容応力度は、基準強度係数を乗じたものを使用。");
        g->addWidget(Check1[0], 2, 0, 1, 3);
        g->addWidget(Check1[1], 3, 0, 1, 3);
        g->setColumnStretch(3, 1);
    }
    {
        auto [page, g] = makePage(TabStrip2, "TabStrip2", 1, "曲げＭ算定位置");
        Option6[0] = MakeOption(page, Indexed("Option6", 0), "梁中央");
        Option6[1] = MakeOption(page, Indexed("Option6", 1), "任意位置(梁左端から)",
                                "設計用曲げモーメントの算定位置を指定してください");
        g->addWidget(Option6[0], 0, 0, 1, 3);
        g->addWidget(Option6[1], 1, 0);
        Text8 = MakeNumberField(page, QStringLiteral("Text8"), 6, 44);
        g->addWidget(Text8, 1, 1);
        Text8Unit = MakeLabel(page, "(m)", "LabelText8Unit");
        g->addWidget(Text8Unit, 1, 2);
        // At start "梁中央": the position field closed, in the button face
        // colour (choosing "梁中央" later greys it).
        {
            const QSignalBlocker quiet(Option6[0]);
            Option6[0]->setChecked(true);
        }
        Text8->setEnabled(false);
        Text8Unit->setEnabled(false);
        SetFieldBackground(Text8, ButtonFace());
        cantileverNote = MakeLabel(page, "片持梁では指定できません", "LabelCantileverNote");
        // In the application's font, as it has always been shown: a widget
        // with a style sheet keeps the font it has when the sheet is set.
        cantileverNote->setFont(QApplication::font(cantileverNote));
        cantileverNote->setStyleSheet(QStringLiteral("color: #c00000"));
        cantileverNote->hide();
        g->addWidget(cantileverNote, 2, 0, 1, 3);
        g->setColumnStretch(3, 1);
        g->setRowStretch(3, 1);
    }
    {
        auto [page, g] = makePage(TabStrip2, "TabStrip2", 2, "確認ﾒｯｾｰｼﾞ");
        Check2[0] = MakeCheck(page, Indexed("Check2", 0), "ﾃﾞｰﾀ変更時のﾒｯｾｰｼﾞを表示しない",
                              "ﾁｪｯｸ付けると 確認無しにデータを変更します");
        Check2[1] = MakeCheck(page, Indexed("Check2", 1), "ﾌﾟﾚﾋﾞｭｰ終了時のﾒｯｾｰｼﾞを表示しない");
        Check2[1]->setToolTip(U("ﾁｪｯｸ付けると \"ﾌﾟﾚﾋﾞｭｰ終了(閉じる)\" 時の確認ﾒｯｾｰｼﾞを表示しません"));
        g->addWidget(Check2[0], 0, 0);
        g->addWidget(Check2[1], 1, 0);
        g->setRowStretch(2, 1);
    }
    v->addWidget(TabStrip2);

    // Load input: the six load types, their panels (one shown at a time) and
    // the load row commands.
    auto* input = MakeFrame(w, "荷重入力", "FrameLoadInput");
    auto* iv = Tight(new QVBoxLayout(input), 2, 1, 2, 3, 2);
    auto* types = Tight(new QGridLayout, 0, 0, 0, 0, 0);
    loadPanels = new QStackedWidget(input);
    loadPanels->setObjectName(QStringLiteral("LoadPanels"));
    const int unitWidth = QFontMetrics(WindowFont()).horizontalAdvance(U("(kg/m2)"));
    for (int t = 0; t < 6; ++t) {
        const LoadTypeSpec& loadType = LoadTypes()[t];
        Option2[t] = MakeOption(input, Indexed("Option2", t), loadType.option);
        types->addWidget(Option2[t], t % 3, t / 3);

        auto* panel = new QWidget(loadPanels);
        panel->setObjectName(Indexed("Picture2", t));
        Picture2[t] = panel;
        auto* pv = Tight(new QVBoxLayout(panel), 0, 0, 0, 0, 2);
        panelPicture[t] = new QLabel(panel);
        panelPicture[t]->setObjectName(Indexed("Picture2Image", t));
        panelPicture[t]->setFixedSize(PanelPictureSize);
        panelPicture[t]->setScaledContents(true);
        panelPicture[t]->setFrameShape(QFrame::Box);
        pv->addWidget(panelPicture[t], 0, Qt::AlignHCenter);
        // Three fields a row, each with its caption before and its unit after.
        auto* fg = Tight(new QGridLayout, 0, 0, 0, 0, 2);
        fg->setHorizontalSpacing(2);
        const int n = int(loadType.fields.size());
        for (int i = 0; i < n; ++i) {
            const LoadFieldSpec& f = loadType.fields[i];
            // Caption, field and unit close together: the fields are as wide
            // as their longest number needs in the window's style, and the
            // widest row (台形荷重) still fits the designed width.
            auto* group = Tight(new QHBoxLayout, 0, 0, 0, 0, 0);
            auto* caption = MakeLabel(panel, f.caption);
            caption->setObjectName(QStringLiteral("%1Label_%2").arg(U(loadType.control)).arg(i));
            group->addWidget(caption);
            auto* field = MakeNumberField(panel, Indexed(loadType.control, i), f.maxLength, f.maxLength * cw + 4);
            group->addWidget(field);
            LoadText[t].push_back(field);
            auto* unit = MakeLabel(panel, f.unit ? f.unit : "(kg/m2)");
            unit->setObjectName(QStringLiteral("%1Unit_%2").arg(U(loadType.control)).arg(i));
            if (i == 0) {
                unit->setFixedWidth(unitWidth);
                loadUnitLabel[t] = unit;
            }
            group->addWidget(unit);
            fg->addLayout(group, i / 3, i % 3, Qt::AlignLeft);
        }
        fg->setColumnStretch(3, 1);
        pv->addLayout(fg);
        pv->addStretch();
        loadPanels->addWidget(panel);
    }
    iv->addLayout(types);
    iv->addWidget(loadPanels);

    // A pixel apart: the load case box is as wide as "積雪" needs, and the
    // row still fits the designed width.
    auto* commands = Tight(new QHBoxLayout, 0, 0, 0, 0, 1);
    fullSpanButton = MakeButton(input, QStringLiteral("CommandFullSpan"), "全ｽﾊﾟﾝ", "荷重長さにスパン長を入力します");
    FitButton(fullSpanButton, 0, ButtonHeight);
    commands->addWidget(fullSpanButton);
    // The row's load case (fixed, live, snow) for the load combinations, in
    // the room the row has to spare.
    loadCaseBox = MakeDropDown(input, QStringLiteral("ComboLoadCase"), false, 44);
    for (const char* entry : {"－", "固定", "積載", "積雪"}) loadCaseBox->addItem(U(entry));
    WidenForEntries(loadCaseBox);
    loadCaseBox->setToolTip(U("荷重ケース（－: 固定・積載、固定、積載、積雪）。積雪を含む部材は荷重の組合せで検討します"));
    loadCaseBox->setAccessibleName(U("荷重ケース"));
    commands->addWidget(loadCaseBox);
    commands->addStretch();
    struct Cmd {
        int index;
        const char* caption;
        const char* tip;
    };
    const Cmd loadCommands[4] = {{3, "削除", "現在選択中の荷重データを削除します"},
                                 {2, "ｷｬﾝｾﾙ/ｸﾘｱｰ", "現在入力中の荷重データをクリアーします"},
                                 {1, "変更", "現在選択中の荷重データを変更します"},
                                 {0, "荷重追加", "入力エリア内の荷重データを追加します"}};
    for (const auto& c : loadCommands) {
        Command5[c.index] = MakeButton(input, Indexed("Command5", c.index), c.caption, c.tip);
        FitButton(Command5[c.index], 0, ButtonHeight);
        commands->addWidget(Command5[c.index]);
    }
    iv->addLayout(commands);
    v->addWidget(input, 1);
    return w;
}

QWidget* MainForm::BuildBottomRow() {
    auto* w = new QWidget(inputArea);
    w->setObjectName(QStringLiteral("BottomRow"));
    auto* h = Tight(new QHBoxLayout(w), 0, 0, 0, 0, 3);
    Command4[0] = MakeButton(w, Indexed("Command4", 0), "梁追加", "梁データを追加します");
    Command4[1] = MakeButton(w, Indexed("Command4", 1), "梁削除", "現在選択中の梁データを削除します");
    Command4[2] = MakeButton(w, Indexed("Command4", 2), "入力ｴﾘｱ ｸﾘｱｰ",
                             "データ入力エリアをクリアーします。元データは変更されません");
    Command1[0] = MakeButton(w, Indexed("Command1", 0), "終 了", "終了します");
    Command1[1] = MakeButton(w, Indexed("Command1", 1), "計算書", "計算書の作成、参照 を行います");
    Command1[2] = MakeButton(w, Indexed("Command1", 2), "変 更", "部材データを変更します");
    Command1[3] = MakeButton(w, Indexed("Command1", 3), "個 別ﾁｪｯｸ", "現在入力中の部材チェック表を表示します");
    for (auto* b : Command4) FitButton(b, 44, BottomButtonHeight);
    for (auto* b : Command1) FitButton(b, 44, BottomButtonHeight);

    auto unitFrame = [&](const char* caption, const char* name, const char* control,
                         std::array<QRadioButton*, 2>& options, const char* tip0, const char* tip1) {
        auto* f = MakeFrame(w, caption, name);
        auto* fh = Tight(new QHBoxLayout(f), 6, 0, 4, 1, 8);
        options[0] = MakeOption(f, Indexed(control, 0), "従来", tip0);
        options[1] = MakeOption(f, Indexed(control, 1), "ＳＩ", tip1);
        fh->addWidget(options[0]);
        fh->addWidget(options[1]);
        fh->addStretch();
        return f;
    };
    h->addWidget(Command4[1]);
    h->addWidget(Command4[2]);
    h->addWidget(unitFrame("入力単位(全部材共通)", "FrameInputUnit", "Option7", Option7,
                           "入力時の単位を [ｋｇ，ｔ ] で行います", "入力時の単位を [Ｎ，ｋＮ] で行います"));
    h->addWidget(unitFrame("出力単位(全部材共通)", "FrameOutputUnit", "Option4", Option4,
                           "出力時の単位を [ｋｇ，ｔ ] で行います", "出力時の単位を [Ｎ，ｋＮ] で行います"));
    h->addStretch();
    h->addWidget(Command1[3]);
    h->addWidget(Command1[1]);
    h->addWidget(Command1[2]);
    h->addWidget(Command4[0]);
    h->addWidget(Command1[0]);
    return w;
}

} // namespace rys
