/*
 * Checks that ReadSystemSettings turns the bytes of a settings file, written at SystemSettingsPath
 * in a fresh temporary folder, into the six digit bounds, keeping a default wherever the file,
 * section, key or value is missing or unusable. Each table row writes its bytes, or no file at
 * all, reads once, compares the result with the expected bounds and then confirms that the read
 * left the file as it was. Separate tests cover the 64 KiB read limit and, on Unix, a named pipe
 * in the file's place.
 */
#include "ui/model/SystemSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace tandrel {

// Lets gtest print a SystemSettings in failure messages, in the order of the file's keys; it sits
// in the type's own namespace so argument-dependent lookup finds it.
void PrintTo(const SystemSettings& s, std::ostream* out) {
  *out << "Mul " << s.mul.randomDigits << ", Mul1 " << s.mul.first << ", Mul2 " << s.mul.second
       << ", Div " << s.div.randomDigits << ", Div1 " << s.div.first << ", Div2 " << s.div.second;
}

namespace {

// The bytes of a literal, NUL bytes included.
template <std::size_t N>
QByteArray Bytes(const char (&literal)[N]) {
  // N counts the literal's closing NUL, so N - 1 keeps every written byte, embedded NULs included,
  // where a plain char pointer would stop at the first NUL.
  return QByteArray(literal, static_cast<qsizetype>(N - 1));
}

// std::nullopt content means no file is created, while an empty QByteArray creates an empty file,
// so the MissingFile and EmptyFile rows take different paths.
struct FileCase {
  std::string name;
  std::optional<QByteArray> content;  // nothing: no file at all
  SystemSettings expected;
};

// Prints only the row's name, so gtest does not dump the raw, partly binary content.
void PrintTo(const FileCase& row, std::ostream* out) { *out << row.name; }

class SettingsFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(SettingsFile, GivesTheDigitBounds) {
  const FileCase& row = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = SystemSettingsPath(folder.path());
  if (row.content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A short write would leave a file other than the one the row describes.
    ASSERT_EQ(file.write(*row.content), row.content->size());
  }

  EXPECT_EQ(ReadSystemSettings(path), row.expected);

  // The file is only ever read: a missing one stays missing, an existing one unchanged.
  QFile file(path);
  if (row.content) {
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), *row.content);
  } else {
    EXPECT_FALSE(file.exists());
  }
}

// Value-initialised settings, the result expected whenever nothing in the file is usable.
const SystemSettings kDefaults{};

// The six values in the order of the file's keys: Mul, Mul1, Mul2, Div, Div1, Div2.
SystemSettings Bounds(int mul, int mul1, int mul2, int div, int div1, int div2) {
  return {.mul = {.randomDigits = mul, .first = mul1, .second = mul2},
          .div = {.randomDigits = div, .first = div1, .second = div2}};
}

// Row names become test names, so each must be unique and made of letters, digits and underscores
// only. The rows write 3 wherever a key gave nothing usable: HalvesGoToEven reads Div=2.5 as 2,
// Mul=3.5 as 4 and Div2=1.5 as 2; ValueCutAt199Bytes keeps Mul's 199 bytes (198 zeros, then 5) but
// cuts Div's 200 to 199 zeros, which is 0 and out of range; and in KeyWithoutEqualsSign a bare Mul
// line claims the key, so the later Mul=5 is not used.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFile,
    ::testing::Values(
        FileCase{"MissingFile", std::nullopt, kDefaults},
        FileCase{"EmptyFile", QByteArray(), kDefaults},
        FileCase{"AllSixKeys",
                 "[Set]\r\nMul=5\r\nMul1=9\r\nMul2=1\r\nDiv=7\r\nDiv1=4\r\nDiv2=2\r\n",
                 Bounds(5, 9, 1, 7, 4, 2)},
        FileCase{"MissingSection", "[Other]\nMul=5\nDiv=6\n", kDefaults},
        FileCase{"MissingKeys", "[Set]\nDiv1=2\n", Bounds(3, 3, 3, 3, 2, 3)},
        FileCase{"EmptyAndBlankValues", "[Set]\nMul=\nDiv=   \nMul1=4\n", Bounds(3, 4, 3, 3, 3, 3)},
        FileCase{"OutOfRange", "[Set]\nMul=12\nMul1=0\nMul2=-4\nDiv=10\nDiv1=70000\n", kDefaults},
        FileCase{"HalvesGoToEven", "[Set]\nDiv=2.5\nMul=3.5\nDiv2=1.5\n", Bounds(4, 3, 3, 2, 3, 2)},
        FileCase{"TextWithoutDigits", "[Set]\nMul=abc\nDiv=x5\n", kDefaults},
        FileCase{"LeadingNumberOfAText", "[Set]\nMul=  4 digits\nDiv=5abc\nMul1=\"6\"\n",
                 Bounds(4, 6, 3, 5, 3, 3)},
        FileCase{"ValueWithCommas", "[Set]\nMul=2,5\nDiv=7,\n", Bounds(2, 3, 3, 7, 3, 3)},
        FileCase{"HexadecimalValue", "[Set]\nMul=&H6\n", Bounds(6, 3, 3, 3, 3, 3)},
        FileCase{"GarbageBytesInValues",
                 Bytes("[Set]\nMul=\xff\xfe\x80\x01\nDiv=6\xff\xc3\nMul1=\xe4\xb8\x89"
                       "4\n"),
                 Bounds(3, 3, 3, 6, 3, 3)},
        FileCase{"GarbageFile", Bytes("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xd8[Set\x00=7"),
                 kDefaults},
        // Read as the system's profile call reads it.
        FileCase{"NamesIgnoreCase", "[set]\nmul=5\nDIV2=2\n[SET]\nmUL1=7\n",
                 Bounds(5, 7, 3, 3, 3, 2)},
        FileCase{"FirstOfARepeatedKeyWins", "[Set]\nMul=5\nMul=7\n[Set]\nDiv=4\nMul=8\nDiv=6\n",
                 Bounds(5, 3, 3, 4, 3, 3)},
        FileCase{"KeyOfAnotherSectionDoesNotCount", "Mul=5\n[Set]\nDiv=4\n[Other]\nMul=6\n",
                 Bounds(3, 3, 3, 4, 3, 3)},
        FileCase{"OnePairOfQuotesComesOff", "[Set]\nMul='7'\nDiv=\"8\nMul1=\"'4'\"\nMul2=\"5'\n",
                 Bounds(7, 3, 3, 3, 3, 3)},
        FileCase{"QtSyntaxIsPlainText",
                 "[Set]\nMul=@Variant(5)\nDiv=\\x35\nMul1=@ByteArray(6)\nDiv1=4\\\n",
                 Bounds(3, 3, 3, 3, 4, 3)},
        FileCase{"CommentsBlanksAndLineEnds",
                 "\xEF\xBB\xBF ; Mul=6\r  [ Set ]  \r;Mul=6\r\tMul  =  5 \rDiv=4\r\nDiv1=2",
                 Bounds(5, 3, 3, 4, 2, 3)},
        FileCase{"KeyWithoutEqualsSign", "[Set]\nMul\nMul=5\nDiv1=\nDiv1=4\n", kDefaults},
        FileCase{"ValueCutAt199Bytes",
                 "[Set]\nMul=" + QByteArray(198, '0') + "5\nDiv=" + QByteArray(199, '0') + "5\n",
                 Bounds(5, 3, 3, 3, 3, 3)}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

// Returns an empty path when the file cannot be written in full, so the caller's ASSERT can stop
// the test; a helper that returns a value cannot use ASSERT itself.
QString WriteSettings(const QTemporaryDir& folder, const QByteArray& content) {
  const QString path = SystemSettingsPath(folder.path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) return {};
  return path;
}

// Only the first 64 KiB count: a huge file costs no more than a small one, and a line cut
// at the limit counts as not there.
TEST(SettingsFile, OnlyTheFirst64KiBAreRead) {
  // With a 12-byte head and 101-byte filler lines, (65536 - 12) / 101 = 648 lines end at byte
  // 65460; beyond adds a 649th line, so its Div=4 starts at byte 65561, past the limit.
  constexpr qsizetype kLimit = 64 * 1024;
  const QByteArray head = "[Set]\nMul=5\n";
  const QByteArray filler = ";" + QByteArray(99, 'x') + "\n";
  QByteArray beyond = head + filler.repeated((kLimit - head.size()) / filler.size() + 1);
  beyond += "Div=4\n";
  // The 648 lines are padded by 70 semicolons, a newline and Div=4, which ends exactly at 65536;
  // reading the cut Div=4 would give 4, so an expected 3 shows the cut line is dropped.
  QByteArray straddling = head + filler.repeated((kLimit - head.size()) / filler.size());
  // "Div=45" out of range, of which "Div=4" lies within the limit.
  straddling += QByteArray(kLimit - straddling.size() - 6, ';') + "\nDiv=4" + "5\n";
  // Guards the arithmetic above: the 5 bytes of Div=4 must end exactly at the limit.
  ASSERT_EQ(straddling.indexOf("Div=45") + 5, kLimit);
  // A single 30 MiB line after the head; Mul=5 before it must still count.
  const QByteArray huge = head + QByteArray(30 * 1024 * 1024, 'x');

  struct Case {
    const char* name;
    QByteArray content;
    SystemSettings expected;
  };
  const Case cases[] = {{"key beyond the limit", beyond, Bounds(5, 3, 3, 3, 3, 3)},
                        {"line cut at the limit", straddling, Bounds(5, 3, 3, 3, 3, 3)},
                        {"30 MiB on one line", huge, Bounds(5, 3, 3, 3, 3, 3)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder per case, so no file carries over from the case before.
    QTemporaryDir folder;
    const QString path = WriteSettings(folder, c.content);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(ReadSystemSettings(path), c.expected);
  }
}

#ifdef Q_OS_UNIX
// A named pipe in the file's place would block the read until something wrote to it.
TEST(SettingsFile, ANamedPipeIsNotRead) {
  QTemporaryDir folder;
  const QString path = SystemSettingsPath(folder.path());
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  // Reads on another thread so that a read that blocks fails the test after 5 seconds instead of
  // hanging it.
  auto reading = std::async(std::launch::async, [&path] { return ReadSystemSettings(path); });
  if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // Let the blocked read go before failing.
    QFile writer(path);
    writer.open(QIODevice::WriteOnly);
    FAIL() << "reading the pipe blocked";
  }
  // A pipe yields the same all-default result as a missing file.
  EXPECT_EQ(reading.get(), kDefaults);
}
#endif

}  // namespace
}  // namespace tandrel
