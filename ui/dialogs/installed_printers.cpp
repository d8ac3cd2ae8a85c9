/*
 * Gives the installed printers from a replacement list if one is set, otherwise from Qt.
 */
#include "ui/dialogs/installed_printers.h"

#include <QPrinterInfo>

namespace rys {

namespace {

// Returns the pointer by reference, so one function serves both reading and setting it.
const InstalledPrinters*& Replacement() {
    static const InstalledPrinters* printers = nullptr;
    return printers;
}

} // namespace

InstalledPrinters CurrentInstalledPrinters() {
    if (const InstalledPrinters* set = Replacement()) return *set;
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

void SetInstalledPrinters(const InstalledPrinters* printers) { Replacement() = printers; }

QString PrinterToMakeCurrent(const InstalledPrinters& printers) {
    // A default missing from the names is passed over.
    if (printers.names.contains(printers.systemDefault)) return printers.systemDefault;
    return printers.names.isEmpty() ? QString() : printers.names.first();
}

} // namespace rys
