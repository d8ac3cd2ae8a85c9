#include "ui/widgets/form_widgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>

#include "app/qt/typed_text.h"
#include "base/numbers.h"
#include "report/qt/installed_fonts.h"

namespace rys::form {

QString U(const char* text) { return QString::fromUtf8(text); }
QString U(const std::string& text) { return QString::fromStdString(text); }

// Fonts of the window and of its fields and lists: the program's faces, as
// the platform has them installed.
QFont WindowFont() { return QFont(InstalledFontFamily("ＭＳ Ｐゴシック"), 9); }
QFont FieldFont() { return QFont(InstalledFontFamily("ＭＳ ゴシック"), 9); }

QColor FieldWhite() { return QColor(255, 255, 255); }
QColor ButtonFace() { return QGuiApplication::palette().color(QPalette::Button); }
QColor LightGrey() { return QColor(192, 192, 192); }

void SetFieldBackground(QWidget* field, const QColor& colour) {
    QPalette p = field->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) p.setColor(group, QPalette::Base, colour);
    field->setPalette(p);
}

QLabel* MakeLabel(QWidget* parent, const char* text, const char* name) {
    auto* l = new QLabel(U(text), parent);
    if (name) l->setObjectName(U(name));
    return l;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const char* caption, const char* tip) {
    auto* b = new QPushButton(U(caption), parent);
    b->setObjectName(name);
    if (tip) b->setToolTip(U(tip));
    b->setAutoDefault(false);
    return b;
}

QRadioButton* MakeOption(QWidget* parent, const QString& name, const char* caption, const char* tip) {
    auto* o = new QRadioButton(U(caption), parent);
    o->setObjectName(name);
    if (tip) o->setToolTip(U(tip));
    return o;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const char* caption, const char* tip) {
    auto* c = new QCheckBox(U(caption), parent);
    c->setObjectName(name);
    if (tip) c->setToolTip(U(tip));
    return c;
}

namespace {

// What QLineEdit keeps of its contents for the text: two pixels a side and
// one for the caret.
constexpr int LineEditMargins = 2 * 2 + 1;

} // namespace

int FieldWidthFor(int characters) {
    const int digits = QFontMetrics(FieldFont()).horizontalAdvance(QString(characters, QLatin1Char('0')));
    return digits + 2 * QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + LineEditMargins;
}

QLineEdit* MakeTextField(QWidget* parent, const QString& name, int maxLength, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    LimitTyping(e, maxLength);
    e->setFont(FieldFont());
    e->setFixedSize(std::max(width, FieldWidthFor(maxLength)), FieldHeight);
    e->setTextMargins(0, 0, 0, 0);
    return e;
}

// A numeric field: right-aligned, fixed-pitch, no input method.
QLineEdit* MakeNumberField(QWidget* parent, const QString& name, int maxLength, int width) {
    auto* e = MakeTextField(parent, name, maxLength, width);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    return e;
}

QComboBox* MakeDropDown(QWidget* parent, const QString& name, bool editable, int width) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    box->setFont(FieldFont());
    if (width > 0) box->setFixedWidth(width);
    box->setFixedHeight(FieldHeight);
    if (editable) box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

int WidthForEntries(const QComboBox* box, int height) {
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
    // The style's frame and arrow: what the box keeps of its width for the
    // edit field (measured at any width; it does not depend on it).
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, 200, height);
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    int inner = 2;  // a drop-down list draws its entry a pixel in from either side
    if (box->isEditable()) {
        // The text field in the edit field, without a frame of its own.
        QStyleOptionFrame frame;
        frame.initFrom(box);
        frame.rect = QRect(QPoint(0, 0), field.size());
        frame.lineWidth = 0;
        frame.midLineWidth = 0;
        const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box->lineEdit());
        inner = field.width() - contents.width() + LineEditMargins;
    }
    return widest + (option.rect.width() - field.width()) + inner;
}

void WidenForEntries(QComboBox* box) {
    const int needed = WidthForEntries(box, box->height());
    if (needed > box->width()) box->setFixedWidth(needed);
}

void SetListRow(QListWidget* list, int row) {
    const QSignalBlocker quiet(list);
    if (row < 0 || row >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        list->setCurrentRow(row);
    }
}

// The caption is measured in the application's font for the button's class,
// not in the font of the window the button is in.
void FitButton(QPushButton* b, int minWidth, int height) {
    const int w = QFontMetrics(QApplication::font(b)).horizontalAdvance(b->text()) + 10;
    b->setFixedWidth(std::max(w, minWidth));
    if (height > 0) b->setFixedHeight(height);
}

QGroupBox* MakeFrame(QWidget* parent, const char* caption, const char* name) {
    auto* g = new QGroupBox(U(caption), parent);
    g->setObjectName(U(name));
    return g;
}

QAction* MakeAction(QObject* owner, const char* caption, const char* name) {
    auto* a = new QAction(U(caption), owner);
    a->setObjectName(U(name));
    return a;
}

QMenu* AddMenu(QMenuBar* bar, const char* caption, const char* name) {
    QMenu* m = bar->addMenu(U(caption));
    m->setObjectName(U(name));
    return m;
}

std::string CountText(int n) { return FormatPattern(float(n), "#0"); }

QString Indexed(const char* control, int index) { return QStringLiteral("%1_%2").arg(U(control)).arg(index); }

} // namespace rys::form
