#pragma once

#include <QString>
#include <QStringList>

#include <span>

#include "generation/Exercise.h"

namespace tandrel::text {

struct WrittenFormLayout {
  int cellWidth = 0;    // characters of the row's exercise cells
  int signsInCell = 0;  // the double-width signs of a cell, each one character more on paper
  int indent = 0;       // from a cell's left edge to its first number
};

// One row of exercises set out again as written calculations, side by side under their cells:
// a digit grid two columns to a place, the sign double-width in front of the second number,
// a rule of "-", "_" for each digit to write, an empty line for the carries, and a long
// division as "4 ) 8 4" under a rule with its quotient's "_" above and its working's empty
// lines below; an exercise without one leaves its piece empty. Two empty lines end the block.
QStringList WrittenFormBlock(std::span<const Exercise> row, const WrittenFormLayout& layout);

// Whether any exercise of the row is set out as written.
bool HasWrittenForm(std::span<const Exercise> row);

// The blank of a division with a remainder on its line, in the cell's own blank's room.
inline const QString kRemainderBlanks = QStringLiteral("(  )...(  )");

}  // namespace tandrel::text
