#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <optional>

#include "ui/model/SheetEditor.h"
#include "ui/model/SheetRun.h"
#include "ui/model/WindowModel.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tandrel {

// The 分组 editor, frmSections: a sheet of several sections, each with its heading, and
// several numbered copies of it. A section's exercises are chosen in the main window's frames:
// "添加" and "用当前选项" take the window's current choices, "编辑" puts a section's choices
// back into the window. The editor lives beside the main window and does not block it.
// "生成" locks both windows while the copies are made and written, then opens the file.
class SheetEditorDialog final : public QDialog {
  Q_OBJECT

 public:
  // `window` is the main window's model and `mainWindow` its widget; `jobs` makes and writes
  // the sheets and their templates; the written file goes to `opener`.
  SheetEditorDialog(WindowModel& window, SheetJobs& jobs, FileOpener& opener, QWidget* mainWindow);
  ~SheetEditorDialog() override;

  const SheetEditor& Editor() const { return m_editor; }

  // How the user picks a template file to open or to save as (file dialogs unless replaced);
  // nothing when cancelled.
  using PathChooser = std::function<std::optional<QString>()>;
  void SetTemplateChoosers(PathChooser open, PathChooser save);

 signals:
  // A sheet was written to `path` and handed to the opener.
  void SheetWritten(const QString& path);
  // "生成" holds the windows (true) or has given them back (false).
  void RunLocked(bool locked);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class RunView;

  // Building.
  QWidget* BuildSectionList();
  QWidget* BuildSheetChoices();
  QWidget* BuildButtonRow();
  QPushButton* MakeButton(const QString& caption, const char* name);
  QRadioButton* MakeOption(const QString& caption, const char* name, QButtonGroup* group, int id);

  // Showing the editor.
  void ShowEditor();
  void ShowSections();
  void ShowSelection();
  void ShowSheetChoices();
  QString PresetCaption(const std::string& presetId) const;

  // User actions.
  void OnSelectionChanged();
  void OnAdd();
  void OnRemove();
  void OnMoveUp();
  void OnMoveDown();
  void OnEdit();
  void OnTakeChoices();
  void OnHeadingEdited(const QString& text);
  void OnDefaultHeading();
  void OnOpenTemplate();
  void OnSaveTemplate();
  void OnMakeSheet();
  void OnPrintSheet();
  // The window's current choices may become a section: not while Start is unavailable.
  bool WindowChoicesUsable();
  void Warn(const QString& title, const QString& text);
  void ShowWritten(const QString& path);

  // Run feedback (RunView).
  void ShowLocked(int maximum);
  void ShowProgress(int done);
  void ShowUnlocked();

  WindowModel& m_window;
  SheetJobs& m_jobs;
  FileOpener& m_opener;
  QWidget* m_mainWindow;
  std::unique_ptr<Dialogs> m_dialogs;
  SheetEditor m_editor;
  PathChooser m_chooseOpenPath;
  PathChooser m_chooseSavePath;
  bool m_running = false;
  bool m_showing = false;  // the view is updating itself: its signals are not the user's
  QElapsedTimer m_sinceRepaint;

  QWidget* m_content = nullptr;  // everything the lock disables
  QListWidget* m_list = nullptr;
  QLineEdit* m_heading = nullptr;
  QButtonGroup* m_numbering = nullptr;
  QSpinBox* m_copies = nullptr;
  QButtonGroup* m_export = nullptr;
  QCheckBox* m_answers = nullptr;
  QComboBox* m_placement = nullptr;
  QComboBox* m_answerQr = nullptr;
  QLineEdit* m_title = nullptr;
  QCheckBox* m_renumber = nullptr;
  QLabel* m_total = nullptr;
  QProgressBar* m_bar = nullptr;
  QLabel* m_written = nullptr;
  QPushButton* m_print = nullptr;
  QPushButton* m_make = nullptr;
  std::vector<QPushButton*> m_selectionButtons;  // useful only with a section selected
};

}  // namespace tandrel
