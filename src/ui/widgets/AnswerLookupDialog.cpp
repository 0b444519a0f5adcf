/*
 * Builds the answer-lookup dialog and moves one answer key through it. A typed number, a row
 * chosen from the recent list, or a worksheet file each go to AnswerLookup, and ShowKey puts the
 * returned key and error into the view. Only ShowKey enables printing and saving, and only while a
 * key is shown. m_keyNumber names that key in the PDF title and the suggested file name. Printing
 * and saving both go through PrintKey. The recent list stays empty until Refresh is called.
 */
#include "ui/widgets/AnswerLookupDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <optional>

#include "ui/model/AnswerLookup.h"

namespace tandrel {

namespace {

// The list shows this many of the sheets made last.
constexpr int kRecentShown = 200;

// Cells can be selected but not edited, so clicking a cell picks its row instead of opening an
// editor.
QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

// The key as the dialog shows it, on A4 paper in a fixed-width font, so that columns stay.
void PrintKey(const QString& key, QPrinter& printer) {
  QTextDocument document;
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(11);
  document.setDefaultFont(font);
  document.setPlainText(key);
  // print() spreads the document over the printer's pages; the caller must set the page size and
  // output before calling it.
  document.print(&printer);
}

}  // namespace

AnswerLookupDialog::AnswerLookupDialog(AnswerLookup& lookup, QWidget* parent)
    : QDialog(parent), m_lookup(lookup) {
  setObjectName(QStringLiteral("dlgAnswerLookup"));
  setWindowTitle(QStringLiteral("查答案"));
  auto* column = new QVBoxLayout(this);

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("卷号：")));
  m_number = new QLineEdit;
  m_number->setObjectName(QStringLiteral("txtSheetNumber"));
  m_number->setPlaceholderText(QStringLiteral("页脚上的 8 个字母和数字"));
  // Allows more than the eight characters the placeholder asks for, so pasted text with
  // surrounding spaces still fits; LookUp trims those spaces.
  m_number->setMaxLength(20);
  row->addWidget(m_number, 1);
  auto* find = new QPushButton(QStringLiteral("查找"));
  find->setObjectName(QStringLiteral("cmdFindAnswers"));
  // Enter in the dialog presses this button; every other button has auto-default turned off, so
  // none of them can take that role.
  find->setDefault(true);
  row->addWidget(find);
  auto* fromFile = new QPushButton(QStringLiteral("从文件…"));
  fromFile->setObjectName(QStringLiteral("cmdAnswersFromFile"));
  fromFile->setAutoDefault(false);
  fromFile->setToolTip(
      QStringLiteral("打开 Tandrel 出的带卷号的 PDF、Excel 或 Word 文件，它带着出题的设置"));
  row->addWidget(fromFile);
  column->addLayout(row);

  m_message = new QLabel;
  m_message->setObjectName(QStringLiteral("lblAnswerMessage"));
  m_message->setWordWrap(true);
  column->addWidget(m_message);

  m_key = new QPlainTextEdit;
  m_key->setObjectName(QStringLiteral("txtAnswerKey"));
  m_key->setReadOnly(true);
  // No wrapping and a fixed-width font keep the key's columns lined up on screen, as PrintKey does
  // on paper.
  m_key->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_key->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_key->setMinimumSize(560, 240);
  column->addWidget(m_key, 2);

  column->addWidget(new QLabel(QStringLiteral("最近出的题（点一行查它的答案）：")));
  m_recent = new QTableWidget(0, 3);
  m_recent->setObjectName(QStringLiteral("lstRecentSheets"));
  m_recent->setHorizontalHeaderLabels(
      {QStringLiteral("卷号"), QStringLiteral("出题时间"), QStringLiteral("内容")});
  m_recent->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_recent->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  m_recent->horizontalHeader()->setStretchLastSection(true);
  m_recent->verticalHeader()->setVisible(false);
  m_recent->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_recent->setSelectionMode(QAbstractItemView::SingleSelection);
  m_recent->setMinimumHeight(140);
  column->addWidget(m_recent, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_print = new QPushButton(QStringLiteral("打印…"));
  m_print->setObjectName(QStringLiteral("cmdPrintAnswers"));
  m_save = new QPushButton(QStringLiteral("存为PDF…"));
  m_save->setObjectName(QStringLiteral("cmdSaveAnswersPdf"));
  auto* close = new QPushButton(QStringLiteral("关闭"));
  close->setObjectName(QStringLiteral("cmdCloseAnswers"));
  for (QPushButton* button : {m_print, m_save, close}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  column->addLayout(buttons);
  // Printing and saving stay disabled until ShowKey receives a non-empty key.
  m_print->setEnabled(false);
  m_save->setEnabled(false);

  connect(find, &QPushButton::clicked, this, &AnswerLookupDialog::LookUp);
  connect(fromFile, &QPushButton::clicked, this, &AnswerLookupDialog::OnOpenFile);
  connect(m_number, &QLineEdit::returnPressed, this, &AnswerLookupDialog::LookUp);
  // The lookup follows selection changes rather than clicks, so moving through the list with the
  // arrow keys also looks up each row.
  connect(m_recent, &QTableWidget::itemSelectionChanged, this, &AnswerLookupDialog::OnRecentChosen);
  connect(m_print, &QPushButton::clicked, this, &AnswerLookupDialog::OnPrint);
  connect(m_save, &QPushButton::clicked, this, &AnswerLookupDialog::OnSavePdf);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void AnswerLookupDialog::Refresh() {
  const AnswerLookup::Recent recent = m_lookup.RecentSheets(kRecentShown);
  // Clearing the rows first stops a second Refresh from listing the sheets twice.
  m_recent->setRowCount(0);
  for (const AnswerLookup::RecentSheet& sheet : recent.sheets) {
    const int row = m_recent->rowCount();
    m_recent->insertRow(row);
    m_recent->setItem(row, 0, Cell(sheet.sheetNumber));
    m_recent->setItem(row, 1, Cell(sheet.made.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
    m_recent->setItem(row, 2, Cell(sheet.holds));
  }
  // An empty problem leaves any earlier message in place.
  if (!recent.problem.isEmpty()) m_message->setText(recent.problem);
}

void AnswerLookupDialog::LookUp() {
  const QString number = m_number->text().trimmed();
  // An empty box does nothing, and the key and message already shown stay as they were.
  if (number.isEmpty()) return;
  const AnswerLookup::Key key = m_lookup.AnswerKey(number);
  // The number is kept only when a key came back, so m_keyNumber is empty exactly when the print
  // and save buttons are disabled.
  m_keyNumber = key.text.isEmpty() ? QString() : number;
  ShowKey(key.text, key.error);
}

void AnswerLookupDialog::LookUpInFile(const QString& path) {
  const AnswerLookup::Key key = m_lookup.AnswerKeyInFile(path, m_number->text().trimmed());
  // The key is named after the file without its last extension; for example, a path ending in
  // week1.sheet.pdf gives week1.sheet.
  m_keyNumber = key.text.isEmpty() ? QString() : QFileInfo(path).completeBaseName();
  ShowKey(key.text, key.error);
}

void AnswerLookupDialog::OnOpenFile() {
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("打开题目文件"), {},
      QStringLiteral("题目文件 (*.pdf *.xlsx *.docx *.txt);;所有文件 (*)"));
  // A cancelled file dialog returns an empty path and changes nothing.
  if (!path.isEmpty()) LookUpInFile(path);
}

void AnswerLookupDialog::OnRecentChosen() {
  const QList<QTableWidgetItem*> chosen = m_recent->selectedItems();
  // A selection that has become empty, for example when Refresh removes the rows, is ignored.
  if (chosen.isEmpty()) return;
  // Because whole rows are selected, any chosen cell gives its row, and column 0 of that row holds
  // the number.
  m_number->setText(m_recent->item(chosen.front()->row(), 0)->text());
  // The number is copied into the box first so that LookUp reads it from there, just like a typed
  // number.
  LookUp();
}

void AnswerLookupDialog::ShowKey(const QString& key, const QString& error) {
  m_key->setPlainText(key);
  m_message->setText(error);
  // Both buttons follow whether a key is shown, so an error that comes with no key disables them.
  m_print->setEnabled(!key.isEmpty());
  m_save->setEnabled(!key.isEmpty());
}

std::optional<QString> AnswerLookupDialog::SaveKeyAsPdf(const QString& path) const {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setOutputFileName(path);
  printer.setDocName(QStringLiteral("答案 ") + m_keyNumber);
  PrintKey(m_key->toPlainText(), printer);
  // A file that cannot be written shows up only as the printer's Error state after printing has
  // been tried.
  if (printer.printerState() == QPrinter::Error) {
    return QStringLiteral("无法保存：") + path;
  }
  return std::nullopt;
}

void AnswerLookupDialog::OnPrint() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPrintDialog dialog(&printer, this);
  // Cancelling the print dialog prints nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  PrintKey(m_key->toPlainText(), printer);
}

void AnswerLookupDialog::OnSavePdf() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("存为PDF"),
                                                    QStringLiteral("答案-%1.pdf").arg(m_keyNumber),
                                                    QStringLiteral("PDF文件 (*.pdf)"));
  if (path.isEmpty()) return;
  // Only a failure is reported; a successful save leaves the message as it was.
  if (const std::optional<QString> failure = SaveKeyAsPdf(path)) m_message->setText(*failure);
}

}  // namespace tandrel
