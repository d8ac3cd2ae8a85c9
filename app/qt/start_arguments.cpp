/*
 * Makes a relative job path absolute and clean, without checking that the file exists.
 */
#include "app/qt/start_arguments.h"

#include <QDir>
#include <QFileInfo>

namespace rys {

QString JobFileArgument(const QStringList& arguments) {
    if (arguments.size() < 2 || arguments[1].isEmpty()) return {};
    return QDir::cleanPath(QFileInfo(arguments[1]).absoluteFilePath());
}

} // namespace rys
