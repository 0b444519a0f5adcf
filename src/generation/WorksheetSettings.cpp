#include "generation/WorksheetSettings.h"

namespace tandrel {

namespace {
const std::string kFifteenBlanks(15, ' ');
}  // namespace

std::string HeaderLine() {
  return "姓名：" + kFifteenBlanks + "日期：" + kFifteenBlanks + "开始时间：" + kFifteenBlanks +
         "用时：";
}

std::string RatingLine() {
  return "○ 你真棒" + kFifteenBlanks + "○ 还不错" + kFifteenBlanks + "○ 要加油";
}

}  // namespace tandrel
