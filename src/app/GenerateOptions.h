#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "generation/WorksheetSettings.h"
#include "sections/SectionedSheet.h"

namespace tandrel {

// --mul-digits and --mul-random, or --div-digits and --div-random. The digits stay as given,
// unset when not given: the window corrects a count out of range and says so.
struct DigitOptions {
  std::optional<std::pair<int, int>> digits;  // MulDigits1Box, MulDigits2Box / DivDigits…
  bool random = false;                        // MulRandomCheck / DivRandomCheck
};

// The options of `tandrel generate`, each naming a control of the window. Whatever is not
// given keeps the window's start-up state.
struct GenerateRequest {
  // AdditionCheck, SubtractionCheck, MultiplicationCheck, DivisionCheck
  std::array<bool, 4> operations{true, false, false, false};
  std::optional<int> operandCount;    // OperandCountList: 2 or 3
  bool mixed = false;                 // MixedCheck
  std::optional<int> addLimit;        // AddLimitBox
  std::optional<int> carryIndex;      // CarryList
  std::optional<int> subLimit;        // SubLimitBox
  std::optional<int> borrowIndex;     // BorrowList
  DigitOptions mul{};                 // multiplication
  DigitOptions div{};                 // division
  std::optional<int> divisionIndex;   // DivisionModeList
  std::optional<int> blankIndex;      // the blank options; with a preset kinds::kBlankWords
  std::optional<int> formIndex;       // with a preset, its practice form: kinds::kFormWords
  std::optional<QString> countText;   // CountBox, typed as given
  std::optional<int> perRow;          // PerRowBox
  std::optional<bool> renumberPages;  // RenumberCheck
  std::optional<ExportKind> format;   // the export options
  bool vertical = false;              // VerticalFormsCheck
  bool answers = false;               // AnswersCheck
  bool noRepeat = false;              // NoRepeatCheck
  bool operationsGiven = false;       // --ops was on the line
  std::optional<QString> preset;      // PresetList: a preset's id, or a saved preset's name

  bool listPresets = false;
  std::optional<QString> savePreset;    // save the choices under this name instead of generating
  std::optional<QString> removePreset;  // remove the saved preset of this name

  // Sheets of several sections, or several numbered copies of one sheet.
  std::optional<QString> sheetPath;  // a sheet template to generate instead of the choices
  std::optional<int> copies;
  std::optional<sections::Numbering> numbering;
  std::optional<sections::AnswerPlacement> answerPlacement;
  std::optional<sections::AnswerQr> answerQr;
  std::optional<QString> saveSheetPath;  // save the sheet as a template instead of generating
  std::optional<QString> title;          // the sheet's title, with a 班级 blank
  QString sheetNumber;                   // `tandrel answers`: the copy's sheet number
  std::optional<QString> fromPath;       // `tandrel answers --from`: a file carrying its plan

  std::optional<QString> outputPath;
  std::optional<std::uint64_t> seed;
  bool answerYes = false;
  std::optional<QString> settingsPath;
  bool openAfterwards = false;
  bool help = false;
};

struct ParsedGenerate {
  GenerateRequest request;
  QString error;  // empty when the arguments were understood
};

// `arguments` starts with the program's name; the word "generate" is not part of it.
ParsedGenerate ParseGenerateArguments(const QStringList& arguments);
// The options of `tandrel answers`: those of generate and the sheet number before or after
// them; the word "answers" is not part of `arguments`.
ParsedGenerate ParseAnswersArguments(const QStringList& arguments);

// The options on the line that choose exercises ("--ops", "--count", "--preset", …), which a
// sheet template replaces.
QStringList ExerciseOptionsGiven(const GenerateRequest& request);

// "未知的选项：--x" or "选项有误：" and the parser's own words.
QString ParserError(const QCommandLineParser& parser);

// The choices of `request` as options that ParseGenerateArguments reads back to the same
// choices; what belongs to one run only (output, seed, answers to questions, opening) is left
// out. Saved presets keep their choices this way.
QStringList ChoiceOptions(const GenerateRequest& request);

// Every option with the caption of its control.
QString GenerateHelpText();
QString AnswersHelpText();

}  // namespace tandrel
