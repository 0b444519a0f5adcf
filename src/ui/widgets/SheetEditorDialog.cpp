/*
 * Builds and runs a non-modal editor for a sheet of sections. The widgets only pass the user's
 * actions to a SheetEditor model, and after each change the Show methods copy the model's state
 * back into the widgets. Sections take their choices from the main window's model, templates are
 * read and written through SheetJobs, and making a sheet goes through RunSheet, with RunView
 * passing the run's lock, progress and unlock to the bar and the enabled state. While
 * ShowSheetChoices writes widgets, m_showing is set so that signals raised by those writes are not
 * taken as user edits.
 */
#include "ui/widgets/SheetEditorDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "export/PdfFont.h"
#include "export/PdfLayout.h"
#include "export/PdfPainter.h"
#include "generation/Generation.h"
#include "generation/ProgressSink.h"
#include "ui/model/WindowChoicesLoader.h"
#include "ui/widgets/MessageBoxDialogs.h"
#include "ui/widgets/PrintPreviewStep.h"
#include "ui/widgets/RunInputDiscarder.h"

namespace tandrel {

namespace {

using sections::AnswerPlacement;
using sections::Numbering;

// As in the main window: the bar is repainted at this pace while a run holds the event loop.
constexpr qint64 kRepaintIntervalMs = 40;

// Model strings are UTF-8 std::string; QString::fromStdString decodes them as UTF-8.
QString FromUtf8(const std::string& utf8) { return QString::fromStdString(utf8); }

// Sets a flag for as long as it lives, and puts the old value back afterwards.
class FlagGuard {
 public:
  // Keeping the old value lets guards nest: an inner guard on a flag that is already true restores
  // true, so the outer update stays marked.
  explicit FlagGuard(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;
  ~FlagGuard() { m_flag = m_old; }

 private:
  bool& m_flag;
  bool m_old;
};

// A template file has the .json extension even when the user typed none.
QString WithTemplateSuffix(const QString& path) {
  // For example "sheets/week1" becomes "sheets/week1.json", while "sheets/week1.txt" is kept as
  // typed, since only an empty suffix is completed.
  return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".json") : path;
}

const QString kTemplateFilter = QStringLiteral("分组模板 (*.json)");

}  // namespace

// Passed to RunSheet by OnMakeSheet: Locked receives the progress maximum, Progress the count done
// so far, and Unlocked gives the windows back.
class SheetEditorDialog::RunView final : public RunObserver {
 public:
  explicit RunView(SheetEditorDialog& dialog) : m_dialog(dialog) {}
  void Locked(int maximum) override { m_dialog.ShowLocked(maximum); }
  void Progress(int done) override { m_dialog.ShowProgress(done); }
  void Unlocked() override { m_dialog.ShowUnlocked(); }

 private:
  SheetEditorDialog& m_dialog;
};

// Parented to the main window but flagged Qt::Window, so the editor is its own top-level window;
// message boxes from m_dialogs open over the editor.
SheetEditorDialog::SheetEditorDialog(WindowModel& window, SheetJobs& jobs, FileOpener& opener,
                                     QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint),
      m_window(window),
      m_jobs(jobs),
      m_opener(opener),
      m_mainWindow(mainWindow),
      m_dialogs(std::make_unique<MessageBoxDialogs>(this)) {
  setObjectName(QStringLiteral("frmSections"));
  setWindowTitle(QStringLiteral("分组出题"));
  // Non-modal, so the main window stays usable for choosing a section's exercises while the editor
  // is open.
  setModal(false);
  // The sheet starts with the export the window has chosen.
  const WindowChoices choices = m_window.Choices();
  m_editor.SetExport(choices.exportKind);
  m_editor.SetAnswers(choices.answers);
  m_editor.SetRenumberPerPage(choices.renumberPerPage);

  // m_content holds the section list and the sheet choices so that a run disables them with one
  // call; the bar, the written label and the button row sit outside it.
  m_content = new QWidget(this);
  auto* column = new QVBoxLayout(m_content);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(BuildSectionList(), 1);
  column->addWidget(BuildSheetChoices());
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(m_content, 1);
  m_bar = new QProgressBar(this);
  m_bar->setObjectName(QStringLiteral("barSheet"));
  m_bar->setTextVisible(false);
  QSizePolicy policy = m_bar->sizePolicy();
  // The hidden bar keeps its space, so the layout does not jump when a run shows or hides it.
  policy.setRetainSizeWhenHidden(true);
  m_bar->setSizePolicy(policy);
  m_bar->setMaximumHeight(m_bar->fontMetrics().height());
  m_bar->hide();
  outer->addWidget(m_bar);
  m_written = new QLabel(this);
  m_written->setObjectName(QStringLiteral("lblSheetWritten"));
  // Rich text with browser interaction makes the folder link set by ShowWritten clickable and emit
  // linkActivated.
  m_written->setTextFormat(Qt::RichText);
  m_written->setTextInteractionFlags(Qt::TextBrowserInteraction);
  // An ignored horizontal size hint keeps a long written path from widening the dialog.
  m_written->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  outer->addWidget(m_written);
  outer->addWidget(BuildButtonRow());

  // The defaults are file dialogs starting in the home folder; QFileDialog reports a cancel as an
  // empty path, which becomes nullopt here.
  SetTemplateChoosers(
      [this]() -> std::optional<QString> {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("打开分组模板"),
                                                          QDir::homePath(), kTemplateFilter);
        if (path.isEmpty()) return std::nullopt;
        return path;
      },
      [this]() -> std::optional<QString> {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("保存分组模板"),
            QDir(QDir::homePath()).filePath(QStringLiteral("分组模板.json")), kTemplateFilter);
        if (path.isEmpty()) return std::nullopt;
        return WithTemplateSuffix(path);
      });
  // Runs only after every widget exists, since the Show methods dereference all of them.
  ShowEditor();
}

SheetEditorDialog::~SheetEditorDialog() = default;

void SheetEditorDialog::SetTemplateChoosers(PathChooser open, PathChooser save) {
  m_chooseOpenPath = std::move(open);
  m_chooseSavePath = std::move(save);
}

// --- Building ---

QPushButton* SheetEditorDialog::MakeButton(const QString& caption, const char* name) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QLatin1String(name));
  // With no auto-default button, Enter in the heading or title field presses no button.
  button->setAutoDefault(false);
  return button;
}

QRadioButton* SheetEditorDialog::MakeOption(const QString& caption, const char* name,
                                            QButtonGroup* group, int id) {
  auto* option = new QRadioButton(caption);
  option->setObjectName(QLatin1String(name));
  // The id is the enum value the option stands for, so idClicked can cast it back and
  // ShowSheetChoices finds the button by value.
  group->addButton(option, id);
  return option;
}

// The sections with the buttons that change them, and the selected section's heading.
QWidget* SheetEditorDialog::BuildSectionList() {
  auto* frame = new QGroupBox(QStringLiteral("分组（按顺序出现在卷子上）"));
  auto* grid = new QGridLayout(frame);
  m_list = new QListWidget;
  m_list->setObjectName(QStringLiteral("lstSections"));
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  // A long line wraps within the list rather than needing a scroll bar across.
  m_list->setWordWrap(true);
  m_list->setResizeMode(QListView::Adjust);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Sizes follow the font metrics, so the list keeps its room at larger fonts.
  m_list->setMinimumWidth(m_list->fontMetrics().horizontalAdvance(QString(34, QChar(0x53E3))));
  m_list->setMinimumHeight(m_list->fontMetrics().lineSpacing() * 12);
  connect(m_list, &QListWidget::currentRowChanged, this, &SheetEditorDialog::OnSelectionChanged);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &SheetEditorDialog::OnEdit);
  // The list spans rows 0 to 6 beside the six buttons in column 1; the stretch on row 6 keeps the
  // buttons packed at the top, and row 7 holds the heading row.
  grid->addWidget(m_list, 0, 0, 7, 1);

  QPushButton* add = MakeButton(QStringLiteral("添加(&A)"), "cmdAddSection");
  add->setToolTip(QStringLiteral("把主窗口当前的选项作为新的一组，加在选中的组后面"));
  connect(add, &QPushButton::clicked, this, &SheetEditorDialog::OnAdd);
  QPushButton* remove = MakeButton(QStringLiteral("删除(&D)"), "cmdRemoveSection");
  connect(remove, &QPushButton::clicked, this, &SheetEditorDialog::OnRemove);
  QPushButton* up = MakeButton(QStringLiteral("上移(&U)"), "cmdSectionUp");
  connect(up, &QPushButton::clicked, this, &SheetEditorDialog::OnMoveUp);
  QPushButton* down = MakeButton(QStringLiteral("下移(&N)"), "cmdSectionDown");
  connect(down, &QPushButton::clicked, this, &SheetEditorDialog::OnMoveDown);
  QPushButton* edit = MakeButton(QStringLiteral("编辑(&E)"), "cmdEditSection");
  edit->setToolTip(QStringLiteral("把这一组的选项放回主窗口，在那里修改后按“用当前选项”"));
  connect(edit, &QPushButton::clicked, this, &SheetEditorDialog::OnEdit);
  QPushButton* take = MakeButton(QStringLiteral("用当前选项(&C)"), "cmdTakeChoices");
  take->setToolTip(QStringLiteral("这一组改用主窗口当前的选项"));
  connect(take, &QPushButton::clicked, this, &SheetEditorDialog::OnTakeChoices);
  int row = 0;
  for (QPushButton* button : {add, remove, up, down, edit, take}) {
    grid->addWidget(button, row++, 1);
  }
  grid->setRowStretch(row, 1);
  // Every section button but add needs a selection; ShowSelection enables these together, then
  // narrows up, down and add by position and count.
  m_selectionButtons = {remove, up, down, edit, take};

  auto* headingRow = new QHBoxLayout;
  auto* headingLabel = new QLabel(QStringLiteral("标题(&T)："));
  m_heading = new QLineEdit;
  m_heading->setObjectName(QStringLiteral("txtHeading"));
  m_heading->setPlaceholderText(QStringLiteral("空着：这一组不印标题"));
  m_heading->setMaxLength(kMaxHeadingLength);
  headingLabel->setBuddy(m_heading);
  // textEdited fires only for user edits, not for setText, so ShowSelection filling the field does
  // not loop back here.
  connect(m_heading, &QLineEdit::textEdited, this, &SheetEditorDialog::OnHeadingEdited);
  QPushButton* reset = MakeButton(QStringLiteral("默认标题"), "cmdDefaultHeading");
  connect(reset, &QPushButton::clicked, this, &SheetEditorDialog::OnDefaultHeading);
  m_selectionButtons.push_back(reset);
  headingRow->addWidget(headingLabel);
  headingRow->addWidget(m_heading, 1);
  headingRow->addWidget(reset);
  grid->addLayout(headingRow, 7, 0, 1, 2);
  return frame;
}

// What holds for the whole sheet: numbering, copies, export and answers.
QWidget* SheetEditorDialog::BuildSheetChoices() {
  auto* frame = new QGroupBox(QStringLiteral("整卷"));
  auto* grid = new QGridLayout(frame);

  m_numbering = new QButtonGroup(this);
  auto* numbering = new QHBoxLayout;
  numbering->addWidget(new QLabel(QStringLiteral("题号：")));
  numbering->addWidget(MakeOption(QStringLiteral("各组连续编号"), "optContinuous", m_numbering,
                                  static_cast<int>(Numbering::Continuous)));
  numbering->addWidget(MakeOption(QStringLiteral("每组从 1 开始"), "optPerSection", m_numbering,
                                  static_cast<int>(Numbering::PerSection)));
  numbering->addStretch(1);
  m_renumber = new QCheckBox(QStringLiteral("每页题目重新计数"));
  m_renumber->setObjectName(QStringLiteral("chkSheetRenumber"));
  numbering->addWidget(m_renumber);
  grid->addLayout(numbering, 0, 0, 1, 2);
  // Each change goes to the model first and the whole area is then redrawn from it, which also
  // refreshes the captions, enabled states, total and button states that depend on it.
  connect(m_numbering, &QButtonGroup::idClicked, this, [this](int id) {
    m_editor.SetNumbering(static_cast<Numbering>(id));
    ShowSheetChoices();
  });
  connect(m_renumber, &QCheckBox::clicked, this, [this](bool ticked) {
    m_editor.SetRenumberPerPage(ticked);
    ShowSheetChoices();
  });

  m_export = new QButtonGroup(this);
  auto* exportRow = new QHBoxLayout;
  auto* copiesLabel = new QLabel(QStringLiteral("份数(&K)："));
  m_copies = new QSpinBox;
  m_copies->setObjectName(QStringLiteral("spnCopies"));
  m_copies->setRange(1, sections::kMaxCopies);
  m_copies->setToolTip(
      QStringLiteral("1 到 %1 份，每份的题目各不相同，各有卷号和答案").arg(sections::kMaxCopies));
  copiesLabel->setBuddy(m_copies);
  // Unlike clicked, activated and textEdited, valueChanged also fires on the setValue in
  // ShowSheetChoices; the m_showing check keeps that echo from being stored as a user edit.
  connect(m_copies, &QSpinBox::valueChanged, this, [this](int copies) {
    if (m_showing) return;
    m_editor.SetCopies(copies);
    ShowSheetChoices();
  });
  exportRow->addWidget(copiesLabel);
  exportRow->addWidget(m_copies);
  exportRow->addSpacing(m_copies->fontMetrics().horizontalAdvance(QStringLiteral("口口")));
  exportRow->addWidget(new QLabel(QStringLiteral("导出：")));
  exportRow->addWidget(MakeOption(QStringLiteral("文本文件"), "optSheetText", m_export,
                                  static_cast<int>(ExportKind::Text)));
  exportRow->addWidget(MakeOption(QStringLiteral("Excel文件"), "optSheetWorkbook", m_export,
                                  static_cast<int>(ExportKind::Workbook)));
  exportRow->addWidget(MakeOption(QStringLiteral("PDF文件"), "optSheetPdf", m_export,
                                  static_cast<int>(ExportKind::Pdf)));
  exportRow->addWidget(MakeOption(QStringLiteral("Word文件"), "optSheetDocx", m_export,
                                  static_cast<int>(ExportKind::Docx)));
  exportRow->addStretch(1);
  grid->addLayout(exportRow, 1, 0, 1, 2);
  connect(m_export, &QButtonGroup::idClicked, this, [this](int id) {
    m_editor.SetExport(static_cast<ExportKind>(id));
    ShowSheetChoices();
  });

  auto* answersRow = new QHBoxLayout;
  m_answers = new QCheckBox(QStringLiteral("附答案"));
  m_answers->setObjectName(QStringLiteral("chkSheetAnswers"));
  connect(m_answers, &QCheckBox::clicked, this, [this](bool ticked) {
    m_editor.SetAnswers(ticked);
    ShowSheetChoices();
  });
  auto* placementLabel = new QLabel(QStringLiteral("PDF的答案放在："));
  m_placement = new QComboBox;
  m_placement->setObjectName(QStringLiteral("cboAnswerPlacement"));
  m_placement->addItem(QStringLiteral("全部卷子之后"),
                       static_cast<int>(AnswerPlacement::AfterAllCopies));
  m_placement->addItem(QStringLiteral("每份卷子之后"),
                       static_cast<int>(AnswerPlacement::AfterEachCopy));
  m_placement->addItem(QStringLiteral("教师用答案（只列得数）"),
                       static_cast<int>(AnswerPlacement::TeachersKey));
  placementLabel->setBuddy(m_placement);
  connect(m_placement, &QComboBox::activated, this, [this](int index) {
    // The enum comes from the item's data, not its index, so the items may be reordered.
    m_editor.SetAnswerPlacement(static_cast<AnswerPlacement>(m_placement->itemData(index).toInt()));
    ShowSheetChoices();
  });
  answersRow->addWidget(m_answers);
  answersRow->addSpacing(m_answers->fontMetrics().horizontalAdvance(QStringLiteral("口口")));
  answersRow->addWidget(placementLabel);
  answersRow->addWidget(m_placement);
  // A phone reads a copy's answers from its QR code: under the answers, or on the child's sheet
  // for parents to check homework.
  auto* qrLabel = new QLabel(QStringLiteral("答案二维码："));
  m_answerQr = new QComboBox;
  m_answerQr->setObjectName(QStringLiteral("cboAnswerQr"));
  m_answerQr->addItem(QStringLiteral("不印"), static_cast<int>(sections::AnswerQr::None));
  m_answerQr->addItem(QStringLiteral("印在答案后"),
                      static_cast<int>(sections::AnswerQr::AnswerPages));
  m_answerQr->addItem(QStringLiteral("印在题目上"), static_cast<int>(sections::AnswerQr::Sheet));
  qrLabel->setBuddy(m_answerQr);
  connect(m_answerQr, &QComboBox::activated, this, [this](int index) {
    m_editor.SetAnswerQr(static_cast<sections::AnswerQr>(m_answerQr->itemData(index).toInt()));
    ShowSheetChoices();
  });
  answersRow->addSpacing(m_answers->fontMetrics().horizontalAdvance(QStringLiteral("口")));
  answersRow->addWidget(qrLabel);
  answersRow->addWidget(m_answerQr);
  answersRow->addStretch(1);
  grid->addLayout(answersRow, 2, 0, 1, 2);

  // A title goes over every page's header, which then also asks for the 班级.
  auto* titleRow = new QHBoxLayout;
  auto* titleLabel = new QLabel(QStringLiteral("试卷标题(&B)："));
  m_title = new QLineEdit;
  m_title->setObjectName(QStringLiteral("txtSheetTitle"));
  m_title->setMaxLength(sections::kMaxTitleLength);
  m_title->setPlaceholderText(QStringLiteral("不填则不印标题，也没有“班级”一栏"));
  titleLabel->setBuddy(m_title);
  connect(m_title, &QLineEdit::textEdited, this, [this](const QString& title) {
    m_editor.SetTitle(title.toStdString());
    ShowSheetChoices();
  });
  titleRow->addWidget(titleLabel);
  titleRow->addWidget(m_title, 1);
  grid->addLayout(titleRow, 3, 0, 1, 2);

  m_total = new QLabel;
  m_total->setObjectName(QStringLiteral("lblSheetTotal"));
  // Wraps because it may hold the model's problem text instead of the short total.
  m_total->setWordWrap(true);
  grid->addWidget(m_total, 4, 0, 1, 2);
  return frame;
}

QWidget* SheetEditorDialog::BuildButtonRow() {
  auto* buttons = new QWidget(this);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  QPushButton* open = MakeButton(QStringLiteral("打开模板(&O)…"), "cmdOpenSheet");
  connect(open, &QPushButton::clicked, this, &SheetEditorDialog::OnOpenTemplate);
  QPushButton* save = MakeButton(QStringLiteral("保存模板(&S)…"), "cmdSaveSheet");
  connect(save, &QPushButton::clicked, this, &SheetEditorDialog::OnSaveTemplate);
  m_print = MakeButton(QStringLiteral("打印(&P)…"), "cmdPrintSheet");
  connect(m_print, &QPushButton::clicked, this, &SheetEditorDialog::OnPrintSheet);
  m_make = MakeButton(QStringLiteral("生成(&G)"), "cmdMakeSheet");
  connect(m_make, &QPushButton::clicked, this, &SheetEditorDialog::OnMakeSheet);
  QPushButton* close = MakeButton(QStringLiteral("关闭"), "cmdCloseSheet");
  // QDialog::close goes through closeEvent, which refuses while a run is going.
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  row->addWidget(open);
  row->addWidget(save);
  row->addStretch(1);
  row->addWidget(m_print);
  row->addWidget(m_make);
  row->addWidget(close);
  // The bottom row stays usable only outside a run; the lock disables it with the content.
  buttons->setObjectName(QStringLiteral("sheetButtons"));
  return buttons;
}

// --- Showing the editor ---

void SheetEditorDialog::ShowEditor() {
  // The list comes first, since it sets the current row that ShowSelection then reads back through
  // the model's selection.
  ShowSections();
  ShowSelection();
  ShowSheetChoices();
}

QString SheetEditorDialog::PresetCaption(const std::string& presetId) const {
  // A preset id the window does not know, or a position past the end of the list's entries, gives
  // an empty caption instead of an out-of-range read.
  const std::optional<int> entry = m_window.PresetEntry(presetId);
  const std::vector<std::string>& entries = m_window.State(Control::PresetList).entries;
  if (!entry || *entry >= static_cast<int>(entries.size())) return {};
  return FromUtf8(entries[static_cast<std::size_t>(*entry)]);
}

void SheetEditorDialog::ShowSections() {
  // Blocking stops clear() and setCurrentRow from emitting currentRowChanged, which would write a
  // passing row back into the model's selection during the rebuild.
  const QSignalBlocker blocker(m_list);
  m_list->clear();
  for (int i = 0; i < m_editor.SectionCount(); ++i) {
    const sections::SectionPlan& section = m_editor.Section(i);
    const QString heading =
        section.heading.empty() ? QStringLiteral("（不印标题）") : FromUtf8(section.heading);
    const std::string summary =
        SectionSummary(section, PresetCaption(section.presetId).toStdString());
    // Each item is two lines: the heading, then the summary indented by two full-width spaces;
    // word wrap folds longer summaries.
    m_list->addItem(heading + u'\n' + QStringLiteral("　　") + FromUtf8(summary));
  }
  // No selection maps to row -1, which clears the current row.
  m_list->setCurrentRow(m_editor.Selected().value_or(-1));
}

void SheetEditorDialog::ShowSelection() {
  const std::optional<int> selected = m_editor.Selected();
  for (QPushButton* button : m_selectionButtons) button->setEnabled(selected.has_value());
  // With 3 sections and row 2 selected, up is on (2 > 0) and down is off (2 + 1 < 3 fails); add
  // stays on only below kMaxSections.
  findChild<QPushButton*>(QStringLiteral("cmdSectionUp"))->setEnabled(selected && *selected > 0);
  findChild<QPushButton*>(QStringLiteral("cmdSectionDown"))
      ->setEnabled(selected && *selected + 1 < m_editor.SectionCount());
  findChild<QPushButton*>(QStringLiteral("cmdAddSection"))
      ->setEnabled(m_editor.SectionCount() < kMaxSections);
  m_heading->setEnabled(selected.has_value());
  const QString heading = selected ? FromUtf8(m_editor.Section(*selected).heading) : QString();
  // Setting an equal text would move the cursor of a heading being typed.
  if (m_heading->text() != heading) m_heading->setText(heading);
}

void SheetEditorDialog::ShowSheetChoices() {
  // Every setter below may emit signals; with m_showing set, the handlers that check it ignore
  // them.
  const FlagGuard showing(m_showing);
  m_numbering->button(static_cast<int>(m_editor.Numbering()))->setChecked(true);
  m_renumber->setChecked(m_editor.RenumberPerPage());
  m_numbering->button(static_cast<int>(Numbering::Continuous))
      ->setText(FromUtf8(m_editor.ContinuousCaption()));
  m_copies->setValue(m_editor.Copies());
  m_export->button(static_cast<int>(m_editor.Export()))->setChecked(true);
  m_answers->setChecked(m_editor.Answers());
  // findData maps the stored enum value to its item, whatever the items' order.
  m_placement->setCurrentIndex(m_placement->findData(static_cast<int>(m_editor.AnswerPlacement())));
  m_placement->setEnabled(m_editor.AnswerPlacementApplies());
  m_answerQr->setCurrentIndex(m_answerQr->findData(static_cast<int>(m_editor.AnswerQr())));
  m_answerQr->setEnabled(m_editor.AnswerQrApplies());
  // As with the heading, only a differing title is set, so the cursor stays where the user is
  // typing.
  if (m_title->text() != FromUtf8(m_editor.Title())) m_title->setText(FromUtf8(m_editor.Title()));

  // With a problem, its text shows in the total label and disables both make and print, with the
  // text as their tooltip; otherwise a plan with 50 exercises a copy and 3 copies reads "每份 50 题，共
  // 3 份".
  const std::optional<std::string> problem = m_editor.Problem();
  if (problem) {
    m_total->setText(FromUtf8(*problem));
  } else {
    m_total->setText(
        QStringLiteral("每份 %1 题，共 %2 份").arg(m_editor.TotalCount()).arg(m_editor.Copies()));
  }
  for (QPushButton* button : {m_make, m_print}) {
    button->setEnabled(!problem);
    button->setToolTip(problem ? FromUtf8(*problem) : QString());
  }
}

// --- User actions ---

void SheetEditorDialog::OnSelectionChanged() {
  if (m_showing) return;
  const int row = m_list->currentRow();
  // Row -1 means no current item and clears the model's selection.
  m_editor.Select(row >= 0 ? std::optional<int>(row) : std::nullopt);
  ShowSelection();
}

bool SheetEditorDialog::WindowChoicesUsable() {
  const std::string reason = m_window.StartUnavailableReason();
  // An empty reason means Start is available; any other reason is shown to the user and blocks the
  // action.
  if (reason.empty()) return true;
  Warn(QStringLiteral("提示"),
       QStringLiteral("主窗口的选项还不能出题（%1），请先在主窗口选好。").arg(FromUtf8(reason)));
  return false;
}

namespace {

std::string ChosenPresetId(const WindowModel& window) {
  const WindowPreset* preset = window.ChosenPreset();
  // An empty id when the window has no preset chosen.
  return preset ? preset->id : std::string();
}

}  // namespace

void SheetEditorDialog::OnAdd() {
  if (!WindowChoicesUsable()) return;
  // When the model refuses the section, nothing changed, so the view is left as it is.
  if (!m_editor.Add(ChosenPresetId(m_window), m_window.Choices(), m_window.ChosenOverrides()))
    return;
  ShowEditor();
}

void SheetEditorDialog::OnRemove() {
  m_editor.RemoveSelected();
  ShowEditor();
}

void SheetEditorDialog::OnMoveUp() {
  m_editor.MoveSelectedUp();
  ShowEditor();
}

void SheetEditorDialog::OnMoveDown() {
  m_editor.MoveSelectedDown();
  ShowEditor();
}

void SheetEditorDialog::OnEdit() {
  const std::optional<int> selected = m_editor.Selected();
  if (!selected) return;
  const sections::SectionPlan& section = m_editor.Section(*selected);
  if (const std::optional<std::string> problem =
          LoadChoicesIntoWindow(m_window, section.presetId, section.choices)) {
    Warn(QStringLiteral("警告"), FromUtf8(*problem));
    return;
  }
  // The user goes on in the main window's frames, then comes back to "用当前选项".
  if (m_mainWindow) {
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
  }
}

void SheetEditorDialog::OnTakeChoices() {
  // Needs a selected section to replace, and window choices that Start would accept.
  if (!m_editor.Selected() || !WindowChoicesUsable()) return;
  m_editor.ReplaceSelectedSource(ChosenPresetId(m_window), m_window.Choices(),
                                 m_window.ChosenOverrides());
  ShowEditor();
}

void SheetEditorDialog::OnHeadingEdited(const QString& text) {
  // Only the list is redrawn, not the heading field, so the field keeps the user's cursor; a
  // refused heading changes nothing.
  if (!m_editor.SetSelectedHeading(text.toStdString())) return;
  ShowSections();
}

void SheetEditorDialog::OnDefaultHeading() {
  // The full refresh also puts the restored heading into the field.
  m_editor.ResetSelectedHeading();
  ShowEditor();
}

void SheetEditorDialog::Warn(const QString& title, const QString& text) {
  QMessageBox::warning(this, title, text);
}

void SheetEditorDialog::OnOpenTemplate() {
  const std::optional<QString> path = m_chooseOpenPath();
  if (!path) return;
  const SheetJobs::ReadResult read = m_jobs.ReadTemplate(*path);
  // A read gives either a plan or, with no plan, an error text for the warning.
  if (!read.plan) {
    Warn(QStringLiteral("打开模板"),
         QStringLiteral("无法打开分组模板“%1”：\n%2")
             .arg(QDir::toNativeSeparators(*path), FromUtf8(read.error)));
    return;
  }
  // The loaded plan replaces the whole sheet, so all three views are redrawn.
  m_editor.Load(*read.plan);
  ShowEditor();
}

void SheetEditorDialog::OnSaveTemplate() {
  const std::optional<QString> path = m_chooseSavePath();
  if (!path) return;
  // WriteTemplate returns an error text only on failure; success shows nothing.
  if (const std::optional<std::string> error = m_jobs.WriteTemplate(m_editor.Plan(), *path)) {
    Warn(QStringLiteral("保存模板"), QStringLiteral("无法保存分组模板“%1”：\n%2")
                                         .arg(QDir::toNativeSeparators(*path), FromUtf8(*error)));
  }
}

void SheetEditorDialog::OnMakeSheet() {
  // RunSheet pumps events while it runs, so a second call could arrive here; m_running keeps it
  // from starting a second run.
  if (m_running) return;
  // The wrapper passes files on to m_opener and keeps the written path in `written` for use after
  // the run.
  PathKeepingOpener opener(m_opener);
  {
    RunInputDiscarder discarder{this, m_mainWindow};
    RunView view(*this);
    RunSheet(m_editor, m_jobs, *m_dialogs, view, opener);
    // Runs while the filter is still installed, so input queued during the run is dropped here
    // instead of reaching the windows after the discarder is gone.
    discarder.DropQueued();
  }
  // An empty path means nothing was written, as after a cancel or a failure, so the label and the
  // signal are left alone.
  if (opener.written.isEmpty()) return;
  ShowWritten(opener.written);
  emit SheetWritten(opener.written);
}

// 打印 shows the sheet's copies as the PDF sets them out, in the print preview, from which the
// user prints or not; nothing is written.
void SheetEditorDialog::OnPrintSheet() {
  // The same conditions that disable the print button end the call here.
  if (m_running || m_editor.Problem()) return;
  const sections::SheetPlan plan = m_editor.Plan();
  // Copies are made without the progress bar or the lock that OnMakeSheet uses.
  NullProgress progress;
  const std::optional<std::vector<sections::SectionedSheet>> copies =
      m_jobs.MakeCopies(plan, *m_dialogs, progress);
  if (!copies) return;
  // value_or gives PdfFont an empty family when FindChineseFamily finds none.
  const pdf::PdfFont font(pdf::FindChineseFamily().value_or(QString()));
  // The plan's answer placement decides where the answer pages go among the copies, as in a
  // written PDF.
  const pdf::PdfLayout layout = pdf::LayOutSheets(*copies, plan.answerPlacement, font);
  const bool painted = ShowPrintPreview(this, layout, font, QStringLiteral("分组题目"),
                                        QStringLiteral("SheetPrintPreview"));
  if (!painted) Warn(QStringLiteral("错误"), QStringLiteral("无法绘制要打印的页面。"));
}

// Even when no program opens the file, the editor tells where it is and opens its folder.
void SheetEditorDialog::ShowWritten(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  m_written->setText(QStringLiteral("已写入：%1　<a href=\"folder\">打开文件夹</a>")
                         .arg(QDir::toNativeSeparators(path).toHtmlEscaped()));
  m_written->setToolTip(QDir::toNativeSeparators(path));
  // Earlier connections are dropped first, so a click opens only the latest folder, not every
  // folder written before.
  disconnect(m_written, &QLabel::linkActivated, nullptr, nullptr);
  connect(m_written, &QLabel::linkActivated, this, [this, folder] { m_opener.Open(folder); });
}

void SheetEditorDialog::closeEvent(QCloseEvent* event) {
  // Refused during a run, whether it comes from the title bar or from the close button.
  if (m_running) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// --- Run feedback ---

void SheetEditorDialog::ShowLocked(int maximum) {
  // m_running is set first, so OnMakeSheet, OnPrintSheet and closeEvent refuse from here on.
  m_running = true;
  emit RunLocked(true);
  m_content->setEnabled(false);
  findChild<QWidget*>(QStringLiteral("sheetButtons"))->setEnabled(false);
  // With a maximum of 0, a 0..0 range would turn QProgressBar into a busy indicator; the lower
  // bound of 1 keeps a plain bar.
  m_bar->setRange(0, std::max(1, maximum));
  m_bar->setValue(0);
  m_bar->show();
  // Paired with restoreOverrideCursor in ShowUnlocked; every lock must be followed by an unlock,
  // or the wait cursor stays.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  repaint();
  // Paints the disabled state and the bar before the run holds the event loop, while leaving user
  // input queued for the discarder.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  m_sinceRepaint.start();
}

void SheetEditorDialog::ShowProgress(int done) {
  // Clamped so that a count past the maximum fills the bar rather than being refused by
  // QProgressBar.
  m_bar->setValue(std::min(done, m_bar->maximum()));
  // The bar's value changes on every call, but painting waits for 40 ms to pass: calls every
  // millisecond cause about 25 repaints a second.
  if (m_sinceRepaint.elapsed() < kRepaintIntervalMs) return;
  m_bar->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  m_sinceRepaint.restart();
}

void SheetEditorDialog::ShowUnlocked() {
  // Undoes ShowLocked in reverse; m_running is cleared only once the windows are usable again,
  // just before the signal reports it.
  QApplication::restoreOverrideCursor();
  m_bar->hide();
  m_content->setEnabled(true);
  findChild<QWidget*>(QStringLiteral("sheetButtons"))->setEnabled(true);
  m_running = false;
  emit RunLocked(false);
}

}  // namespace tandrel
