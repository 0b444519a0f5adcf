#pragma once

#include <string>
#include <vector>

#include "generation/Dialogs.h"
#include "generation/ProgressSink.h"

namespace tandrel::test_support {

// Keeps every message shown and answers every question with a fixed answer.
class RecordingDialogs final : public Dialogs {
 public:
  explicit RecordingDialogs(bool answer = true) : m_answer(answer) {}

  void Show(const Message& message) override { shown.push_back(message); }
  bool Ask(const Message& message) override {
    asked.push_back(message);
    return m_answer;
  }

  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const Message& message : shown) texts.push_back(message.text);
    return texts;
  }

  std::vector<Message> shown;
  std::vector<Message> asked;

 private:
  bool m_answer;
};

// Keeps the count reported after every exercise.
class RecordingProgress final : public ProgressSink {
 public:
  void ExerciseDone(int count) override { counts.push_back(count); }
  std::vector<int> counts;
};

}  // namespace tandrel::test_support
