// The floor of every command line job: a program that starts Qt Core's application object
// and exits. The load benchmark compares Tandrel's jobs with it.
#include <QCoreApplication>

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  return 0;
}
