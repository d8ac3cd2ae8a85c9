#include "base/system_reason.h"

#include <cerrno>

namespace rys {

// The system's reason for a failure, in the words the user reads; an error
// without words of its own is given by its number.
std::string SystemReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return "アクセスが拒否されました";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return "ディスクの空き容量が足りません";
    case EROFS: return "書き込みできないドライブです";
    case ENOENT: return "ファイルまたはフォルダーがありません";
    case EISDIR: return "フォルダーです";
    case ENOTDIR: return "パスの途中がフォルダーではありません";
    case ENAMETOOLONG: return "名前が長すぎます";
    case EEXIST: return "すでに存在します";
    case EBUSY: return "使用中です";
    case EIO: return "入出力エラーが起きました";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    case EFBIG: return "ファイルが大きすぎます";
    case ELOOP: return "リンクが循環しています";
    }
    return "システムエラー " + std::to_string(error);
}

// The status described, followed by the system's reason for the last failure.
std::string ProblemText(const char* what, int error) {
    std::string text = what;
    if (error != 0) text += "（" + SystemReason(error) + "）";
    return text;
}

} // namespace rys
