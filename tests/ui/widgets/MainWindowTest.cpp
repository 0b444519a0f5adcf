/*
 * Drives the real main window through synthetic and posted mouse, key and wheel events, and checks
 * what a user would see: the start-up state, the interlocks between options, how the number boxes
 * clamp, runs of Start and Print, and how presets are chosen. Small fakes take the place of the
 * window's collaborators. RecordingOpener keeps every path the window asks to open,
 * WatchingExportStep inspects the window in the middle of a run before writing through
 * StandardExportStep, and MemorySavedPresets keeps saved presets in a map. ModalCloser answers
 * modal boxes from a timer so that blocking calls return. init builds a fresh temporary folder,
 * opener, export step and window for each test, and cleanup tears them down in reverse order.
 */
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "kinds/ExerciseKind.h"
#include "ui/model/StandardExportStep.h"
#include "ui/widgets/MainWindow.h"

namespace tandrel {

namespace {

using enum Control;

// Turns the control's UTF-8 name into the object name that every findChild lookup in this file
// searches for.
QString NameOf(Control control) { return QString::fromUtf8(ControlName(control)); }

// Stands in for the program that opens written files. Nothing is launched; each requested path is
// only appended to `opened`.
class RecordingOpener final : public FileOpener {
 public:
  // Records the path first, then runs the hook. std::exchange clears `whileOpening` before the
  // call, so an Open reached from inside the hook finds it empty and does not run it again.
  void Open(const QString& path) override {
    opened.push_back(path);
    if (whileOpening) std::exchange(whileOpening, nullptr)();
  }
  std::vector<QString> opened;
  std::function<void()> whileOpening;  // runs once, at the end of the run
};

// Queues a click (or a double-click) on `button`, as the window system delivers it later.
void PostClick(QWidget* button, bool twice = false) {
  // Aims at the button's centre and gives both local and global positions, because QMouseEvent
  // carries both.
  const QPointF local = QRectF(button->rect()).center();
  const QPointF global = button->mapToGlobal(local);
  // Each event is heap-allocated and handed to postEvent, which takes ownership. The events arrive
  // only when the event loop next runs, not during this call.
  const auto post = [&](QEvent::Type type) {
    QCoreApplication::postEvent(
        button, new QMouseEvent(type, local, global, Qt::LeftButton,
                                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                Qt::NoModifier));
  };
  // A press holds LeftButton in its button state. A release reports NoButton because no button is
  // held once it is up.
  post(QEvent::MouseButtonPress);
  post(QEvent::MouseButtonRelease);
  // A double-click follows Qt's own order: press, release, double-click, release.
  if (!twice) return;
  post(QEvent::MouseButtonDblClick);
  post(QEvent::MouseButtonRelease);
}

// Unlike QTest::keyClick, which delivers at once, these key events wait in the queue. A test can
// therefore raise them at a moment when the window may not be ready to act on them.
void PostKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, modifiers));
  QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

// Closes every modal box that comes up while it lives, keeping what the box said. Message
// boxes are answered with OK, other dialogs are dismissed.
class ModalCloser final : public QObject {
 public:
  // What one modal showed. `text`, `icon` and `buttons` are filled only for message boxes, and
  // `text` also for an input dialog that was answered.
  struct Seen {
    QString objectName;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
  };

  // The 5 ms timer keeps firing inside the nested event loop that a modal dialog runs. This is how
  // a box opened by a blocking call in the test gets closed, letting that call return.
  ModalCloser() {
    connect(&m_timer, &QTimer::timeout, this, &ModalCloser::CloseActiveModal);
    m_timer.start(5);
  }

  std::vector<Seen> seen;
  QString typedName;  // typed into an input dialog, which is then accepted

 private:
  // Runs on each tick. It does nothing when no modal is up, so one closer can live across a whole
  // test and record only the boxes that actually appear.
  void CloseActiveModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    // Name and title are kept for every modal, whatever its kind.
    Seen what{modal->objectName(), modal->windowTitle(), {}, QMessageBox::NoIcon, {}};
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      what.text = box->text();
      what.icon = box->icon();
      what.buttons = box->standardButtons();
      // Clicking OK both answers the box and ends its modal loop.
      box->button(QMessageBox::Ok)->click();
    } else if (auto* input = qobject_cast<QInputDialog*>(modal); input && !typedName.isEmpty()) {
      what.text = input->labelText();
      input->setTextValue(typedName);
      input->accept();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    }
    // Every modal found is recorded once per tick that finds it, including ones of no known dialog
    // kind.
    seen.push_back(what);
  }

  QTimer m_timer;
};

// Writes through the real export, and looks at the window while the run holds it.
class WatchingExportStep final : public ExportStep {
 public:
  // The wrapped standard step writes into `folder`, so a run leaves a real file that tests can
  // check.
  explicit WatchingExportStep(const QString& folder) : m_step(folder) {}

  // Runs in the middle of a run, after generation and before writing. Every value it records is a
  // snapshot of the window at that moment.
  std::optional<QString> Export(const GeneratedWorksheet& worksheet, Dialogs& dialogs,
                                ProgressSink& progress) override {
    // Collects the frames, Start and Print that are still usable. A window that locks itself
    // correctly during a run yields an empty list.
    for (const Control control :
         {OperationFrame, ExportFrame, RangeFrame, FormFrame, StartButton, PrintButton}) {
      if (Widget(control)->isEnabled()) enabledDuringRun.push_back(NameOf(control));
    }
    // Treats the run bar's widget as a QProgressBar. The maximum is read while the run holds the
    // window, not after it is given back.
    auto* bar = static_cast<QProgressBar*>(Widget(RunProgressBar));
    barShownDuringRun = bar->isVisible();
    barMaximum = bar->maximum();
    // Captures the count text after generation has run, so a test can see whether generation
    // changed what the box shows.
    countAfterGeneration = static_cast<QLineEdit*>(Widget(CountBox))->text();
    // True only when an override cursor is set and it is the wait cursor.
    busyCursor =
        QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    // A close request while the run holds the window must not end the program under it.
    window->close();
    // Reads visibility straight after the close request to learn whether the window refused to
    // close mid-run.
    stillOpenAfterClose = window->isVisible();
    // Delegates to the real export so the file is written and the progress sink is driven as in a
    // normal run.
    return m_step.Export(worksheet, dialogs, progress);
  }

  // Must point at the current window before any run. MakeWindow sets it each time it builds a
  // window.
  QWidget* window = nullptr;
  QStringList enabledDuringRun;
  bool barShownDuringRun = false;
  int barMaximum = 0;
  QString countAfterGeneration;
  bool busyCursor = false;
  bool stillOpenAfterClose = false;

 private:
  // Looks up a control by its object name beneath `window`. This dereferences `window`, so the
  // pointer must already be set.
  QWidget* Widget(Control control) const { return window->findChild<QWidget*>(NameOf(control)); }

  StandardExportStep m_step;
};

// Saved presets kept in memory: each remembers the built-in preset it was made over, and
// applying one chooses that preset as the program's own saved presets do.
class MemorySavedPresets final : public SavedPresetActions {
 public:
  // Returns names in std::map order, which is sorted by name, not the order of saving.
  std::vector<std::string> Names() override {
    std::vector<std::string> names;
    for (const auto& [name, builtIn] : saved) names.push_back(name);
    return names;
  }
  // An unknown name returns an error text. A known name selects the built-in entry it was saved
  // over, when the model still lists that preset. If it does not, nothing is selected, yet the
  // result still reports success.
  std::optional<QString> Apply(const std::string& name, WindowModel& model) override {
    const auto found = saved.find(name);
    if (found == saved.end()) return QStringLiteral("没有这个题目模板");
    if (const std::optional<int> entry = model.PresetEntry(found->second)) {
      model.SelectEntry(PresetList, *entry);
    }
    return std::nullopt;
  }
  std::optional<QString> Save(const std::string& name, const WindowModel& model) override {
    // Saving records the id of the preset chosen at that moment, or an empty string when none is
    // chosen. Saving again under an existing name overwrites its id.
    saved[name] = model.ChosenPreset() ? model.ChosenPreset()->id : std::string();
    return std::nullopt;
  }
  std::optional<QString> Remove(const std::string& name) override {
    // erase returns the number of entries removed, so 0 means the name was never saved and the
    // error text is returned.
    if (saved.erase(name) == 0) return QStringLiteral("没有这个题目模板");
    return std::nullopt;
  }

  // Maps each saved name to the id of the built-in preset it was made over.
  std::map<std::string, std::string> saved;
};

// Keeps the texts that a box showed each time it was painted while a run held the window.
class RunPaintRecorder final : public QObject {
 public:
  // Filters the box's own events. Qt removes the filter when this object is destroyed, so the
  // recorder may live only for part of a test.
  RunPaintRecorder(QLineEdit& box, const WindowModel& model) : m_box(box), m_model(model) {
    box.installEventFilter(this);
  }
  QStringList painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Records only paints that happen while the model reports a run. Returning the base class
    // result, which is false, lets each paint proceed normally.
    if (event->type() == QEvent::Paint && m_model.IsRunning()) painted.push_back(m_box.text());
    return QObject::eventFilter(watched, event);
  }

 private:
  QLineEdit& m_box;
  const WindowModel& m_model;
};

// Types a text key by key; characters beyond ASCII come as keys that carry only their text,
// as an on-screen keyboard sends them.
void Type(QWidget* widget, const QString& text) {
  // For example, "2a 5２" sends '2', 'a', ' ' and '5' as real key clicks. The full-width '２' is
  // sent as an unknown key that carries only its text.
  for (const QChar character : text) {
    if (character.unicode() < 0x80) {
      QTest::keyClick(widget, character.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                          Qt::NoModifier);
    }
  }
}

}  // namespace

// Each private slot is one test. Qt Test calls init before each slot and cleanup after it, so
// every test starts with a freshly built window.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void windowIsAFixedDialogNamedTandrel();
  void startUpState_data();
  void startUpState();
  void numberBoxesFontsAndToolTips();
  void rowsKeepTheirColours();
  void tabKeyFollowsTheTabOrder();
  void settingsFileSetsCaptionsAndRanges();

  void untickingTheLastOperationDisablesStart();
  void threeNumbersOpenMixingAndTheThirdBlank();
  void remainderDivisionLeavesOnlyCalculation();
  void borrowingWithinTenIsRefusedWithAWarning();
  void divisorDigitsAboveDividendDisableStart();
  void spinArrowsStopAtTheEnds();
  void pageKeysWheelAndAHeldArrowStepFaster();
  void greyedStartAndPrintSayWhy();

  void typingIntoTheCountThenEnter_data();
  void typingIntoTheCountThenEnter();
  void enterInAReadOnlyBoxOnlyMovesOn();
  void leavingTheCountByMouseFallsBack();

  void startWritesATextWorksheetAndOpensIt();
  void startSaysWhereTheFileWentAndOpensItsFolder();
  void theOutputFolderCanBeChosen();
  void printShowsThePreviewAndWritesNothing();
  void refusedCheckShowsItsBoxAndChangesNothing();
  void accessKeysOpenAboutAndExit();
  void inputDuringARunIsDroppedNotReplayed();

  void presetChoiceTakesThePlaceOfTwoFrames();
  void presetsAreChosenThroughEditionTermAndUnit();
  void aPresetSavedOverABuiltInShowsAsSavedAndCanBeRemoved();

 private:
  // A missing widget aborts the whole run through qFatal, instead of a test later failing on a
  // null pointer with a less helpful message.
  template <typename T>
  T* Find(Control control) const {
    T* widget = m_window->findChild<T*>(NameOf(control));
    if (!widget) qFatal("no widget %s", qPrintable(NameOf(control)));
    return widget;
  }
  // Builds, shows and wires a window from the given settings, replacing any window that already
  // exists.
  void MakeWindow(const SystemSettings& settings);
  QToolButton* Arrow(Control spinButton, const char* which) const;
  void ClickArrow(Control spinButton, const char* which, int times = 1);
  void ChooseEntry(Control list, int index);
  // Chooses as a user does with the keyboard, in a list the model does not own.
  void ChooseIn(QComboBox* combo, int index);
  QStringList WidgetStates() const;

  // The four members own the test fixtures. The window is built over the export step and the
  // opener, so those must live at least as long as it does.
  std::unique_ptr<QTemporaryDir> m_folder;
  std::unique_ptr<RecordingOpener> m_opener;
  std::unique_ptr<WatchingExportStep> m_export;
  std::unique_ptr<MainWindow> m_window;
};

// QTemporaryDir deletes its folder when destroyed, so each test starts with an empty output
// folder.
void MainWindowTest::init() {
  m_folder = std::make_unique<QTemporaryDir>();
  QVERIFY(m_folder->isValid());
  m_opener = std::make_unique<RecordingOpener>();
  m_export = std::make_unique<WatchingExportStep>(m_folder->path());
  MakeWindow(SystemSettings{});
  // Key events such as the access keys reach the window only once it is active, so every test
  // waits for that here.
  QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// The window goes first, so it never outlives the export step and opener it was built over.
void MainWindowTest::cleanup() {
  m_window.reset();
  m_export.reset();
  m_opener.reset();
  m_folder.reset();
  // Checks that no test leaves an override cursor set, for example a wait cursor from a run that
  // did not restore the pointer.
  QVERIFY(!QApplication::overrideCursor());
}

void MainWindowTest::MakeWindow(const SystemSettings& settings) {
  // The old window is destroyed before the new one is built, so only one window's controls can
  // match the name lookups.
  m_window.reset();
  m_window = std::make_unique<MainWindow>(settings, *m_export, *m_opener);
  // Points the watching export step at the new window, because it inspects the window through this
  // pointer during a run.
  m_export->window = m_window.get();
  m_window->show();
}

QToolButton* MainWindowTest::Arrow(Control spinButton, const char* which) const {
  // The arrows are child tool buttons named by `which` ("up" or "down") inside the spin control.
  auto* arrow = Find<QWidget>(spinButton)->findChild<QToolButton*>(QLatin1String(which));
  if (!arrow) qFatal("no arrow %s", which);
  return arrow;
}

void MainWindowTest::ClickArrow(Control spinButton, const char* which, int times) {
  // Each click is delivered synchronously, so the box shows the stepped value as soon as the loop
  // ends.
  for (int i = 0; i < times; ++i) QTest::mouseClick(Arrow(spinButton, which), Qt::LeftButton);
}

// Chooses an entry the way a user does from the keyboard: focus on the list, then the arrows.
// A reaction may put the list back, so the steps are counted beforehand.
void MainWindowTest::ChooseEntry(Control list, int index) {
  ChooseIn(Find<QComboBox>(list), index);
}

// Focus comes first because arrow keys act only on the focused list.
void MainWindowTest::ChooseIn(QComboBox* combo, int index) {
  combo->setFocus(Qt::TabFocusReason);
  // Example: from entry 2 to entry 0, steps is -2, so the first loop is skipped and the second
  // presses Up twice.
  const int steps = index - combo->currentIndex();
  for (int i = 0; i < steps; ++i) QTest::keyClick(combo, Qt::Key_Down);
  for (int i = 0; i > steps; --i) QTest::keyClick(combo, Qt::Key_Up);
}

// Everything a user can see of the controls, one line per control.
QStringList MainWindowTest::WidgetStates() const {
  // Builds one line per control: its name, enabled or disabled, hidden or shown, then its tick
  // state and text, its field text, its current entry or its label text, depending on its kind.
  QStringList states;
  for (const Control control : AllControls()) {
    const QWidget* widget = Find<QWidget>(control);
    QString line = NameOf(control) + (widget->isEnabled() ? " enabled" : " disabled") +
                   (widget->isHidden() ? " hidden" : " shown");
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      line += (button->isChecked() ? " ticked " : " unticked ") + button->text();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
      line += " " + edit->text();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
      line += " " + combo->currentText();
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      line += " " + label->text();
    }
    states.push_back(line);
  }
  return states;
}

// --- Start-up ---

void MainWindowTest::windowIsAFixedDialogNamedTandrel() {
  // The object name and title are fixed strings that tests and users rely on to find the window.
  QCOMPARE(m_window->objectName(), QStringLiteral("frmMain2"));
  QCOMPARE(m_window->windowTitle(), QStringLiteral("Tandrel"));
  const Qt::WindowFlags flags = m_window->windowFlags();
  QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  // A window whose minimum and maximum sizes both equal its current size cannot be resized.
  QCOMPARE(m_window->minimumSize(), m_window->size());
  QCOMPARE(m_window->maximumSize(), m_window->size());
  QVERIFY(!m_window->windowIcon().isNull());

  // Allows up to 2 pixels of Manhattan distance between the window's centre and the centre of the
  // screen's available area, to absorb rounding when an odd size is centred.
  const QPoint offCentre =
      m_window->geometry().center() - m_window->screen()->availableGeometry().center();
  QVERIFY2(offCentre.manhattanLength() <= 2, "the window is not centred on the screen");

  // Nothing is cut: every control gets at least the room its text asks for.
  for (const Control control : AllControls()) {
    const QWidget* widget = Find<QWidget>(control);
    // Frames and the progress bar are skipped. They hold other widgets or show no text of their
    // own, so their minimum size hints say nothing about clipping.
    if (KindOf(control) == ControlKind::Frame || KindOf(control) == ControlKind::ProgressBar) {
      continue;
    }
    QVERIFY2(widget->width() >= widget->minimumSizeHint().width() &&
                 widget->height() >= widget->minimumSizeHint().height(),
             qPrintable(NameOf(control)));
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
      // The count box must be wider than four zeros, the width of "1000", its largest value. Every
      // other edit box must be wider than one digit.
      QVERIFY2(edit->width() > edit->fontMetrics().horizontalAdvance(
                                   QString(control == CountBox ? 4 : 1, QLatin1Char('0'))),
               qPrintable(NameOf(control)));
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(NameOf(control)));
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(NameOf(control)));
    }
  }
}

void MainWindowTest::startUpState_data() {
  QTest::addColumn<int>("control");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<int>("ticked");  // -1: not a check box or option button
  QTest::addColumn<QString>("text");

  // Each row is named after the control, so a failing row reports which control was wrong.
  const auto row = [](Control control, bool enabled, int ticked, const char* text) {
    QTest::newRow(ControlName(control).data())
        << static_cast<int>(control) << enabled << ticked << QString::fromUtf8(text);
  };
  row(OperationFrame, true, -1, "类型");
  row(AdditionCheck, true, 1, "加法");
  row(AddLimitBox, true, -1, "20");
  row(AddLimitSpin, true, -1, "");
  row(AddLimitLabel, true, -1, "以内");
  row(CarryList, true, -1, "无进位加法");
  row(SubtractionCheck, true, 0, "减法");
  row(SubLimitBox, false, -1, "10");
  row(SubLimitSpin, false, -1, "");
  row(SubLimitLabel, false, -1, "以内");
  row(BorrowList, false, -1, "无退位减法");
  row(MultiplicationCheck, true, 0, "乘法");
  row(MulDigits1Box, false, -1, "1");
  row(MulDigits1Spin, false, -1, "");
  row(MulTimesLabel, false, -1, "位数乘以");
  row(MulDigits2Box, false, -1, "1");
  row(MulDigits2Spin, false, -1, "");
  row(MulDigitsLabel, false, -1, "位数");
  row(MulRandomCheck, false, 0, "随机3位数以内相乘");
  row(DivisionCheck, true, 0, "除法");
  row(DivDigits1Box, false, -1, "1");
  row(DivDigits1Spin, false, -1, "");
  row(DivByLabel, false, -1, "位数除以");
  row(DivDigits2Box, false, -1, "1");
  row(DivDigits2Spin, false, -1, "");
  row(DivDigitsLabel, false, -1, "位数");
  row(DivRandomCheck, false, 0, "随机3位数以内相除");
  row(DivisionModeList, false, -1, "整除");
  row(MixedCheck, false, 0, "混合运算");
  row(OperandCountList, true, -1, "二个数");
  row(FormFrame, true, -1, "方式");
  row(CalculationOption, true, 1, "计算题");
  row(FirstBlankOption, true, 0, "第一填空");
  row(SecondBlankOption, true, 0, "第二填空");
  row(ThirdBlankOption, false, 0, "第三填空");
  row(RandomBlankOption, true, 0, "随 机");
  row(RangeFrame, true, -1, "范围");
  row(CountLabel, true, -1, "出题数量：");
  row(CountBox, true, -1, "100");
  row(CountSpin, true, -1, "");
  row(CountUnitLabel, true, -1, "题");
  row(PerRowLabel, true, -1, "每行：");
  row(PerRowBox, true, -1, "4");
  row(PerRowSpin, true, -1, "");
  row(PerRowUnitLabel, true, -1, "题");
  row(RenumberCheck, true, 1, "每页题目重新计数");
  row(ExportFrame, true, -1, "导出");
  row(TextExportOption, true, 0, "文本文件");
  row(WorkbookExportOption, true, 1, "Excel文件");
  row(PdfExportOption, true, 0, "PDF文件");
  row(VerticalFormsCheck, true, 0, "导出竖式");
  row(AnswersCheck, true, 0, "附答案");
  row(StartButton, true, -1, "开始(&Y)");
  row(PrintButton, true, -1, "打印(&P)");
  row(AboutButton, true, -1, "关于(&B)");
  row(ExitButton, true, -1, "退出(&X)");
}

void MainWindowTest::startUpState() {
  QFETCH(int, control);
  QFETCH(bool, enabled);
  QFETCH(int, ticked);
  QFETCH(QString, text);

  // The control column holds the enum as an int, because QTest data columns need a registered
  // type.
  const QWidget* widget = Find<QWidget>(static_cast<Control>(control));
  QCOMPARE(widget->isEnabled(), enabled);
  QVERIFY(widget->isVisible());
  QString shown;
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    // std::max turns -1 into 0. A push button, marked -1, must therefore be unchecked, while check
    // boxes and option buttons compare their ticked value directly.
    QCOMPARE(button->isChecked() ? 1 : 0, std::max(ticked, 0));
    shown = button->text();
  } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
    shown = edit->text();
  } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
    shown = combo->currentText();
  } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    shown = label->text();
  } else if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
    shown = frame->title();
  }
  QCOMPARE(shown, text);
  // This holds for every row: no run has started, so the progress bar stays hidden.
  QVERIFY(Find<QWidget>(RunProgressBar)->isHidden());
}

void MainWindowTest::numberBoxesFontsAndToolTips() {
  struct Box {
    Control box;
    double points;
    bool typing;
    const char* toolTip;
  };
  // `typing` false means the box is read-only and changes only through its arrows, keys and wheel.
  // CountBox is the one box that accepts typed digits. The four digit boxes use a smaller font and
  // have no tool tip.
  const Box boxes[] = {
      {CountBox, 10.5, true, "不可超过1000"},
      {PerRowBox, 10.5, false, "不可超过10"},
      {AddLimitBox, 10.5, false, "不可超过100"},
      {SubLimitBox, 10.5, false, "不可超过100"},
      {MulDigits1Box, 9, false, ""},
      {MulDigits2Box, 9, false, ""},
      {DivDigits1Box, 9, false, ""},
      {DivDigits2Box, 9, false, ""},
  };
  for (const Box& expected : boxes) {
    const auto* edit = Find<QLineEdit>(expected.box);
    const QByteArray name = NameOf(expected.box).toUtf8();
    // Checks that the family list contains the named font, so fallback families may follow it.
    QVERIFY2(edit->font().families().contains(QStringLiteral("宋体")), name);
    QVERIFY2(edit->font().bold(), name);
    QCOMPARE(edit->font().pointSizeF(), expected.points);
    QVERIFY2(edit->alignment() & Qt::AlignHCenter, name);
    QCOMPARE(edit->isReadOnly(), !expected.typing);
    QCOMPARE(edit->toolTip(), QString::fromUtf8(expected.toolTip));
  }

  const std::pair<Control, QStringList> lists[] = {
      {CarryList, {"无进位加法", "有进位加法", "随机进位加法", "一位数加法"}},
      {BorrowList, {"无退位减法", "有退位减法", "随机退位减法"}},
      {DivisionModeList, {"整除", "有余数", "随机"}},
      {OperandCountList, {"二个数", "三个数"}},
  };
  // Each list must be fixed, not editable, with exactly these entries in this order. Tests
  // elsewhere choose entries by index, so the order matters.
  for (const auto& [list, entries] : lists) {
    const auto* combo = Find<QComboBox>(list);
    QVERIFY(!combo->isEditable());
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown.push_back(combo->itemText(i));
    QCOMPARE(shown, entries);
  }
}

void MainWindowTest::rowsKeepTheirColours() {
  // Each row of controls keeps one colour. Two controls are sampled per row, and the colour is
  // given as a 0xRRGGBB integer.
  const std::pair<Control, QColor> rows[] = {
      {AdditionCheck, QColor(0x004000)},    {AddLimitBox, QColor(0x004000)},
      {CarryList, QColor(0x004000)},        {SubtractionCheck, QColor(0xFF8080)},
      {SubLimitLabel, QColor(0xFF8080)},    {MultiplicationCheck, QColor(0x0000FF)},
      {MulTimesLabel, QColor(0x0000FF)},    {DivisionCheck, QColor(0xC00000)},
      {DivisionModeList, QColor(0xC00000)}, {MixedCheck, QColor(0xFF80FF)},
      {OperandCountList, QColor(0xFF80FF)},
  };
  for (const auto& [control, colour] : rows) {
    const QPalette palette = Find<QWidget>(control)->palette();
    // All three roles are checked because check boxes, edit boxes and lists take their text colour
    // from different roles.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      QCOMPARE(palette.color(QPalette::Active, role), colour);
    }
  }
}

void MainWindowTest::tabKeyFollowsTheTabOrder() {
  Find<QWidget>(AdditionCheck)->setFocus(Qt::TabFocusReason);
  QStringList visited;
  // Stops once the focus comes back to the addition check box. The 24 expected names end with that
  // box, so a correct order closes the cycle before the 25-press limit.
  for (int i = 0; i < 25; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget()->objectName());
    if (visited.back() == NameOf(AdditionCheck)) break;
  }
  // Disabled controls are skipped; an option group is one stop, at its selected item.
  const QStringList expected{
      "Text3",        "ComboAdd",           "CheckS",        "CheckDiv",
      "Combo1",       "Option3_0",          "Text1",         "Text2",
      "CheckNewPage", "Option2_1",          "CheckExp",      "CheckAnswers",
      "CmdOK",        "CmdPrint",           "CmdAbout",      "CmdExit",
      "cmdFolder",    "CheckMul",           "UpDownAdd",     "UpDown1",
      "UpDown2",      "ComboPresetEdition", "CheckNoRepeat", "CheckA",
  };
  QCOMPARE(visited, expected);
}

void MainWindowTest::settingsFileSetsCaptionsAndRanges() {
  SystemSettings settings;
  // The random-digits settings show up in the captions of the two random check boxes. `mul.first`
  // caps the first multiplication digits box.
  settings.mul.randomDigits = 5;
  settings.mul.first = 6;
  settings.div.randomDigits = 2;
  MakeWindow(settings);

  QCOMPARE(Find<QCheckBox>(MulRandomCheck)->text(), QStringLiteral("随机5位数以内相乘"));
  QCOMPARE(Find<QCheckBox>(DivRandomCheck)->text(), QStringLiteral("随机2位数以内相除"));
  // Multiplication is ticked first because its digit boxes start disabled.
  QTest::mouseClick(Find<QCheckBox>(MultiplicationCheck), Qt::LeftButton);
  // Seven clicks from 1 would reach 8, so a result of 6 shows the cap set by `mul.first`. The
  // second box stops at 3 under the same settings.
  ClickArrow(MulDigits1Spin, "up", 7);
  QCOMPARE(Find<QLineEdit>(MulDigits1Box)->text(), QStringLiteral("6"));
  ClickArrow(MulDigits2Spin, "up", 7);
  QCOMPARE(Find<QLineEdit>(MulDigits2Box)->text(), QStringLiteral("3"));
}

// --- Interlocks: click, model, widgets ---

void MainWindowTest::untickingTheLastOperationDisablesStart() {
  auto* checkA = Find<QCheckBox>(AdditionCheck);
  // Addition is the only operation ticked at start-up, so unticking it leaves none. Start and
  // addition's own row grey out together.
  QTest::mouseClick(checkA, Qt::LeftButton);
  QVERIFY(!checkA->isChecked());
  for (const Control control : {StartButton, AddLimitBox, AddLimitSpin, AddLimitLabel, CarryList}) {
    QVERIFY2(!Find<QWidget>(control)->isEnabled(), qPrintable(NameOf(control)));
  }
  QTest::mouseClick(checkA, Qt::LeftButton);
  QVERIFY(checkA->isChecked());
  for (const Control control : {StartButton, AddLimitBox, AddLimitSpin, AddLimitLabel, CarryList}) {
    QVERIFY2(Find<QWidget>(control)->isEnabled(), qPrintable(NameOf(control)));
  }
}

void MainWindowTest::threeNumbersOpenMixingAndTheThirdBlank() {
  auto* count = Find<QLineEdit>(CountBox);
  // End and one Backspace turn "100" into "10" without committing it. Choosing three numbers then
  // shows the count as "100" again.
  QTest::mouseClick(count, Qt::LeftButton);
  QTest::keyClick(count, Qt::Key_End);
  QTest::keyClick(count, Qt::Key_Backspace);
  QCOMPARE(count->text(), QStringLiteral("10"));

  // Three numbers enable the third blank and mixing, and lower the per-row count from 4 to 3.
  ChooseEntry(OperandCountList, 1);
  QCOMPARE(count->text(), QStringLiteral("100"));
  QVERIFY(Find<QWidget>(ThirdBlankOption)->isEnabled());
  QVERIFY(Find<QWidget>(MixedCheck)->isEnabled());
  QCOMPARE(Find<QLineEdit>(PerRowBox)->text(), QStringLiteral("3"));

  auto* thirdBlank = Find<QRadioButton>(ThirdBlankOption);
  QTest::mouseClick(thirdBlank, Qt::LeftButton);
  QVERIFY(thirdBlank->isChecked());
  QTest::mouseClick(Find<QCheckBox>(MixedCheck), Qt::LeftButton);
  QVERIFY(Find<QCheckBox>(MixedCheck)->isChecked());

  // Going back to two numbers must undo every choice that needs three: the third blank falls back
  // to calculation, mixing is unticked, both grey out, and 4 per row returns.
  ChooseEntry(OperandCountList, 0);
  QVERIFY(Find<QRadioButton>(CalculationOption)->isChecked());
  QVERIFY(!thirdBlank->isChecked());
  QVERIFY(!thirdBlank->isEnabled());
  QVERIFY(!Find<QCheckBox>(MixedCheck)->isChecked());
  QVERIFY(!Find<QWidget>(MixedCheck)->isEnabled());
  QCOMPARE(Find<QLineEdit>(PerRowBox)->text(), QStringLiteral("4"));
}

void MainWindowTest::remainderDivisionLeavesOnlyCalculation() {
  QTest::mouseClick(Find<QCheckBox>(DivisionCheck), Qt::LeftButton);
  QTest::mouseClick(Find<QRadioButton>(SecondBlankOption), Qt::LeftButton);
  QVERIFY(Find<QRadioButton>(SecondBlankOption)->isChecked());

  // Entry 1 is remainder division, which allows only calculation. It forces that option, greys and
  // clears all four blank options, and sets 3 per row.
  ChooseEntry(DivisionModeList, 1);
  QVERIFY(Find<QRadioButton>(CalculationOption)->isChecked());
  for (const Control item :
       {FirstBlankOption, SecondBlankOption, ThirdBlankOption, RandomBlankOption}) {
    QVERIFY2(!Find<QWidget>(item)->isEnabled(), qPrintable(NameOf(item)));
    QVERIFY2(!Find<QRadioButton>(item)->isChecked(), qPrintable(NameOf(item)));
  }
  QCOMPARE(Find<QLineEdit>(PerRowBox)->text(), QStringLiteral("3"));

  // Back to exact division, three blank options return. The third stays greyed because two numbers
  // are still chosen.
  ChooseEntry(DivisionModeList, 0);
  for (const Control item : {FirstBlankOption, SecondBlankOption, RandomBlankOption}) {
    QVERIFY2(Find<QWidget>(item)->isEnabled(), qPrintable(NameOf(item)));
  }
  QVERIFY(!Find<QWidget>(ThirdBlankOption)->isEnabled());
  QCOMPARE(Find<QLineEdit>(PerRowBox)->text(), QStringLiteral("4"));
}

void MainWindowTest::borrowingWithinTenIsRefusedWithAWarning() {
  // One closer spans the whole test, so the count of boxes seen covers both attempts.
  ModalCloser closer;
  QTest::mouseClick(Find<QCheckBox>(SubtractionCheck), Qt::LeftButton);
  // Borrowing within the starting limit of 10 is refused. A critical box with only OK appears, and
  // the list goes back to entry 0.
  ChooseEntry(BorrowList, 1);

  QCOMPARE(closer.seen.size(), std::size_t{1});
  QCOMPARE(closer.seen[0].title, QStringLiteral("警告"));
  QCOMPARE(closer.seen[0].icon, QMessageBox::Critical);
  QCOMPARE(closer.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(closer.seen[0].text, QStringLiteral("10以内无法做有退位减法...！"));
  QCOMPARE(Find<QComboBox>(BorrowList)->currentIndex(), 0);

  // Above ten, borrowing is possible.
  ClickArrow(SubLimitSpin, "up");
  QCOMPARE(Find<QLineEdit>(SubLimitBox)->text(), QStringLiteral("11"));
  ChooseEntry(BorrowList, 1);
  QCOMPARE(closer.seen.size(), std::size_t{1});
  QCOMPARE(Find<QComboBox>(BorrowList)->currentIndex(), 1);
}

void MainWindowTest::divisorDigitsAboveDividendDisableStart() {
  QTest::mouseClick(Find<QCheckBox>(DivisionCheck), Qt::LeftButton);
  // Divisor digits 2 against dividend digits 1 greys Start.
  ClickArrow(DivDigits2Spin, "up");
  QCOMPARE(Find<QLineEdit>(DivDigits2Box)->text(), QStringLiteral("2"));
  QVERIFY(!Find<QWidget>(StartButton)->isEnabled());

  // Two clicks take the dividend from 1 to 3 digits, no longer fewer than the divisor's 2, so
  // Start is usable again.
  ClickArrow(DivDigits1Spin, "up", 2);
  QCOMPARE(Find<QLineEdit>(DivDigits1Box)->text(), QStringLiteral("3"));
  QVERIFY(Find<QWidget>(StartButton)->isEnabled());
  QCOMPARE(Find<QLineEdit>(PerRowBox)->text(), QStringLiteral("3"));
}

// A greyed Start or Print says why on its tool tip; a usable one has nothing to say.
void MainWindowTest::greyedStartAndPrintSayWhy() {
  // Collects both tool tips so each check compares Start and Print together. A greyed pair must
  // give the same reason.
  const auto toolTips = [this] {
    return QStringList{Find<QWidget>(StartButton)->toolTip(),
                       Find<QWidget>(PrintButton)->toolTip()};
  };
  QCOMPARE(toolTips(), QStringList({QString(), QString()}));
  QTest::mouseClick(Find<QCheckBox>(DivisionCheck), Qt::LeftButton);
  ClickArrow(DivDigits2Spin, "up");
  // The reason quotes both digit counts, here dividend 1 and divisor 2.
  const QString shorter = QStringLiteral("无法开始：被除数的位数（1）小于除数的位数（2）");
  QCOMPARE(toolTips(), QStringList({shorter, shorter}));
  ClickArrow(DivDigits1Spin, "up");
  QCOMPARE(toolTips(), QStringList({QString(), QString()}));
  // Unticking division and then addition leaves no operation, which gives the other reason.
  QTest::mouseClick(Find<QCheckBox>(DivisionCheck), Qt::LeftButton);
  QTest::mouseClick(Find<QCheckBox>(AdditionCheck), Qt::LeftButton);
  QVERIFY(!Find<QWidget>(StartButton)->isEnabled());
  const QString none = QStringLiteral("无法开始：没有选择运算");
  QCOMPARE(toolTips(), QStringList({none, none}));
  QTest::mouseClick(Find<QCheckBox>(AdditionCheck), Qt::LeftButton);
  QCOMPARE(toolTips(), QStringList({QString(), QString()}));
}

// PageUp and PageDown step a limit by ten, the wheel by one a notch, over the box or its
// arrows; a held arrow keeps stepping.
void MainWindowTest::pageKeysWheelAndAHeldArrowStepFaster() {
  auto* limit = Find<QLineEdit>(AddLimitBox);
  // One notch is an angle delta of 120, so `notches` of -3 turns the wheel three notches down.
  // sendEvent delivers the event at once, so the stack-allocated event is enough.
  const auto wheel = [](QWidget* widget, int notches) {
    QWheelEvent event(QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(widget, &event);
  };
  limit->setFocus(Qt::TabFocusReason);
  // The addition limit starts at 20, so PageUp gives 30, two PageDowns give 10, one wheel notch up
  // gives 11, and three notches down over the arrows give 8.
  QTest::keyClick(limit, Qt::Key_PageUp);
  QCOMPARE(limit->text(), QStringLiteral("30"));
  QTest::keyClick(limit, Qt::Key_PageDown);
  QTest::keyClick(limit, Qt::Key_PageDown);
  QCOMPARE(limit->text(), QStringLiteral("10"));
  wheel(limit, 1);
  QCOMPARE(limit->text(), QStringLiteral("11"));
  wheel(Find<QWidget>(AddLimitSpin), -3);
  QCOMPARE(limit->text(), QStringLiteral("8"));
  QWidget* arrows = Find<QWidget>(AddLimitSpin);
  arrows->setFocus(Qt::TabFocusReason);
  // From 8, twelve steps of ten would pass 100, so the limit stops at 100. One PageDown then gives
  // 90.
  for (int i = 0; i < 12; ++i) QTest::keyClick(arrows, Qt::Key_PageUp);
  QCOMPARE(limit->text(), QStringLiteral("100"));  // stops at the end of the range
  QTest::keyClick(arrows, Qt::Key_PageDown);
  QCOMPARE(limit->text(), QStringLiteral("90"));

  // Holding the up arrow for a second from a count of 100 must pass 102, more than the steps of a
  // press and a single repeat. This shows that a held arrow keeps repeating.
  QTest::mousePress(Arrow(CountSpin, "up"), Qt::LeftButton);
  QTest::qWait(1000);
  QTest::mouseRelease(Arrow(CountSpin, "up"), Qt::LeftButton);
  const QString count = Find<QLineEdit>(CountBox)->text();
  QVERIFY2(count.toInt() > 102, qPrintable(count));
}

void MainWindowTest::spinArrowsStopAtTheEnds() {
  struct Case {
    Control spinButton;
    const char* arrow;
    int clicks;
    const char* shown;
  };
  // The cases run in order on one window. PerRowSpin goes from 4 up 8 clicks, stopping at 10, then
  // from 10 down 12 clicks, stopping at 1. The addition limit goes from 20 up 85, stopping at 100.
  // The count goes from 100 down 101, stopping at 1.
  const Case cases[] = {
      {PerRowSpin, "up", 8, "10"},
      {PerRowSpin, "down", 12, "1"},
      {AddLimitSpin, "up", 85, "100"},
      {CountSpin, "down", 101, "1"},
  };
  for (const Case& spin : cases) {
    ClickArrow(spin.spinButton, spin.arrow, spin.clicks);
    // BuddyOf gives the box that each arrow pair steps. The value is read from that box, not from
    // the arrows.
    QCOMPARE(Find<QLineEdit>(*BuddyOf(spin.spinButton))->text(), QString::fromUtf8(spin.shown));
    // The arrows take the focus, as the control beside the box.
    QCOMPARE(QApplication::focusWidget(), Find<QWidget>(spin.spinButton));
  }
  // Up and Down in a box step it too.
  auto* perRow = Find<QLineEdit>(PerRowBox);
  // The per-row box was left at 1 by the cases above, so Up gives 2.
  perRow->setFocus(Qt::TabFocusReason);
  QTest::keyClick(perRow, Qt::Key_Up);
  QCOMPARE(perRow->text(), QStringLiteral("2"));
}

// --- The number boxes ---

void MainWindowTest::typingIntoTheCountThenEnter_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  // The count accepts only ASCII digits. A value below 1, an empty box or a value above 1000 falls
  // back to 1000, and 1000 itself is kept.
  QTest::newRow("digits") << "25"
                          << "25";
  QTest::newRow("letters, blanks and wide digits dropped") << "2a 5２"
                                                           << "25";
  QTest::newRow("minus five falls back") << "-5"
                                         << "1000";
  QTest::newRow("zero falls back") << "0"
                                   << "1000";
  QTest::newRow("empty falls back") << ""
                                    << "1000";
  QTest::newRow("above the range falls back") << "1001"
                                              << "1000";
  QTest::newRow("the top of the range stays") << "1000"
                                              << "1000";
}

void MainWindowTest::typingIntoTheCountThenEnter() {
  QFETCH(QString, typed);
  QFETCH(QString, shown);

  auto* count = Find<QLineEdit>(CountBox);
  QTest::mouseClick(count, Qt::LeftButton);
  QTest::keyClick(count, Qt::Key_End);
  // Three Backspaces clear the starting "100", so each row types into an empty box.
  for (int i = 0; i < 3; ++i) QTest::keyClick(count, Qt::Key_Backspace);
  QCOMPARE(count->text(), QString());
  Type(count, typed);
  // Return commits the text. The window, the model and the focus are then checked: the model's
  // text must match the box, and the focus moves on to the per-row box.
  QTest::keyClick(count, Qt::Key_Return);

  QCOMPARE(count->text(), shown);
  QCOMPARE(m_window->Model().Text(CountBox), shown.toStdString());
  QCOMPARE(QApplication::focusWidget(), Find<QWidget>(PerRowBox));
}

void MainWindowTest::enterInAReadOnlyBoxOnlyMovesOn() {
  auto* perRow = Find<QLineEdit>(PerRowBox);
  QTest::mouseClick(perRow, Qt::LeftButton);
  // The per-row box is read-only, so the typed 7 is dropped and the box keeps its 4. Enter only
  // moves the focus on to the renumber check box.
  QTest::keyClicks(perRow, QStringLiteral("7"));
  QTest::keyClick(perRow, Qt::Key_Enter);
  QCOMPARE(perRow->text(), QStringLiteral("4"));
  QCOMPARE(QApplication::focusWidget(), Find<QWidget>(RenumberCheck));
}

void MainWindowTest::leavingTheCountByMouseFallsBack() {
  auto* count = Find<QLineEdit>(CountBox);
  QTest::mouseClick(count, Qt::LeftButton);
  // Home places "-" before the existing digits, giving "-100".
  QTest::keyClick(count, Qt::Key_Home);
  Type(count, QStringLiteral("-"));
  QCOMPARE(count->text(), QStringLiteral("-100"));
  // Clicking elsewhere moves the focus out of the count, which commits it. "-100" is below 1, so
  // it falls back to 1000.
  QTest::mouseClick(Find<QCheckBox>(RenumberCheck), Qt::LeftButton);
  QCOMPARE(count->text(), QStringLiteral("1000"));
  // The click still reaches the check box and unticks it from its start-up ticked state.
  QVERIFY(!Find<QCheckBox>(RenumberCheck)->isChecked());
}

// --- Start, About, Exit ---

void MainWindowTest::startWritesATextWorksheetAndOpensIt() {
  // Attached before the run so that it sees every paint of the count while the run holds the
  // window.
  RunPaintRecorder paints(*Find<QLineEdit>(CountBox), m_window->Model());
  QTest::mouseClick(Find<QRadioButton>(TextExportOption), Qt::LeftButton);
  // Alt+Y is Start's access key, from the "&Y" in its caption.
  QTest::keyClick(m_window.get(), Qt::Key_Y, Qt::AltModifier);
  // The run ends through the event loop, so the test waits until the opener has been asked once.
  QTRY_COMPARE(m_opener->opened.size(), std::size_t{1});

  const QFileInfo written(m_opener->opened[0]);
  QCOMPARE(written.absolutePath(), QDir(m_folder->path()).absolutePath());
  // The text export writes an upper-case TXT suffix, and the test compares it case-sensitively.
  QCOMPARE(written.suffix(), QStringLiteral("TXT"));
  QVERIFY(written.exists());
  QVERIFY(written.size() > 0);

  // These values were recorded by WatchingExportStep in the middle of the run: nothing usable, bar
  // shown with maximum 100, count unchanged by generation, wait cursor, and the close request
  // refused.
  QCOMPARE(m_export->enabledDuringRun, QStringList());
  QVERIFY(m_export->barShownDuringRun);
  QCOMPARE(m_export->barMaximum, 100);
  QCOMPARE(m_export->countAfterGeneration, QStringLiteral("100"));
  QVERIFY(m_export->busyCursor);
  QVERIFY(m_export->stillOpenAfterClose);
  // The lock, and the ends of generation and of export, each paint the count at once.
  QVERIFY2(paints.painted.size() >= 3, qPrintable(paints.painted.join(QLatin1Char(' '))));
  QCOMPARE(paints.painted.back(), QStringLiteral("100"));

  // Given back: frames, Start and Print usable, the bar hidden, the pointer restored.
  for (const Control control :
       {OperationFrame, ExportFrame, RangeFrame, FormFrame, StartButton, PrintButton}) {
    QVERIFY2(Find<QWidget>(control)->isEnabled(), qPrintable(NameOf(control)));
  }
  QVERIFY(Find<QWidget>(RunProgressBar)->isHidden());
  QVERIFY(!QApplication::overrideCursor());
  QCOMPARE(Find<QLineEdit>(CountBox)->text(), QStringLiteral("100"));
  QVERIFY(m_window->isVisible());
}

// Even when no program opens the file, the window says where it went and opens its folder.
void MainWindowTest::startSaysWhereTheFileWentAndOpensItsFolder() {
  // This label is found by its plain object name, not through a Control value.
  auto* line = m_window->findChild<QLabel*>(QStringLiteral("lblOutput"));
  QVERIFY(line);
  QTest::mouseClick(Find<QRadioButton>(TextExportOption), Qt::LeftButton);
  QTest::keyClick(m_window.get(), Qt::Key_Y, Qt::AltModifier);
  QTRY_COMPARE(m_opener->opened.size(), std::size_t{1});
  const QString written = m_opener->opened[0];
  // The label text is rich text, so the path shows in native separators and HTML-escaped.
  QVERIFY2(line->text().contains(QDir::toNativeSeparators(written).toHtmlEscaped()),
           qPrintable(line->text()));
  QVERIFY(line->text().contains(QStringLiteral("打开文件夹")));
  // Emitting the link signal stands for clicking the "folder" link. The window answers by asking
  // the opener for the output folder, which becomes the second path opened.
  emit line->linkActivated(QStringLiteral("folder"));
  QCOMPARE(m_opener->opened.size(), std::size_t{2});
  QCOMPARE(QDir(m_opener->opened[1]), QDir(m_folder->path()));
}

// The folder button asks for a folder; the window shows it and says the choice, which the
// program remembers. Cancelling changes nothing.
void MainWindowTest::theOutputFolderCanBeChosen() {
  auto* line = m_window->findChild<QLabel*>(QStringLiteral("lblOutput"));
  auto* button = m_window->findChild<QPushButton*>(QStringLiteral("cmdFolder"));
  QVERIFY(line && button);
  // Before any choice, the label shows the system temporary folder.
  QVERIFY(line->text().contains(QDir::toNativeSeparators(QDir::tempPath())));
  QStringList chosen;
  connect(m_window.get(), &MainWindow::OutputFolderChosen, m_window.get(),
          [&](const QString& folder) { chosen << folder; });
  std::optional<QString> answer = m_folder->path();
  QString asked;
  // The chooser takes the place of a folder dialog. It records the folder it was shown and returns
  // `answer`, where an empty optional means the user cancelled.
  m_window->SetFolderChooser([&](const QString& current) {
    asked = current;
    return answer;
  });
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(asked, QDir::tempPath());
  QCOMPARE(chosen, QStringList{m_folder->path()});
  QVERIFY(line->text().contains(QDir::toNativeSeparators(m_folder->path())));
  // A cancelled second choice must show the chooser the folder picked the first time, and must not
  // emit another choice.
  answer.reset();
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(asked, m_folder->path());
  QCOMPARE(chosen, QStringList{m_folder->path()});
}

void MainWindowTest::printShowsThePreviewAndWritesNothing() {
  // The window while the preview is up, and the preview's pages with and without answers.
  struct Seen {
    QStringList enabled;
    bool barShown = false;
    bool arrowPointer = false;
    int pages = 0;
  };
  std::vector<Seen> seen;
  QTimer closer;
  // Polls the top-level widgets for a visible print preview, records the window's state while it
  // is up, then rejects it. Rejecting ends the preview's modal loop, so the Print click can
  // return.
  connect(&closer, &QTimer::timeout, this, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* preview = qobject_cast<QPrintPreviewDialog*>(widget);
      if (!preview || !preview->isVisible()) continue;
      Seen now;
      for (const Control control :
           {OperationFrame, ExportFrame, RangeFrame, FormFrame, StartButton, PrintButton}) {
        if (Find<QWidget>(control)->isEnabled()) now.enabled.push_back(NameOf(control));
      }
      now.barShown = Find<QWidget>(RunProgressBar)->isVisible();
      // True only when an override cursor is set and it is the arrow.
      now.arrowPointer = QApplication::overrideCursor() &&
                         QApplication::overrideCursor()->shape() == Qt::ArrowCursor;
      now.pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
      seen.push_back(now);
      preview->reject();
    }
  });
  closer.start(5);

  QTest::mouseClick(Find<QRadioButton>(TextExportOption), Qt::LeftButton);
  QTest::keyClick(m_window.get(), Qt::Key_P, Qt::AltModifier);
  QTRY_COMPARE(seen.size(), std::size_t{1});
  // Ticking answers before the second print lets the two page counts be compared: the run with
  // answers must have more pages.
  QTest::mouseClick(Find<QCheckBox>(AnswersCheck), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>(PrintButton), Qt::LeftButton);
  QTRY_COMPARE(seen.size(), std::size_t{2});

  for (const Seen& run : seen) {
    QCOMPARE(run.enabled, QStringList());
    QVERIFY(run.barShown);
    QVERIFY(run.arrowPointer);  // the preview waits for the user, not the run
  }
  QVERIFY(seen[0].pages >= 1);
  QVERIFY2(seen[1].pages > seen[0].pages, "the answer pages follow the worksheet");

  for (const Control control :
       {OperationFrame, ExportFrame, RangeFrame, FormFrame, StartButton, PrintButton}) {
    QVERIFY2(Find<QWidget>(control)->isEnabled(), qPrintable(NameOf(control)));
  }
  QVERIFY(Find<QWidget>(RunProgressBar)->isHidden());
  QVERIFY(!QApplication::overrideCursor());
  // The window's focus is back on Print, for when the window is active again.
  QCOMPARE(m_window->focusWidget(), Find<QWidget>(PrintButton));
  // Printing only previews, so nothing is opened and the output folder stays empty.
  QVERIFY(m_opener->opened.empty());
  QVERIFY(QDir(m_folder->path()).isEmpty());
}

void MainWindowTest::refusedCheckShowsItsBoxAndChangesNothing() {
  // Mixed operations with addition alone.
  ChooseEntry(OperandCountList, 1);
  QTest::mouseClick(Find<QCheckBox>(MixedCheck), Qt::LeftButton);
  // A snapshot of every control's visible state, taken before Start, to show the refusal changes
  // nothing.
  const QStringList before = WidgetStates();

  ModalCloser closer;
  // The error box blocks inside the click until the closer answers it, so the box has been seen by
  // the time the wait below begins.
  QTest::mouseClick(Find<QPushButton>(StartButton), Qt::LeftButton);
  QTRY_COMPARE(closer.seen.size(), std::size_t{1});
  QCOMPARE(closer.seen[0].title, QStringLiteral("错误"));
  QCOMPARE(closer.seen[0].icon, QMessageBox::Critical);
  QCOMPARE(closer.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(closer.seen[0].text, QStringLiteral("请选择要参与混合运算的类型（一个以上）...！"));

  // The refused start must leave every control as it was, open nothing and write nothing.
  QCOMPARE(WidgetStates(), before);
  QVERIFY(m_opener->opened.empty());
  QVERIFY(QDir(m_folder->path()).isEmpty());
}

void MainWindowTest::accessKeysOpenAboutAndExit() {
  ModalCloser closer;
  // Alt+B opens the about dialog. It is found by its object name, and the closer dismisses it
  // while the window stays up.
  QTest::keyClick(m_window.get(), Qt::Key_B, Qt::AltModifier);
  QTRY_COMPARE(closer.seen.size(), std::size_t{1});
  QCOMPARE(closer.seen[0].objectName, QStringLiteral("frmAbout"));
  QVERIFY(m_window->isVisible());

  // The dialog took activation, so the window is made active again before its next access key can
  // reach it.
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
  // Alt+X exits, which hides the window.
  QTest::keyClick(m_window.get(), Qt::Key_X, Qt::AltModifier);
  QTRY_VERIFY(!m_window->isVisible());
}

void MainWindowTest::inputDuringARunIsDroppedNotReplayed() {
  ModalCloser closer;
  QTest::mouseClick(Find<QRadioButton>(TextExportOption), Qt::LeftButton);
  auto* start = Find<QPushButton>(StartButton);
  // Arriving while the run holds the window: a double-click on Start, the access keys of
  // About and Print, a click on Exit and a close request from the window system.
  m_opener->whileOpening = [&] {
    PostClick(start, true);
    PostKey(m_window.get(), Qt::Key_B, Qt::AltModifier);
    PostKey(m_window.get(), Qt::Key_P, Qt::AltModifier);
    PostClick(Find<QPushButton>(ExitButton));
    QCoreApplication::postEvent(m_window.get(), new QCloseEvent);
  };
  QTest::mouseClick(start, Qt::LeftButton);
  QTRY_COMPARE(m_opener->opened.size(), std::size_t{1});
  // Waits long enough for the queued events to be delivered after the run, then checks that none
  // acted: no second open, no dialog, window still visible.
  QTest::qWait(300);

  QCOMPARE(m_opener->opened.size(), std::size_t{1});
  QCOMPARE(closer.seen.size(), std::size_t{0});
  QVERIFY(m_window->isVisible());
  // Input made after the run counts again.
  QTest::mouseClick(start, Qt::LeftButton);
  QTRY_COMPARE(m_opener->opened.size(), std::size_t{2});
}

// --- Presets ---

void MainWindowTest::presetChoiceTakesThePlaceOfTwoFrames() {
  kinds::ExerciseKind nine;
  nine.steps = {{kinds::Operation::Add}};
  // The first number is fixed at 9 and the second ranges from 2 to 9. That gives 8 distinct sums,
  // the count the preset label shows further down.
  nine.numbers = {{{}, 1, {9}}, {{2, 9}, 1, {}}};
  m_window->SetPresets({{"nine", "人教版一年级上册 · 9加几", "人教版一年级上册 · 9加几",
                         kinds::ExerciseSpace({nine})}});
  auto* list = Find<QComboBox>(PresetList);
  // Two entries: the custom choice, then the single preset that was set.
  QCOMPARE(list->count(), 2);
  QCOMPARE(list->currentText(), QStringLiteral("自定义"));
  QVERIFY(Find<QLabel>(PresetLabel)->isHidden());

  // Choosing the preset keeps all four frames usable but hides the window's own operation, blank
  // and no-repeat controls. The preset's rules label and its blank and form lists take their
  // place.
  ChooseEntry(PresetList, 1);
  // The preset's rules and its blank and form stand in place of the window's own options.
  for (const Control frame : {OperationFrame, FormFrame, RangeFrame, ExportFrame}) {
    QVERIFY(Find<QGroupBox>(frame)->isEnabled());
  }
  QVERIFY(Find<QCheckBox>(AdditionCheck)->isHidden());
  QVERIFY(Find<QRadioButton>(FirstBlankOption)->isHidden());
  QVERIFY(Find<QCheckBox>(NoRepeatCheck)->isHidden());
  QCOMPARE(Find<QLabel>(PresetRulesLabel)->text(), QStringLiteral("两个数：9；2~9；加法；口算"));
  auto* blanks = Find<QComboBox>(PresetBlankList);
  QVERIFY(!blanks->isHidden());
  QCOMPARE(blanks->currentText(), QStringLiteral("计算题"));
  QCOMPARE(Find<QComboBox>(PresetFormList)->count(), 2);  // no 脱式 for two numbers
  // Blank entry 2 puts the blank in the second number, which the rules label then states. Once a
  // blank is chosen, the preset label with its count of 8 is shown.
  ChooseEntry(PresetBlankList, 2);
  QCOMPARE(Find<QLabel>(PresetRulesLabel)->text(),
           QStringLiteral("两个数：9；2~9；加法；口算；空在第二个数"));
  QVERIFY(!Find<QLabel>(PresetLabel)->isHidden());
  QCOMPARE(Find<QLabel>(PresetLabel)->text(),
           QStringLiteral("人教版一年级上册 · 9加几    可生成不重复题目 8 道"));

  // Back to the custom choice, everything the preset hid is shown again, and the preset's own
  // controls and labels are hidden.
  ChooseEntry(PresetList, 0);
  QVERIFY(Find<QGroupBox>(OperationFrame)->isEnabled());
  QVERIFY(Find<QGroupBox>(FormFrame)->isEnabled());
  QVERIFY(Find<QLabel>(PresetLabel)->isHidden());
  QVERIFY(!Find<QCheckBox>(AdditionCheck)->isHidden());
  QVERIFY(!Find<QRadioButton>(FirstBlankOption)->isHidden());
  QVERIFY(Find<QLabel>(PresetRulesLabel)->isHidden());
  QVERIFY(Find<QComboBox>(PresetBlankList)->isHidden());
}

// The presets are offered edition, then term, then unit: each choice picks the first entry
// under it, the unit list the preset itself, and the window shows that preset as the flat list
// of the model would.
void MainWindowTest::presetsAreChosenThroughEditionTermAndUnit() {
  kinds::ExerciseKind sum;
  sum.steps = {{kinds::Operation::Add}};
  sum.numbers = {{{1, 9}, 1, {}}, {{1, 9}, 1, {}}};
  const auto preset = [&](const char* id, const char* edition, const char* term,
                          const char* choice) {
    const std::string title = std::string(edition) + term + " · " + choice;
    // Each preset gets the same exercise space. Only the id, titles, edition, term and unit
    // differ.
    return WindowPreset{id, title, title, kinds::ExerciseSpace({sum}), edition, term, choice};
  };
  m_window->SetPresets({preset("rj-1a", "人教版", "一年级上册", "加法：9加几"),
                        preset("rj-1a-b", "人教版", "一年级上册", "加法：8加几"),
                        preset("rj-1b", "人教版", "一年级下册", "减法：十几减9"),
                        preset("bsd-2a", "北师大版", "二年级上册", "乘法：2~5的乘法口诀")});
  auto* editions = m_window->findChild<QComboBox*>(QStringLiteral("ComboPresetEdition"));
  auto* terms = m_window->findChild<QComboBox*>(QStringLiteral("ComboPresetTerm"));
  auto* units = m_window->findChild<QComboBox*>(QStringLiteral("ComboPresetUnit"));
  QVERIFY(editions && terms && units);
  auto* flat = Find<QComboBox>(PresetList);
  const auto entries = [](const QComboBox* list) {
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
    return shown;
  };
  // Editions appear once each, in order of first appearance, after the custom entry.
  QCOMPARE(entries(editions), (QStringList{"自定义", "人教版", "北师大版"}));
  QCOMPARE(editions->currentText(), QStringLiteral("自定义"));
  QVERIFY(terms->isHidden() && units->isHidden());
  // The flat list is still held by the model but is not shown in the window. The three lists stand
  // in for it.
  QVERIFY(!flat->isVisibleTo(m_window.get()));

  // The flat list holds the custom entry at 0, then the presets in the order given, at 1 to 4. The
  // second edition's only preset is the fourth, so the flat index is 4.
  ChooseIn(editions, 2);
  QCOMPARE(flat->currentIndex(), 4);
  QVERIFY(!terms->isHidden() && !units->isHidden());
  QCOMPARE(entries(terms), QStringList{"二年级上册"});
  QCOMPARE(units->currentText(), QStringLiteral("乘法：2~5的乘法口诀"));
  QVERIFY(Find<QLabel>(PresetLabel)
              ->text()
              .startsWith(QStringLiteral("北师大版二年级上册 · 乘法：2~5的乘法口诀")));

  // The first edition picks its first term and unit, the preset at flat index 1. Unit 1 moves to
  // index 2. Term 1, whose only unit is the third preset, moves to index 3.
  ChooseIn(editions, 1);
  QCOMPARE(entries(terms), (QStringList{"一年级上册", "一年级下册"}));
  QCOMPARE(entries(units), (QStringList{"加法：9加几", "加法：8加几"}));
  QCOMPARE(flat->currentIndex(), 1);
  ChooseIn(units, 1);
  QCOMPARE(flat->currentIndex(), 2);
  ChooseIn(terms, 1);
  QCOMPARE(entries(units), QStringList{"减法：十几减9"});
  QCOMPARE(flat->currentIndex(), 3);
  QVERIFY(Find<QCheckBox>(AdditionCheck)->isHidden());

  // The model's own choice (a saved template, the command line) shows in the lists too.
  ChooseEntry(PresetList, 2);
  QCOMPARE(editions->currentText(), QStringLiteral("人教版"));
  QCOMPARE(terms->currentText(), QStringLiteral("一年级上册"));
  QCOMPARE(units->currentText(), QStringLiteral("加法：8加几"));

  // Edition 0 is the custom entry. It sets the flat list to 0, hides the term and unit lists, and
  // shows the window's own controls again.
  ChooseIn(editions, 0);
  QCOMPARE(flat->currentIndex(), 0);
  QVERIFY(terms->isHidden() && units->isHidden());
  QVERIFY(!Find<QCheckBox>(AdditionCheck)->isHidden());
}

// A preset saved over a built-in one is applied by choosing the built-in, yet the lists show
// the saved name and 删除模板 removes it; choosing the built-in itself forgets it.
void MainWindowTest::aPresetSavedOverABuiltInShowsAsSavedAndCanBeRemoved() {
  kinds::ExerciseKind nine;
  nine.steps = {{kinds::Operation::Add}};
  nine.numbers = {{{}, 1, {9}}, {{2, 9}, 1, {}}};
  const std::string title = "人教版一年级上册 · 9加几";
  m_window->SetPresets(
      {{"nine", title, title, kinds::ExerciseSpace({nine}), "人教版", "一年级上册", "9加几"}});
  MemorySavedPresets saved;
  // The window is given a pointer to `saved`, which lives only until the end of this test.
  m_window->SetSavedPresetActions(&saved);
  auto* editions = m_window->findChild<QComboBox*>(QStringLiteral("ComboPresetEdition"));
  auto* units = m_window->findChild<QComboBox*>(QStringLiteral("ComboPresetUnit"));
  QVERIFY(editions && units);
  auto* remove = Find<QPushButton>(RemovePresetButton);

  // Saving over the built-in says so and shows the saved preset at once.
  ChooseIn(editions, 1);
  {
    ModalCloser closer;
    // The typed name answers the save dialog's input box. The second box seen is the message
    // confirming the save.
    closer.typedName = QStringLiteral("我的九加几");
    QTest::mouseClick(Find<QPushButton>(SavePresetButton), Qt::LeftButton);
    QTRY_COMPARE(closer.seen.size(), std::size_t{2});
    QVERIFY(closer.seen[1].text.contains(QStringLiteral("已保存题目模板“我的九加几”")));
  }
  // The saved entry remembers the built-in preset's id, so applying it selects that preset.
  QCOMPARE(saved.saved.at("我的九加几"), std::string("nine"));
  QCOMPARE(editions->currentText(), QStringLiteral("已保存"));
  QCOMPARE(units->currentText(), QStringLiteral("我的九加几"));
  // The lists show the saved name, while the flat list still sits on the built-in preset at index
  // 1, whose rules apply.
  QCOMPARE(Find<QComboBox>(PresetList)->currentIndex(), 1);  // the built-in's rules apply
  QVERIFY(Find<QCheckBox>(AdditionCheck)->isHidden());
  QVERIFY(remove->isEnabled());

  // Choosing the built-in edition shows the built-in unit. It is not a saved preset, so it cannot
  // be removed.
  ChooseIn(editions, 1);
  QCOMPARE(units->currentText(), QStringLiteral("9加几"));
  QVERIFY(!remove->isEnabled());

  // Entry 2 is the saved edition added after the save, showing the saved name again.
  ChooseIn(editions, 2);
  QCOMPARE(units->currentText(), QStringLiteral("我的九加几"));
  QVERIFY(remove->isEnabled());
  {
    ModalCloser closer;
    // Removing asks for confirmation, and the closer answers it with OK.
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_COMPARE(closer.seen.size(), std::size_t{1});
    QCOMPARE(closer.seen[0].text, QStringLiteral("删除已保存的题目模板“我的九加几”？"));
  }
  QVERIFY(saved.saved.empty());
  // With nothing saved, the saved edition disappears from the list, leaving only the custom entry
  // and the built-in edition, and the choice returns to custom.
  QCOMPARE(editions->count(), 2);
  QCOMPARE(editions->currentText(), QStringLiteral("自定义"));
  QVERIFY(!remove->isEnabled());
}

}  // namespace tandrel

// Builds the QApplication and runs every private slot as a test. The .moc include is needed
// because this Q_OBJECT class is declared inside a .cpp file.
QTEST_MAIN(tandrel::MainWindowTest)
#include "MainWindowTest.moc"
