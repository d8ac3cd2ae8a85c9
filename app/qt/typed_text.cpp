#include "app/qt/typed_text.h"

#include <QLineEdit>
#include <QTimer>
#include <QValidator>

#include <string>

#include "app/qt/message_box.h"
#include "base/codepage.h"

namespace rys {

namespace {

// The character that ends a refused text: shown with its code, as some look
// like characters the code page has.
std::string CharacterMessage(const QString& character) {
    QString code;
    for (char32_t c : character.toUcs4()) code += QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return "「" + character.toStdString() + "」(" + code.toStdString() +
           ") はデータファイルに保存できない文字のため、入力できません。";
}

class TypedTextValidator : public QValidator {
public:
    explicit TypedTextValidator(QLineEdit* edit) : QValidator(edit), edit_(edit), shown_(edit->text()) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
    }

    int maxLength = 0;
    QWidget* storableOwner = nullptr;  // set: only code page 932 characters

    State validate(QString& input, int&) const override {
        // Only an edit of the user is checked: a text set by the program is
        // not "modified", and the text as it stands was checked before.
        if (!edit_->isModified() || input == shown_) return Acceptable;
        if (maxLength > 0 && input.size() > maxLength && input.size() > shown_.size()) return Invalid;
        if (!storableOwner) return Acceptable;
        const std::string bad = FirstCharacterCp932CannotStore(input.toStdString());
        if (bad.empty()) return Acceptable;
        if (!messagePending_) {
            messagePending_ = true;
            const std::string message = CharacterMessage(QString::fromStdString(bad));
            QTimer::singleShot(0, storableOwner, [this, message] {
                messagePending_ = false;
                AskUser(storableOwner, message, AskOk);
            });
        }
        return Invalid;
    }

private:
    QLineEdit* edit_;
    QString shown_;  // the text as it stands, before the edit being checked
    mutable bool messagePending_ = false;
};

const TypedTextValidator* ValidatorOf(const QLineEdit* edit) {
    return dynamic_cast<const TypedTextValidator*>(edit->validator());
}

TypedTextValidator* InstalledValidator(QLineEdit* edit) {
    if (auto* v = const_cast<TypedTextValidator*>(ValidatorOf(edit))) return v;
    auto* v = new TypedTextValidator(edit);
    edit->setValidator(v);
    return v;
}

} // namespace

void LimitTyping(QLineEdit* edit, int maxLength) { InstalledValidator(edit)->maxLength = maxLength; }

int TypingLimit(const QLineEdit* edit) {
    const TypedTextValidator* v = ValidatorOf(edit);
    return v ? v->maxLength : 0;
}

void AcceptOnlyStorableText(QLineEdit* edit, QWidget* owner) { InstalledValidator(edit)->storableOwner = owner; }

} // namespace rys
