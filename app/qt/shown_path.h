// A path as the user reads it in a message, a list or a caption: with the
// separators of the platform ("C:\Users\…\梁伏図.Rys" on Windows, where the
// program itself keeps "/"). Only what is shown changes: the path stored in
// the settings and used to open a file stays as it was.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace rys {

QString ShownPath(const QString& path);
std::string ShownPath(std::string_view path);

} // namespace rys
