#pragma once

#include <QTemporaryDir>

#include <memory>

namespace tandrel {

// Qt's graphical part asks for the user's private runtime folder (XDG_RUNTIME_DIR on Linux).
// Where the session names none, Qt complains on the terminal and makes one of a fixed name in
// a shared folder. While this lives, a session without one has a private folder of its own
// instead: a fresh name in the user's temporary folder, readable by the user alone, removed
// afterwards. Made before the graphical application object.
class PrivateRuntimeFolder {
 public:
  PrivateRuntimeFolder();
  ~PrivateRuntimeFolder();
  PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
  PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

 private:
  std::unique_ptr<QTemporaryDir> m_folder;
};

}  // namespace tandrel
