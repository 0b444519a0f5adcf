#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "export/PdfWorksheetWriter.h"
#include "generation/Generation.h"

namespace tandrel::pdftest {

// Fonts and painting need a QGuiApplication; one serves every test of the process.
void EnsureGuiApplication();

// An exercise before its blank is placed: fields 0 to 6 ("=" included) and which of the
// numbers (0, 1, 2) or the result (3) is blanked.
struct Exercise {
  std::vector<std::string> fields;
  int blankSlot = 3;
};
Exercise Two(std::string a, std::string sign, std::string b, std::string result, int blankSlot);
Exercise Three(std::string a, std::string sign1, std::string b, std::string sign2, std::string c,
               std::string result, int blankSlot);

struct SheetOptions {
  int operandCount = 2;
  int perRow = 4;
  bool vertical = false;
  bool mixed = false;
  bool answers = false;
  bool renumberPerPage = false;
  std::string description = "二个数运算：加法(20以内无进位加法),计算题";
};

// A finished run over `exercises`: the blanks placed and their texts kept as the answers.
GeneratedWorksheet Worksheet(const SheetOptions& options, const std::vector<Exercise>& exercises);

// `count` exercises whose numbers have `digits` digits, signs and blank places taking turns,
// results as long as a product of such numbers can be, some with a remainder.
GeneratedWorksheet DigitsWorksheet(SheetOptions options, int count, int digits);

// Drives `writer` through the export run's row loop.
void RunRowLoop(WorksheetWriter& writer, int count, int perRow);

// A PDF writer that has seen the row loop over `worksheet`, printing in the system's font.
// `worksheet` must outlive it.
struct WrittenPdf {
  explicit WrittenPdf(const GeneratedWorksheet& worksheet);
  PdfWorksheetWriter writer;
  PdfWorksheetWriter::Pages pages;
};

// The text of every page, as `pdftotext -layout` reads it.
QStringList PageTexts(const QString& pdfPath);
// The page's text with all white space removed.
QString Squeezed(const QString& text);

// A word as `pdftotext -bbox` reads it, in points from the page's top left corner.
struct Word {
  int page = 0;  // from 0
  QRectF box;
  QString text;
};
std::vector<Word> Words(const QString& pdfPath);

// Runs a tool of the system; the test fails when it cannot run or reports an error.
QString RunTool(const QString& program, const QStringList& arguments);

}  // namespace tandrel::pdftest
