#include "ui/model/SystemSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tandrel {

void PrintTo(const SystemSettings& s, std::ostream* out) {
  *out << "Mul " << s.mulRandomDigits << ", Mul1 " << s.mulDigits1Bound << ", Mul2 "
       << s.mulDigits2Bound << ", Div " << s.divRandomDigits << ", Div1 " << s.divDigits1Bound
       << ", Div2 " << s.divDigits2Bound;
}

namespace {

// The bytes of a literal, NUL bytes included.
template <std::size_t N>
QByteArray Bytes(const char (&literal)[N]) {
  return QByteArray(literal, static_cast<qsizetype>(N - 1));
}

struct FileCase {
  std::string name;
  std::optional<QByteArray> content;  // nothing: no file at all
  SystemSettings expected;
};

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

const SystemSettings kDefaults{};

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFile,
    ::testing::Values(
        FileCase{"MissingFile", std::nullopt, kDefaults},
        FileCase{"EmptyFile", QByteArray(), kDefaults},
        FileCase{"AllSixKeys",
                 "[Set]\r\nMul=5\r\nMul1=9\r\nMul2=1\r\nDiv=7\r\nDiv1=4\r\nDiv2=2\r\n",
                 {5, 9, 1, 7, 4, 2}},
        FileCase{"MissingSection", "[Other]\nMul=5\nDiv=6\n", kDefaults},
        FileCase{"MissingKeys", "[Set]\nDiv1=2\n", {3, 3, 3, 3, 2, 3}},
        FileCase{"EmptyAndBlankValues", "[Set]\nMul=\nDiv=   \nMul1=4\n", {3, 4, 3, 3, 3, 3}},
        FileCase{"OutOfRange", "[Set]\nMul=12\nMul1=0\nMul2=-4\nDiv=10\nDiv1=70000\n", kDefaults},
        FileCase{"HalvesGoToEven", "[Set]\nDiv=2.5\nMul=3.5\nDiv2=1.5\n", {4, 3, 3, 2, 3, 2}},
        FileCase{"TextWithoutDigits", "[Set]\nMul=abc\nDiv=x5\n", kDefaults},
        FileCase{"LeadingNumberOfAText",
                 "[Set]\nMul=  4 digits\nDiv=5abc\nMul1=\"6\"\n",
                 {4, 6, 3, 5, 3, 3}},
        FileCase{"ValueWithCommas", "[Set]\nMul=2,5\nDiv=7,\n", {2, 3, 3, 7, 3, 3}},
        FileCase{"HexadecimalValue", "[Set]\nMul=&H6\n", {6, 3, 3, 3, 3, 3}},
        FileCase{"GarbageBytesInValues",
                 Bytes("[Set]\nMul=\xff\xfe\x80\x01\nDiv=6\xff\xc3\nMul1=\xe4\xb8\x89"
                       "4\n"),
                 {3, 3, 3, 6, 3, 3}},
        FileCase{"GarbageFile", Bytes("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xd8[Set\x00=7"),
                 kDefaults}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tandrel
