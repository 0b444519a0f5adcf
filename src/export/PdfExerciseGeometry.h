#pragma once

#include <QPointF>
#include <QString>

#include <array>
#include <string>
#include <vector>

#include "export/PdfFont.h"
#include "export/PdfLayout.h"
#include "generation/Generation.h"

namespace tandrel::pdf {

// A number or result of a column calculation as printed: the quotient (or the number)
// right-aligned on the units edge, and the tail "……2" of a remainder beyond it. A number
// the form does not have is empty.
struct FormItem {
  QString lead;
  QString tail;
  bool blank = false;
};

// The measures of one worksheet's exercise lines and column calculations, in units of the
// exercise font size (ems), so that the page layout can pick the size that fits and place
// any exercise at any size. Every field gets the width of its widest entry over the whole
// worksheet, so numbers stand right-aligned in columns down the page.
class ExerciseGeometry {
 public:
  // The labels take room for the digits of `largestNumber`; 0 stands for the worksheet's count.
  ExerciseGeometry(const GeneratedWorksheet& worksheet, const PdfFont& font, int largestNumber = 0);

  bool HasForms() const { return m_forms; }
  double CellWidth() const { return m_cellWidth; }
  // The exercise line's height; with fractions on the sheet, room for them stacked.
  double CellHeight() const;
  // The room one exercise needs across a column, including the gap to the next column.
  double ColumnWidth() const;
  // From the top of one exercise line to the next of the same column; answer pages show no
  // column calculations.
  double LinePitch(bool withForms) const;
  // The room under an exercise line for the step lines of the exercises set out in them.
  double StepRoom() const;
  // The space below the last line of a row that the next row may take.
  double TrailingGap(bool withForms) const;
  // Whether a line's exercises, `count` from `first`, take the room of a form below them: only
  // where some exercises are written calculations and others not may a line go without.
  bool LineHasForms(int first, int count, bool withForms) const;
  // Whether lines of one row differ in height (a sheet mixing written calculations with others).
  bool LinesDiffer() const { return m_written && !m_columnForms && !m_allWritten; }

  // Adds exercise `index`, numbered `label`, to `page` with the top left corner of its line at
  // `topLeft` (points) and the font at `size` points. On an answer page the blank shows its
  // answer in its box and no column calculation is drawn.
  void Place(int index, const QString& label, QPointF topLeft, double size, bool answerPage,
             LaidOutPage& page) const;

 private:
  void MeasureLine(const GeneratedWorksheet& worksheet, int largestNumber);
  void MeasureForm(const GeneratedWorksheet& worksheet);
  void MeasureWritten(const GeneratedWorksheet& worksheet);
  const Exercise& ExerciseAt(int index) const;
  // The column calculations of an exercise, as its practice form asks; each blank carries
  // its value, which tells how much room the blanks need.
  std::vector<ColumnForm> FormsOf(int index) const;
  double FormHeight() const;
  // The exercise line's baseline below its top, and a blank's box above and below it.
  double LineBaseline() const;
  // The room of one step line; more on a sheet with fractions.
  double StepPitch() const;
  double BoxAbove() const;
  double BoxBelow() const;
  double PartialProductRoom() const;
  double FormNumberWidth(const FormItem& item, bool isResult) const;
  double BoxWidth(const Exercise& exercise, int field) const;
  double BlankWidth(const Exercise& exercise, int field) const;
  double LongestStepLines(const GeneratedWorksheet& worksheet) const;
  void PlaceStepLines(const Exercise& exercise, QPointF topLeft, double size, bool answerPage,
                      LaidOutPage& page, PlacedExercise& placed) const;
  void PlaceForm(int index, QPointF topLeft, double size, LaidOutPage& page,
                 PlacedExercise& placed) const;
  void PlaceWritten(int index, QPointF topLeft, double size, LaidOutPage& page,
                    PlacedExercise& placed) const;
  PlacedForm PlaceGrid(const WrittenGrid& grid, int index, int step, double left, QPointF topLeft,
                       double size, LaidOutPage& page) const;
  void PlaceRemainderBlanks(const Exercise& exercise, double left, QPointF topLeft, double size,
                            LaidOutPage& page) const;
  PlacedForm PlaceOneForm(const ColumnForm& form, double left, QPointF topLeft, double size,
                          LaidOutPage& page) const;

  const GeneratedWorksheet& m_worksheet;
  const PdfFont& m_font;
  bool m_forms = false;
  bool m_columnForms = false;  // the vertical forms of a sheet set out in columns
  bool m_written = false;      // some exercise is set out as a written calculation
  bool m_allWritten = false;   // every exercise is
  bool m_steps = false;        // mixed exercises: one form of two numbers per worked step
  int m_operandCount = 2;
  int m_formNumbers = 2;     // numbers above the rule of a form
  int m_stepLines = 0;       // step lines under each exercise line, for those set out in them
  bool m_fractions = false;  // some exercise prints a fraction, stacked

  // exercise line
  double m_labelWidth = 0;
  std::array<double, 7> m_boxWidth{};   // of a blank in each field
  double m_apartWidth = 0;              // of a quotient and remainder written apart
  std::array<double, 7> m_fieldLeft{};  // from the cell's left edge
  std::array<double, 7> m_fieldWidth{};
  double m_cellWidth = 0;

  // column calculation
  double m_formLeft = 0;  // from the cell's left edge
  double m_widestSign = 0;
  double m_signRoom = 0;      // left of the numbers, for the sign in front of the widest
  double m_numbersWidth = 0;  // from the widest number's left edge to the units edge
  double m_tailWidth = 0;     // "...2" after a quotient
  double m_oneFormWidth = 0;
  double m_formWidth = 0;     // all the forms of an exercise side by side
  double m_operandBlank = 0;  // width of a blank number, from its box's left to the units edge
  double m_resultBlank = 0;   // the same for a blank result
  int m_partialProducts = 0;  // lines of room for the partial products of a long product
  int m_workingLines = 0;     // lines of room under a long division
  double m_divisorRoom = 0;   // left of a long division's dividend: divisor and bracket
  double m_leftRoom = 0;      // left of the widest number: for a sign or a divisor

  // written calculations
  double m_writtenWidth = 0;   // the grids of the widest exercise side by side
  double m_writtenHeight = 0;  // the tallest grid
};

}  // namespace tandrel::pdf
