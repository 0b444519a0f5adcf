#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "generation/Generation.h"

namespace tandrel::fixture {

enum class Blank { First = 0, Second = 1, Third = 2, Result = 3 };

// One exercise as the generator leaves it before the blank is placed.
struct Exercise {
  std::string first, firstSign, second, secondSign, third, result;
  Blank blank = Blank::Result;
};

Exercise Two(std::string first, std::string sign, std::string second, std::string result,
             Blank blank);
Exercise Three(std::string first, std::string firstSign, std::string second, std::string secondSign,
               std::string third, std::string result, Blank blank);

struct SheetOptions {
  int operandCount = 2;
  int perRow = 4;
  bool vertical = false;
  bool mixed = false;
  bool answers = false;
  std::string description;
};

// A finished text run over `exercises`: widths measured as the generator measures them, the
// one-line width computed, then the blanks placed and the texts they replaced kept as answers.
GeneratedWorksheet TextWorksheet(const SheetOptions& options,
                                 const std::vector<Exercise>& exercises);

QByteArray ReadBytes(const QString& path);
// The lines of a GBK file with CR LF ends, as UTF-8 texts, for readable failure output.
std::vector<std::string> GbkLines(const QByteArray& bytes);

}  // namespace tandrel::fixture
