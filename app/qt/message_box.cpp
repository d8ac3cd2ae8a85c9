/*
 * Shows the program's message boxes and holds a few helpers for its windows. AskUser and
 * ConfirmClose both end in RunBox: a list of ButtonSpec entries sets up the QMessageBox, and the
 * button pressed is looked up in the same list to give the answer code. The order of the list
 * matters, since its first button becomes the default. OpenDocument uses RunBox as well, to report
 * a missing file.
 */
#include "app/qt/message_box.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include "app/qt/shown_path.h"

namespace rys {

namespace {

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

struct ButtonSpec {
    QMessageBox::StandardButton button;
    const char* caption;
    int answer;
};

// The Japanese captions and answer codes of the standard buttons.
const ButtonSpec kOk{QMessageBox::Ok, "OK", AnswerOk};
const ButtonSpec kCancel{QMessageBox::Cancel, "キャンセル", AnswerCancel};
const ButtonSpec kAbort{QMessageBox::Abort, "中止", AnswerAbort};
const ButtonSpec kRetry{QMessageBox::Retry, "再試行", AnswerRetry};
const ButtonSpec kIgnore{QMessageBox::Ignore, "無視", AnswerIgnore};
const ButtonSpec kYes{QMessageBox::Yes, "はい", AnswerYes};
const ButtonSpec kNo{QMessageBox::No, "いいえ", AnswerNo};

// An unknown set gives an empty list, which AskUser must catch before RunBox, because RunBox calls
// front() on it.
std::vector<ButtonSpec> ButtonsOf(int buttonSet) {
    switch (buttonSet) {
    case AskOk: return {kOk};
    case AskOkCancel: return {kOk, kCancel};
    case AskAbortRetryIgnore: return {kAbort, kRetry, kIgnore};
    case AskYesNoCancel: return {kYes, kNo, kCancel};
    case AskYesNo: return {kYes, kNo};
    case AskRetryCancel: return {kRetry, kCancel};
    default: return {};
    }
}

// Runs the box and returns the answer code of the button pressed. Closing the
// box with Esc or its close box counts as its escape button (Cancel, No or OK
// as the set offers).
int RunBox(QWidget* owner, std::string_view text, const std::vector<ButtonSpec>& buttons, std::string_view title) {
    QMessageBox box(owner);
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(Utf8(title));
    box.setText(MessageText(text));
    // Keeps characters that look like markup from being shown as rich text, which Qt's automatic
    // detection could do.
    box.setTextFormat(Qt::PlainText);
    QMessageBox::StandardButtons set;
    for (const auto& b : buttons) set |= b.button;
    box.setStandardButtons(set);
    // The buttons exist only once setStandardButtons has run; before that, button() would return
    // null.
    for (const auto& b : buttons) box.button(b.button)->setText(QString::fromUtf8(b.caption));
    box.setDefaultButton(buttons.front().button);
    // Cancel wins over No, and No over the first button. With Yes, No, Cancel the escape moves
    // from Yes to No to Cancel; with Abort, Retry, Ignore it stays at Abort.
    QMessageBox::StandardButton escape = buttons.front().button;
    for (const auto& b : buttons)
        if (b.button == QMessageBox::Cancel || (b.button == QMessageBox::No && escape != QMessageBox::Cancel))
            escape = b.button;
    box.setEscapeButton(escape);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    QMessageBox::StandardButton pressed = clicked ? box.standardButton(clicked) : escape;
    for (const auto& b : buttons)
        if (b.button == pressed) return b.answer;
    for (const auto& b : buttons)
        if (b.button == escape) return b.answer;
    return buttons.front().answer;
}

} // namespace

QString MessageText(std::string_view text) {
    QString s = Utf8(text);
    // CR LF must go first: replacing the single CR before it would turn each pair into two line
    // breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

int AskUser(QWidget* owner, std::string_view text, int buttonSet, std::string_view title, int previousAnswer) {
    const auto buttons = ButtonsOf(buttonSet);
    if (buttons.empty()) return previousAnswer;
    return RunBox(owner, text, buttons, title);
}

int ConfirmClose(QWidget* owner, std::string_view text) {
    // Esc counts as No in this set, so dismissing the question gives 999 and keeps the window
    // open.
    return RunBox(owner, text, {kYes, kNo}, MsgTitleWide) == AnswerYes ? 0 : 999;
}

int OpenDocument(QWidget* owner, std::string_view path) {
    const QString file = Utf8(path);
    QFileInfo info(QDir::current(), file);
    // An empty name is tested by itself because it would resolve to the current directory, which
    // exists.
    if (file.isEmpty() || !info.exists()) {
        RunBox(owner, ShownPath(path) + " が見つかりません。", {kOk}, MsgTitleWide);
        return 1;
    }
    // The file is handed to the desktop's opener as a URL: no command line is
    // built from the path, so no character of it is ever interpreted.
    QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    return 0;
}

int SelectedOption(const std::vector<QAbstractButton*>& group, int previous) {
    // A null entry is skipped but keeps its place: with {null, a, b} and b checked the result is
    // 2.
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i] && group[i]->isChecked()) return int(i);
    return previous;
}

void SetCaption(QWidget* window, std::string_view text) {
    if (window) window->setWindowTitle(Utf8(text));
}

} // namespace rys

#include "model/input_check.h"

namespace rys {

void ShowInputError(QWidget* owner, int code) {
    AskUser(owner, InputErrorMessage(code), AskOk, MsgTitle);
}

} // namespace rys
