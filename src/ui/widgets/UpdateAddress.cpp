/*
 * Decides which addresses the update check may fetch, open or be redirected to: an https address
 * with a host is always allowed, and plain http only when its host is a loopback number.
 */
#include "ui/widgets/UpdateAddress.h"

#include <QHostAddress>

#include <string_view>

#include "tandrel/Version.h"

namespace tandrel {

// The configured download page is checked at compile time, so a build given a non-https address
// fails to compile.
static_assert(std::string_view(version::kDownloadPageAddress).starts_with("https://"),
              "TANDREL_DOWNLOAD_PAGE_ADDRESS must be an https address");

QUrl ConfiguredDownloadPage() {
  return QUrl(QString::fromUtf8(version::kDownloadPageAddress), QUrl::StrictMode);
}

bool IsAllowedRedirectTarget(const QUrl& target) {
  return target.isValid() && target.scheme() == QLatin1String("https") && !target.host().isEmpty();
}

bool IsLoopbackAddress(const QUrl& address) {
  QHostAddress host;
  // setAddress fails for a host name, so "localhost" does not count as loopback; only a literal
  // number passes.
  return host.setAddress(address.host()) && host.isLoopback();
}

bool IsAllowedPageAddress(const QUrl& address) {
  if (IsAllowedRedirectTarget(address)) return true;
  return address.isValid() && address.scheme() == QLatin1String("http") &&
         IsLoopbackAddress(address);
}

}  // namespace tandrel
