/*
 * Writes each console line to the C stream in the local 8-bit encoding, with a newline.
 */
#include "app/Console.h"

#include <cstdio>

namespace tandrel {

namespace {

void WriteLine(std::FILE* stream, const QString& line) {
  const QByteArray bytes = line.toLocal8Bit() + '\n';
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
  // Flushing after every line keeps the stdout and stderr lines in call order.
  std::fflush(stream);
}

}  // namespace

void StandardConsole::Out(const QString& line) { WriteLine(stdout, line); }
void StandardConsole::Err(const QString& line) { WriteLine(stderr, line); }

}  // namespace tandrel
