/*
 * Builds the version dialog: the icon on the left, the fixed texts and the version line beside it,
 * and an OK button that closes it. Everything happens in the constructor, and nothing is kept
 * afterwards.
 */
#include "ui/dialogs/rys_ver.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt/window_look.h"
#include "base/version.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

QString VersionLine() { return U("Ver.") + U(VersionDotted); }

Rys_Ver::Rys_Ver(QWidget* parent) : QDialog(parent) {
    dialog::SetUpFrame(this, "Rys_Ver");

    auto* page = new QHBoxLayout(this);
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setAccessibleName(U("QUIM - Rys"));
    image->setPixmap(ProgramIcon().pixmap(48, 48));
    // The picture is at most 48 pixels wide, so centring it in 56 leaves 4 or more on each side.
    image->setFixedSize(56, 56);
    image->setAlignment(Qt::AlignCenter);
    page->addWidget(image, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->addWidget(dialog::MakeHeading(this, "QUIM - Rys／木造梁桁断面算定", "Label1"));
    texts->addWidget(MakeLabel(this, "木造梁桁断面算定プログラム", "Label2"));
    texts->addWidget(MakeLabel(this, "for Windows95/98/2000", "Label3"));
    auto* version = new QLabel(VersionLine(), this);
    version->setObjectName(QStringLiteral("LabelVersion"));
    texts->addWidget(version);
    // Runs after the last label is created, so that each one is found. The icon is left out
    // because it has no text, and copying that would wipe the accessible name set above.
    for (QLabel* l : findChildren<QLabel*>())
        if (l != image) l->setAccessibleName(l->text());

    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = dialog::MakeCommand(this, QStringLiteral("Command1"), "OK", 90);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok);
    texts->addSpacing(8);
    texts->addLayout(row);
    page->addLayout(texts);

    ApplyCommonLook(this);
}

} // namespace rys
