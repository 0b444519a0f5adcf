// A desktop module of another build than the program's: the program must refuse it before it
// takes anything else from it.
#include <QtGlobal>

extern "C" Q_DECL_EXPORT const char* tandrel_desktop_module_build_id() { return "another-build"; }
