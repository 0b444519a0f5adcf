#include "export/DocxLayout.h"

#include <algorithm>
#include <cmath>

#include "export/DocxExercise.h"
#include "export/DocxXml.h"
#include "export/WorkbookCells.h"
#include "export/WorkbookLayout.h"
#include "generation/WorkedSteps.h"
#include "generation/WrittenForm.h"

namespace tandrel::docx {

namespace {

// A4 portrait, in points.
constexpr double kPageWidth = 595.3;
constexpr double kPageHeight = 841.9;
constexpr double kSideMargin = 42.5;  // 1.5 cm
constexpr double kTextWidth = kPageWidth - 2 * kSideMargin;
constexpr double kHeaderDistance = 28.35;  // 1 cm from the paper's edge
constexpr double kFooterDistance = 28.35;
constexpr double kHeaderSize = 12.0;
constexpr double kHeaderLineHeight = 18.0;
constexpr double kFooterSize = 10.5;
constexpr double kFooterLineHeight = 16.0;
constexpr double kWritingLineSpacing = 2.5;
constexpr double kBottomMargin = kFooterDistance + kFooterLineHeight + 12.0;
// Room kept free on every page for the paragraphs that separate tables and end the page.
constexpr double kPageReserve = 8.0;

// Exercises print at this size when they fit across the page, and no smaller than the least
// size; below it, fewer exercises stand side by side.
constexpr double kLargestSize = 14.0;
constexpr double kLeastSize = 11.0;
constexpr double kHeadingSize = 13.0;
constexpr double kHeadingHeight = 26.0;
constexpr double kCellPadding = 4.0;  // the cell margins, both sides, and a little air
// Advances in ems of the exercise font: digits and other narrow characters, and the signs and
// Chinese characters.
constexpr double kNarrowEms = 0.58;
constexpr double kWideEms = 1.0;
// A comparison's circle, larger than the text so that the relation can be written in it, and
// its column with room on either side.
constexpr double kCircleScale = 1.3;
constexpr double kCircleColumnEms = 2.0;
// A blank's box: room for its answer and as much again around it, never narrower than this.
constexpr double kLeastBlankEms = 1.75;
constexpr double kBlankRoomEms = 0.8;
constexpr double kWidestGapEms = 3.0;
constexpr double kBoxInset = 2.5;  // points between a blank's box and its cell's edges
// A written calculation's cells: about 7 mm at the largest size; the carries' row is low; a
// cell's width apart between the grids of two steps.
constexpr double kWrittenCellEms = 1.45;
constexpr double kCarriesShare = 0.5;

// A stacked fraction is as wide as its wider term and a little more for its bar; a sheet with
// fractions has taller rows and boxes, to hold them.
constexpr double kFractionBarEms = 0.3;
constexpr double kFractionRowEms = 2.8;
constexpr double kFractionBoxEms = 2.3;

double PlainEms(std::string_view text) {
  double ems = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) ems += kNarrowEms;
    if (byte >= 0xC0) ems += kWideEms;  // the first byte of a character beyond ASCII
  }
  return ems;
}

double Ems(std::string_view text) {
  double ems = 0;
  for (const TextPiece& piece : SplitFractions(text)) {
    ems += PlainEms(piece.text);
    if (piece.Stacked()) {
      ems += std::max(PlainEms(piece.numerator), PlainEms(piece.denominator)) + kFractionBarEms;
    }
  }
  return ems;
}

bool HasStackedFraction(std::string_view text) {
  const std::vector<TextPiece> pieces = SplitFractions(text);
  return std::any_of(pieces.begin(), pieces.end(),
                     [](const TextPiece& piece) { return piece.Stacked(); });
}

// Lines a text of `ems` at `size` takes across the text width.
int LinesOf(double ems, double size) {
  return std::max(1, static_cast<int>(std::ceil(ems * size / kTextWidth)));
}

// ---------------------------------------------------------------------------------------------
// Header and footer.

// The workbook's header codes as runs: "&U" switches underlining, "&B" bold, "&P" and "&N" are
// the page number and page count.
std::string CodedRuns(const std::string& text, RunStyle style) {
  std::string runs;
  std::string plain;
  const auto flush = [&] {
    if (!plain.empty()) runs += Run(plain, style);
    plain.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char code = i + 1 < text.size() && text[i] == '&' ? text[i + 1] : '\0';
    if (code == 'U' || code == 'B' || code == 'P' || code == 'N') {
      flush();
      if (code == 'B') style.bold = !style.bold;
      if (code == 'U') {
        // Underlined spaces are the places to write on: spread out, so there is room to write.
        style.underline = !style.underline;
        style.letterSpacing = style.underline ? kWritingLineSpacing : 0.0;
      }
      if (code == 'P') runs += FieldRun("PAGE", style);
      if (code == 'N') runs += FieldRun("NUMPAGES", style);
      ++i;
    } else {
      plain += text[i];
    }
  }
  flush();
  return runs;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

int HeaderLineCount(const std::string& header) {
  int count = 0;
  for (std::string line : Lines(header)) {
    std::erase(line, '&');  // the codes print nothing; their letters count as a little room
    count += LinesOf(Ems(line), kHeaderSize);
  }
  return count;
}

const char* kPartNamespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

std::string HeaderPart(const std::string& header) {
  std::string paragraphs;
  for (const std::string& line : Lines(header)) {
    paragraphs += Paragraph(CodedRuns(line, {kHeaderSize, false, false}),
                            {.align = Align::Left, .lineHeight = kHeaderLineHeight});
  }
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:hdr") +
         kPartNamespaces + ">" + paragraphs + "</w:hdr>";
}

// The rating line in the middle, "第 N 页 / 共 M 页" at the right.
std::string FooterPart(const std::string& ratingLine) {
  const RunStyle style{kFooterSize, false, false};
  const std::string tabs = TabStop("center", kTextWidth / 2) + TabStop("right", kTextWidth);
  const std::string runs =
      TabRun() + Run(ratingLine, style) + TabRun() + CodedRuns(WorkbookPageNumbers(), style);
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:ftr") +
         kPartNamespaces + ">" + Paragraph(runs, {.lineHeight = kFooterLineHeight, .tabs = tabs}) +
         "</w:ftr>";
}

// ---------------------------------------------------------------------------------------------
// The columns of a group's tables.

// One line of a vertical form: the sign under the first number's column, the number right-
// aligned in one cell from the first sign's column to the result's; a blank is a box around
// that cell, the result line has a rule above it.
struct FormLine {
  std::string sign;
  std::string number;
  bool blank = false;
  bool result = false;
};

// The lines of an exercise's vertical form: each number under the one before, its sign beside
// it, the result under a rule. A mixed exercise is set out as its two worked steps.
std::vector<FormLine> FormLines(const Exercise& exercise) {
  const auto linesOf = [](const DocxExercise& read) {
    std::vector<FormLine> lines;
    for (int place = 0; place < read.operandCount; ++place) {
      const auto at = static_cast<std::size_t>(place);
      lines.push_back({place == 0 ? std::string() : read.signs[at - 1], read.places[at],
                       read.blank[at], false});
    }
    lines.push_back({{}, read.places[kResultIndex], read.blank[kResultIndex], true});
    return lines;
  };
  if (exercise.form == PracticeForm::Written) return {};
  if (exercise.form != PracticeForm::WorkedSteps) return linesOf(ReadExercise(exercise));
  std::vector<FormLine> lines;
  for (const DocxExercise& step : ReadWorkedSteps(exercise)) {
    const std::vector<FormLine> stepLines = linesOf(step);
    lines.insert(lines.end(), stepLines.begin(), stepLines.end());
  }
  return lines;
}

// Columns of one exercise: its number, the numbers and signs, "=", the result, a gap.
struct Grid {
  int operandCount = 2;
  int across = 1;
  double size = kLargestSize;
  std::vector<double> widths;  // of one exercise, in points

  int Columns() const { return static_cast<int>(widths.size()); }
  int EqualsColumn() const { return operandCount == 3 ? 6 : 4; }
  int ResultColumn() const { return EqualsColumn() + 1; }
  // The grid column of a number or the result by its place (0 to 3).
  int PlaceColumn(int place) const {
    return place == kResultIndex ? ResultColumn() : 1 + 2 * place;
  }
  double LabelSize() const { return size * 0.75; }
  double LabelGap() const { return size * 0.3; }
  bool fractions = false;  // some exercise of the group prints a stacked fraction
  double RowHeight() const { return size * (fractions ? kFractionRowEms : 2.0); }
  double FormRowHeight() const { return size * (fractions ? kFractionRowEms : 1.6); }
  double GapHeight() const { return size * 0.6; }
  double BoxHeight() const { return size * (fractions ? kFractionBoxEms : 1.6); }
  double WrittenCell() const { return size * kWrittenCellEms; }
  // The row under an exercise's line that holds its written calculation, in cells, and the
  // air around the grids.
  double writtenCells = 0;
  double WrittenRowHeight() const { return (writtenCells + 0.6) * WrittenCell(); }
  double FormBoxHeight() const { return size * (fractions ? kFractionBoxEms : 1.35); }
};

// How wide each column of a group is, in ems of the exercise font (the label in ems of its own).
struct ColumnEms {
  double label = 0;
  std::array<double, 4> places{};  // by place
  std::array<bool, 4> boxed{};     // a blank falls there
  double form = 0;                 // the widest number or blank of the vertical forms
  double writtenWidth = 0;         // the grids of the widest written calculation, in cells
  double writtenHeight = 0;        // the tallest grids, in cells
  bool circled = false;            // a comparison's circle stands in the "=" column
  bool fractions = false;          // a fraction prints stacked on a line, a step or an answer
};

bool HasColumnForms(const GeneratedWorksheet& worksheet) {
  return SetsOutColumnForms(worksheet.exercises, worksheet.settings.vertical);
}

double GridRowCells(const WrittenGridRow& row) {
  return row.kind == WrittenRow::Carries ? kCarriesShare : 1.0;
}

// Row `r` of grids side by side, as tall as its tallest grid's row.
double RowCells(const std::vector<WrittenGrid>& grids, std::size_t r) {
  double height = 0;
  for (const WrittenGrid& grid : grids) {
    if (r < grid.rows.size()) height = std::max(height, GridRowCells(grid.rows[r]));
  }
  return height;
}

std::size_t RowsOf(const std::vector<WrittenGrid>& grids) {
  std::size_t rows = 0;
  for (const WrittenGrid& grid : grids) rows = std::max(rows, grid.rows.size());
  return rows;
}

double GridsHeightCells(const std::vector<WrittenGrid>& grids) {
  double height = 0;
  for (std::size_t r = 0; r < RowsOf(grids); ++r) height += RowCells(grids, r);
  return height;
}

// The grids side by side, a cell apart.
double GridsWidthCells(const std::vector<WrittenGrid>& grids) {
  double width = 0;
  for (const WrittenGrid& grid : grids) width += grid.columns + (width > 0 ? 1 : 0);
  return width;
}

double PlaceEms(const DocxExercise& exercise, int place) {
  const auto at = static_cast<std::size_t>(place);
  if (!exercise.blank[at]) return Ems(exercise.places[at]);
  return std::max(Ems(exercise.answer), kLeastBlankEms) + kBlankRoomEms +
         Ems(exercise.blankOpening + exercise.blankClosing);
}

bool PrintsFraction(const Exercise& exercise) {
  for (int part = 0; part < kRowPartCount; ++part) {
    if (HasStackedFraction(PartText(exercise, part))) return true;
  }
  const std::vector<std::string> steps = StepLineTexts(exercise);
  return HasStackedFraction(AnswerText(exercise)) ||
         std::any_of(steps.begin(), steps.end(), HasStackedFraction);
}

ColumnEms MeasureGroup(const DocxGroup& group, int largestNumber) {
  ColumnEms ems;
  ems.label = Ems(std::to_string(largestNumber) + ".");
  const GeneratedWorksheet& worksheet = *group.worksheet;
  for (std::size_t i = 0; i < worksheet.exercises.size(); ++i) {
    const DocxExercise exercise = ReadExercise(worksheet.exercises[i]);
    for (int place = 0; place < 4; ++place) {
      const auto at = static_cast<std::size_t>(place);
      ems.places[at] = std::max(ems.places[at], PlaceEms(exercise, place));
      ems.boxed[at] = ems.boxed[at] || exercise.blank[at];
    }
    ems.circled = ems.circled || exercise.relationBlank;
    ems.fractions = ems.fractions || PrintsFraction(worksheet.exercises[i]);
    const Exercise& typed = worksheet.exercises[i];
    if (WritesRemainderApart(typed)) {
      ems.places[kResultIndex] = std::max(ems.places[kResultIndex], Ems(kRemainderBlanks));
    }
    const std::vector<WrittenGrid> grids = WrittenGridsOf(typed);
    ems.writtenWidth = std::max(ems.writtenWidth, GridsWidthCells(grids));
    ems.writtenHeight = std::max(ems.writtenHeight, GridsHeightCells(grids));
    if (!worksheet.settings.vertical) continue;
    for (const FormLine& line : FormLines(worksheet.exercises[i])) {
      ems.form = std::max(ems.form, line.blank ? kLeastBlankEms + kBlankRoomEms : Ems(line.number));
    }
  }
  return ems;
}

std::vector<double> WidthsAt(const ColumnEms& ems, int operandCount, double size) {
  const double label = size * 0.75;
  const auto place = [&](int p) {
    const auto at = static_cast<std::size_t>(p);
    return std::max(ems.places[at], kNarrowEms) * size + kCellPadding +
           (ems.boxed[at] ? 2 * kBoxInset : 0.0);
  };
  const double sign = kWideEms * size + kCellPadding;
  std::vector<double> widths{ems.label * label + size * 0.3 + kCellPadding, place(0), sign,
                             place(1)};
  if (operandCount == 3) widths.insert(widths.end(), {sign, place(2)});
  const double equals = ems.circled ? kCircleColumnEms * size + kCellPadding : sign * 0.7;
  widths.insert(widths.end(), {equals, place(3), size * 0.5});
  // A vertical form's numbers stand from the first sign's column to the last number's.
  const std::size_t lastNumber = operandCount == 3 ? 5 : 3;
  double formWidth = 0;
  for (std::size_t c = 2; c <= lastNumber; ++c) formWidth += widths[c];
  const double formNeeds = ems.form * size + kCellPadding + 2 * kBoxInset;
  if (formWidth < formNeeds) widths[lastNumber] += formNeeds - formWidth;
  // A written calculation stands under the line, from the first number's column to the gap.
  double lineWidth = 0;
  for (std::size_t c = 1; c + 1 < widths.size(); ++c) lineWidth += widths[c];
  const double writtenNeeds =
      ems.writtenWidth > 0 ? ems.writtenWidth * kWrittenCellEms * size + 2 * kCellPadding : 0;
  if (lineWidth < writtenNeeds) widths[lastNumber] += writtenNeeds - lineWidth;
  return widths;
}

double Sum(const std::vector<double>& widths) {
  double sum = 0;
  for (const double width : widths) sum += width;
  return sum;
}

// The room left across the page goes to the gaps between the exercises, up to a few ems, so
// that one exercise's result stands well apart from the next one's number.
Grid SpreadOut(Grid grid) {
  const double left = kTextWidth - grid.across * Sum(grid.widths);
  grid.widths.back() += std::clamp(left / grid.across, 0.0, kWidestGapEms * grid.size);
  return grid;
}

// As many exercises across as fit at kLeastSize, `perRow` at most, at the largest size up to
// kLargestSize at which they fit.
Grid FitGrid(const ColumnEms& ems, int operandCount, int perRow) {
  Grid grid;
  grid.operandCount = operandCount;
  const double leastWidth = Sum(WidthsAt(ems, operandCount, kLeastSize));
  grid.across = std::clamp(static_cast<int>(kTextWidth / leastWidth), 1, std::max(1, perRow));
  grid.size = kLargestSize;
  grid.widths = WidthsAt(ems, operandCount, grid.size);
  while (grid.size > kLeastSize && grid.across * Sum(grid.widths) > kTextWidth) {
    grid.size -= 0.5;
    grid.widths = WidthsAt(ems, operandCount, grid.size);
  }
  // A single exercise wider than the page at the least size is made to fit.
  const double scale = std::min(1.0, kTextWidth / (grid.across * Sum(grid.widths)));
  for (double& width : grid.widths) width *= scale;
  grid.size *= scale;
  grid.writtenCells = ems.writtenHeight;
  grid.fractions = ems.fractions;
  return SpreadOut(grid);
}

std::vector<double> TableColumns(const Grid& grid) {
  std::vector<double> columns;
  for (int k = 0; k < grid.across; ++k) {
    columns.insert(columns.end(), grid.widths.begin(), grid.widths.end());
  }
  return columns;
}

// ---------------------------------------------------------------------------------------------
// Rows of exercises.

Cell TextCell(const Grid& grid, int column, const std::string& text, const RunStyle& style,
              Align align, Edges edges = {}) {
  const std::string runs = text.empty() ? std::string() : RunsStackingFractions(text, style);
  return {grid.widths[static_cast<std::size_t>(column)], 1, Paragraph(runs, {.align = align}),
          edges};
}

// A blank: a box inside the cell, holding `answer` in bold on an answer page.
Cell BoxCell(double width, int span, const std::string& answer, const Grid& grid, double height) {
  const std::string runs =
      answer.empty() ? std::string() : RunsStackingFractions(answer, {grid.size, true, false});
  const ParagraphStyle box{.align = Align::Center, .lineHeight = height, .boxInset = kBoxInset};
  return {width, span, Paragraph(runs, box), {}};
}

// Spaces that do not break: a plain or an ideographic space at the end of a paragraph drops out
// of the box.
constexpr const char* kNoBreakSpace = "\u00A0";
constexpr int kBlankRoomSpaces = 7;  // about two ems

// A blank number with brackets beside it: the box is drawn around the run between them, room
// to write as wide as the plain box gives, on an answer page the answer in bold.
Cell BracketedBoxCell(double width, const DocxExercise& exercise, bool answered, const Grid& grid) {
  const RunStyle plain{grid.size, false, false};
  std::string room;
  for (int i = 0; i < kBlankRoomSpaces; ++i) room += kNoBreakSpace;
  const std::string inside = answered ? kNoBreakSpace + exercise.answer + kNoBreakSpace : room;
  const std::string runs = Run(exercise.blankOpening, plain) +
                           RunsStackingFractions(inside, {grid.size, answered, false, 0, true}) +
                           Run(exercise.blankClosing, plain);
  return {width, 1, Paragraph(runs, {.align = Align::Center, .lineHeight = grid.BoxHeight()}), {}};
}

// "=", or a comparison's circle; on an answer page its relation, in bold.
Cell EqualsCell(const Grid& grid, int column, const DocxExercise& exercise, bool answered) {
  if (!exercise.relationBlank)
    return TextCell(grid, column, exercise.equals, {grid.size, false, false}, Align::Center);
  if (answered)
    return TextCell(grid, column, exercise.answer, {grid.size, true, false}, Align::Center);
  return TextCell(grid, column, kCompareCircle, {grid.size * kCircleScale, false, false},
                  Align::Center);
}

// An exercise's line: its number, then its numbers, signs and result; a blank is a box, on an
// answer page with the answer in it, in bold.
void AddExerciseCells(std::vector<Cell>& cells, const Grid& grid, const DocxExercise& exercise,
                      const std::string& numberText, bool answered, bool remainderApart) {
  const RunStyle plain{grid.size, false, false};
  // The number keeps apart from the exercise's first number.
  const std::string label = Run(numberText, {grid.LabelSize(), true, false});
  cells.push_back({grid.widths[0],
                   1,
                   Paragraph(label, {.align = Align::Right, .rightIndent = grid.LabelGap()}),
                   {}});
  for (int column = 1; column < grid.Columns() - 1; ++column) {
    // Worked in step lines, the exercise's line ends with it: the steps below give the result.
    if (exercise.stepLines && column >= grid.EqualsColumn()) {
      cells.push_back(TextCell(grid, column, {}, plain, Align::Left));
    } else if (column == grid.EqualsColumn()) {
      cells.push_back(EqualsCell(grid, column, exercise, answered));
    } else if (column % 2 == 0) {
      const std::string& sign = exercise.signs[static_cast<std::size_t>(column / 2 - 1)];
      cells.push_back(TextCell(grid, column, sign, plain, Align::Center));
    } else {
      const int place = column == grid.ResultColumn() ? kResultIndex : (column - 1) / 2;
      const auto at = static_cast<std::size_t>(place);
      const bool bracketed = !exercise.blankOpening.empty() || !exercise.blankClosing.empty();
      if (place == kResultIndex && remainderApart && !answered) {
        cells.push_back(
            TextCell(grid, column, std::string(kRemainderBlanks), plain, Align::Center));
      } else if (exercise.blank[at] && bracketed) {
        cells.push_back(BracketedBoxCell(grid.widths[static_cast<std::size_t>(column)], exercise,
                                         answered, grid));
      } else if (exercise.blank[at]) {
        cells.push_back(BoxCell(grid.widths[static_cast<std::size_t>(column)], 1,
                                answered ? exercise.answer : std::string(), grid,
                                grid.BoxHeight()));
      } else {
        cells.push_back(TextCell(grid, column, exercise.places[at], plain, Align::Center));
      }
    }
  }
  cells.push_back(TextCell(grid, grid.Columns() - 1, {}, plain, Align::Left));
}

void AddFormCells(std::vector<Cell>& cells, const Grid& grid, const FormLine& line) {
  const auto width = [&](int first, int last) {
    double sum = 0;
    for (int c = first; c <= last; ++c) sum += grid.widths[static_cast<std::size_t>(c)];
    return sum;
  };
  const RunStyle plain{grid.size, false, false};
  const Edges rule{line.result, false, false, false};
  cells.push_back({width(0, 0), 1, {}, {}});
  cells.push_back({width(1, 1), 1,
                   Paragraph(line.sign.empty() ? std::string() : Run(line.sign, plain),
                             {.align = Align::Center}),
                   rule});
  const int last = grid.EqualsColumn() - 1;
  if (line.blank) {
    Cell box = BoxCell(width(2, last), last - 1, {}, grid, grid.FormBoxHeight());
    box.edges = rule;
    cells.push_back(box);
  } else {
    cells.push_back({width(2, last), last - 1,
                     Paragraph(RunsStackingFractions(line.number, plain), {.align = Align::Right}),
                     rule});
  }
  cells.push_back({width(last + 1, grid.Columns() - 1), grid.Columns() - 1 - last, {}, {}});
}

// A written calculation's grids side by side in a table of their own: a digit or sign centred in
// its cell, a box for each digit to write, the rules under the rows that have one, a long
// division's bracket as the top and left edges of its dividend's cells.
std::string WrittenTable(const std::vector<WrittenGrid>& grids, const Grid& grid) {
  const double cell = grid.WrittenCell();
  const RunStyle plain{grid.size, false, false};
  std::vector<double> columns;
  for (const WrittenGrid& written : grids) {
    if (!columns.empty()) columns.push_back(cell);
    columns.insert(columns.end(), static_cast<std::size_t>(written.columns), cell);
  }
  std::string xml;
  for (std::size_t r = 0; r < RowsOf(grids); ++r) {
    std::vector<Cell> cells;
    for (const WrittenGrid& written : grids) {
      if (!cells.empty()) cells.push_back({cell, 1, {}, {}});
      if (r >= written.rows.size()) {
        for (int c = 0; c < written.columns; ++c) cells.push_back({cell, 1, {}, {}});
        continue;
      }
      const WrittenGridRow& row = written.rows[r];
      const bool bracket = written.longDivision && static_cast<int>(r) == written.bracketRow;
      for (int c = 0; c < written.columns; ++c) {
        const WrittenGridCell& source = row.cells[static_cast<std::size_t>(c)];
        Edges edges = source.kind == WrittenCell::Write ? Edges::Box() : Edges{};
        edges.bottom = edges.bottom || row.ruleBelow;
        if (bracket && c >= written.bracketColumn) edges.top = true;
        if (bracket && c == written.bracketColumn) edges.left = true;
        const std::string digit = source.text + (source.pointAfter ? "." : "");
        const std::string text =
            source.kind == WrittenCell::Given ? Run(digit, plain) : std::string();
        cells.push_back({cell, 1, Paragraph(text, {.align = Align::Center}), edges});
      }
    }
    xml += TableRow(cells, RowCells(grids, r) * cell);
  }
  return Table(columns, xml, false);
}

// Under an exercise's line, from its first number's column on: its written calculation.
void AddWrittenCells(std::vector<Cell>& cells, const Grid& grid,
                     const std::vector<WrittenGrid>& grids) {
  cells.push_back({grid.widths[0], 1, {}, {}});
  double rest = 0;
  for (std::size_t c = 1; c < grid.widths.size(); ++c) rest += grid.widths[c];
  // A cell ends in a paragraph; a low one, so that the grids keep their room.
  const std::string content = grids.empty()
                                  ? std::string()
                                  : WrittenTable(grids, grid) + Paragraph({}, {.lineHeight = 1.0});
  cells.push_back({rest, grid.Columns() - 1, content, {}, true});
}

// One step line of an exercise: its lead ("＝", an equation's "解：") under its first number,
// then room to write, on an answer page the worked step.
void AddStepLineCells(std::vector<Cell>& cells, const Grid& grid, const std::string& lead,
                      const std::string& text) {
  cells.push_back({grid.widths[0], 1, {}, {}});
  double rest = 0;
  for (std::size_t c = 1; c < grid.widths.size(); ++c) rest += grid.widths[c];
  const RunStyle plain{grid.size, false, false};
  const std::string runs =
      Run(lead, plain) +
      (text.empty() ? std::string() : RunsStackingFractions(text, {grid.size, true, false}));
  cells.push_back({rest, grid.Columns() - 1, Paragraph(runs, {.align = Align::Left}), {}});
}

// Cells of the columns of an exercise place that this row leaves empty.
void AddEmptyExercise(std::vector<Cell>& cells, const Grid& grid) {
  cells.push_back({Sum(grid.widths), grid.Columns(), {}, {}});
}

// ---------------------------------------------------------------------------------------------
// Pages.

// Fills pages from the top: tables of rows, and paragraphs between them; a new page starts with
// an explicit break when the next piece does not fit.
class PageFiller {
 public:
  explicit PageFiller(double capacity) : m_capacity(capacity) {}

  // Starts a new page unless `height` points fit on the page open. True when a page began.
  bool MakeRoom(double height) {
    if (m_pageOpen && m_used + height <= m_capacity) return false;
    EndTable();
    if (m_page > 0) m_body += PageBreak();
    ++m_page;
    m_used = 0;
    m_pageOpen = true;
    m_separated = true;
    return true;
  }

  void AddParagraph(const std::string& xml, double height) {
    EndTable();
    m_body += xml;
    m_used += height;
    m_separated = true;
  }

  void AddRows(const std::vector<double>& columns, const std::string& rows, double height) {
    if (!m_tableRows.empty() && columns != m_tableColumns) EndTable();
    // Two tables with nothing between them would join into one.
    if (m_tableRows.empty() && !m_separated) m_body += Paragraph({}, {.lineHeight = 1.0});
    m_tableColumns = columns;
    m_tableRows += rows;
    m_used += height;
  }

  int Page() const { return m_page; }

  std::string TakeBody() {
    EndTable();
    return std::move(m_body);
  }

 private:
  void EndTable() {
    if (m_tableRows.empty()) return;
    m_body += Table(m_tableColumns, m_tableRows);
    m_tableRows.clear();
    m_separated = false;
  }

  double m_capacity;
  std::string m_body;
  std::vector<double> m_tableColumns;
  std::string m_tableRows;
  double m_used = 0;
  int m_page = 0;  // the page open, from 1; 0 before the first
  bool m_pageOpen = false;
  bool m_separated = true;  // nothing since the last table but a paragraph
};

std::string HeadingParagraph(const std::string& text) {
  return Paragraph(Run(text, {kHeadingSize, true, false}),
                   {.lineHeight = kHeadingHeight, .keepWithNext = true});
}

// A row of the worksheet as the answer key repeats it.
struct NumberedExercise {
  int index = 0;
  int number = 0;
};
struct AnswerRow {
  const DocxGroup* group = nullptr;
  const Grid* grid = nullptr;
  int worksheetPage = 0;
  bool opensGroup = false;
  std::vector<NumberedExercise> exercises;
};

class DocumentLayout {
 public:
  DocumentLayout(const DocxSheet& sheet, double capacity, double answerCapacity)
      : m_sheet(sheet), m_worksheet(capacity), m_answerPages(answerCapacity) {}

  void Write() {
    const int largest = LargestNumber();
    m_grids.reserve(m_sheet.groups.size());
    for (const DocxGroup& group : m_sheet.groups) {
      const WorksheetSettings& settings = group.worksheet->settings;
      m_grids.push_back(
          FitGrid(MeasureGroup(group, largest), settings.operandCount, settings.perRow));
    }
    for (std::size_t g = 0; g < m_sheet.groups.size(); ++g) {
      WriteGroup(m_sheet.groups[g], m_grids[g]);
    }
    if (m_sheet.answers) WriteAnswers();
  }

  std::string WorksheetBody() { return m_worksheet.TakeBody(); }

  // Each exercise's page and number as the worksheet prints them, by group.
  sections::SheetLabels Labels() const {
    sections::SheetLabels labels;
    for (const DocxGroup& group : m_sheet.groups)
      labels.emplace_back(group.worksheet->exercises.size());
    for (const AnswerRow& row : m_answerRows) {
      auto& group = labels[static_cast<std::size_t>(row.group - m_sheet.groups.data())];
      for (const NumberedExercise& exercise : row.exercises) {
        group[static_cast<std::size_t>(exercise.index)] = {row.worksheetPage, exercise.number};
      }
    }
    return labels;
  }
  std::string AnswerBody() { return m_answerPages.TakeBody(); }

 private:
  void WriteGroup(const DocxGroup& group, const Grid& grid) {
    if (m_sheet.groupsNumberThemselves) m_counter = group.firstNumber - 1;
    const int count = static_cast<int>(group.worksheet->exercises.size());
    bool opensGroup = true;
    for (int first = 0; first < count; first += grid.across) {
      const double block = BlockHeight(group, grid);
      const bool heading = opensGroup && !group.heading.empty();
      if (m_worksheet.MakeRoom(block + (heading ? kHeadingHeight : 0.0)) &&
          m_sheet.renumberPerPage) {
        m_counter = 0;
      }
      if (heading) m_worksheet.AddParagraph(HeadingParagraph(group.heading), kHeadingHeight);
      AnswerRow row{&group, &grid, m_worksheet.Page(), opensGroup, {}};
      for (int k = 0; k < grid.across && first + k < count; ++k) {
        row.exercises.push_back({first + k, ++m_counter});
      }
      m_worksheet.AddRows(TableColumns(grid), BlockRows(row, false), block);
      m_answerRows.push_back(std::move(row));
      opensGroup = false;
    }
  }

  double BlockHeight(const DocxGroup& group, const Grid& grid) const {
    const WorksheetSettings& settings = group.worksheet->settings;
    double height = grid.RowHeight() + grid.GapHeight() + StepLineHeight(group, grid);
    if (HasColumnForms(*group.worksheet)) height += FormRows(settings) * grid.FormRowHeight();
    if (grid.writtenCells > 0) height += grid.WrittenRowHeight();
    return height;
  }

  static double StepLineHeight(const DocxGroup& group, const Grid& grid) {
    return StepLineCount(group.worksheet->exercises) * grid.RowHeight();
  }

  // The step lines under a row, on an answer page with the worked steps.
  std::string StepLineRowsOf(const AnswerRow& row, bool answered) const {
    const Grid& grid = *row.grid;
    const GeneratedWorksheet& worksheet = *row.group->worksheet;
    std::string rows;
    for (int step = 0; step < StepLineCount(worksheet.exercises); ++step) {
      std::vector<Cell> cells;
      for (int k = 0; k < grid.across; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const Exercise* exercise =
            at < row.exercises.size()
                ? &worksheet.exercises[static_cast<std::size_t>(row.exercises[at].index)]
                : nullptr;
        const std::vector<std::string> texts = exercise && SetOutAsStepLines(*exercise)
                                                   ? StepLineTexts(*exercise)
                                                   : std::vector<std::string>{};
        if (static_cast<std::size_t>(step) < texts.size()) {
          const auto line = static_cast<std::size_t>(step);
          AddStepLineCells(cells, grid, StepLineLead(*exercise, line), answered ? texts[line] : "");
        } else {
          AddEmptyExercise(cells, grid);
        }
      }
      rows += TableRow(cells, grid.RowHeight());
    }
    return rows;
  }

  // A row of exercises, with their vertical forms on the worksheet, and a gap below.
  std::string BlockRows(const AnswerRow& row, bool answered) const {
    const Grid& grid = *row.grid;
    const GeneratedWorksheet& worksheet = *row.group->worksheet;
    const int largest = LargestNumber();
    std::vector<Cell> cells;
    for (int k = 0; k < grid.across; ++k) {
      if (k >= static_cast<int>(row.exercises.size())) {
        AddEmptyExercise(cells, grid);
        continue;
      }
      const NumberedExercise& numbered = row.exercises[static_cast<std::size_t>(k)];
      const auto index = static_cast<std::size_t>(numbered.index);
      const Exercise& exercise = worksheet.exercises[index];
      AddExerciseCells(cells, grid, ReadExercise(exercise),
                       ExerciseNumberText(numbered.number, largest), answered,
                       WritesRemainderApart(exercise));
    }
    std::string rows = TableRow(cells, grid.RowHeight()) + StepLineRowsOf(row, answered);
    if (!answered && HasColumnForms(worksheet)) rows += FormRowsOf(row);
    if (!answered && grid.writtenCells > 0) rows += WrittenRowOf(row);
    const std::vector<Cell> gap{{Sum(TableColumns(grid)), grid.Columns() * grid.across, {}, {}}};
    return rows + TableRow(gap, grid.GapHeight());
  }

  std::string WrittenRowOf(const AnswerRow& row) const {
    const Grid& grid = *row.grid;
    const GeneratedWorksheet& worksheet = *row.group->worksheet;
    std::vector<Cell> cells;
    for (int k = 0; k < grid.across; ++k) {
      const auto at = static_cast<std::size_t>(k);
      if (at >= row.exercises.size()) {
        AddEmptyExercise(cells, grid);
        continue;
      }
      const auto index = static_cast<std::size_t>(row.exercises[at].index);
      AddWrittenCells(cells, grid, WrittenGridsOf(worksheet.exercises[index]));
    }
    return TableRow(cells, grid.WrittenRowHeight());
  }

  std::string FormRowsOf(const AnswerRow& row) const {
    const Grid& grid = *row.grid;
    const GeneratedWorksheet& worksheet = *row.group->worksheet;
    std::vector<std::vector<FormLine>> forms;
    for (const NumberedExercise& numbered : row.exercises) {
      forms.push_back(FormLines(worksheet.exercises[static_cast<std::size_t>(numbered.index)]));
    }
    std::string rows;
    for (int line = 0; line < FormRows(worksheet.settings); ++line) {
      std::vector<Cell> cells;
      for (int k = 0; k < grid.across; ++k) {
        const auto at = static_cast<std::size_t>(k);
        if (at < forms.size() && static_cast<std::size_t>(line) < forms[at].size()) {
          AddFormCells(cells, grid, forms[at][static_cast<std::size_t>(line)]);
        } else {
          AddEmptyExercise(cells, grid);
        }
      }
      rows += TableRow(cells, grid.FormRowHeight());
    }
    return rows;
  }

  int LargestNumber() const {
    int largest = 1;
    for (const DocxGroup& group : m_sheet.groups) {
      largest = std::max(
          largest, group.firstNumber + static_cast<int>(group.worksheet->exercises.size()) - 1);
    }
    return largest;
  }

  // The worksheet's rows again, every blank filled in. Where every page numbers from 1, the
  // rows of each worksheet page follow a heading naming that page.
  void WriteAnswers() {
    const bool pageHeadings = m_sheet.renumberPerPage && m_worksheet.Page() > 1;
    int headedPage = 0;
    for (const AnswerRow& row : m_answerRows) {
      const bool pageHeading = pageHeadings && row.worksheetPage != headedPage;
      const bool groupHeading = row.opensGroup && !row.group->heading.empty();
      const double height =
          row.grid->RowHeight() + row.grid->GapHeight() + StepLineHeight(*row.group, *row.grid);
      m_answerPages.MakeRoom(height + (pageHeading ? kHeadingHeight : 0.0) +
                             (groupHeading ? kHeadingHeight : 0.0));
      if (groupHeading) {
        m_answerPages.AddParagraph(HeadingParagraph(row.group->heading), kHeadingHeight);
      }
      if (pageHeading) {
        m_answerPages.AddParagraph(HeadingParagraph(AnswerPageHeading(row.worksheetPage)),
                                   kHeadingHeight);
        headedPage = row.worksheetPage;
      }
      m_answerPages.AddRows(TableColumns(*row.grid), BlockRows(row, true), height);
    }
  }

  const DocxSheet& m_sheet;
  PageFiller m_worksheet;
  PageFiller m_answerPages;
  std::vector<Grid> m_grids;
  std::vector<AnswerRow> m_answerRows;
  int m_counter = 0;  // the number of the last exercise written
};

std::string SectionProperties(const std::string& headerId, double topMargin) {
  return "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"" + headerId +
         "\"/><w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>"
         "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"" +
         std::to_string(Twips(topMargin)) + "\" w:right=\"" + std::to_string(Twips(kSideMargin)) +
         "\" w:bottom=\"" + std::to_string(Twips(kBottomMargin)) + "\" w:left=\"" +
         std::to_string(Twips(kSideMargin)) + "\" w:header=\"" +
         std::to_string(Twips(kHeaderDistance)) + "\" w:footer=\"" +
         std::to_string(Twips(kFooterDistance)) + "\" w:gutter=\"0\"/></w:sectPr>";
}

// The top margin leaves room for every line of the header.
double TopMargin(const std::string& header) {
  return kHeaderDistance + HeaderLineCount(header) * kHeaderLineHeight + 10.0;
}

double Capacity(double topMargin) { return kPageHeight - topMargin - kBottomMargin - kPageReserve; }

}  // namespace

DocxParts LayOutDocx(const DocxSheet& sheet) {
  const double top = TopMargin(sheet.header);
  const double answerTop = TopMargin(sheet.answerHeader);
  DocumentLayout layout(sheet, Capacity(top), Capacity(answerTop));
  layout.Write();

  // The worksheet ends in its section's properties; the answer key's section starts a new page.
  std::string body = layout.WorksheetBody();
  std::string lastSection = SectionProperties("rIdHeader", top);
  if (sheet.answers) {
    body +=
        "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" "
        "w:lineRule=\"exact\"/>" +
        lastSection + "</w:pPr></w:p>" + layout.AnswerBody();
    lastSection = SectionProperties("rIdAnswerHeader", answerTop);
  }
  body += Paragraph({}, {.lineHeight = 1.0});

  DocxParts parts;
  parts.document =
      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document") +
      kPartNamespaces + (HoldsMath(body) ? kMathNamespace : "") + "><w:body>" + body + lastSection +
      "</w:body></w:document>";
  parts.header = HeaderPart(sheet.header);
  if (sheet.answers) parts.answerHeader = HeaderPart(sheet.answerHeader);
  parts.footer = FooterPart(sheet.ratingLine);
  parts.labels = layout.Labels();
  return parts;
}

}  // namespace tandrel::docx
