#pragma once

#include <QString>

namespace tandrel {

// Where the command line writes: results on the output stream, messages on the error stream.
class Console {
 public:
  virtual ~Console() = default;
  virtual void Out(const QString& line) = 0;
  virtual void Err(const QString& line) = 0;
};

// The process's stdout and stderr, one line per call, in the system's encoding.
class StandardConsole final : public Console {
 public:
  void Out(const QString& line) override;
  void Err(const QString& line) override;
};

}  // namespace tandrel
