#include "ui/widgets/AboutBox.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "tandrel/Version.h"
#include "ui/widgets/AboutLinkLabel.h"
#include "ui/widgets/AboutText.h"
#include "ui/widgets/MessageBoxDialogs.h"
#include "ui/widgets/UpdateAddress.h"
#include "ui/widgets/UpdateChecker.h"
#include "ui/widgets/UpdateRules.h"

namespace tandrel {

namespace {

// The box is laid out on a fixed grid, in pixels at 96 dots per inch.
constexpr QSize kBoxSize(581, 498);
constexpr QRect kText1Place(0, 2, 581, 445);
constexpr QRect kCmdUpdatePlace(181, 454, 68, 23);
constexpr QRect kCmdOKPlace(331, 454, 68, 23);
constexpr QRect kLine1Place(0, 479, 581, 2);
constexpr QPoint kLblTitlePlace(8, 482);
constexpr int kLblTitleWidth = 396;
constexpr QPoint kLabel1Place(426, 482);
constexpr QPoint kLblDescriptionPlace(16, 64);

QFont TextFont() {
  QFont font(QStringList{QStringLiteral("宋体"), QStringLiteral("SimSun")});
  font.setPointSizeF(10.5);
  return font;
}

QPushButton* MakeButton(const QString& caption, const QString& name, const QRect& place,
                        QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  return button;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent)
    : AboutBox(std::make_unique<MessageBoxDialogs>(this), std::make_unique<DesktopUrlOpener>(),
               nullptr, nullptr, ConfiguredDownloadPage(), parent) {}

AboutBox::AboutBox(Dialogs& dialogs, UrlOpener& urlOpener, const QUrl& downloadPage,
                   QWidget* parent)
    : AboutBox(nullptr, nullptr, &dialogs, &urlOpener, downloadPage, parent) {}

AboutBox::AboutBox(std::unique_ptr<Dialogs> ownDialogs, std::unique_ptr<UrlOpener> ownUrlOpener,
                   Dialogs* dialogs, UrlOpener* urlOpener, const QUrl& downloadPage,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ownDialogs(std::move(ownDialogs)),
      m_ownUrlOpener(std::move(ownUrlOpener)),
      m_dialogs(dialogs ? dialogs : m_ownDialogs.get()),
      m_urlOpener(urlOpener ? urlOpener : m_ownUrlOpener.get()),
      m_downloadPage(downloadPage) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("关于 ") + CurrentVersionText());
  setFixedSize(kBoxSize);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  BuildControls();
  PlaceInCentreOfScreen();
}

AboutBox::~AboutBox() = default;

void AboutBox::BuildControls() {
  m_text1 = new QPlainTextEdit(this);
  m_text1->setObjectName(QStringLiteral("Text1"));
  m_text1->setGeometry(kText1Place);
  m_text1->setFont(TextFont());
  m_text1->setReadOnly(true);
  // Long lines wrap at the box's edge, so there is never anything to scroll sideways.
  m_text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m_text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_text1->setTabStopDistance(m_text1->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
  m_text1->setPlainText(AboutText());

  m_cmdUpdate =
      MakeButton(QStringLiteral("检查更新"), QStringLiteral("CmdUpdate"), kCmdUpdatePlace, this);
  m_cmdUpdate->setDefault(true);
  m_cmdOK = MakeButton(QStringLiteral("返    回"), QStringLiteral("cmdOK"), kCmdOKPlace, this);

  auto* line1 = new QFrame(this);
  line1->setObjectName(QStringLiteral("Line1"));
  line1->setGeometry(kLine1Place);
  line1->setStyleSheet(QStringLiteral("background-color: white;"));

  m_lblTitle = new AboutLinkLabel(this);
  m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
  m_lblTitle->setText(m_downloadPage.toString());
  m_lblTitle->move(kLblTitlePlace);
  m_lblTitle->resize(kLblTitleWidth, m_lblTitle->sizeHint().height());

  m_label1 = new AboutLinkLabel(this);
  m_label1->setObjectName(QStringLiteral("Label1"));
  m_label1->setText(QString::fromUtf8(version::kAuthorMailAddress));
  m_label1->move(kLabel1Place);
  m_label1->adjustSize();

  auto* lblDescription = new QLabel(this);
  lblDescription->setObjectName(QStringLiteral("lblDescription"));
  lblDescription->move(kLblDescriptionPlace);
  lblDescription->adjustSize();

  connect(m_cmdUpdate, &QPushButton::clicked, this, &AboutBox::OnUpdateClicked);
  connect(m_cmdOK, &QPushButton::clicked, this, &AboutBox::accept);
  connect(m_lblTitle, &AboutLinkLabel::clicked, this, &AboutBox::OnDownloadLinkClicked);
  connect(m_label1, &AboutLinkLabel::clicked, this, &AboutBox::OnMailLinkClicked);
}

void AboutBox::PlaceInCentreOfScreen() {
  if (const QScreen* display = screen()) {
    move(display->availableGeometry().center() - rect().center());
  }
}

// Esc checks for an update like Enter does; only "返    回" and the close box close the box.
void AboutBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    m_cmdUpdate->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void AboutBox::OnUpdateClicked() {
  UpdateChecker checker(m_downloadPage, *m_dialogs, *m_urlOpener);
  checker.Run();
}

void AboutBox::OnDownloadLinkClicked() {
  if (IsAllowedPageAddress(m_downloadPage)) m_urlOpener->Open(m_downloadPage);
}

void AboutBox::OnMailLinkClicked() {
  m_urlOpener->Open(QUrl(QStringLiteral("mailto:") + m_label1->text()));
}

}  // namespace tandrel
