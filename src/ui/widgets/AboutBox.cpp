/*
 * Shows a fixed-size, read-only description of the program, a button to check for updates, a
 * return button, and two link labels for the download page and mail, centred on the screen. The
 * dialogs and URL opener come from the services when supplied; otherwise the box creates and owns
 * its own, and every handler works through the resulting pointers. The download page falls back to
 * the configured address. BuildControls runs before adjustSize and centring, because the position
 * is computed from the laid-out size.
 */
#include "ui/widgets/AboutBox.h"

#include <QBoxLayout>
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

// The description's room at 96 dots per inch; the buttons and the links take their own height
// below it.
constexpr QSize kDescriptionSize(581, 445);
// Every button is fixed at this size. The horizontal gap separates the two buttons, and the margin
// insets the links from the box's sides.
constexpr QSize kButtonSize(68, 23);
constexpr int kSpaceBetweenButtons = 82;
constexpr int kLinkMargin = 8;

// Uses the first of the two listed families that is available, at 10.5 points.
QFont TextFont() {
  QFont font(QStringList{QStringLiteral("宋体"), QStringLiteral("SimSun")});
  font.setPointSizeF(10.5);
  return font;
}

// The button is owned by the parent and sized to kButtonSize.
QPushButton* MakeButton(const QString& caption, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setFixedSize(kButtonSize);
  return button;
}

}  // namespace

// Each owned fallback stays null when the matching service is given, so only the missing ones are
// created.
AboutBox::AboutBox(QWidget* parent, const AboutBoxServices& services)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ownDialogs(services.dialogs ? nullptr : std::make_unique<MessageBoxDialogs>(this)),
      m_ownUrlOpener(services.urlOpener ? nullptr : std::make_unique<DesktopUrlOpener>()),
      m_dialogs(services.dialogs ? services.dialogs : m_ownDialogs.get()),
      m_urlOpener(services.urlOpener ? services.urlOpener : m_ownUrlOpener.get()),
      m_downloadPage(services.downloadPage.value_or(ConfiguredDownloadPage())) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("关于 ") + CurrentVersionText());
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  BuildControls();
  adjustSize();
  // Runs after adjustSize, so rect() already holds the final size.
  PlaceInCentreOfScreen();
}

AboutBox::~AboutBox() = default;

void AboutBox::BuildControls() {
  m_description = new QPlainTextEdit(this);
  m_description->setObjectName(QStringLiteral("Text1"));
  m_description->setMinimumSize(kDescriptionSize);
  m_description->setFont(TextFont());
  m_description->setReadOnly(true);
  // Long lines wrap at the box's edge, so there is never anything to scroll sideways.
  m_description->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m_description->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A tab advances eight space widths of the description font.
  m_description->setTabStopDistance(
      m_description->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
  m_description->setPlainText(AboutText());

  m_updateButton = MakeButton(QStringLiteral("检查更新"), QStringLiteral("CmdUpdate"), this);
  // As the default button, it is what Enter clicks.
  m_updateButton->setDefault(true);
  m_returnButton = MakeButton(QStringLiteral("返    回"), QStringLiteral("cmdOK"), this);

  auto* rule = new QFrame(this);
  rule->setObjectName(QStringLiteral("Line1"));
  rule->setFixedHeight(2);
  rule->setStyleSheet(QStringLiteral("background-color: white;"));

  m_downloadLink = new AboutLinkLabel(this);
  m_downloadLink->setObjectName(QStringLiteral("lblTitle"));
  m_downloadLink->setText(m_downloadPage.toString());

  m_mailLink = new AboutLinkLabel(this);
  m_mailLink->setObjectName(QStringLiteral("Label1"));
  m_mailLink->setText(QString::fromUtf8(version::kAuthorMailAddress));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_updateButton);
  buttons->addSpacing(kSpaceBetweenButtons);
  buttons->addWidget(m_returnButton);
  buttons->addStretch();

  auto* links = new QHBoxLayout;
  links->setContentsMargins(kLinkMargin, 0, kLinkMargin, 0);
  links->addWidget(m_downloadLink);
  links->addStretch();
  links->addWidget(m_mailLink);

  auto* column = new QVBoxLayout(this);
  // No side margins, so the description and the rule span the full width.
  column->setContentsMargins(0, 2, 0, 2);
  column->setSpacing(0);
  column->addWidget(m_description);
  column->addSpacing(7);
  column->addLayout(buttons);
  column->addSpacing(2);
  column->addWidget(rule);
  column->addSpacing(1);
  column->addLayout(links);
  // The box keeps the size its contents ask for; the user cannot drag it larger.
  column->setSizeConstraint(QLayout::SetFixedSize);

  connect(m_updateButton, &QPushButton::clicked, this, &AboutBox::OnUpdateClicked);
  connect(m_returnButton, &QPushButton::clicked, this, &AboutBox::accept);
  connect(m_downloadLink, &AboutLinkLabel::clicked, this, &AboutBox::OnDownloadLinkClicked);
  connect(m_mailLink, &AboutLinkLabel::clicked, this, &AboutBox::OnMailLinkClicked);
}

void AboutBox::PlaceInCentreOfScreen() {
  if (const QScreen* display = screen()) {
    // Aligns the box's centre with the centre of its screen's available area. The move is skipped
    // when the box has no screen.
    move(display->availableGeometry().center() - rect().center());
  }
}

// Esc checks for an update like Enter does; only "返    回" and the close box close the box.
void AboutBox::keyPressEvent(QKeyEvent* event) {
  // Only an unmodified Esc is redirected to the update button; any other key, including Esc with a
  // modifier, gets the dialog's usual handling.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    m_updateButton->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void AboutBox::OnUpdateClicked() {
  // The checker exists only for the length of one Run.
  UpdateChecker checker(m_downloadPage, *m_dialogs, *m_urlOpener);
  checker.Run();
}

void AboutBox::OnDownloadLinkClicked() {
  // When IsAllowedPageAddress rejects the page, the click does nothing.
  if (IsAllowedPageAddress(m_downloadPage)) m_urlOpener->Open(m_downloadPage);
}

void AboutBox::OnMailLinkClicked() {
  // The mail address is built from the label's current text.
  m_urlOpener->Open(QUrl(QStringLiteral("mailto:") + m_mailLink->text()));
}

}  // namespace tandrel
