// The default printer's name and port, for the main menu's printing
// information. The name is the one Qt reports; the port comes from the print
// system's device URI, without any user name or password in it.
#pragma once

#include <QString>

namespace kaldate {

struct PrinterInfo {
    QString name;  // empty when there is no default printer
    QString port;  // empty when the print system names no device
};

PrinterInfo defaultPrinter();

// The device URI as a port: "usb://Maker/Model?serial=1" stays as it is,
// "smb://user:secret@host/queue" becomes "smb://host/queue".
QString portFromDeviceUri(const QString& uri);

}  // namespace kaldate
