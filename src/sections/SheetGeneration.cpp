#include <cstdint>
#include <utility>

#include "generation/BoxLimits.h"
#include "generation/NumberText.h"
#include "generation/StartRule.h"
#include "kinds/PresetRun.h"
#include "sections/SheetGeneration.h"

namespace tandrel::sections {

namespace {

constexpr std::uint32_t kSeedMask = (1U << 24) - 1;

// Copy k's seed: an odd step modulo 2^24 gives every one of 100 copies a seed of its own,
// spread far apart so that neighbouring copies share nothing visible.
std::uint32_t CopySeed(std::uint32_t firstSeed, int copyIndex) {
  constexpr std::uint32_t kStep = 0x9E3779U;
  return (firstSeed + static_cast<std::uint32_t>(copyIndex) * kStep) & kSeedMask;
}

// The first section draws from the copy's own seed, so a sheet of one section gives the
// exercises of the same seed as a plain run; later sections from a mix of seed and place.
std::uint64_t SectionSeed(std::uint32_t copySeed, std::size_t sectionIndex) {
  if (sectionIndex == 0) return copySeed;
  std::uint64_t z = (std::uint64_t{copySeed} << 8) + sectionIndex + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Messages about one section of several name it, so that the user knows which to change.
class SectionDialogs final : public Dialogs {
 public:
  SectionDialogs(Dialogs& dialogs, std::string prefix)
      : m_dialogs(dialogs), m_prefix(std::move(prefix)) {}
  void Show(const Message& message) override { m_dialogs.Show(Named(message)); }
  bool Ask(const Message& message) override { return m_dialogs.Ask(Named(message)); }

 private:
  Message Named(Message message) const {
    message.text = m_prefix + message.text;
    return message;
  }
  Dialogs& m_dialogs;
  std::string m_prefix;
};

// "第 2 个分组：" before the messages of a section, when the sheet has more than one.
std::string SectionPrefix(std::size_t index, std::size_t count) {
  if (count < 2) return {};
  return "第 " + Digits(static_cast<std::int64_t>(index + 1)) + " 个分组：\n";
}

// Counts exercises across sections and copies, for one progress bar over the whole run.
class RunningProgress final : public ProgressSink {
 public:
  explicit RunningProgress(ProgressSink& progress) : m_progress(progress) {}
  void ExerciseDone(int count) override { m_progress.ExerciseDone(m_done + count); }
  void Advance(int count) { m_done += count; }

 private:
  ProgressSink& m_progress;
  int m_done = 0;
};

// The window's choices of one section as its Start would read them, with the sheet's export
// kind, answers and page numbering.
WindowChoices SectionChoices(const SectionPlan& section, const SheetPlan& plan) {
  WindowChoices choices = ChoicesAtStart(section.choices);
  choices.exportKind = plan.exportKind;
  choices.answers = plan.answers;
  choices.renumberPerPage = plan.renumberPerPage;
  return choices;
}

// A section checked once for all copies: its settings and description for the window's road,
// or its preset's exercise space.
struct PreparedSection {
  std::string heading;
  WorksheetSettings settings;
  std::optional<RunDescription> description;
  std::optional<kinds::ExerciseSpace> space;
  std::string title;
};

std::optional<PreparedSection> PrepareSection(const SectionPlan& section, const SheetPlan& plan,
                                              const kinds::Catalogue* catalogue, Dialogs& dialogs) {
  PreparedSection prepared;
  prepared.heading = section.heading;
  const WindowChoices choices = SectionChoices(section, plan);
  prepared.settings = CaptureSettings(choices);
  if (section.presetId.empty()) {
    if (const Status allowed = StartAllowed(choices); !allowed) {
      dialogs.Show({MessageIcon::Critical, "错误", allowed.reason()});
      return std::nullopt;
    }
    prepared.description = DescribeAndCheck(choices, prepared.settings, dialogs);
    if (!prepared.description) return std::nullopt;
    return prepared;
  }
  const kinds::Preset* preset = catalogue ? catalogue->Find(section.presetId) : nullptr;
  if (!preset) {
    dialogs.Show({MessageIcon::Critical, "错误", "未知的题目模板：" + section.presetId});
    return std::nullopt;
  }
  prepared.space = kinds::ExerciseSpace(kinds::Overridden(preset->parts, section.overrides));
  prepared.title = preset->Title();
  if (!kinds::AcceptPresetRun(prepared.space->Count(), prepared.settings.problemCount, dialogs)) {
    return std::nullopt;
  }
  return prepared;
}

GeneratedWorksheet GenerateSection(const PreparedSection& section, std::uint64_t seed,
                                   Dialogs& dialogs, RunningProgress& progress) {
  if (section.description) {
    return GenerateWorksheet(section.settings, *section.description, seed, dialogs, progress);
  }
  return kinds::PresetWorksheet(*section.space, section.title, section.settings, seed, progress);
}

SectionedSheet GenerateCopy(const std::vector<PreparedSection>& sections, const SheetPlan& plan,
                            std::uint32_t copySeed, Dialogs& dialogs, RunningProgress& progress) {
  SectionedSheet sheet;
  sheet.sheetNumber = SheetNumber(copySeed, plan);
  sheet.seed = copySeed;
  sheet.title = plan.title;
  sheet.numbering = plan.numbering;
  sheet.exportKind = plan.exportKind;
  sheet.answers = plan.answers;
  sheet.renumberPerPage = plan.renumberPerPage;
  sheet.answerQr = plan.answerQr;
  int nextNumber = 1;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    SectionDialogs named(dialogs, SectionPrefix(i, sections.size()));
    SheetSection section;
    section.heading = sections[i].heading;
    section.worksheet = GenerateSection(sections[i], SectionSeed(copySeed, i), named, progress);
    if (!plan.title.empty()) section.worksheet.headerLine = HeaderLineWithClass();
    section.firstNumber = plan.numbering == Numbering::Continuous ? nextNumber : 1;
    const int count = section.worksheet.settings.problemCount;
    nextNumber += count;
    progress.Advance(count);
    sheet.sections.push_back(std::move(section));
  }
  return sheet;
}

}  // namespace

int SheetExerciseCount(const SheetPlan& plan) {
  int total = 0;
  for (const SectionPlan& section : plan.sections) {
    total += ExerciseCount(section.choices.countText);
  }
  return total;
}

std::optional<std::string> SheetSizeProblem(const SheetPlan& plan) {
  const auto sections = static_cast<std::int64_t>(plan.sections.size());
  if (sections > kMaxSections) {
    return "一份最多 " + Digits(kMaxSections) + " 组，现在有 " + Digits(sections) + " 组";
  }
  if (const int total = SheetExerciseCount(plan); total > kMaxSheetExercises) {
    return "一份最多 " + Digits(kMaxSheetExercises) + " 题，现在各组合计 " + Digits(total) + " 题";
  }
  return std::nullopt;
}

WorksheetSettings SectionSettings(const SectionPlan& section) {
  return CaptureSettings(ChoicesAtStart(section.choices));
}

std::optional<std::vector<SectionedSheet>> GenerateCopies(const SheetPlan& plan,
                                                          const kinds::Catalogue* catalogue,
                                                          std::uint32_t firstSeed, Dialogs& dialogs,
                                                          ProgressSink& progress) {
  if (plan.sections.empty() || plan.copies < 1 || plan.copies > kMaxCopies) {
    dialogs.Show({MessageIcon::Critical, "错误",
                  "一份题目至少要有一个分组，份数为 1 到 " + Digits(kMaxCopies) + "！"});
    return std::nullopt;
  }
  std::vector<PreparedSection> prepared;
  for (std::size_t i = 0; i < plan.sections.size(); ++i) {
    SectionDialogs named(dialogs, SectionPrefix(i, plan.sections.size()));
    std::optional<PreparedSection> section =
        PrepareSection(plan.sections[i], plan, catalogue, named);
    if (!section) return std::nullopt;
    prepared.push_back(std::move(*section));
  }
  RunningProgress running(progress);
  std::vector<SectionedSheet> copies;
  for (int copy = 0; copy < plan.copies; ++copy) {
    copies.push_back(
        GenerateCopy(prepared, plan, CopySeed(firstSeed & kSeedMask, copy), dialogs, running));
  }
  return copies;
}

}  // namespace tandrel::sections
