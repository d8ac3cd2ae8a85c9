// What code page 932 can store, on top of the platform's converter.
#include "base/codepage.h"

#include <algorithm>

#include "base/text_lines.h"

namespace rys {

std::string FirstCharacterCp932CannotStore(std::string_view utf8) {
    if (Cp932ToUtf8(Utf8ToCp932(utf8)) == utf8) return {};
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = std::min(Utf8SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string_view c = utf8.substr(i, n);
        if (Cp932ToUtf8(Utf8ToCp932(c)) != c) return std::string(c);
        i += n;
    }
    return {};
}

} // namespace rys
