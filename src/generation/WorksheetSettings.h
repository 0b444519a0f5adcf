#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generation/BoxLimits.h"
#include "generation/DigitChoice.h"

namespace tandrel {

enum class BlankMode : int { Calculation = 0, First = 1, Second = 2, Third = 3, Random = 4 };
enum class ExportKind : int { Text = 0, Workbook = 1, Pdf = 2, Docx = 3 };
enum class CarryMode : int { NoCarry = 0, Carry = 1, RandomCarry = 2, OneDigit = 3 };
enum class BorrowMode : int { NoBorrow = 0, Borrow = 1, RandomBorrow = 2 };
enum class DivisionMode : int { Exact = 0, Remainder = 1, Either = 2 };
// The entries of the list "二个数" / "三个数".
enum class Operands : int { Two = 0, Three = 1 };

constexpr int CountOf(Operands operands) { return operands == Operands::Three ? 3 : 2; }
constexpr Operands OperandsOf(int count) { return count == 3 ? Operands::Three : Operands::Two; }

// What the main window shows at the moment Start is pressed: the input of a run. The window
// model and the command line fill it; the core reads nothing else.
struct WindowChoices {
  bool add = true;                                                  // AdditionCheck
  bool subtract = false;                                            // SubtractionCheck
  bool multiply = false;                                            // MultiplicationCheck
  bool divide = false;                                              // DivisionCheck
  bool mixed = false;                                               // MixedCheck
  Operands operands = Operands::Two;                                // OperandCountList
  CarryMode carry = CarryMode::NoCarry;                             // CarryList
  BorrowMode borrow = BorrowMode::NoBorrow;                         // BorrowList
  DivisionMode division = DivisionMode::Exact;                      // DivisionModeList
  std::string countText = std::to_string(kCountBox.initial);        // CountBox
  std::string perRowText = std::to_string(kPerRowBox.initial);      // PerRowBox
  std::string addLimitText = std::to_string(kAddLimitBox.initial);  // AddLimitBox
  std::string subLimitText = std::to_string(kSubLimitBox.initial);  // SubLimitBox
  DigitBoxes mul{};                                                 // multiplication
  DigitBoxes div{};                                                 // division
  std::optional<BlankMode> blank = BlankMode::Calculation;  // the blank option selected, if any
  ExportKind exportKind = ExportKind::Workbook;             // the export option selected
  bool vertical = false;                                    // VerticalFormsCheck
  bool renumberPerPage = true;                              // RenumberCheck
  bool answers = false;   // 附答案: every export also carries the answers
  bool noRepeat = false;  // 题目不重复: a repeated exercise is drawn again
};

// The settings of one run as the capture makes them, every fallback applied; the description
// and the generation only read them.
struct WorksheetSettings {
  int operandCount = 2;
  int lowestOperand = 1;
  int addLimit = kAddLimitBox.initial;
  int subLimit = kSubLimitBox.initial;
  int problemCount = kCountBox.initial;
  int perRow = kPerRowBox.initial;
  BlankMode blankMode = BlankMode::Calculation;
  ExportKind exportKind = ExportKind::Workbook;

  DigitChoice mul{};
  DigitChoice div{};
  DivisionMode divMode = DivisionMode::Exact;

  // Choices the generators and writers read during the run; the window is locked meanwhile,
  // so reading them once here gives the same worksheet.
  bool add = true;
  bool subtract = false;
  bool multiply = false;
  bool divide = false;
  bool mixed = false;
  CarryMode carryMode = CarryMode::NoCarry;
  BorrowMode borrowMode = BorrowMode::NoBorrow;
  DivisionMode divisionChoice =
      DivisionMode::Exact;  // DivisionModeList, whether or not division is ticked
  bool vertical = false;
  bool renumberPerPage = true;
  bool answers = false;   // the export carries an answer key
  bool noRepeat = false;  // an exercise equal to an earlier one is drawn again, within a bound

  // The multiplication and division boxes as the window shows them, whether or not their
  // operation is ticked; the workbook widens its number columns for any of them.
  DigitChoice mulBoxes{.first = 1, .second = 1};
  DigitChoice divBoxes{.first = 1, .second = 1};
};

// "姓名：" … "用时：", 59 characters.
std::string HeaderLine();
// "班级：" and its room before the same line, on a sheet with a title.
std::string HeaderLineWithClass();
// "○ 你真棒" … "○ 要加油", 45 characters.
std::string RatingLine();

// A carry asked for that the range leaves no room for: within 9 no sum carries, so the sheet
// has none. The sheet is made all the same, as the choices say; the notes tell the user why
// ("加法在 5 以内不会进位，…"). (A borrow within 10 is corrected by Start's own check.)
std::vector<std::string> UnreachableModeNotes(const WindowChoices& choices);

}  // namespace tandrel
