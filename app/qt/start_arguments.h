// What the program is given on its command line: the job file to open, as a
// double-click on a job in the file manager (or Explorer) passes it.
#pragma once

#include <QString>
#include <QStringList>

namespace rys {

// The first argument after the program's name (Qt has taken its own
// options out already), made absolute against the current folder; empty
// when there is none. Later arguments are passed over.
QString JobFileArgument(const QStringList& arguments);

} // namespace rys
