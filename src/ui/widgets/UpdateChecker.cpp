/*
 * Runs one update check from start to end. A failed fetch becomes one of two notices, chosen by
 * whether any server answered. Otherwise DecideUpdate's verdict chooses between a notice and
 * opening the page with the desktop's browser.
 */
#include "ui/widgets/UpdateChecker.h"

#include <optional>
#include <utility>

#include "ui/widgets/UpdateRules.h"

namespace tandrel {

namespace {

// The server could not be reached, or it answered with something other than the download page.
constexpr const char* kNoAnswer = "请检测网络是否正常...！";
constexpr const char* kUnexpectedAnswer =
    "已连接到服务器，但它的回答不是预期的下载页面，请稍后再试或直接去网站查看...！";

Message Notice(std::string text) {
  return Message{MessageIcon::Information, "提示", std::move(text)};
}

}  // namespace

UpdateChecker::UpdateChecker(QUrl pageAddress, Dialogs& dialogs, UrlOpener& urlOpener,
                             FetchLimits limits)
    : m_pageAddress(std::move(pageAddress)),
      m_dialogs(dialogs),
      m_urlOpener(urlOpener),
      m_limits(limits) {}

void UpdateChecker::Run() {
  UpdatePageFetcher fetcher(m_limits);
  const std::optional<QString> pageText = fetcher.Fetch(m_pageAddress);
  if (!pageText) {
    // Without a page, an answering server means the page was wrong rather than the network.
    m_dialogs.Show(Notice(fetcher.ServerAnswered() ? kUnexpectedAnswer : kNoAnswer));
    return;
  }
  switch (DecideUpdate(*pageText, CurrentVersionText())) {
    case UpdateVerdict::NoTitle:
      // A page with no title gets the same notice as an unexpected answer.
      m_dialogs.Show(Notice(kUnexpectedAnswer));
      break;
    case UpdateVerdict::NoNewerVersion:
      m_dialogs.Show(Notice("未找到新的版本...！\r\n\r\n可点击下面连接去网站下载新版本"));
      break;
    case UpdateVerdict::NewerVersion:
      m_urlOpener.Open(m_pageAddress);
      break;
  }
}

}  // namespace tandrel
