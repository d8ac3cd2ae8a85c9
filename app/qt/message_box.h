// The confirmation message box of the system and the small window helpers
// that every window shares: the close question, the document opener, the
// selected-option lookup, the caption setter and the input error message.
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QWidget;

namespace rys {

// Titles of the message boxes: half-width katakana for the confirmation box
// and the member dialog, full-width for the close question and the opener.
inline constexpr const char* MsgTitle = "確認ﾒｯｾｰｼﾞ";
inline constexpr const char* MsgTitleWide = "確認メッセージ";

// Button sets of the message box.
enum AskButtons : int {
    AskOk = 0,
    AskOkCancel = 1,
    AskAbortRetryIgnore = 2,
    AskYesNoCancel = 3,
    AskYesNo = 4,
    AskRetryCancel = 5,
};

// Answers of the message box.
enum AskAnswer : int {
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7,
};

// Converts a message text with CR line breaks (character 13 without a line
// feed) into the line breaks the platform's message box shows.
QString MessageText(std::string_view text);

// Shows `text` modal with the button set 0..5 and `title`, without an icon,
// and returns the answer code. For any other button set nothing is shown and
// `previousAnswer` (the caller's answer as it was) is returned.
int AskUser(QWidget* owner, std::string_view text, int buttonSet, std::string_view title = MsgTitle,
            int previousAnswer = 0);

// The close question: Yes and No, title "確認メッセージ", no icon. Returns 0
// for Yes (go on closing) and 999 for No (cancel the close).
int ConfirmClose(QWidget* owner, std::string_view text);

// Asks the platform to open the file (UTF-8 path, relative paths taken from
// the current directory) in the program associated with its type. A missing
// file is reported with the path and " が見つかりません。" and gives 1;
// otherwise 0 (other failures are not reported).
int OpenDocument(QWidget* owner, std::string_view path);

// Index of the first checked button of the group; `previous` when none is.
int SelectedOption(const std::vector<QAbstractButton*>& group, int previous);

// Sets a window's caption; every caption of the system is set through here.
void SetCaption(QWidget* window, std::string_view text);

// Shows the message of an input error code with an OK button and the title
// "確認ﾒｯｾｰｼﾞ".
void ShowInputError(QWidget* owner, int code);

} // namespace rys
