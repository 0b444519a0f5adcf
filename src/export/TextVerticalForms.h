#pragma once

#include <QStringList>

#include <span>

#include "generation/Exercise.h"

namespace tandrel::text {

struct VerticalFormLayout {
  int cellWidth = 0;        // length of the row's exercise cells
  int expressionWidth = 0;  // width of an exercise written on one line, signs counting two
  int operandCount = 2;
  bool mixed = false;  // mixed operations: each exercise set out as its two worked steps
};

// One row of exercises set out again as column calculations, side by side under their cells:
// first number, each further number behind its sign, a rule, the result, then two empty lines;
// mixed exercises as their two worked steps, one line of forms under the other.
// The numbers end two thirds into each piece. A row whose numbers or blanks do not fit there
// gets wider pieces, so that no digit and no sign is lost; other rows keep the plain layout.
QStringList VerticalFormBlock(std::span<const Exercise> row, const VerticalFormLayout& layout);

}  // namespace tandrel::text
