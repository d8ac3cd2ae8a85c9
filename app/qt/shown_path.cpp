/*
 * Rewrites a path with the platform's own separators for display: on Windows "C:/a" becomes
 * "C:\a".
 */
#include "app/qt/shown_path.h"

#include <QDir>

namespace rys {

QString ShownPath(const QString& path) { return QDir::toNativeSeparators(path); }

std::string ShownPath(std::string_view path) {
    return ShownPath(QString::fromUtf8(path.data(), qsizetype(path.size()))).toStdString();
}

} // namespace rys
