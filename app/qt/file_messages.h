// Tells the user that one of the program's files could not be read or
// written: a message box titled "確認ﾒｯｾｰｼﾞ" with an OK button, the file's
// path and the reason. Every failed read or write of the windows ends here,
// so none is silent.
#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace rys {

enum class FileAction { Read, Write };

// The message: what could not be done, the path and the reason.
std::string MessageForFileFailure(FileAction action, std::string_view path, std::string_view reason);

void ReportFileFailure(QWidget* owner, FileAction action, std::string_view path, std::string_view reason);

} // namespace rys
