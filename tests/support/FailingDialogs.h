#pragma once

#include <gtest/gtest.h>

#include "generation/Dialogs.h"

namespace tandrel::test_support {

// For a run that must not show a message: any message fails the test (a question is
// answered with Cancel).
class FailingDialogs final : public Dialogs {
 public:
  void Show(const Message& message) override { ADD_FAILURE() << message.text; }
  bool Ask(const Message& message) override {
    ADD_FAILURE() << message.text;
    return false;
  }
};

}  // namespace tandrel::test_support
