#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "export/WorksheetWriter.h"
#include "generation/Generation.h"

namespace tandrel::test_support {

// Which number of an exercise is blanked: 0, 1 and 2 for the numbers, 3 for the result.
struct Blank {
  enum : int { First = 0, Second = 1, Third = 2, Result = 3 };
};

// An exercise before its blank is placed: fields 0 to 6 ("=" included) and the blank.
struct Exercise {
  std::vector<std::string> fields;
  int blank = Blank::Result;
};
Exercise Two(std::string a, std::string sign, std::string b, std::string result, int blank);
Exercise Three(std::string a, std::string sign1, std::string b, std::string sign2, std::string c,
               std::string result, int blank);

// Nine sums within 20, the first number left blank: the exercises of count-9-first-blank.txt,
// which the sheet of sections repeats as its first section.
std::vector<Exercise> NineFirstBlankSums();

// A typed exercise from the texts of its line as a test writes them: numbers, signs, "=" and
// the result ("7...2" for a quotient and remainder, "*" for no value), two or three numbers.
// The blank is the text "_" (its value the one that makes the exercise come out) or, when no
// text is "_", `blank` (Blank::First … Blank::Result). "(36" and "12)" put brackets around
// two neighbouring numbers, worked first.
tandrel::Exercise TypedExercise(const std::vector<std::string>& texts, int blank = Blank::Result,
                                PracticeForm form = PracticeForm::Row);

struct SheetOptions {
  int operandCount = 2;
  int perRow = 4;
  bool vertical = false;
  bool mixed = false;
  bool answers = false;
  bool renumberPerPage = false;
  std::string description = "二个数运算：加法(20以内无进位加法),计算题";
  // The practice form of every exercise, in place of the one the choices above give.
  std::optional<PracticeForm> form = std::nullopt;
};

// A finished run of `kind` over `exercises`: typed, with the practice form the options ask
// for, and widths measured as the generator measures them.
GeneratedWorksheet Worksheet(ExportKind kind, const SheetOptions& options,
                             const std::vector<Exercise>& exercises);

// A comparison: the left-hand side's texts ("9", kPlus, "5") compared with the right-hand
// side's ("15", or "7", kTimes, "1"), the relation the answer.
tandrel::Exercise ComparedExercise(const std::vector<std::string>& left,
                                   const std::vector<std::string>& right, Relation relation);
// A small sheet of comparisons, expression ○ number and expression ○ expression, each relation
// among them.
GeneratedWorksheet ComparisonSheet(ExportKind kind, bool answers);

// An equation solved under "解：": the texts of a line as for TypedExercise, "_" the unknown
// ("3", kTimes, "_", kPlus, "5", "=", "20" is 3x＋5＝20).
tandrel::Exercise EquationExercise(const std::vector<std::string>& texts);
// A small sheet of equations of every shape the solver sets out, and a proportion.
GeneratedWorksheet EquationSheet(ExportKind kind, int perRow, bool answers);

// An exercise of decimals, fractions, percentages or ratios from the texts of its line:
// {"3/4", kPlus, "1/6", "=", "11/12"} — numbers as ParseExactNumber reads them ("1又1/2",
// "2.50", "25%"), the relation "=" or "≈", the answer as written ("2∶3" a ratio, "3.333…" a
// recurring decimal). One number alone is written in another form: {"0.25", "=", "25%"}.
tandrel::Exercise ExactExercise(const std::vector<std::string>& texts);
// A small sheet of exact exercises of every kind of number and answer, rows only.
GeneratedWorksheet ExactSheet(ExportKind kind, int perRow, bool answers);

// Drives `writer` through the export run's row loop.
void RunRowLoop(WorksheetWriter& writer, int count, int perRow);

}  // namespace tandrel::test_support
