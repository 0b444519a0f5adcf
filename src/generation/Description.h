#pragma once

#include <string>
#include <string_view>

namespace tandrel {

// The description pass and its checks are declared in Generation.h (DescribeAndCheck); these
// are the texts it shows, so that callers and tests can recognise them.

inline constexpr std::string_view kErrorTitle = "错误";
inline constexpr std::string_view kQuestionTitle = "提示";

inline constexpr std::string_view kDividendBelowDivisorText =
    "目前被除数还不能小于除数，请重新选择...！";
inline constexpr std::string_view kMixedNeedsTwoText =
    "请选择要参与混合运算的类型（一个以上）...！";
inline constexpr std::string_view kMixedRemainderText =
    "参与混合运算时，无法产生余数，请选择整除运算...！";
inline constexpr std::string_view kMixedSubtractionText =
    "参与混合运算时，将忽略被减数或减数的取值范围，是否继续？";
inline constexpr std::string_view kMixedDigitsText =
    "乘、除参与混合运算时，被除数的位数不能小于除数的位数，请重新选择...！";
inline constexpr std::string_view kDigitRangeText =
    "乘法和除法的位数只能在1到9之间，请重新选择...！";

// "参与混合运算时，被加数或加数将在 20内产生，是否继续？" for the text "20" of the limit box.
std::string MixedAdditionQuestion(double limitBoxNumber);

// The refusal of three factors whose product may not fit 64 bits, naming their digit counts.
std::string ProductTooLargeText(int digits1, int digits2, int digits3);

// A number as it is written with a sign position: one blank before a non-negative value.
std::string SignedNumberText(double value);

}  // namespace tandrel
