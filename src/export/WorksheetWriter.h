#pragma once

#include <QString>

#include <optional>
#include <string>

#include "generation/Generation.h"

namespace tandrel {

// One writer per export kind. The export run drives it through the shared row loop:
// for every row BeginRow, AddExercise once per exercise, EndRow with the row's count;
// then Save once.
class WorksheetWriter {
 public:
  virtual ~WorksheetWriter() = default;
  virtual void BeginRow() {}
  virtual void AddExercise(int exerciseIndex) = 0;
  virtual void EndRow(int exercisesInRow) = 0;
  // Writes the finished worksheet to `path`, whole or not at all. Returns the reason in
  // Chinese (UTF-8) when the file could not be written.
  virtual std::optional<std::string> Save(const QString& path) = 0;
};

}  // namespace tandrel
