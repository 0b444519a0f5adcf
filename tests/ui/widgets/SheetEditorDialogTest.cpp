/*
 * Drives MainWindow's sheet editor dialog through real clicks and keystrokes. init builds a fresh
 * MainWindow on a temporary folder, with a recording FileOpener and FakeSheetJobs standing in for
 * sheet jobs. It shows the window and opens the editor with the cmdSections button. cleanup
 * destroys everything, window first, and checks that no override cursor is left. Tests find
 * widgets by object name: in the editor through InEditor, and in the window through InWindow with
 * a Control. They then read back the plans FakeSheetJobs kept, the paths opened, and the texts of
 * message boxes that ModalCloser dismissed.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "sections/SheetGeneration.h"
#include "ui/model/StandardExportStep.h"
#include "ui/widgets/MainWindow.h"
#include "ui/widgets/SheetEditorDialog.h"
#include "ui/widgets/WindowPlacement.h"

namespace tandrel {

namespace {

using enum Control;

class RecordingOpener final : public FileOpener {
 public:
  // Records each path the window asks to open; nothing is actually opened.
  void Open(const QString& path) override { opened.push_back(path); }
  std::vector<QString> opened;
};

// Keeps the plans it is given and what the editor showed while it made one; the template
// files are kept in memory, a missing one is refused.
class FakeSheetJobs final : public SheetJobs {
 public:
  std::optional<QString> MakeSheet(const sections::SheetPlan& plan, Dialogs&,
                                   ProgressSink& progress) override {
    // The plan is stored before watch runs, so a test can still inspect it even if a check inside
    // watch fails.
    made.push_back(plan);
    // watch runs while the job is in progress, the moment at which tests check that both windows
    // are locked.
    if (watch) watch();
    // Reports three exercises as done, whatever the plan holds.
    for (int done = 1; done <= 3; ++done) progress.ExerciseDone(done);
    return writtenPath;
  }
  std::optional<std::vector<sections::SectionedSheet>> MakeCopies(const sections::SheetPlan& plan,
                                                                  Dialogs& dialogs,
                                                                  ProgressSink& progress) override {
    // Copies are generated for real through sections::GenerateCopies, so printing gets actual
    // pages, while MakeSheet only records the plan.
    return sections::GenerateCopies(plan, nullptr, 7, dialogs, progress);
  }
  ReadResult ReadTemplate(const QString& path) override {
    // Only the path last passed to WriteTemplate can be read back. Any other path yields no plan
    // and an error text, which the editor shows in a message box.
    if (path != savedPath) return {std::nullopt, "文件不存在"};
    return {saved, {}};
  }
  std::optional<std::string> WriteTemplate(const sections::SheetPlan& plan,
                                           const QString& path) override {
    // Saving always succeeds here and replaces any template saved earlier.
    saved = plan;
    savedPath = path;
    return std::nullopt;
  }

  std::vector<sections::SheetPlan> made;
  std::function<void()> watch;
  std::optional<QString> writtenPath = QStringLiteral("/tmp/卷子.pdf");
  std::optional<sections::SheetPlan> saved;
  QString savedPath;
};

// Closes every modal box that comes up while it lives, keeping what the box said.
class ModalCloser final : public QObject {
 public:
  ModalCloser() {
    // Every 5 ms, looks for a modal QMessageBox; if there is one, records its text and clicks its
    // OK. Ticks with no box do nothing, so the closer can live across several actions.
    connect(&m_timer, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      texts.push_back(box->text());
      box->button(QMessageBox::Ok)->click();
    });
    m_timer.start(5);
  }
  QStringList texts;

 private:
  QTimer m_timer;
};

// Sends each character as its own key click with Key_unknown and the character as text, so the
// widget's edit handlers run as they would for typing. setText would not trigger them.
void Type(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
  }
}

}  // namespace

class SheetEditorDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void theButtonAndCtrlGOpenOneEditor();
  void sectionsComeFromTheWindowAndGoBackToItForEditing();
  void headingsFollowUntilWrittenAndMovesRenumber();
  void generateLocksBothWindowsThenOpensAndShowsTheFile();
  void noSectionsOrUnusableChoicesStopEarly();
  void anAnswerQrCodeIsChosenForAPdfWithItsAnswers();
  void aTitleTypedGoesWithTheSheetAndABadOneStopsIt();
  void templatesAreSavedAndOpenedAndErrorsShown();
  void theEditorStandsBesideTheWindowAt1366x768();
  void printShowsTheSheetsCopiesInThePreview();

 private:
  template <typename T>
  T* InEditor(const char* name) const {
    // A missing widget aborts the run with its name instead of failing later on a null pointer.
    T* widget = Editor()->findChild<T*>(QLatin1String(name));
    if (!widget) qFatal("no widget %s", name);
    return widget;
  }
  template <typename T>
  T* InWindow(Control control) const {
    // Window controls are found under the object name that ControlName gives them.
    T* widget = m_window->findChild<T*>(QString::fromUtf8(ControlName(control)));
    if (!widget) qFatal("no widget %s", ControlName(control).data());
    return widget;
  }
  SheetEditorDialog* Editor() const {
    // The editor is found among the window's children, so it must be parented to the window.
    return m_window->findChild<SheetEditorDialog*>(QStringLiteral("frmSections"));
  }
  void Click(const char* name) { QTest::mouseClick(InEditor<QWidget>(name), Qt::LeftButton); }
  void SetWindowCount(const QString& count);
  QStringList Rows() const;

  std::unique_ptr<QTemporaryDir> m_folder;
  std::unique_ptr<StandardExportStep> m_export;
  std::unique_ptr<RecordingOpener> m_opener;
  std::unique_ptr<FakeSheetJobs> m_jobs;
  std::unique_ptr<MainWindow> m_window;
};

void SheetEditorDialogTest::init() {
  m_folder = std::make_unique<QTemporaryDir>();
  m_export = std::make_unique<StandardExportStep>(m_folder->path());
  m_opener = std::make_unique<RecordingOpener>();
  m_jobs = std::make_unique<FakeSheetJobs>();
  // The window is given *m_export and *m_opener, so they are made before it here and reset after
  // it in cleanup.
  m_window = std::make_unique<MainWindow>(SystemSettings{}, *m_export, *m_opener);
  // With jobs set, the window offers the cmdSections button; the first test shows that a window
  // without jobs hides it.
  m_window->SetSheetJobs(m_jobs.get());
  m_window->show();
  QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
  // Every test starts with the editor open and visible.
  QTest::mouseClick(m_window->findChild<QWidget*>(QStringLiteral("cmdSections")), Qt::LeftButton);
  QVERIFY(Editor() && Editor()->isVisible());
}

void SheetEditorDialogTest::cleanup() {
  m_window.reset();
  m_jobs.reset();
  m_opener.reset();
  m_export.reset();
  m_folder.reset();
  // Any job that raised the busy cursor must have restored it by the end of the test.
  QVERIFY(!QApplication::overrideCursor());
}

void SheetEditorDialogTest::SetWindowCount(const QString& count) {
  auto* box = InWindow<QLineEdit>(CountBox);
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::keyClick(box, Qt::Key_End);
  // After End, four backspaces clear up to four characters, which is enough for the default count
  // and every count typed in these tests.
  for (int i = 0; i < 4; ++i) QTest::keyClick(box, Qt::Key_Backspace);
  Type(box, count);
  // Return commits the edit; the model is then checked to hold the new text.
  QTest::keyClick(box, Qt::Key_Return);
  QCOMPARE(m_window->Model().Text(CountBox), count.toStdString());
}

QStringList SheetEditorDialogTest::Rows() const {
  QStringList rows;
  auto* list = InEditor<QListWidget>("lstSections");
  // Keeps only the first line of each item, the heading; the lines after it describe the section's
  // choices.
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text().section(u'\n', 0, 0);
  return rows;
}

void SheetEditorDialogTest::theButtonAndCtrlGOpenOneEditor() {
  SheetEditorDialog* first = Editor();
  // Closing only hides the editor: the same pointer is shown again by Ctrl+G, and only one
  // SheetEditorDialog child exists.
  first->close();
  QVERIFY(!first->isVisible());
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
  QTest::keyClick(m_window.get(), Qt::Key_G, Qt::ControlModifier);
  QVERIFY(first->isVisible());
  QCOMPARE(m_window->findChildren<SheetEditorDialog*>().size(), 1);
  // The sheet starts with the window's export.
  QVERIFY(InEditor<QRadioButton>("optSheetWorkbook")->isChecked());
  QVERIFY(!InEditor<QCheckBox>("chkSheetAnswers")->isChecked());

  // Without jobs the window offers no editor.
  MainWindow plain(SystemSettings{}, *m_export, *m_opener);
  plain.show();
  QVERIFY(plain.findChild<QWidget*>(QStringLiteral("cmdSections"))->isHidden());
}

void SheetEditorDialogTest::sectionsComeFromTheWindowAndGoBackToItForEditing() {
  Click("cmdAddSection");
  QTest::mouseClick(InWindow<QCheckBox>(VerticalFormsCheck), Qt::LeftButton);
  SetWindowCount(QStringLiteral("20"));
  Click("cmdAddSection");
  // Headings are numbered by position and name the kind of exercise and its count; the first
  // section took the window's default of 100.
  QCOMPARE(Rows(), QStringList({"一、口算（100题）", "二、竖式（20题）"}));
  QVERIFY(InEditor<QListWidget>("lstSections")
              ->item(1)
              ->text()
              .contains(QStringLiteral("加法，20题，每行4题，竖式")));

  // 编辑 puts the first section back into the window's frames.
  InEditor<QListWidget>("lstSections")->setCurrentRow(0);
  // Editing loads section 0 back into the window: vertical forms off and the count 100 again.
  Click("cmdEditSection");
  QVERIFY(!InWindow<QCheckBox>(VerticalFormsCheck)->isChecked());
  QCOMPARE(InWindow<QLineEdit>(CountBox)->text(), QStringLiteral("100"));

  // Changed there, the choices come back with 用当前选项.
  QTest::mouseClick(InWindow<QCheckBox>(SubtractionCheck), Qt::LeftButton);
  QTest::mouseClick(InWindow<QRadioButton>(FirstBlankOption), Qt::LeftButton);
  SetWindowCount(QStringLiteral("40"));
  // cmdTakeChoices replaces the selected section's choices with the window's current ones and
  // clears presetId; a heading that was never typed follows the new choices.
  Click("cmdTakeChoices");
  QCOMPARE(Rows(), QStringList({"一、填空（40题）", "二、竖式（20题）"}));
  const sections::SectionPlan& first = Editor()->Editor().Section(0);
  QVERIFY(first.choices.subtract);
  QVERIFY(first.choices.blank == BlankMode::First);
  QVERIFY(first.presetId.empty());
}

void SheetEditorDialogTest::headingsFollowUntilWrittenAndMovesRenumber() {
  Click("cmdAddSection");
  SetWindowCount(QStringLiteral("30"));
  Click("cmdAddSection");
  auto* heading = InEditor<QLineEdit>("txtHeading");
  // The heading box shows the selected section, which is the one just added.
  QCOMPARE(heading->text(), QStringLiteral("二、口算（30题）"));
  heading->selectAll();
  // A typed heading no longer follows the section's choices.
  Type(heading, QStringLiteral("二、比一比谁算得快"));
  QCOMPARE(Rows(), QStringList({"一、口算（100题）", "二、比一比谁算得快"}));

  Click("cmdSectionUp");
  // Moving up renumbers only generated headings: the typed one keeps its text, and the other
  // becomes number two.
  QCOMPARE(Rows(), QStringList({"二、比一比谁算得快", "二、口算（100题）"}));
  QVERIFY(!InEditor<QPushButton>("cmdSectionUp")->isEnabled());
  QVERIFY(InEditor<QPushButton>("cmdSectionDown")->isEnabled());

  // Restores the generated heading of the selected section, numbered by its new position.
  Click("cmdDefaultHeading");
  QCOMPARE(Rows(), QStringList({"一、口算（30题）", "二、口算（100题）"}));
  heading->selectAll();
  QTest::keyClick(heading, Qt::Key_Delete);
  // An empty heading is listed with a placeholder text instead of a blank row.
  QCOMPARE(Rows(), QStringList({"（不印标题）", "二、口算（100题）"}));

  Click("cmdRemoveSection");
  QCOMPARE(Rows(), QStringList({"一、口算（100题）"}));
  Click("cmdRemoveSection");
  QCOMPARE(Rows(), QStringList());
  // With no sections left, removing and heading editing are disabled.
  QVERIFY(!InEditor<QPushButton>("cmdRemoveSection")->isEnabled());
  QVERIFY(!heading->isEnabled());
}

void SheetEditorDialogTest::generateLocksBothWindowsThenOpensAndShowsTheFile() {
  SetWindowCount(QStringLiteral("40"));
  Click("cmdAddSection");
  QTest::mouseClick(InWindow<QCheckBox>(VerticalFormsCheck), Qt::LeftButton);
  SetWindowCount(QStringLiteral("20"));
  Click("cmdAddSection");
  Click("optContinuous");
  Click("optPerSection");
  auto* copies = InEditor<QSpinBox>("spnCopies");
  // Sections of 40 and 20 make 60 exercises per copy, and three copies make 180, the progress
  // maximum checked later.
  copies->setValue(3);
  // Disabled before PDF output and answers are chosen, and enabled after both.
  QVERIFY(!InEditor<QComboBox>("cboAnswerPlacement")->isEnabled());
  Click("optSheetPdf");
  Click("chkSheetAnswers");
  auto* placement = InEditor<QComboBox>("cboAnswerPlacement");
  QVERIFY(placement->isEnabled());
  placement->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, so the test emits it to run the editor's handler as a
  // user choice would.
  emit placement->activated(1);
  QCOMPARE(InEditor<QLabel>("lblSheetTotal")->text(), QStringLiteral("每份 60 题，共 3 份"));

  QStringList enabledInWindow;
  bool listEnabled = true;
  bool makeEnabled = true;
  bool barShown = false;
  int barMaximum = 0;
  // Runs inside MakeSheet while both windows are locked, and stores their state for the checks
  // that follow Click.
  m_jobs->watch = [&] {
    listEnabled = InEditor<QWidget>("lstSections")->isEnabled();
    makeEnabled = InEditor<QWidget>("cmdMakeSheet")->isEnabled();
    barShown = InEditor<QProgressBar>("barSheet")->isVisible();
    barMaximum = InEditor<QProgressBar>("barSheet")->maximum();
    // A failing QVERIFY here returns only from the lambda, but the failure is still recorded for
    // the test.
    QVERIFY(QApplication::overrideCursor());
    for (const Control control :
         {OperationFrame, ExportFrame, RangeFrame, FormFrame, StartButton, PrintButton}) {
      if (InWindow<QWidget>(control)->isEnabled())
        enabledInWindow << QString::fromUtf8(ControlName(control));
    }
    // A click on the window's Start meanwhile is dropped, not replayed after the run.
    auto* start = InWindow<QPushButton>(StartButton);
    // The press and release are only posted, so they wait in the queue until the job returns. The
    // empty folder checked at the end shows that the window did not export because of them.
    QCoreApplication::postEvent(
        start,
        new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), start->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        start, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(5, 5),
                               start->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                               Qt::NoModifier));
  };
  // Click returns after MakeSheet has run, so the plan and the state recorded by watch are ready
  // below.
  Click("cmdMakeSheet");

  QCOMPARE(m_jobs->made.size(), std::size_t{1});
  const sections::SheetPlan& plan = m_jobs->made[0];
  QCOMPARE(plan.sections.size(), std::size_t{2});
  QCOMPARE(plan.sections[0].heading, std::string("一、口算（40题）"));
  QCOMPARE(plan.sections[1].heading, std::string("二、竖式（20题）"));
  QVERIFY(plan.sections[1].choices.vertical);
  QCOMPARE(plan.numbering, sections::Numbering::PerSection);
  QCOMPARE(plan.copies, 3);
  QCOMPARE(plan.exportKind, ExportKind::Pdf);
  QVERIFY(plan.answers);
  // The placement index 1 chosen above reaches the plan as AfterEachCopy.
  QCOMPARE(plan.answerPlacement, sections::AnswerPlacement::AfterEachCopy);

  // None of the listed window controls was enabled during the run; afterwards they are enabled
  // again.
  QCOMPARE(enabledInWindow, QStringList());
  QVERIFY(InWindow<QWidget>(OperationFrame)->isEnabled());
  QVERIFY(InWindow<QWidget>(StartButton)->isEnabled());
  QVERIFY(!listEnabled);
  QVERIFY(!makeEnabled);
  QVERIFY(barShown);
  // 3 copies × 60 exercises = 180.
  QCOMPARE(barMaximum, 180);
  QVERIFY(InEditor<QWidget>("lstSections")->isEnabled());
  QVERIFY(!InEditor<QProgressBar>("barSheet")->isVisible());
  QVERIFY(!QApplication::overrideCursor());
  // The path MakeSheet returned is opened once, and its file name is shown in both windows.
  QCOMPARE(m_opener->opened, std::vector<QString>{QStringLiteral("/tmp/卷子.pdf")});
  QVERIFY(InEditor<QLabel>("lblSheetWritten")->text().contains(QStringLiteral("卷子.pdf")));
  QVERIFY(m_window->findChild<QLabel*>(QStringLiteral("lblOutput"))
              ->text()
              .startsWith(QStringLiteral("已写入：")));
  // The dropped Start click wrote nothing.
  QVERIFY(QDir(m_folder->path()).isEmpty());
}

// The QR code of the answers is a PDF's; under the answers it needs answer pages of each copy.
void SheetEditorDialogTest::anAnswerQrCodeIsChosenForAPdfWithItsAnswers() {
  Click("cmdAddSection");
  auto* qr = InEditor<QComboBox>("cboAnswerQr");
  // The QR choice is disabled until PDF output is chosen.
  QVERIFY(!qr->isEnabled());
  Click("optSheetPdf");
  QVERIFY(qr->isEnabled());
  qr->setCurrentIndex(1);
  emit qr->activated(1);
  auto* make = InEditor<QPushButton>("cmdMakeSheet");
  // A QR code for the answers while answers are off disables cmdMakeSheet, and the total label
  // names the answers.
  QVERIFY(!make->isEnabled());
  QVERIFY(InEditor<QLabel>("lblSheetTotal")->text().contains(QStringLiteral("附答案")));
  Click("chkSheetAnswers");
  QVERIFY(make->isEnabled());
  auto* placement = InEditor<QComboBox>("cboAnswerPlacement");
  placement->setCurrentIndex(2);
  emit placement->activated(2);
  // Placement index 2 disables cmdMakeSheet again, and index 0 enables it.
  QVERIFY(!make->isEnabled());
  placement->setCurrentIndex(0);
  emit placement->activated(0);
  QVERIFY(make->isEnabled());

  Click("cmdMakeSheet");
  // QTRY_COMPARE keeps processing events until the plan arrives or the wait times out.
  QTRY_COMPARE(m_jobs->made.size(), std::size_t{1});
  QCOMPARE(m_jobs->made.back().answerQr, sections::AnswerQr::AnswerPages);
  // Another format draws no code, whatever was chosen for a PDF.
  Click("optSheetText");
  QVERIFY(!qr->isEnabled());
  Click("cmdMakeSheet");
  QTRY_COMPARE(m_jobs->made.size(), std::size_t{2});
  // After switching to text output, the plan carries AnswerQr::None even though a QR code was
  // chosen for the PDF.
  QCOMPARE(m_jobs->made.back().answerQr, sections::AnswerQr::None);
}

// The title goes over every page's header; one a text file cannot write stops the sheet.
void SheetEditorDialogTest::aTitleTypedGoesWithTheSheetAndABadOneStopsIt() {
  Click("cmdAddSection");
  auto* title = InEditor<QLineEdit>("txtSheetTitle");
  auto* make = InEditor<QPushButton>("cmdMakeSheet");
  Type(title, QStringLiteral("期末™"));
  // A title with ™ disables cmdMakeSheet, and the total label refers to the title.
  QVERIFY(!make->isEnabled());
  QVERIFY(InEditor<QLabel>("lblSheetTotal")->text().contains(QStringLiteral("试卷标题")));
  title->clear();
  Type(title, QStringLiteral("期末复习"));
  QVERIFY(make->isEnabled());
  Click("cmdMakeSheet");
  QTRY_COMPARE(m_jobs->made.size(), std::size_t{1});
  // The plan carries the typed title as it was typed.
  QCOMPARE(m_jobs->made.back().title, std::string("期末复习"));
}

void SheetEditorDialogTest::noSectionsOrUnusableChoicesStopEarly() {
  auto* make = InEditor<QPushButton>("cmdMakeSheet");
  QVERIFY(!make->isEnabled());
  // Before any section exists, cmdMakeSheet is disabled, and its tooltip and the total label carry
  // the same reason.
  QCOMPARE(make->toolTip(), QStringLiteral("还没有分组：请先在主窗口选好题目，再按“添加”"));
  QCOMPARE(InEditor<QLabel>("lblSheetTotal")->text(), make->toolTip());

  // Without an operation the window cannot start, and no section is made of it.
  QTest::mouseClick(InWindow<QCheckBox>(AdditionCheck), Qt::LeftButton);
  // Created before the click, so its timer is already polling when the box opens.
  ModalCloser closer;
  Click("cmdAddSection");
  QTRY_COMPARE(closer.texts.size(), 1);
  QVERIFY(closer.texts[0].contains(QStringLiteral("没有选择运算")));
  QCOMPARE(Rows(), QStringList());

  QTest::mouseClick(InWindow<QCheckBox>(AdditionCheck), Qt::LeftButton);
  SetWindowCount(QStringLiteral("600"));
  Click("cmdAddSection");
  Click("cmdAddSection");
  QVERIFY(!make->isEnabled());
  // Two sections of 600 make 1200 exercises, above the 1000 allowed per copy, so cmdMakeSheet
  // stays disabled until one section is removed.
  QCOMPARE(make->toolTip(), QStringLiteral("一份最多 1000 题，现在各组合计 1200 题"));
  Click("cmdRemoveSection");
  QVERIFY(make->isEnabled());
}

void SheetEditorDialogTest::templatesAreSavedAndOpenedAndErrorsShown() {
  QString chosen = QStringLiteral("/no/such/模板.json");
  // Both choosers return the current value of chosen, which is captured by reference, so changing
  // chosen redirects the next open or save.
  Editor()->SetTemplateChoosers([&]() -> std::optional<QString> { return chosen; },
                                [&]() -> std::optional<QString> { return chosen; });
  {
    ModalCloser closer;
    Click("cmdOpenSheet");
    QTRY_COMPARE(closer.texts.size(), 1);
    // Nothing has been saved yet, so reading fails, and the message shows the path followed by the
    // error text.
    QCOMPARE(closer.texts[0], QStringLiteral("无法打开分组模板“/no/such/模板.json”：\n文件不存在"));
  }

  SetWindowCount(QStringLiteral("25"));
  Click("cmdAddSection");
  InEditor<QSpinBox>("spnCopies")->setValue(7);
  chosen = m_folder->filePath(QStringLiteral("两组.json"));
  Click("cmdSaveSheet");
  // The save passes the chosen path and the current plan, with its 7 copies, to WriteTemplate.
  QCOMPARE(m_jobs->savedPath, chosen);
  QVERIFY(m_jobs->saved.has_value());
  QCOMPARE(m_jobs->saved->copies, 7);

  Click("cmdRemoveSection");
  InEditor<QSpinBox>("spnCopies")->setValue(1);
  // Opening reads back the saved plan, which restores the removed section and the 7 copies.
  Click("cmdOpenSheet");
  QCOMPARE(Rows(), QStringList({"一、口算（25题）"}));
  QCOMPARE(InEditor<QSpinBox>("spnCopies")->value(), 7);
  QVERIFY(InEditor<QPushButton>("cmdMakeSheet")->isEnabled());
}

// Setting up a section needs the window's frames (分组…, 导出竖式, 附答案, 每页题目重新计数)
// in sight while the editor is open: on a 1366×768 screen (less a 40-pixel panel) the two
// stand side by side without overlapping, wherever the window was.
void SheetEditorDialogTest::theEditorStandsBesideTheWindowAt1366x768() {
  const QRect available(0, 0, 1366, 728);
  const QSize editor = Editor()->frameGeometry().size();
  // Three starting positions across the screen; for each one the placement must fit on the screen
  // and must not overlap.
  for (const QPoint& at : {QPoint(0, 0), QPoint(300, 100), QPoint(900, 200)}) {
    const QRect window(at, m_window->frameGeometry().size());
    // PlaceBeside is given only rectangles, so no window is moved here.
    const PairPlacement placed = PlaceBeside(window, editor, available);
    QVERIFY2(available.contains(placed.main) && available.contains(placed.beside),
             qPrintable(QStringLiteral("window %1×%2, editor %3×%4")
                            .arg(window.width())
                            .arg(window.height())
                            .arg(editor.width())
                            .arg(editor.height())));
    QVERIFY(!placed.main.intersects(placed.beside));
    // The editor keeps its size; only its position is chosen.
    QCOMPARE(placed.beside.size(), editor);
  }
  // Where there is room on the right, the window stays where it was.
  const QRect left(QPoint(0, 0), m_window->frameGeometry().size());
  QCOMPARE(PlaceBeside(left, editor, available).main, left);
}

// 打印 previews the sheet's copies, as many pages as the PDF sets them on, and writes nothing.
void SheetEditorDialogTest::printShowsTheSheetsCopiesInThePreview() {
  QVERIFY(!InEditor<QPushButton>("cmdPrintSheet")->isEnabled());  // no section yet
  Click("cmdAddSection");
  Click("cmdAddSection");
  // Two sections at the default count of 100, in 2 copies.
  InEditor<QSpinBox>("spnCopies")->setValue(2);
  int pages = -1;
  QString title;
  QTimer poll;
  // Polls every 20 ms and waits until the preview holds at least one page before it records the
  // count and closes the dialog.
  connect(&poll, &QTimer::timeout, this, [&] {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    if (!preview) return;
    auto* widget = preview->findChild<QPrintPreviewWidget*>();
    if (!widget || widget->pageCount() == 0) return;
    pages = widget->pageCount();
    title = preview->objectName();
    preview->reject();
  });
  poll.start(20);
  // Click returns only after the preview has been rejected, so the poll can stop right away.
  Click("cmdPrintSheet");
  poll.stop();
  QCOMPARE(title, QStringLiteral("SheetPrintPreview"));
  // Two copies of two sections of 100 exercises: each copy on pages of its own.
  QVERIFY2(pages >= 2 && pages % 2 == 0, qPrintable(QString::number(pages)));
  // Printing uses MakeCopies, not MakeSheet, so no plan is recorded.
  QVERIFY(m_jobs->made.empty());
}

}  // namespace tandrel

QTEST_MAIN(tandrel::SheetEditorDialogTest)
#include "SheetEditorDialogTest.moc"
