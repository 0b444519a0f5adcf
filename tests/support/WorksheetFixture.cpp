#include "support/WorksheetFixture.h"

#include <QString>

#include <algorithm>
#include <array>
#include <utility>

#include "generation/Driver.h"

namespace tandrel::test_support {

namespace {

double Length(const std::string& text) {
  return static_cast<double>(QString::fromStdString(text).size());
}

}  // namespace

Exercise Two(std::string a, std::string sign, std::string b, std::string result, int blank) {
  return {{std::move(a), std::move(sign), std::move(b), "", "", "=", std::move(result)}, blank};
}

std::vector<Exercise> NineFirstBlankSums() {
  const std::vector<std::array<const char*, 3>> sums = {
      {"3", "5", "8"},    {"12", "6", "18"}, {"4", "4", "8"}, {"11", "7", "18"}, {"2", "13", "15"},
      {"10", "10", "20"}, {"1", "2", "3"},   {"6", "3", "9"}, {"15", "4", "19"}};
  std::vector<Exercise> exercises;
  for (const auto& [a, b, sum] : sums) exercises.push_back(Two(a, kPlus, b, sum, Blank::First));
  return exercises;
}

Exercise Three(std::string a, std::string sign1, std::string b, std::string sign2, std::string c,
               std::string result, int blank) {
  return {{std::move(a), std::move(sign1), std::move(b), std::move(sign2), std::move(c), "=",
           std::move(result)},
          blank};
}

GeneratedWorksheet Worksheet(ExportKind kind, const SheetOptions& options,
                             const std::vector<Exercise>& exercises) {
  GeneratedWorksheet sheet;
  sheet.settings.operandCount = options.operandCount;
  sheet.settings.problemCount = static_cast<int>(exercises.size());
  sheet.settings.perRow = options.perRow;
  sheet.settings.exportKind = kind;
  sheet.settings.vertical = options.vertical;
  sheet.settings.mixed = options.mixed;
  sheet.settings.answers = options.answers;
  sheet.settings.renumberPerPage = options.renumberPerPage;
  sheet.descriptionText = options.description;
  sheet.headerLine = HeaderLine();
  sheet.ratingLine = RatingLine();
  for (const Exercise& exercise : exercises) {
    Problem problem;
    for (std::size_t k = 0; k < exercise.fields.size(); ++k) {
      problem[static_cast<int>(k)] = exercise.fields[k];
    }
    problem[kReorderMarker] = "_";
    for (int field = 0; field < kFieldCount; ++field) {
      double& width = sheet.columnWidths[static_cast<std::size_t>(field)];
      width = std::max(width, Length(problem[field]));
    }
    std::string& blanked = problem[PlaceField(exercise.blank)];
    sheet.answers.push_back(std::exchange(blanked, kBlankMarker));
    sheet.table.push_back(problem);
  }
  sheet.expressionWidth = ExpressionWidth(sheet.columnWidths, options.operandCount);
  return sheet;
}

void RunRowLoop(WorksheetWriter& writer, int count, int perRow) {
  int next = 0;
  while (next < count) {
    writer.BeginRow();
    int inRow = 0;
    while (inRow < perRow && next < count) {
      writer.AddExercise(next++);
      ++inRow;
    }
    writer.EndRow(inRow);
  }
}

}  // namespace tandrel::test_support
