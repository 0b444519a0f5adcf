#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace tandrel {

// Input that reaches the given windows while a run holds them is dropped, not kept for
// afterwards: a second click on Start would make a second run, typed access keys would open the
// About box or the print preview once the run is over, and a close request would end the
// program then. Other windows (a message box or the print preview of the run) keep their input.
class RunInputDiscarder final : public QObject {
 public:
  explicit RunInputDiscarder(std::initializer_list<QWidget*> windows);
  ~RunInputDiscarder() override;
  RunInputDiscarder(const RunInputDiscarder&) = delete;
  RunInputDiscarder& operator=(const RunInputDiscarder&) = delete;

  // Takes in what is still queued from the run, so that it meets this filter.
  void DropQueued();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool BelongsToWindows(const QObject* watched) const;

  std::vector<QPointer<QWidget>> m_windows;
};

}  // namespace tandrel
