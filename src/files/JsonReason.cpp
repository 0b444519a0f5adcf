/*
 * Turns a Qt JSON parse error into a reason in Chinese and a line number counted from 1, so the
 * fault in a file can be pointed out.
 */
#include "files/JsonReason.h"

#include <algorithm>

namespace tandrel {

QString JsonErrorText(QJsonParseError::ParseError error) {
  switch (error) {
    case QJsonParseError::NoError:
      // NoError has no reason, so it gives an empty string.
      return {};
    case QJsonParseError::UnterminatedObject:
      return QStringLiteral("对象缺少右花括号 }");
    case QJsonParseError::MissingNameSeparator:
      return QStringLiteral("字段名后缺少冒号 :");
    case QJsonParseError::UnterminatedArray:
      return QStringLiteral("列表缺少右方括号 ]");
    case QJsonParseError::MissingValueSeparator:
      return QStringLiteral("两个值之间缺少逗号 ,");
    case QJsonParseError::IllegalValue:
      return QStringLiteral("这里的值无法识别");
    case QJsonParseError::TerminationByNumber:
      return QStringLiteral("文件在一个数的中间结束");
    case QJsonParseError::IllegalNumber:
      return QStringLiteral("数的写法有误");
    case QJsonParseError::IllegalEscapeSequence:
      return QStringLiteral("字符串中有无效的转义符 \\");
    case QJsonParseError::IllegalUTF8String:
      return QStringLiteral("字符串不是有效的 UTF-8 文字");
    case QJsonParseError::UnterminatedString:
      return QStringLiteral("字符串缺少结尾的引号 \"");
    case QJsonParseError::MissingObject:
      return QStringLiteral("应为 { … } 括起的一组字段");
    case QJsonParseError::DeepNesting:
      return QStringLiteral("括号嵌套太深");
    case QJsonParseError::DocumentTooLarge:
      return QStringLiteral("内容太多");
    case QJsonParseError::GarbageAtEnd:
      return QStringLiteral("结尾之后还有多余的内容");
  }
  // This is reached only for an error value that none of the cases above matches.
  return QStringLiteral("格式有误");
}

int JsonErrorLine(const QByteArray& json, const QJsonParseError& error) {
  // The clamp keeps a negative offset, or one past the end, inside the buffer.
  const qsizetype end = std::clamp<qsizetype>(error.offset, 0, json.size());
  return 1 + static_cast<int>(std::count(json.cbegin(), json.cbegin() + end, '\n'));
}

}  // namespace tandrel
