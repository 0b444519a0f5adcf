#pragma once

#include <QUrl>

namespace tandrel {

// The download page set for this build; it is checked by the update check and opened by the
// About box's link.
QUrl ConfiguredDownloadPage();

// Pages are fetched and opened over https only. Plain http is accepted for a loopback address
// alone, so that a local test server can stand in for the real page.
bool IsAllowedPageAddress(const QUrl& address);

// The host is a loopback number such as 127.0.0.1 or ::1.
bool IsLoopbackAddress(const QUrl& address);

// A redirect is followed only to another https address.
bool IsAllowedRedirectTarget(const QUrl& target);

}  // namespace tandrel
