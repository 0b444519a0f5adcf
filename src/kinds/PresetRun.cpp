/*
 * Checks whether a preset run may go ahead and builds its worksheet. AcceptPresetRun decides from
 * the preset's distinct-exercise count, asking the user through `dialogs` when needed, and
 * PresetWorksheet then draws the exercises with KindWorksheet and reports them to `progress`.
 */
#include "kinds/PresetRun.h"

#include "kinds/KindWorksheet.h"

namespace tandrel::kinds {

Status AcceptPresetRun(std::optional<std::uint64_t> distinct, int problemCount, Dialogs& dialogs) {
  // A preset with zero distinct exercises is refused outright, and the Failure carries the same
  // text the critical dialog showed.
  if (distinct && *distinct == 0) {
    const std::string reason = "这个题目模板一道题也生成不了...！";
    dialogs.Show({MessageIcon::Critical, "错误", reason});
    return Failure{reason};
  }
  // With no count every request passes. For example, with 12 distinct, a count of 12 passes while
  // 20 asks the user.
  if (!distinct || static_cast<std::uint64_t>(problemCount) <= *distinct) return Status::Ok();
  const std::string question = TooFewQuestion(*distinct);
  if (dialogs.Ask({MessageIcon::Question, "提示", question})) return Status::Ok();
  return Failure{question + "（没有允许）"};
}

GeneratedWorksheet PresetWorksheet(const ExerciseSpace& space, const std::string& title,
                                   const WorksheetSettings& captured, std::uint64_t seed,
                                   ProgressSink& progress) {
  GeneratedWorksheet worksheet = KindWorksheet(space, title, captured, seed);
  // The exercises are drawn at once; the progress still counts every one, as a run's does.
  for (int done = 1; done <= worksheet.settings.problemCount; ++done) progress.ExerciseDone(done);
  return worksheet;
}

}  // namespace tandrel::kinds
