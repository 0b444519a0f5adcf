/*
 * Opens addresses through Qt's desktop services, leaving the result unchecked.
 */
#include "ui/widgets/UrlOpener.h"

#include <QDesktopServices>

namespace tandrel {

void DesktopUrlOpener::Open(const QUrl& address) { QDesktopServices::openUrl(address); }

}  // namespace tandrel
