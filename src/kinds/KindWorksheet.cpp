#include "kinds/KindWorksheet.h"

#include <algorithm>
#include <utility>

#include "generation/Driver.h"
#include "generation/NumberText.h"
#include "kinds/ExerciseRules.h"

namespace tandrel::kinds {

namespace {

const char* SignText(Operation sign) {
  switch (sign) {
    case Operation::Add:
      return kPlus;
    case Operation::Subtract:
      return kMinus;
    case Operation::Multiply:
      return kTimes;
    case Operation::Divide:
      return kDivide;
  }
  return kPlus;
}

std::size_t CharacterCount(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  }));
}

// Which of fields 0, 2, 4, 6 is left blank, as 0 to 3.
int BlankSlot(BlankPlace place, int numberCount, RandomSource& random) {
  const auto numbers = static_cast<std::uint64_t>(numberCount);
  switch (place) {
    case BlankPlace::Result:
      break;
    case BlankPlace::AnyNumber:
      return static_cast<int>(random.Below(numbers));
    case BlankPlace::Random: {
      const auto slot = static_cast<int>(random.Below(numbers + 1));
      return slot == numberCount ? 3 : slot;
    }
  }
  return 3;
}

Problem Row(const Exercise& exercise) {
  Problem row;
  row[kFirstNumber] = Digits(exercise.numbers[0]);
  row[kFirstSign] = SignText(exercise.signs[0]);
  row[kSecondNumber] = Digits(exercise.numbers[1]);
  if (exercise.numberCount == 3) {
    row[kSecondSign] = SignText(exercise.signs[1]);
    row[kThirdNumber] = Digits(exercise.numbers[2]);
  }
  row[kEquals] = "=";
  row[kReorderMarker] = kBlankMarker;
  return row;
}

int DigitCount(std::int64_t value) { return static_cast<int>(Digits(value).size()); }

}  // namespace

std::string ResultText(const Worked& worked) {
  std::string text = Digits(worked.value);
  if (worked.remainder != 0) text += kRemainderSeparator + Digits(worked.remainder);
  return text;
}

FilledTable FillProblemTable(const std::vector<DrawnExercise>& drawn,
                             const std::vector<ExerciseKind>& parts, RandomSource& random) {
  FilledTable filled;
  filled.table.reserve(drawn.size());
  for (const DrawnExercise& item : drawn) {
    const ExerciseKind& kind = parts[item.part];
    Problem row = Row(item.exercise);
    const std::optional<Worked> worked = Work(kind, item.exercise);
    row[kResult] = worked ? ResultText(*worked) : kOverflowMarker;
    for (int field = 0; field < kFieldCount; ++field) {
      auto& width = filled.columnWidths[static_cast<std::size_t>(field)];
      width = std::max(width, static_cast<double>(CharacterCount(row[field])));
    }
    std::string& blanked =
        row[PlaceField(BlankSlot(kind.blank, item.exercise.numberCount, random))];
    filled.answers.push_back(std::exchange(blanked, kBlankMarker));
    filled.table.push_back(std::move(row));
  }
  return filled;
}

std::string TooFewQuestion(std::uint64_t distinct) {
  return "这类题目只有 " + Digits(static_cast<std::int64_t>(distinct)) +
         " 道不重复的题，是否允许重复？";
}

std::string DistinctCountCaption(std::optional<std::uint64_t> distinct) {
  if (!distinct) return "可生成不重复题目很多道";
  return "可生成不重复题目 " + Digits(static_cast<std::int64_t>(*distinct)) + " 道";
}

std::string BlankDescription(const std::vector<ExerciseKind>& parts) {
  const auto all = [&parts](BlankPlace place) {
    return std::all_of(parts.begin(), parts.end(),
                       [place](const ExerciseKind& kind) { return kind.blank == place; });
  };
  if (all(BlankPlace::Result)) return "计算题";
  if (all(BlankPlace::AnyNumber)) return "填空题";
  return "随机填空";
}

GeneratedWorksheet KindWorksheet(const ExerciseSpace& space, const std::string& title,
                                 WorksheetSettings layout, std::uint64_t seed) {
  GeneratedWorksheet worksheet;
  RandomSource random(seed);
  const std::vector<DrawnExercise> drawn = space.Draw(layout.problemCount, random);
  FilledTable filled = FillProblemTable(drawn, space.Parts(), random);

  WorksheetSettings& settings = layout;
  settings.problemCount = static_cast<int>(drawn.size());
  settings.operandCount = 2;
  settings.mixed = false;
  int longest = 1;
  for (const DrawnExercise& item : drawn) {
    const Exercise& exercise = item.exercise;
    settings.operandCount = std::max(settings.operandCount, exercise.numberCount);
    // ＋ before × or ÷: the vertical forms work the product first.
    if (exercise.numberCount == 3 && BindsTighter(exercise.signs[1], exercise.signs[0])) {
      settings.mixed = true;
    }
    for (int i = 0; i < exercise.numberCount; ++i) {
      longest = std::max(longest, DigitCount(exercise.numbers[static_cast<std::size_t>(i)]));
    }
  }
  // The workbook widens its number columns for numbers of three digits or more.
  for (DigitChoice* boxes : {&settings.mulBoxes, &settings.divBoxes}) {
    boxes->first = longest;
    boxes->second = longest;
  }
  settings.addLimit = 20;
  settings.subLimit = 10;
  const std::string form = BlankDescription(space.Parts());
  settings.blankMode = form == "计算题" ? BlankMode::Calculation : BlankMode::Random;

  worksheet.settings = settings;
  worksheet.seed = seed;
  worksheet.headerLine = HeaderLine();
  worksheet.ratingLine = RatingLine();
  worksheet.descriptionText = title + "," + form;
  worksheet.table = std::move(filled.table);
  worksheet.answers = std::move(filled.answers);
  worksheet.columnWidths = filled.columnWidths;
  worksheet.expressionWidth = ExpressionWidth(worksheet.columnWidths, settings.operandCount);
  return worksheet;
}

}  // namespace tandrel::kinds
