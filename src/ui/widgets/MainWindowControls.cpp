// The controls of the main window and their layout. The layouts size the window from the
// fonts in use, so nothing is cut at any screen density; the window is then fixed at that size.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

#include "generation/BoxLimits.h"
#include "generation/NumberText.h"
#include "ui/widgets/MainWindow.h"
#include "ui/widgets/SpinButton.h"

namespace tandrel {

namespace {

using enum Control;

QString FromUtf8(const std::string& utf8) { return QString::fromStdString(utf8); }

// The number boxes show their digits in a bold Song face; the systems without it get the
// nearest Chinese face.
QFont NumberFont(double pointSize) {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun")});
  font.setPointSizeF(pointSize);
  font.setBold(true);
  return font;
}

constexpr double kCountFontPoints = 10.5;  // CountBox to SubLimitBox
constexpr double kDigitFontPoints = 9;     // the four digit boxes
// The preset list shows names of up to this many characters, with the 分组 button beside it.
constexpr int kPresetUnitCharacters = 12;

// Room for the widest number a box takes, at least three digits; the count box, the one that
// takes typing, also has room for a typed sign.
int CharactersShown(Control box) {
  const auto room = [](const BoxLimit& limit, int typed) {
    return std::max(3, static_cast<int>(Digits(limit.highest).size()) + typed);
  };
  switch (box) {
    case CountBox:
      return room(kCountBox, 1);
    case PerRowBox:
      return room(kPerRowBox, 0);
    case AddLimitBox:
      return room(kAddLimitBox, 0);
    case SubLimitBox:
      return room(kSubLimitBox, 0);
    default:
      return 1;
  }
}

}  // namespace

void MainWindow::Register(Control control, QWidget* widget) {
  widget->setObjectName(FromUtf8(std::string(ControlName(control))));
  m_widgets[static_cast<std::size_t>(control)] = widget;
}

QGroupBox* MainWindow::MakeFrame(Control frame) {
  auto* box = new QGroupBox(this);
  Register(frame, box);
  return box;
}

QComboBox* MainWindow::MakeList(Control control) {
  auto* list = new QComboBox;
  list->setEditable(false);
  for (const std::string& entry : m_model.State(control).entries) list->addItem(FromUtf8(entry));
  list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  Register(control, list);
  return list;
}

QWidget* MainWindow::MakeButton(Control control) {
  auto* button = new QPushButton;
  button->setAutoDefault(false);
  Register(control, button);
  return button;
}

// A number box with its spin button right beside it, as one item of a layout.
QWidget* MainWindow::MakeNumberBox(Control box, double pointSize) {
  auto* pair = new QWidget;
  auto* layout = new QHBoxLayout(pair);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* edit = new QLineEdit;
  edit->setFont(NumberFont(pointSize));
  edit->setAlignment(Qt::AlignCenter);
  // Only the exercise count takes typing, and only through the key filter: no input method.
  edit->setReadOnly(box != CountBox);
  edit->setAttribute(Qt::WA_InputMethodEnabled, false);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  const QFontMetrics metrics(edit->font());
  const QString widest(CharactersShown(box) + 1, QLatin1Char('0'));
  edit->setFixedWidth(metrics.horizontalAdvance(widest) + metrics.height() / 2 + 6);
  edit->installEventFilter(this);
  Register(box, edit);

  auto* spin = new SpinButton;
  Register(*BuddyOf(box), spin);

  layout->addWidget(edit);
  layout->addWidget(spin);
  return pair;
}

void MainWindow::ColourRow(std::initializer_list<Control> row, const QColor& colour) {
  for (const Control control : row) {
    QWidget* widget = WidgetOf(control);
    QPalette palette = widget->palette();
    // Disabled controls keep the style's grey, so a disabled row still reads as disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      for (const QPalette::ColorRole role :
           {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(group, role, colour);
      }
    }
    widget->setPalette(palette);
  }
}

QGroupBox* MainWindow::BuildOperationsFrame() {
  QGroupBox* frame = MakeFrame(OperationFrame);
  auto* grid = new QGridLayout(frame);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);

  const auto addLeft = [grid](QWidget* widget, int row, int column, int columnSpan = 1) {
    grid->addWidget(widget, row, column, 1, columnSpan, Qt::AlignLeft | Qt::AlignVCenter);
  };

  addLeft(Make<QCheckBox>(AdditionCheck), 0, 0);
  addLeft(MakeNumberBox(AddLimitBox, kCountFontPoints), 0, 1);
  addLeft(Make<QLabel>(AddLimitLabel), 0, 2);
  addLeft(MakeList(CarryList), 0, 3, 3);

  addLeft(Make<QCheckBox>(SubtractionCheck), 1, 0);
  addLeft(MakeNumberBox(SubLimitBox, kCountFontPoints), 1, 1);
  addLeft(Make<QLabel>(SubLimitLabel), 1, 2);
  addLeft(MakeList(BorrowList), 1, 3, 3);

  addLeft(Make<QCheckBox>(MultiplicationCheck), 2, 0);
  addLeft(MakeNumberBox(MulDigits1Box, kDigitFontPoints), 2, 1);
  addLeft(Make<QLabel>(MulTimesLabel), 2, 2);
  addLeft(MakeNumberBox(MulDigits2Box, kDigitFontPoints), 2, 3);
  addLeft(Make<QLabel>(MulDigitsLabel), 2, 4);
  addLeft(Make<QCheckBox>(MulRandomCheck), 2, 5);

  addLeft(Make<QCheckBox>(DivisionCheck), 3, 0);
  addLeft(MakeNumberBox(DivDigits1Box, kDigitFontPoints), 3, 1);
  addLeft(Make<QLabel>(DivByLabel), 3, 2);
  addLeft(MakeNumberBox(DivDigits2Box, kDigitFontPoints), 3, 3);
  addLeft(Make<QLabel>(DivDigitsLabel), 3, 4);
  addLeft(Make<QCheckBox>(DivRandomCheck), 3, 5);
  addLeft(MakeList(DivisionModeList), 4, 1, 2);

  addLeft(Make<QCheckBox>(MixedCheck), 5, 0);
  addLeft(MakeList(OperandCountList), 5, 1, 2);
  grid->setColumnStretch(5, 1);

  auto* progress = new QProgressBar;
  progress->setTextVisible(false);
  progress->setCursor(Qt::WaitCursor);
  // The bar keeps its room while hidden, so the window does not change size during a run.
  QSizePolicy policy = progress->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  progress->setSizePolicy(policy);
  progress->setMaximumHeight(progress->fontMetrics().height());
  Register(RunProgressBar, progress);
  grid->addWidget(progress, 6, 0, 1, 6);
  // A chosen preset's rules stand where the operations were, whose rows are then hidden.
  auto* rules = Make<QLabel>(PresetRulesLabel);
  rules->setWordWrap(true);
  rules->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  grid->addWidget(rules, 0, 0, 1, 6);

  ColourRow({AdditionCheck, AddLimitBox, AddLimitLabel, CarryList}, QColor(0x00, 0x40, 0x00));
  ColourRow({SubtractionCheck, SubLimitBox, SubLimitLabel, BorrowList}, QColor(0xFF, 0x80, 0x80));
  ColourRow({MultiplicationCheck, MulDigits1Box, MulTimesLabel, MulDigits2Box, MulDigitsLabel,
             MulRandomCheck},
            QColor(0x00, 0x00, 0xFF));
  ColourRow({DivisionCheck, DivDigits1Box, DivByLabel, DivDigits2Box, DivDigitsLabel,
             DivRandomCheck, DivisionModeList},
            QColor(0xC0, 0x00, 0x00));
  ColourRow({MixedCheck, OperandCountList}, QColor(0xFF, 0x80, 0xFF));
  return frame;
}

QGroupBox* MainWindow::BuildFormFrame() {
  QGroupBox* frame = MakeFrame(FormFrame);
  auto* row = new QHBoxLayout(frame);
  // A chosen preset's blank and form stand where the window's own options were, which are then
  // hidden; without a preset the lists are.
  row->addWidget(MakeList(PresetBlankList));
  row->addWidget(MakeList(PresetFormList));
  for (const Control item : {CalculationOption, FirstBlankOption, SecondBlankOption,
                             ThirdBlankOption, RandomBlankOption}) {
    row->addWidget(Make<QRadioButton>(item));
    row->addStretch(1);
  }
  row->addWidget(Make<QCheckBox>(NoRepeatCheck));
  return frame;
}

QGroupBox* MainWindow::BuildCountFrame() {
  QGroupBox* frame = MakeFrame(RangeFrame);
  auto* row = new QHBoxLayout(frame);
  row->addWidget(Make<QLabel>(CountLabel));
  row->addWidget(MakeNumberBox(CountBox, kCountFontPoints));
  row->addWidget(Make<QLabel>(CountUnitLabel));
  row->addStretch(1);
  row->addWidget(Make<QLabel>(PerRowLabel));
  row->addWidget(MakeNumberBox(PerRowBox, kCountFontPoints));
  row->addWidget(Make<QLabel>(PerRowUnitLabel));
  row->addStretch(1);
  row->addWidget(Make<QCheckBox>(RenumberCheck));
  return frame;
}

// "题目模板：" with its list, and below it the chosen preset's name and how many distinct
// exercises it has.
QWidget* MainWindow::BuildPresetRow() {
  auto* presets = new QWidget(this);
  auto* column = new QVBoxLayout(presets);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(FromUtf8(m_model.Caption(PresetList))));
  QComboBox* list = MakeList(PresetList);
  // The 分组 editor builds sheets of several sections from the choices made here.
  auto* sections = new QPushButton(QStringLiteral("分组…"));
  sections->setObjectName(QStringLiteral("cmdSections"));
  sections->setAutoDefault(false);
  sections->setToolTip(
      QStringLiteral("把几组题目（口算、填空、竖式……）排在一张卷子上，"
                     "可出多份（Ctrl+G）"));
  sections->setVisible(false);
  connect(sections, &QPushButton::clicked, this, &MainWindow::OpenSheetEditor);
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
  connect(shortcut, &QShortcut::activated, this, &MainWindow::OpenSheetEditor);
  m_sheetButton = sections;
  // The model's list of every entry stays out of sight: the window offers its entries in
  // cascaded lists, the edition (or 自定义, 已保存) on this row, then under it the term and the
  // unit, which take the row's whole width rather than widening the window.
  auto* flat = new QWidget(presets);
  flat->setVisible(false);
  list->setParent(flat);
  static constexpr std::array<const char*, 3> kCascadeNames{"ComboPresetEdition", "ComboPresetTerm",
                                                            "ComboPresetUnit"};
  for (std::size_t level = 0; level < m_presetLists.size(); ++level) {
    auto* cascade = new QComboBox(presets);
    cascade->setObjectName(QLatin1String(kCascadeNames[level]));
    cascade->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(cascade, &QComboBox::activated, this,
            [this, level](int index) { OnPresetCascadeChosen(level, index); });
    m_presetLists[level] = cascade;
  }
  QComboBox* units = m_presetLists.back();
  units->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  units->setMinimumContentsLength(kPresetUnitCharacters);
  row->addWidget(m_presetLists[0]);
  row->addStretch(1);
  row->addWidget(MakeButton(SavePresetButton));
  row->addWidget(MakeButton(RemovePresetButton));
  row->addWidget(sections);
  column->addLayout(row);
  auto* lower = new QHBoxLayout;
  lower->addWidget(m_presetLists[1]);
  lower->addWidget(units, 1);
  column->addLayout(lower);
  auto* label = Make<QLabel>(PresetLabel);
  label->setWordWrap(true);
  column->addWidget(label);
  return presets;
}

QGroupBox* MainWindow::BuildExportFrame() {
  QGroupBox* frame = MakeFrame(ExportFrame);
  // The formats on one line, what every format carries on the next, so that a fourth format
  // does not widen the window.
  auto* column = new QVBoxLayout(frame);
  auto* formats = new QHBoxLayout;
  for (const Control item :
       {TextExportOption, WorkbookExportOption, PdfExportOption, DocxExportOption}) {
    formats->addWidget(Make<QRadioButton>(item));
  }
  formats->addStretch(1);
  auto* extras = new QHBoxLayout;
  extras->addWidget(Make<QCheckBox>(VerticalFormsCheck));
  extras->addWidget(Make<QCheckBox>(AnswersCheck));
  extras->addStretch(1);
  column->addLayout(formats);
  column->addLayout(extras);
  return frame;
}

QWidget* MainWindow::BuildButtonRow() {
  auto* buttons = new QWidget(this);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  for (const Control button : {StartButton, PrintButton, AboutButton, ExitButton}) {
    row->addWidget(MakeButton(button));
    row->addStretch(1);
  }
  return buttons;
}

// Where Start puts the worksheets, and a button to put them elsewhere.
QWidget* MainWindow::BuildOutputRow() {
  auto* output = new QWidget(this);
  auto* row = new QHBoxLayout(output);
  row->setContentsMargins(0, 0, 0, 0);
  m_outputLine = new QLabel(output);
  m_outputLine->setObjectName(QStringLiteral("lblOutput"));
  m_outputLine->setTextFormat(Qt::RichText);
  m_outputLine->setTextInteractionFlags(Qt::TextBrowserInteraction);
  m_outputLine->setOpenExternalLinks(false);
  m_outputLine->setFocusPolicy(Qt::NoFocus);  // the folder button is the row's Tab stop
  // A long path is cut in the middle rather than widening the window.
  m_outputLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* choose = new QPushButton(QStringLiteral("保存位置..."), output);
  choose->setObjectName(QStringLiteral("cmdFolder"));
  choose->setAutoDefault(false);
  connect(choose, &QPushButton::clicked, this, &MainWindow::OnChooseFolder);
  // 查答案, beside the folder button, finds the answers of a numbered copy made here by its 卷号
  // alone.
  auto* answers = new QPushButton(QStringLiteral("查答案..."), output);
  answers->setObjectName(QStringLiteral("cmdAnswerLookup"));
  answers->setAutoDefault(false);
  answers->setToolTip(QStringLiteral("输入卷号，查看、打印那一份题目的答案（Ctrl+K）"));
  answers->setVisible(false);
  connect(answers, &QPushButton::clicked, this, &MainWindow::OpenAnswerLookup);
  auto* answersShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
  connect(answersShortcut, &QShortcut::activated, this, &MainWindow::OpenAnswerLookup);
  m_answersButton = answers;
  row->addWidget(m_outputLine, 1);
  row->addWidget(answers);
  row->addWidget(choose);
  return output;
}

void MainWindow::BuildControls() {
  auto* column = new QVBoxLayout(this);
  column->setSpacing(4);
  column->addWidget(BuildPresetRow());
  column->addWidget(BuildOperationsFrame());
  column->addWidget(BuildFormFrame());
  column->addWidget(BuildCountFrame());
  column->addWidget(BuildExportFrame());
  column->addWidget(BuildButtonRow());
  column->addWidget(BuildOutputRow());
  // The window takes the size its contents need and keeps it: it cannot be resized.
  column->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::ApplyTabOrder() {
  QWidget* previous = nullptr;
  for (const Control control : TabOrder()) {
    QWidget* widget = WidgetOf(control);
    if (previous) setTabOrder(previous, widget);
    previous = widget;
  }
  // The folder button comes last, after the buttons of the model's controls; the 分组 button
  // follows the preset buttons.
  setTabOrder(WidgetOf(ExitButton), findChild<QWidget*>(QStringLiteral("cmdFolder")));
  setTabOrder(WidgetOf(RemovePresetButton), m_sheetButton);
  // The cascaded lists stand where the model's preset list is, which is out of sight.
  QWidget* before = WidgetOf(PresetList);
  for (QComboBox* cascade : m_presetLists) {
    setTabOrder(before, cascade);
    before = cascade;
  }
}

void MainWindow::PlaceInCentreOfScreen() {
  adjustSize();
  if (const QScreen* screen = this->screen()) {
    const QRect available = screen->availableGeometry();
    move(available.center() - QPoint(width() / 2, height() / 2));
  }
}

}  // namespace tandrel
