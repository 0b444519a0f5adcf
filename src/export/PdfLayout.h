#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

#include "export/PdfFont.h"
#include "generation/Generation.h"
#include "generation/WrittenForm.h"
#include "sections/SectionedSheet.h"

namespace tandrel::pdf {

// Everything printed on a page, in points from the paper's top left corner. The layout is
// computed whole before anything is painted, so the PDF file and a printer draw the same
// pages, and tests measure it without rendering.

// What a text is, so that a reader of the layout can find the numbers of a column calculation.
enum class TextRole {
  Header,          // header labels, description, rating line, page number, headings
  Label,           // "7." before an exercise
  Number,          // a number of the exercise line
  Sign,            // an operator sign or "="
  Answer,          // a filled-in blank on an answer page
  FormNumber,      // a number of a column calculation, right-aligned on its units digit
  FormSign,        // an operator sign of a column calculation
  FormTail,        // "……2" after a quotient, right of the units digit
  Divisor,         // the divisor left of a long division's bracket
  SectionHeading,  // "一、口算（40题）" above a section of a sheet
  SheetNumber,     // "卷号 …" at the foot of every page of a copy, and over its teacher's key
  HeaderNumber,    // "卷号 …" beside the name on the first page of a copy
  StepLine,        // "＝" opening a step line, and on an answer page the worked step after it
};

struct PlacedText {
  QPointF baseline;  // left end of the baseline
  QString text;
  double size = 0;  // points
  bool bold = false;
  TextRole role = TextRole::Header;
  QRectF bounds;  // advance width times ascent plus descent
};

// A box drawn around a blank: a box to write into, or around the answer on an answer page.
struct PlacedFrame {
  QRectF rect;
};

struct PlacedRule {
  QLineF line;
  double width = 0;  // points
};

// A cell of a written calculation's grid: a cell to write a digit in is drawn as a light box;
// a given digit or sign is a text of its own centred in its cell.
struct PlacedCell {
  QRectF rect;
  int exercise = 0;  // index into the problem table
  int step = 0;      // the grid of the exercise, in the order worked
  int row = 0;       // the grid's row, from the top
  WrittenRow rowKind = WrittenRow::Number;
  WrittenCell kind = WrittenCell::Empty;
  int place = 0;  // the place value of its column: 0 for the units
};

// A column calculation and the x of the right edge of its units digits.
struct PlacedForm {
  QRectF rect;
  double unitsEdge = 0;
};

// One exercise on a page: its line and, with vertical forms, its column calculations below:
// one, or for a mixed exercise one per worked step, side by side in the order worked.
struct PlacedExercise {
  int exercise = 0;  // index into the problem table
  QRectF cell;
  std::optional<QRectF> form;  // the room all its column calculations take
  std::vector<PlacedForm> forms;
  std::vector<QRectF> stepLines;  // set out in step lines: the room of each, top to bottom
};

struct LaidOutPage {
  bool answers = false;
  std::vector<QRectF> blocks;  // header, description, footer, headings: room nothing else takes
  std::vector<PlacedExercise> exercises;
  std::vector<PlacedText> texts;
  std::vector<PlacedFrame> frames;
  std::vector<PlacedRule> rules;
  std::vector<PlacedCell> cells;
  std::vector<QRectF> fills;  // filled black: the modules of a QR code
};

// A row of the export run's row loop: `count` exercises from `first` on.
struct PdfRow {
  int first = 0;
  int count = 0;
};

struct PdfLayout {
  QSizeF paper;             // A4 portrait
  QRectF printable;         // the paper within its margins
  double exerciseSize = 0;  // font size of the exercises, points
  int columns = 0;          // exercises side by side; PerRow unless they do not fit
  int worksheetPages = 0;   // the answer pages follow these (of several copies: their count)
  std::vector<LaidOutPage> pages;
  std::vector<sections::SheetLabels> copyLabels;  // of a sheet's copies: as printed
};

// Lays out the worksheet's rows page by page: header and description at the top of every
// page, the rating line and "第 N 页 / 共 M 页" at the foot, the rows between them; rows are
// never split across pages. When PerRow exercises do not fit across at a readable size, the
// exercises flow on in as many columns as do, line after line, and pages fill. With
// `settings.answers`, answer pages follow.
PdfLayout LayOutWorksheet(const GeneratedWorksheet& worksheet, const std::vector<PdfRow>& rows,
                          const PdfFont& font);

// Lays out copies of a sheet of sections, each copy from a new page: every section's heading on
// a line of its own, on the page of the section's first row, then its rows as a single worksheet
// of its kind sets them; "卷号 …" at the foot of every page of a copy. The answer pages (for
// copies that ask for answers) follow each copy or all of them; the pages of a copy, its answer
// pages included, are numbered on their own.
PdfLayout LayOutSheets(const std::vector<sections::SectionedSheet>& copies,
                       sections::AnswerPlacement answerPlacement, const PdfFont& font);

}  // namespace tandrel::pdf
