#pragma once

#include <QByteArray>
#include <QJsonParseError>
#include <QString>

namespace tandrel {

// Why a JSON text could not be read, in Chinese: "对象缺少右花括号 }".
QString JsonErrorText(QJsonParseError::ParseError error);

// The line, counted from 1, at which reading `json` stopped with `error`.
int JsonErrorLine(const QByteArray& json, const QJsonParseError& error);

}  // namespace tandrel
