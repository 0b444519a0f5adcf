/*
 * Drops input aimed at the given windows while an instance lives: the constructor installs an
 * application-wide event filter, the destructor removes it, and DropQueued pumps pending events so
 * that queued input meets the filter before it goes.
 */
#include "ui/widgets/RunInputDiscarder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace tandrel {

namespace {

bool IsInput(const QEvent& event) {
  return event.isInputEvent() || event.type() == QEvent::Shortcut ||
         event.type() == QEvent::InputMethod || event.type() == QEvent::Close;
}

}  // namespace

RunInputDiscarder::RunInputDiscarder(std::initializer_list<QWidget*> windows) {
  for (QWidget* window : windows) m_windows.emplace_back(window);
  QCoreApplication::instance()->installEventFilter(this);
}

RunInputDiscarder::~RunInputDiscarder() { QCoreApplication::instance()->removeEventFilter(this); }

void RunInputDiscarder::DropQueued() { QCoreApplication::processEvents(); }

bool RunInputDiscarder::eventFilter(QObject* watched, QEvent* event) {
  if (!IsInput(*event) || !BelongsToWindows(watched)) return false;
  event->ignore();  // a refused close must not count as done
  return true;
}

bool RunInputDiscarder::BelongsToWindows(const QObject* watched) const {
  const auto* widget = qobject_cast<const QWidget*>(watched);
  for (const QPointer<QWidget>& window : m_windows) {
    if (!window) continue;
    // Windows destroyed meanwhile read as null through QPointer and are skipped; a widget counts
    // when its top-level window is a kept window, any other object only when it is that window's
    // native QWindow handle.
    if (widget ? widget->window() == window : watched == window->windowHandle()) return true;
  }
  return false;
}

}  // namespace tandrel
