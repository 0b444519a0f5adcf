#pragma once

#include <array>
#include <string>
#include <string_view>

#include "generation/WorksheetSettings.h"

namespace tandrel {

// The texts of the window's operation boxes and lists. The description of a worksheet quotes
// them, so the window shows the very same texts.

inline constexpr std::string_view kAdditionCaption = "加法";        // AdditionCheck
inline constexpr std::string_view kSubtractionCaption = "减法";     // SubtractionCheck
inline constexpr std::string_view kMultiplicationCaption = "乘法";  // MultiplicationCheck
inline constexpr std::string_view kDivisionCaption = "除法";        // DivisionCheck
inline constexpr std::string_view kMixedCaption = "混合运算";       // MixedCheck
// The four operations in the order of their boxes.
inline constexpr std::array<std::string_view, 4> kOperationCaptions{
    kAdditionCaption, kSubtractionCaption, kMultiplicationCaption, kDivisionCaption};

// CarryList, BorrowList, DivisionModeList, OperandCountList and the blank options, by index.
inline constexpr std::array<std::string_view, 4> kCarryCaptions = {"无进位加法", "有进位加法",
                                                                   "随机进位加法", "一位数加法"};
inline constexpr std::array<std::string_view, 3> kBorrowCaptions = {"无退位减法", "有退位减法",
                                                                    "随机退位减法"};
inline constexpr std::array<std::string_view, 3> kDivisionModeCaptions = {"整除", "有余数", "随机"};
inline constexpr std::array<std::string_view, 2> kOperandCountCaptions = {"二个数", "三个数"};
// The export options, by export kind.
inline constexpr std::array<std::string_view, 3> kExportCaptions = {"文本文件", "Excel文件",
                                                                    "PDF文件"};
inline constexpr std::array<std::string_view, 5> kBlankCaptions = {"计算题", "第一填空", "第二填空",
                                                                   "第三填空", "随 机"};

// The entry of index `index`, or an empty text when there is none.
std::string CarryCaption(int index);
std::string BorrowCaption(int index);
std::string DivisionModeCaption(DivisionMode mode);
std::string OperandCountCaption(Operands operands);
std::string BlankCaption(int index);

// "随机3位数以内相乘" / "随机3位数以内相除" with the digit bound in place of the 3.
std::string MulRandomCaption(int digits);
std::string DivRandomCaption(int digits);

}  // namespace tandrel
