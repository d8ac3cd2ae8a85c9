// The printers installed on the computer, as the printing system lists them,
// and which of them becomes the program's current printer when it has none.
// A test sets a list of its own (SetInstalledPrinters), so that the rules can
// be tried without a print server.
#pragma once

#include <QString>
#include <QStringList>

namespace rys {

struct InstalledPrinters {
    QStringList names;      // device names in the system's order
    QString systemDefault;  // the system's default printer; empty when none is set
};

// The installed printers: the list set by SetInstalledPrinters, else the
// printing system's.
InstalledPrinters CurrentInstalledPrinters();

// Replaces the printing system's list (nullptr: the system's again). The
// caller keeps ownership and resets it before the list goes away.
void SetInstalledPrinters(const InstalledPrinters* printers);

// The printer that becomes current when there is none: the system's default
// when it is installed, else the first installed one; empty when no printer
// is installed.
QString PrinterToMakeCurrent(const InstalledPrinters& printers);

} // namespace rys
