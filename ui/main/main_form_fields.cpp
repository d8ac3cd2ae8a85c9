// The fields of the main window's input area: which of them mark the input as
// changed, what each refuses when it is left and with which message, and the
// name field's refusal of characters the job file cannot store.
#include <QComboBox>
#include <QLineEdit>

#include "app/qt/message_box.h"
#include "app/qt/typed_text.h"
#include "base/numbers.h"
#include "base/text_lines.h"
#include "model/input_check.h"
#include "ui/main/field_behaviour.h"
#include "ui/main/main_form.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

namespace {

// The rule of a numeric field: a non-empty text whose value is refused
// gives the message.
enum class Refuse { AtOrBelowZero, BelowZero };

FieldRule ValueRule(QLineEdit* field, Refuse refuse, const char* message, FieldEntry entry = FieldEntry::TrimCaretAtEnd,
                    FieldEscape escape = FieldEscape::RestoreSelectAll) {
    FieldRule rule;
    rule.entry = entry;
    rule.escape = escape;
    rule.check = [field, refuse, message]() -> std::string {
        const QString text = field->text().trimmed();
        if (text.isEmpty()) return {};
        const double v = ParseNumber(text.toStdString());
        const bool refused = refuse == Refuse::AtOrBelowZero ? v <= 0 : v < 0;
        return refused ? message : std::string();
    };
    return rule;
}

} // namespace

void MainForm::MarkInputChanged() { editor_.MarkInputEdited(); }

void MainForm::SetUpFieldBehaviour() {
    fields_ = new FieldBehaviour(this);

    // The name: caret at the start, never checked; only storable characters.
    fields_->Add(Text7[0], {FieldEntry::TrimCaretAtStart, FieldEscape::RestoreSelectAll, {}, {}});
    AcceptOnlyStorableText(Text7[0], this);

    // The span and the size boxes: the range check, each field reporting its
    // own codes; a span that passes redraws the beam with the listed loads.
    auto range = [this](bool span) {
        return [this, span]() -> std::string {
            InputArea area = ReadInputArea();
            if (span) {
                area.Depth.clear();
                area.Width.clear();
            } else {
                area.Span.clear();
            }
            return RangeMessage(CheckDimensionRange(area));
        };
    };
    fields_->Add(Text7[1], {FieldEntry::TrimCaretAtEnd, FieldEscape::RestoreSelectAll, range(true), [this] {
                                RedrawBeamForSpanField();
                                DrawEveryLoadLine();
                            }});
    for (QComboBox* box : Combo1) fields_->Add(box, {FieldEntry::RememberAsIs, FieldEscape::RestoreSelectAll, range(false), {}});

    for (QLineEdit* f : Text11)
        fields_->Add(f, ValueRule(f, Refuse::AtOrBelowZero, "断面性能の数値に誤りがあります。", FieldEntry::TrimSelectAll,
                                  FieldEscape::RestoreCaretAtEnd));
    for (QLineEdit* f : Text9) fields_->Add(f, ValueRule(f, Refuse::AtOrBelowZero, "有効率の数値に誤りがあります。"));
    for (QLineEdit* f : Text10) fields_->Add(f, ValueRule(f, Refuse::AtOrBelowZero, "調整係数の数値に誤りがあります。"));
    for (int i = 0; i < 4; ++i)
        fields_->Add(Text12[i], ValueRule(Text12[i], i < 2 ? Refuse::BelowZero : Refuse::AtOrBelowZero,
                                          "たわみ許容値の数値に誤りがあります。"));

    // The moment position against the span typed beside it.
    fields_->Add(Text8, {FieldEntry::TrimCaretAtEnd, FieldEscape::RestoreSelectAll, [this]() -> std::string {
                             if (TrimSpaces(Text8->text().toStdString()).empty()) return {};
                             const double v = ParseNumber(Text8->text().toStdString());
                             const double span = ParseNumber(Text7[1]->text().toStdString());
                             if (span < v) return "曲げモーメント算定位置がスパン長を超えています。";
                             if (v < 0) return "曲げモーメント算定位置に誤りがあります。";
                             return {};
                         }, {}});

    // The load fields: the value is free, lengths and heights not negative.
    for (int t = 0; t < 6; ++t)
        for (size_t i = 1; i < LoadText[t].size(); ++i)
            fields_->Add(LoadText[t][i], ValueRule(LoadText[t][i], Refuse::BelowZero,
                                                   t == 0 ? "荷重長さの数値に誤りがあります。"
                                                          : "荷重長さ(高さ)の数値に誤りがあります。"));
    for (int t = 0; t < 6; ++t) fields_->Add(LoadText[t][0], {FieldEntry::TrimCaretAtEnd, FieldEscape::RestoreSelectAll, {}, {}});

    // Typing marks the input as changed, except in the load fields (a load
    // changes only through the load row commands) and the Fsys field's Esc,
    // which it does not have. The duration box marks typing as well: what it
    // holds is stored with the member like any field.
    std::vector<QLineEdit*> marking = {Text7[0], Text7[1], Text8, Text13};
    for (auto* f : Text11) marking.push_back(f);
    for (auto* f : Text9) marking.push_back(f);
    for (auto* f : Text10) marking.push_back(f);
    for (auto* f : Text12) marking.push_back(f);
    for (QLineEdit* f : marking) connect(f, &QLineEdit::textChanged, this, &MainForm::MarkInputChanged);
    // A size box marks a typed text and an entry picked from its list (with
    // the mouse or the arrow keys), even the entry it shows already. Qt's
    // editable box also reports an activation when it loses the focus while
    // its text names an entry other than its current one (a member shown
    // sets the text only): that is no pick, the text stays as it was, and the
    // focus has gone elsewhere by then.
    for (QComboBox* box : Combo1) {
        connect(box, &QComboBox::editTextChanged, this, &MainForm::MarkInputChanged);
        connect(box, &QComboBox::activated, this, [this, box] {
            if (box->hasFocus()) MarkInputChanged();
        });
    }
    connect(Combo4, &QComboBox::editTextChanged, this, &MainForm::MarkInputChanged);
}

} // namespace rys
