#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "ui/model/SheetRun.h"
#include "ui/model/WindowModel.h"
#include "ui/widgets/PrintPreviewStep.h"
#include "ui/widgets/SavedPresetActions.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tandrel {

class AnswerLookup;
class AnswerLookupDialog;
class SheetEditorDialog;
class SpinButton;

// The main window frmMain2, a thin view over the window model. The flow of a worksheet:
//   settings file -> model (defaults, reactions) -> every click, key and focus change goes to
//   the model -> the view shows the model's values, enabled states and captions again ->
//   Start: the model captures, checks, locks, generates, exports, unlocks and opens the file,
//   while the view shows the busy pointer and repaints the progress as it goes.
//   Print runs the same way, but shows the pages of the PDF export in the print preview
//   instead of writing a file.
// The widgets carry the model's control names as object names.
class MainWindow final : public QWidget, private WindowModelListener {
  Q_OBJECT

 public:
  // Warnings and the Start checks are modal message boxes over this window; the worksheet is
  // written by `exportStep` and handed to `opener`. Print needs neither.
  MainWindow(const SystemSettings& settings, ExportStep& exportStep, FileOpener& opener,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  const WindowModel& Model() const { return m_model; }
  // The presets the "题目模板" list offers after "自定义".
  void SetPresets(std::vector<WindowPreset> presets) { m_model.SetPresets(std::move(presets)); }
  // The user's saved presets: listed after the built-in ones, saved and removed with the
  // buttons beside the list. Not owned.
  void SetSavedPresetActions(SavedPresetActions* actions);

  // What the 分组 editor needs to make sheets and keep their templates; giving it shows the
  // button "分组…" beside the preset list (and Ctrl+G) that opens the editor. Not owned.
  void SetSheetJobs(SheetJobs* jobs);
  // Opens the 分组 editor beside the window, or brings it to the front.
  void OpenSheetEditor();

  // Where 查答案 finds the answer key of a 卷号 and the sheets made lately; giving it shows the
  // button "查答案…" beside "分组…" (and Ctrl+K). Not owned.
  void SetAnswerLookup(AnswerLookup* lookup);
  // Opens the 查答案 dialog with the list of recent sheets read again.
  void OpenAnswerLookup();

  // The folder Start writes into, shown under the buttons; the view only shows it.
  void SetOutputFolder(const QString& folder);
  // How the user picks another folder (a folder dialog unless replaced): the current folder
  // in, the chosen one out, or nothing when cancelled.
  using FolderChooser = std::function<std::optional<QString>(const QString& current)>;
  void SetFolderChooser(FolderChooser chooser);

 signals:
  // The user chose another folder for the worksheets.
  void OutputFolderChosen(const QString& folder);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class RunView;

  // Building (MainWindowControls.cpp).
  void BuildControls();
  QGroupBox* BuildOperationsFrame();
  QGroupBox* BuildFormFrame();
  QGroupBox* BuildCountFrame();
  QGroupBox* BuildExportFrame();
  QWidget* BuildButtonRow();
  QWidget* BuildPresetRow();
  QWidget* BuildOutputRow();
  QGroupBox* MakeFrame(Control frame);
  // A plain widget of the window, named after its control.
  template <typename Widget>
  Widget* Make(Control control) {
    auto* widget = new Widget;
    Register(control, widget);
    return widget;
  }
  QComboBox* MakeList(Control control);
  QWidget* MakeButton(Control control);
  QWidget* MakeNumberBox(Control box, double pointSize);
  void Register(Control control, QWidget* widget);
  void ColourRow(std::initializer_list<Control> row, const QColor& colour);
  void ApplyTabOrder();
  void PlaceInCentreOfScreen();

  // Showing the model.
  void ControlChanged(Control control) override;
  void FocusMoved(Control control) override;
  void ShowAllControls();
  void ShowControl(Control control);
  void ShowOptionButton(Control item);
  QWidget* WidgetOf(Control control) const;
  std::optional<Control> ControlOf(const QWidget* widget) const;

  // User actions.
  void ConnectActions();
  void OnFocusChanged(QWidget* old, QWidget* now);
  bool FilterNumberBoxKey(Control box, const QKeyEvent& key);
  void OnStart();
  void OnPrint();
  // Runs Start or Print with the run's feedback, then gives the focus back.
  void RunFromButton(const std::function<void(RunObserver&)>& run);
  void OnAbout();
  void OnPresetChosen();
  // The cascaded lists show where the chosen entry of the preset list stands; a choice in one
  // of them (0 the edition, 1 the term, 2 the unit) chooses the first entry under it.
  void ShowPresetCascade();
  void OnPresetCascadeChosen(std::size_t level, int index);
  void ChoosePresetEntry(int entry);
  void OnSavePreset();
  void OnRemovePreset();
  void Warn(const QString& text);
  void OnChooseFolder();
  // While the 分组 editor makes a sheet, the frames and buttons are greyed as in a Start run.
  void ShowSheetRun(bool locked);
  // After Start: where the file went, with a link that opens its folder.
  void ShowWritten(const QString& path);

  // Start run feedback (RunView).
  void ShowLocked();
  void ShowProgress(int done, bool last);
  void ShowUnlocked();

  std::unique_ptr<Dialogs> m_dialogs;
  WindowModel m_model;
  ExportStep& m_exportStep;
  FileOpener& m_opener;
  PrintPreviewStep m_printStep;
  SavedPresetActions* m_savedPresets = nullptr;
  SheetJobs* m_sheetJobs = nullptr;
  SheetEditorDialog* m_sheetEditor = nullptr;  // made when first opened; a child of the window
  QWidget* m_sheetButton = nullptr;
  std::array<QComboBox*, 3> m_presetLists{};  // edition, term, unit
  AnswerLookup* m_answerLookup = nullptr;
  AnswerLookupDialog* m_answerDialog = nullptr;  // made when first opened; a child of the window
  QWidget* m_answersButton = nullptr;
  std::array<QWidget*, kControlCount> m_widgets{};
  // The view is updating itself, or handing a focus move to the model: focus moves meanwhile
  // are the program's, not the user's.
  bool m_showingModel = false;
  QElapsedTimer m_sinceRepaint;
  QLabel* m_outputLine = nullptr;  // "题目保存在：…" or "已写入：…  打开文件夹"
  QString m_outputFolder;
  FolderChooser m_chooseFolder;
};

}  // namespace tandrel
