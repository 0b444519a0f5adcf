/*
 * Test doubles for the dialog and progress interfaces: FakeDialogs records each shown message and
 * each question and answers every question with one fixed reply. CountingProgress records each
 * count it is told of, for tests to inspect afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "generation/Messages.h"

namespace tandrel::testing {

// Records every message box and answers every question with `answer`.
class FakeDialogs final : public Dialogs {
 public:
  explicit FakeDialogs(bool answer = true) : m_answer(answer) {}

  void Show(const Message& message) override { shown.push_back(message); }
  bool Ask(const Message& message) override {
    asked.push_back(message);
    return m_answer;
  }

  std::vector<Message> shown;
  std::vector<Message> asked;

 private:
  bool m_answer;
};

class CountingProgress final : public ProgressSink {
 public:
  void ExerciseDone(int count) override { counts.push_back(count); }
  std::vector<int> counts;
};

}  // namespace tandrel::testing
