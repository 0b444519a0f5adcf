// Any sheet template: the reader refuses it with a reason or gives a plan that a copy can hold
// (1 to 10 sections, at most 1000 exercises, headings of one line that GBK can write), and the
// template written from that plan reads back to the same template.
#include <QByteArray>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "files/GbkText.h"
#include "kinds/PresetCatalogue.h"
#include "sections/SheetGeneration.h"
#include "sections/SheetTemplate.h"

namespace {

const tandrel::kinds::Catalogue* g_catalogue = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QFile file(QStringLiteral(TANDREL_CATALOGUE_FILE));
  if (!file.open(QIODevice::ReadOnly)) __builtin_trap();
  const QByteArray text = file.readAll();
  static const tandrel::kinds::CatalogueLoad load =
      tandrel::kinds::ParseCatalogue(std::string_view(text.constData(), text.size()));
  if (!load.error.empty()) {
    std::fprintf(stderr, "the built-in catalogue: %s\n", load.error.c_str());
    __builtin_trap();
  }
  g_catalogue = &load.catalogue;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tandrel::sections;
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  const TemplateLoad load = ParseSheetTemplate(json, g_catalogue, tandrel::FirstOutsideGbkUtf8);
  if (!load.error.empty()) {
    if (!load.plan.sections.empty()) __builtin_trap();
    return 0;
  }
  const SheetPlan& plan = load.plan;
  if (plan.sections.empty() || SheetSizeProblem(plan)) __builtin_trap();
  for (const SectionPlan& section : plan.sections) {
    const QString heading = QString::fromStdString(section.heading);
    if (heading.size() > kMaxHeadingLength || heading.contains(u'\n')) __builtin_trap();
    if (tandrel::FirstOutsideGbk(heading)) __builtin_trap();
  }
  const std::string written = SheetTemplateJson(plan);
  const TemplateLoad again = ParseSheetTemplate(written, g_catalogue, tandrel::FirstOutsideGbkUtf8);
  if (!again.error.empty() || SheetTemplateJson(again.plan) != written) __builtin_trap();
  return 0;
}
