// The one table of the fonts the program names and the families installed
// for them. The windows and the report name the MS faces ("ＭＳ Ｐゴシック"
// for captions, "ＭＳ ゴシック" for fields and lists, "ＭＳ 明朝" and
// "ＭＳＰ 明朝" in the report); a platform without them has the IPA fonts
// of the same cut instead. Asking for the installed family directly spares
// the font database a failed match and a fallback search for every font.
#pragma once

#include <string_view>

#include <QString>

namespace rys {

// The installed family for a face: the MS face itself where it is installed
// (Windows), else its IPA font: "ＭＳ 明朝" -> "IPAMincho", "ＭＳ ゴシック"
// -> "IPAGothic", the proportional faces ("ＭＳＰ 明朝", "ＭＳ Ｐ明朝",
// "ＭＳ Ｐゴシック" ...) -> "IPAPMincho" / "IPAPGothic". Any other face is
// passed through. Needs a QGuiApplication; what is installed is looked up
// once a run.
QString InstalledFontFamily(std::string_view face);

} // namespace rys
