#pragma once

#include <QString>
#include <QUrl>

#include "generation/Dialogs.h"
#include "ui/widgets/UpdatePageFetcher.h"
#include "ui/widgets/UrlOpener.h"

namespace tandrel {

// The About box's "检查更新": fetches the download page, compares the version in its title
// with this program's and either opens the page or tells the user there is nothing newer.
// Every run fetches anew; nothing is kept between runs.
class UpdateChecker {
 public:
  UpdateChecker(QUrl pageAddress, Dialogs& dialogs, UrlOpener& urlOpener, FetchLimits limits = {});

  void Run();

 private:
  QUrl m_pageAddress;
  Dialogs& m_dialogs;
  UrlOpener& m_urlOpener;
  FetchLimits m_limits;
};

}  // namespace tandrel
