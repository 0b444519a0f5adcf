#pragma once

#include <QDialog>
#include <QUrl>

#include <memory>
#include <optional>

#include "generation/Dialogs.h"
#include "ui/widgets/UrlOpener.h"

class QPlainTextEdit;
class QPushButton;

namespace tandrel {

class AboutLinkLabel;

// Who shows the About box's messages and opens its links, and which page its update check
// reads. Whatever is left empty is the program's own: message boxes over the box, the desktop's
// opener, the download page set for the build (tests give their own).
struct AboutBoxServices {
  Dialogs* dialogs = nullptr;
  UrlOpener* urlOpener = nullptr;
  std::optional<QUrl> downloadPage;
};

// The About box: program name and version in the caption, the description and change log,
// the download and mail links, "检查更新" (also pressed by Enter and Esc) and "返    回".
// The main window creates it for one showing and runs exec().
class AboutBox final : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr, const AboutBoxServices& services = {});
  ~AboutBox() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void PlaceInCentreOfScreen();
  void OnUpdateClicked();
  void OnDownloadLinkClicked();
  void OnMailLinkClicked();

  std::unique_ptr<Dialogs> m_ownDialogs;
  std::unique_ptr<UrlOpener> m_ownUrlOpener;
  Dialogs* m_dialogs;
  UrlOpener* m_urlOpener;
  QUrl m_downloadPage;

  QPlainTextEdit* m_description = nullptr;
  QPushButton* m_updateButton = nullptr;
  QPushButton* m_returnButton = nullptr;
  AboutLinkLabel* m_downloadLink = nullptr;
  AboutLinkLabel* m_mailLink = nullptr;
};

}  // namespace tandrel
