#include "ui/widgets/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>

#include "ui/widgets/AboutBox.h"
#include "ui/widgets/AnswerLookupDialog.h"
#include "ui/widgets/MessageBoxDialogs.h"
#include "ui/widgets/RunInputDiscarder.h"
#include "ui/widgets/SheetEditorDialog.h"
#include "ui/widgets/SpinButton.h"
#include "ui/widgets/WindowPlacement.h"

namespace tandrel {

namespace {

using enum Control;

// The count box and the progress bar are repainted at once while a run goes on, but not for
// every exercise: a thousand repaints would cost more than the run itself. Paint events are
// let through at the same pace, so the window never looks frozen.
constexpr qint64 kRepaintIntervalMs = 40;

QString FromUtf8(const std::string& utf8) { return QString::fromStdString(utf8); }

bool IsNumberBox(Control control) { return KindOf(control) == ControlKind::NumberBox; }

// Sets a flag for as long as it lives, and puts the old value back afterwards.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;
  ~FlagScope() { m_flag = m_old; }

 private:
  bool& m_flag;
  bool m_old;
};

}  // namespace

// What the window shows of a Start run beyond its controls: the busy pointer, and the count
// and the progress bar painted while the run holds the event loop.
class MainWindow::RunView final : public RunObserver {
 public:
  explicit RunView(MainWindow& window) : m_window(window) {}

  void Locked(int maximum) override {
    m_maximum = maximum;
    m_window.ShowLocked();
  }
  void Progress(int done) override { m_window.ShowProgress(done, done >= m_maximum); }
  void Unlocked() override { m_window.ShowUnlocked(); }

 private:
  MainWindow& m_window;
  int m_maximum = 0;
};

MainWindow::MainWindow(const SystemSettings& settings, ExportStep& exportStep, FileOpener& opener,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_dialogs(std::make_unique<MessageBoxDialogs>(this)),
      m_model(*m_dialogs, settings),
      m_exportStep(exportStep),
      m_opener(opener),
      m_printStep(this) {
  setObjectName(QStringLiteral("frmMain2"));
  setWindowTitle(QStringLiteral("Tandrel"));
  setWindowIcon(QIcon(QStringLiteral(":/tandrel/tandrel.png")));
  BuildControls();
  ApplyTabOrder();
  ShowAllControls();
  ConnectActions();
  m_model.SetListener(this);
  SetOutputFolder(QDir::tempPath());
  SetFolderChooser([this](const QString& current) -> std::optional<QString> {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, QStringLiteral("选择题目文件的保存位置"), current);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
  });
  PlaceInCentreOfScreen();
}

MainWindow::~MainWindow() {
  // The children go after this body has run, and the focus moves as they do.
  disconnect(qApp, &QApplication::focusChanged, this, &MainWindow::OnFocusChanged);
  m_model.SetListener(nullptr);
}

// --- Showing the model ---

QWidget* MainWindow::WidgetOf(Control control) const {
  return m_widgets[static_cast<std::size_t>(control)];
}

std::optional<Control> MainWindow::ControlOf(const QWidget* widget) const {
  if (!widget) return std::nullopt;
  for (const Control control : AllControls()) {
    if (WidgetOf(control) == widget) return control;
  }
  return std::nullopt;
}

void MainWindow::ControlChanged(Control control) { ShowControl(control); }

void MainWindow::FocusMoved(Control control) {
  QWidget* widget = WidgetOf(control);
  if (widget && !widget->hasFocus()) {
    const FlagScope showing(m_showingModel);
    widget->setFocus(Qt::TabFocusReason);
  }
}

void MainWindow::ShowAllControls() {
  for (const Control control : AllControls()) ShowControl(control);
}

void MainWindow::ShowControl(Control control) {
  const FlagScope showing(m_showingModel);
  const ControlState& state = m_model.State(control);
  QWidget* widget = WidgetOf(control);
  const QSignalBlocker blocker(widget);

  widget->setEnabled(state.enabled);
  if (widget->isHidden() == state.visible) widget->setVisible(state.visible);
  widget->setToolTip(FromUtf8(state.toolTip));

  switch (state.kind) {
    case ControlKind::Frame:
      static_cast<QGroupBox*>(widget)->setTitle(FromUtf8(state.caption));
      break;
    case ControlKind::CheckBox: {
      auto* box = static_cast<QCheckBox*>(widget);
      box->setText(FromUtf8(state.caption));
      box->setChecked(state.checked);
      break;
    }
    case ControlKind::OptionButton:
      ShowOptionButton(control);
      break;
    case ControlKind::NumberBox: {
      auto* edit = static_cast<QLineEdit*>(widget);
      // Setting an equal text would move the cursor of a box being typed into.
      if (edit->text() != FromUtf8(state.text)) edit->setText(FromUtf8(state.text));
      break;
    }
    case ControlKind::List: {
      auto* list = static_cast<QComboBox*>(widget);
      // The preset list gets its entries after the window is built, the preset's blank and
      // form lists with every preset chosen.
      QStringList entries;
      for (const std::string& entry : state.entries) entries << FromUtf8(entry);
      QStringList shown;
      for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
      if (shown != entries) {
        list->clear();
        list->addItems(entries);
      }
      list->setCurrentIndex(state.selectedIndex);
      if (control == PresetList) ShowPresetCascade();
      break;
    }
    case ControlKind::Label:
      static_cast<QLabel*>(widget)->setText(FromUtf8(state.caption));
      break;
    case ControlKind::Button:
      static_cast<QPushButton*>(widget)->setText(FromUtf8(state.caption));
      break;
    case ControlKind::ProgressBar: {
      auto* bar = static_cast<QProgressBar*>(widget);
      bar->setRange(state.minimum, std::max(state.minimum, state.maximum));
      bar->setValue(state.value);
      break;
    }
    case ControlKind::SpinButton:
      break;  // it holds no value: the model keeps the range
  }
}

void MainWindow::ShowOptionButton(Control item) {
  auto* button = static_cast<QRadioButton*>(WidgetOf(item));
  const ControlState& state = m_model.State(item);
  button->setText(FromUtf8(state.caption));
  // A group is one stop of the Tab key, at its selected item; the arrows move within it.
  button->setFocusPolicy(state.checked ? Qt::StrongFocus : Qt::ClickFocus);
  if (button->isChecked() == state.checked) return;
  // An exclusive button refuses to be cleared on its own; the model decides the selection.
  button->setAutoExclusive(false);
  button->setChecked(state.checked);
  button->setAutoExclusive(true);
}

// --- User actions ---

void MainWindow::ConnectActions() {
  for (const Control control : AllControls()) {
    QWidget* widget = WidgetOf(control);
    switch (KindOf(control)) {
      case ControlKind::CheckBox:
        connect(static_cast<QCheckBox*>(widget), &QCheckBox::clicked, this, [this, control] {
          m_model.ClickCheckBox(control);
          ShowControl(control);
        });
        break;
      case ControlKind::OptionButton:
        connect(static_cast<QRadioButton*>(widget), &QRadioButton::clicked, this, [this, control] {
          m_model.SelectOption(control);
          ShowControl(control);
        });
        break;
      case ControlKind::List:
        connect(static_cast<QComboBox*>(widget), &QComboBox::activated, this,
                [this, control](int index) {
                  if (control == PresetList) {
                    ChoosePresetEntry(index);
                    return;
                  }
                  m_model.SelectEntry(control, index);
                  ShowControl(control);
                });
        break;
      case ControlKind::SpinButton: {
        auto* spin = static_cast<SpinButton*>(widget);
        connect(spin, &SpinButton::SteppedUp, this, [this, control] { m_model.SpinUp(control); });
        connect(spin, &SpinButton::SteppedDown, this,
                [this, control] { m_model.SpinDown(control); });
        connect(spin, &SpinButton::SteppedBy, this,
                [this, control](int steps) { m_model.SpinBy(control, steps); });
        break;
      }
      default:
        break;
    }
  }
  connect(static_cast<QLineEdit*>(WidgetOf(CountBox)), &QLineEdit::textEdited, this,
          [this](const QString& text) {
            if (!m_model.EditText(CountBox, text.toStdString())) ShowControl(CountBox);
          });
  connect(static_cast<QPushButton*>(WidgetOf(StartButton)), &QPushButton::clicked, this,
          &MainWindow::OnStart);
  connect(static_cast<QPushButton*>(WidgetOf(PrintButton)), &QPushButton::clicked, this,
          &MainWindow::OnPrint);
  connect(static_cast<QPushButton*>(WidgetOf(AboutButton)), &QPushButton::clicked, this,
          &MainWindow::OnAbout);
  connect(static_cast<QPushButton*>(WidgetOf(ExitButton)), &QPushButton::clicked, this,
          &QWidget::close);
  connect(static_cast<QPushButton*>(WidgetOf(SavePresetButton)), &QPushButton::clicked, this,
          &MainWindow::OnSavePreset);
  connect(static_cast<QPushButton*>(WidgetOf(RemovePresetButton)), &QPushButton::clicked, this,
          &MainWindow::OnRemovePreset);
  connect(qApp, &QApplication::focusChanged, this, &MainWindow::OnFocusChanged);
}

// --- Saved presets ---

void MainWindow::SetSavedPresetActions(SavedPresetActions* actions) {
  m_savedPresets = actions;
  if (actions) m_model.SetSavedPresetNames(actions->Names());
}

void MainWindow::Warn(const QString& text) {
  QMessageBox::warning(this, QStringLiteral("警告"), text);
}

// --- The 分组 editor ---

void MainWindow::SetSheetJobs(SheetJobs* jobs) {
  m_sheetJobs = jobs;
  m_sheetButton->setVisible(jobs != nullptr);
}

void MainWindow::OpenSheetEditor() {
  if (!m_sheetJobs || m_model.IsRunning()) return;
  if (!m_sheetEditor) {
    m_sheetEditor = new SheetEditorDialog(m_model, *m_sheetJobs, m_opener, this);
    connect(m_sheetEditor, &SheetEditorDialog::SheetWritten, this, &MainWindow::ShowWritten);
    connect(m_sheetEditor, &SheetEditorDialog::RunLocked, this, &MainWindow::ShowSheetRun);
    // Beside the window, so that the frames that make a section stay in sight while editing.
    m_sheetEditor->adjustSize();
    if (const QScreen* screen = this->screen()) {
      const QRect frame = frameGeometry();
      // The editor's frame is its size with this window's frame around it.
      const QSize decoration = frame.size() - size();
      const PairPlacement placement =
          PlaceBeside(frame, m_sheetEditor->size() + decoration, screen->availableGeometry());
      move(placement.main.topLeft());
      m_sheetEditor->move(placement.beside.topLeft());
    }
  }
  m_sheetEditor->show();
  m_sheetEditor->raise();
  m_sheetEditor->activateWindow();
}

// --- 查答案 ---

void MainWindow::SetAnswerLookup(AnswerLookup* lookup) {
  m_answerLookup = lookup;
  m_answersButton->setVisible(lookup != nullptr);
}

void MainWindow::OpenAnswerLookup() {
  if (!m_answerLookup) return;
  if (!m_answerDialog) m_answerDialog = new AnswerLookupDialog(*m_answerLookup, this);
  m_answerDialog->Refresh();
  m_answerDialog->show();
  m_answerDialog->raise();
  m_answerDialog->activateWindow();
}

// The model is not running: the view alone greys what a Start run would lock, and shows the
// model's states again afterwards.
void MainWindow::ShowSheetRun(bool locked) {
  m_sheetButton->setEnabled(!locked);
  if (!locked) {
    ShowAllControls();
    return;
  }
  for (const Control control :
       {OperationFrame, ExportFrame, RangeFrame, FormFrame, StartButton, PrintButton}) {
    WidgetOf(control)->setEnabled(false);
  }
}

void MainWindow::OnPresetChosen() {
  const std::optional<std::string> name = m_model.ChosenSavedPreset();
  if (!m_savedPresets || !name) return;
  if (const std::optional<QString> problem = m_savedPresets->Apply(*name, m_model)) {
    Warn(*problem);
  } else if (m_model.ChosenPreset()) {
    m_model.KeepSavedPresetShown(*name);
  }
  ShowAllControls();
}

namespace {

// Shows `entries` in `list` with `selected` chosen, without a signal of its own.
void FillList(QComboBox* list, const QStringList& entries, int selected) {
  const QSignalBlocker blocker(list);
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
  if (shown != entries) {
    list->clear();
    list->addItems(entries);
  }
  list->setCurrentIndex(selected);
}

}  // namespace

void MainWindow::ShowPresetCascade() {
  if (!m_presetLists[0]) return;
  const std::vector<PresetGroup> groups = m_model.PresetGroups();
  const PresetPlace place = m_model.SelectedPresetPlace();
  QStringList names;
  for (const PresetGroup& group : groups) names << FromUtf8(group.name);
  FillList(m_presetLists[0], names, static_cast<int>(place.group));
  const PresetGroup& group = groups[place.group];
  QStringList terms;
  for (const PresetTerm& term : group.terms) terms << FromUtf8(term.name);
  FillList(m_presetLists[1], terms, static_cast<int>(place.term));
  QStringList choices;
  for (const PresetChoice& choice : group.terms[place.term].choices) {
    choices << FromUtf8(choice.caption);
  }
  FillList(m_presetLists[2], choices, static_cast<int>(place.choice));
  // 自定义 is one entry; a group without terms (已保存) lists its entries at once.
  m_presetLists[1]->setVisible(place.group > 0 && !group.terms.front().name.empty());
  m_presetLists[2]->setVisible(place.group > 0);
  const bool enabled = m_model.State(PresetList).enabled;
  for (QComboBox* cascade : m_presetLists) cascade->setEnabled(enabled);
}

void MainWindow::OnPresetCascadeChosen(std::size_t level, int index) {
  const std::vector<PresetGroup> groups = m_model.PresetGroups();
  const auto at = [](int chosen) { return static_cast<std::size_t>(std::max(chosen, 0)); };
  const std::size_t group = level == 0 ? at(index) : at(m_presetLists[0]->currentIndex());
  if (group >= groups.size()) return;
  const std::vector<PresetTerm>& terms = groups[group].terms;
  const std::size_t term = level == 0   ? 0
                           : level == 1 ? at(index)
                                        : at(m_presetLists[1]->currentIndex());
  if (term >= terms.size()) return;
  const std::size_t choice = level == 2 ? at(index) : 0;
  if (choice >= terms[term].choices.size()) return;
  ChoosePresetEntry(terms[term].choices[choice].entry);
}

void MainWindow::ChoosePresetEntry(int entry) {
  m_model.ForgetSavedPresetShown();
  m_model.SelectEntry(PresetList, entry);
  ShowControl(PresetList);
  OnPresetChosen();
}

void MainWindow::OnSavePreset() {
  if (!m_savedPresets) return;
  bool ok = false;
  const QString name =
      QInputDialog::getText(this, QStringLiteral("保存模板"), QStringLiteral("题目模板的名称："),
                            QLineEdit::Normal,
                            QString::fromStdString(m_model.ShownSavedPreset().value_or("")), &ok)
          .trimmed();
  if (!ok || name.isEmpty()) return;
  if (const std::optional<QString> problem = m_savedPresets->Save(name.toStdString(), m_model)) {
    Warn(*problem);
    return;
  }
  // The list is made again and the window shows the saved preset, as choosing it would.
  m_model.SetSavedPresetNames(m_savedPresets->Names());
  if (const std::optional<int> saved = m_model.SavedPresetEntry(name.toStdString())) {
    ChoosePresetEntry(*saved);
  }
  ShowAllControls();
  QMessageBox::information(
      this, QStringLiteral("提示"),
      QStringLiteral("已保存题目模板“%1”，以后可在“题目模板”列表里选“已保存：%1”。").arg(name));
}

void MainWindow::OnRemovePreset() {
  const std::optional<std::string> name = m_model.ShownSavedPreset();
  if (!m_savedPresets || !name) return;
  const QString shown = QString::fromStdString(*name);
  if (QMessageBox::question(this, QStringLiteral("提示"),
                            QStringLiteral("删除已保存的题目模板“%1”？").arg(shown),
                            QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
    return;
  }
  if (const std::optional<QString> problem = m_savedPresets->Remove(*name)) Warn(*problem);
  m_model.SetSavedPresetNames(m_savedPresets->Names());
  ShowAllControls();
}

void MainWindow::OnFocusChanged(QWidget* old, QWidget* now) {
  (void)old;
  // Focus moves that the view makes itself, or that a message box causes while the model is
  // busy, are not the user's: the model already knows where its focus is.
  if (m_showingModel || m_model.IsRunning()) return;
  const std::optional<Control> control = ControlOf(now);
  if (!control) return;
  const FlagScope busy(m_showingModel);
  m_model.MoveFocus(*control);  // leaving a number box runs its check
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::KeyPress;
  const bool wheel = event->type() == QEvent::Wheel;
  if (key || wheel) {
    const std::optional<Control> box = ControlOf(qobject_cast<QWidget*>(watched));
    if (box && IsNumberBox(*box)) {
      if (key) return FilterNumberBoxKey(*box, *static_cast<QKeyEvent*>(event));
      // The wheel over a number box turns it like its arrows.
      const int steps = WheelSteps(*static_cast<QWheelEvent*>(event));
      if (steps != 0) m_model.SpinBy(*BuddyOf(*box), steps);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Returns true when the key is used up here and the box must not see it.
bool MainWindow::FilterNumberBoxKey(Control box, const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Up:
      m_model.SpinUp(*BuddyOf(box));
      return true;
    case Qt::Key_Down:
      m_model.SpinDown(*BuddyOf(box));
      return true;
    case Qt::Key_PageUp:
      m_model.SpinBy(*BuddyOf(box), kPageSteps);
      return true;
    case Qt::Key_PageDown:
      m_model.SpinBy(*BuddyOf(box), -kPageSteps);
      return true;
    default:
      break;
  }
  int code = 0;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    code = kEnterKey;
  } else if (key.key() == Qt::Key_Backspace) {
    code = kBackspaceKey;
  } else if (const QString text = key.text();
             !text.isEmpty() && text.at(0).isPrint() && !(key.modifiers() & Qt::ControlModifier)) {
    code = text.at(0).unicode();
  } else {
    return false;  // moving the cursor, deleting and the edit shortcuts are not typing
  }
  if (m_model.Focus() != box) {
    const FlagScope busy(m_showingModel);
    m_model.MoveFocus(box);
  }
  return !m_model.FilterKey(code);
}

void MainWindow::OnStart() {
  PathKeepingOpener opener(m_opener);
  RunFromButton([&](RunObserver& view) { m_model.Start(*m_dialogs, view, m_exportStep, opener); });
  if (!opener.written.isEmpty()) ShowWritten(opener.written);
}

void MainWindow::SetOutputFolder(const QString& folder) {
  m_outputFolder = folder;
  m_outputLine->setText(QStringLiteral("题目保存在：") +
                        QDir::toNativeSeparators(folder).toHtmlEscaped());
  m_outputLine->setToolTip(QDir::toNativeSeparators(folder));
}

void MainWindow::SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

void MainWindow::OnChooseFolder() {
  const std::optional<QString> chosen = m_chooseFolder(m_outputFolder);
  if (!chosen || *chosen == m_outputFolder) return;
  SetOutputFolder(*chosen);
  emit OutputFolderChosen(*chosen);
}

// Even when no program opens the file, the window tells where it is and opens its folder.
void MainWindow::ShowWritten(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  m_outputLine->setText(QStringLiteral("已写入：%1　<a href=\"folder\">打开文件夹</a>")
                            .arg(QDir::toNativeSeparators(path).toHtmlEscaped()));
  m_outputLine->setToolTip(QDir::toNativeSeparators(path));
  disconnect(m_outputLine, &QLabel::linkActivated, nullptr, nullptr);
  connect(m_outputLine, &QLabel::linkActivated, this, [this, folder] { m_opener.Open(folder); });
}

void MainWindow::OnPrint() {
  RunFromButton([this](RunObserver& view) { m_model.Print(*m_dialogs, view, m_printStep); });
}

void MainWindow::RunFromButton(const std::function<void(RunObserver&)>& run) {
  if (m_model.IsRunning()) return;
  RunInputDiscarder discarder{this, m_sheetEditor};
  RunView view(*this);
  run(view);
  discarder.DropQueued();
  // The button was disabled during the run, which sent the focus elsewhere; give it back.
  if (QWidget* focus = WidgetOf(m_model.Focus()); focus && focus->isEnabled()) {
    const FlagScope showing(m_showingModel);
    focus->setFocus(Qt::OtherFocusReason);
  }
}

void MainWindow::OnAbout() {
  AboutBox about(this);
  about.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The run paints between exercises; a close request arriving then is refused.
  if (m_model.IsRunning()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

// --- Start run feedback ---

void MainWindow::ShowLocked() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  m_sinceRepaint.start();
}

void MainWindow::ShowProgress(int done, bool last) {
  (void)done;  // the model has put it into the count box and the bar already
  if (!last && m_sinceRepaint.elapsed() < kRepaintIntervalMs) return;
  WidgetOf(CountBox)->repaint();
  WidgetOf(RunProgressBar)->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  m_sinceRepaint.restart();
}

void MainWindow::ShowUnlocked() { QApplication::restoreOverrideCursor(); }

}  // namespace tandrel
