#pragma once

#include <QDialog>
#include <QUrl>

#include <memory>

#include "generation/Dialogs.h"
#include "ui/widgets/UrlOpener.h"

class QPlainTextEdit;
class QPushButton;

namespace tandrel {

class AboutLinkLabel;

// The About box: program name and version in the caption, the description and change log,
// the download and mail links, "检查更新" (also pressed by Enter and Esc) and "返    回".
// The main window creates it for one showing and runs exec().
class AboutBox final : public QDialog {
  Q_OBJECT

 public:
  // As the program shows it: message boxes over this box, links opened by the desktop, the
  // download page set for the build.
  explicit AboutBox(QWidget* parent = nullptr);
  // With the caller's message and link handlers and download page (tests use a local server).
  AboutBox(Dialogs& dialogs, UrlOpener& urlOpener, const QUrl& downloadPage,
           QWidget* parent = nullptr);
  ~AboutBox() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  AboutBox(std::unique_ptr<Dialogs> ownDialogs, std::unique_ptr<UrlOpener> ownUrlOpener,
           Dialogs* dialogs, UrlOpener* urlOpener, const QUrl& downloadPage, QWidget* parent);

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

  QPlainTextEdit* m_text1 = nullptr;
  QPushButton* m_cmdUpdate = nullptr;
  QPushButton* m_cmdOK = nullptr;
  AboutLinkLabel* m_lblTitle = nullptr;
  AboutLinkLabel* m_label1 = nullptr;
};

}  // namespace tandrel
