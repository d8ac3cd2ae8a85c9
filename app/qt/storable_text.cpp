#include "app/qt/storable_text.h"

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

class StorableTextValidator : public QValidator {
public:
    StorableTextValidator(QLineEdit* edit, QWidget* owner) : QValidator(edit), edit_(edit), owner_(owner) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
    }

    State validate(QString& input, int&) const override {
        // Only an edit of the user is checked: a text set by the program is
        // not "modified", and the text as it stands was checked before.
        if (!edit_->isModified() || input == shown_) return Acceptable;
        const std::string bad = FirstCharacterCp932CannotStore(input.toStdString());
        if (bad.empty()) return Acceptable;
        if (!messagePending_) {
            messagePending_ = true;
            const std::string message = CharacterMessage(QString::fromStdString(bad));
            QTimer::singleShot(0, owner_, [this, message] {
                messagePending_ = false;
                AskUser(owner_, message, AskOk);
            });
        }
        return Invalid;
    }

private:
    QLineEdit* edit_;
    QWidget* owner_;
    QString shown_;  // the text as it stands, before the edit being checked
    mutable bool messagePending_ = false;
};

} // namespace

void AcceptOnlyStorableText(QLineEdit* edit, QWidget* owner) { edit->setValidator(new StorableTextValidator(edit, owner)); }

} // namespace rys
