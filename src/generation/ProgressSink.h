#pragma once

namespace tandrel {

// Receives the count of exercises done after every exercise of a pass.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void ExerciseDone(int count) = 0;
};

class NullProgress final : public ProgressSink {
 public:
  void ExerciseDone(int) override {}
};

}  // namespace tandrel
