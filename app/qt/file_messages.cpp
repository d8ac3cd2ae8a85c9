/*
 * Builds the text for a failed read or write and shows it through AskUser with an OK button.
 */
#include "app/qt/file_messages.h"

#include <string>

#include "app/qt/message_box.h"
#include "app/qt/shown_path.h"

namespace rys {

std::string MessageForFileFailure(FileAction action, std::string_view path, std::string_view reason) {
    const char* what = action == FileAction::Write ? "次のファイルを保存できませんでした。"
                                                   : "次のファイルを読み込めませんでした。";
    // MessageText later turns each CR into a line feed, so two of them leave an empty line.
    std::string text = std::string(what) + "\r\r" + ShownPath(path);
    if (!reason.empty()) text += "\r\r理由: " + std::string(reason);
    return text;
}

void ReportFileFailure(QWidget* owner, FileAction action, std::string_view path, std::string_view reason) {
    AskUser(owner, MessageForFileFailure(action, path, reason), AskOk);
}

} // namespace rys
