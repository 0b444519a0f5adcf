#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tandrel {

// Why something could not be done, in Chinese (UTF-8), as the user reads it.
struct Failure {
  std::string reason;
};

// Success, or a failure with its reason. Discarding one does not compile where warnings are
// errors: every failure is either handled or passed on.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Failure failure) : m_failure(std::move(failure.reason)), m_failed(true) {}  // NOLINT

  static Status Ok() { return {}; }

  bool ok() const { return !m_failed; }
  explicit operator bool() const { return ok(); }
  // Empty when ok().
  const std::string& reason() const { return m_failure; }

 private:
  std::string m_failure;
  bool m_failed = false;
};

// A value, or a failure with its reason.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : m_outcome(std::in_place_index<0>, std::move(value)) {}            // NOLINT
  Result(Failure failure) : m_outcome(std::in_place_index<1>, std::move(failure)) {}  // NOLINT

  bool ok() const { return m_outcome.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  T& value() & { return std::get<0>(m_outcome); }
  const T& value() const& { return std::get<0>(m_outcome); }
  T&& value() && { return std::get<0>(std::move(m_outcome)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  // Only when !ok().
  const std::string& reason() const { return std::get<1>(m_outcome).reason; }
  // The failure as a Status, to pass it on.
  Status status() const { return ok() ? Status::Ok() : Status(std::get<1>(m_outcome)); }

 private:
  std::variant<T, Failure> m_outcome;
};

}  // namespace tandrel
