#pragma once

#include <QString>

namespace tandrel {

// The folder for worksheets that have no place of their own: the temporary folder that the
// environment names, or the system's own when that one does not exist.
struct TemporaryFolderChoice {
  QString folder;
  QString unusable;  // the folder the environment named, when it could not be used
};
TemporaryFolderChoice TemporaryFolder();

}  // namespace tandrel
