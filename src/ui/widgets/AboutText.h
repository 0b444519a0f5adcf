#pragma once

#include <QByteArray>
#include <QString>

namespace tandrel {

// The description shown in the About box, as stored in the program: GBK bytes, CR LF line ends.
QByteArray AboutTextBytes();

// The description as text. Always decoded as GBK, whatever the system's code page, and with
// LF line ends for display.
QString AboutText();

}  // namespace tandrel
