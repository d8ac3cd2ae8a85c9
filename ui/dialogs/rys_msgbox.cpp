/*
 * Asks what to do with the entered member data and returns the choice as a number. The constructor
 * builds three buttons whose index is also the answer; a click stores that index and closes the
 * dialog, and RunMemberDialog reads it after the modal loop ends.
 */
#include "ui/dialogs/rys_msgbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt/message_box.h"
#include "app/qt/window_look.h"

namespace rys {

Rys_MsgBox::Rys_MsgBox(const std::string& text, int memberCount, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Rys_MsgBox"));
    setModal(true);
    SetCaption(this, MsgTitle);
    ApplyWindowIcon(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    auto* fixed = new QLabel(QStringLiteral("この部材データをどうしますか？"), this);
    fixed->setObjectName(QStringLiteral("Label1"));
    auto* shown = new QLabel(MessageText(text), this);
    shown->setObjectName(QStringLiteral("Label2"));
    shown->setTextFormat(Qt::PlainText);
    shown->setWordWrap(true);
    layout->addWidget(fixed);
    layout->addWidget(shown);
    layout->addSpacing(8);

    auto* row = new QHBoxLayout;
    // The order must match MemberDialogChoice, because the index of a caption becomes the answer.
    static const char* captions[3] = {"ｷｬﾝｾﾙ", "変更して算定", "追加して算定"};
    const QCursor hand = HandCursor();
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setCursor(hand);
        // Without this, Qt would let Enter press one of the buttons; here the choice has to be
        // deliberate.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        connect(b, &QPushButton::clicked, this, [this, i] {
            answer_ = i;
            accept();
        });
        buttons_[i] = b;
    }
    // Laid out as the user reads the choices: change, add, then cancel.
    row->addWidget(buttons_[1]);
    row->addWidget(buttons_[2]);
    row->addStretch();
    row->addWidget(buttons_[0]);
    layout->addLayout(row);
    buttons_[1]->setEnabled(memberCount != 0);
}

int RunMemberDialog(QWidget* owner, const std::string& text, int memberCount) {
    Rys_MsgBox dialog(text, memberCount, owner);
    dialog.exec();
    // The result of exec() is not needed: closing by the close box leaves answer_ at its initial
    // MemberDialogCancel.
    return dialog.Answer();
}

} // namespace rys
