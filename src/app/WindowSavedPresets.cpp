/*
 * Links the window's saved presets to the command line's store. Each preset is kept as the
 * generate options its choices would need. Applying one parses those options as a command line
 * would and sets the window from the resulting request. Saving goes the other way: the window is
 * read back into a request and spelled as options. Store failures come back as the reason text.
 */
#include "app/WindowSavedPresets.h"

#include "app/GenerateOptions.h"
#include "app/WindowOptions.h"

namespace tandrel {

namespace {

using enum Control;

// Turns a store call's success flag and error text into the optional reason the window expects:
// nothing when done, the error otherwise.
std::optional<QString> Failure(bool done, const QString& error) {
  if (done) return std::nullopt;
  return error;
}

}  // namespace

std::vector<std::string> WindowSavedPresets::Names() {
  std::vector<std::string> names;
  for (const kinds::SavedPreset& preset : m_store.List())
    names.push_back(preset.name.toStdString());
  return names;
}

std::optional<QString> WindowSavedPresets::Apply(const std::string& name, WindowModel& model) {
  const std::optional<kinds::SavedPreset> saved = m_store.Find(QString::fromStdString(name));
  if (!saved)
    return QStringLiteral("没有名为“%1”的已保存题目模板").arg(QString::fromStdString(name));
  // The saved options are parsed after a leading program name, as a real command line would give
  // them, so the same parser and checks apply and a malformed entry is refused with the parser's
  // own error.
  const ParsedGenerate parsed =
      ParseGenerateArguments(QStringList{QStringLiteral("tandrel")} + saved->options);
  if (!parsed.error.isEmpty()) return parsed.error;
  const GenerateRequest& request = parsed.request;
  // The window shows what a saved value became, so its corrections need no words here.
  QStringList corrections;
  if (const std::optional<QString> problem = ApplyToWindow(request, model, corrections)) {
    return problem;
  }
  // The boxes a saved choice leaves unticked are unticked too: the window shows what was saved.
  const std::array<std::pair<Control, bool>, 6> boxes{{{VerticalFormsCheck, request.vertical},
                                                       {AnswersCheck, request.answers},
                                                       {NoRepeatCheck, request.noRepeat},
                                                       {MulRandomCheck, request.mul.random},
                                                       {DivRandomCheck, request.div.random},
                                                       {MixedCheck, request.mixed}}};
  // ApplyToWindow only ticks these boxes when asked to, so a box ticked before would otherwise
  // stay ticked; boxes the applied choices disabled are left alone.
  for (const auto& [box, ticked] : boxes) {
    if (model.IsUsable(box)) model.SetChecked(box, ticked);
  }
  return std::nullopt;
}

std::optional<QString> WindowSavedPresets::Save(const std::string& name, const WindowModel& model) {
  // The request is the same one the command line builds, spelled back as options, so Apply can
  // read the saved entry again.
  QString error;
  const bool saved =
      m_store.Save({QString::fromStdString(name), ChoiceOptions(RequestFromWindow(model))}, &error);
  return Failure(saved, error);
}

std::optional<QString> WindowSavedPresets::Remove(const std::string& name) {
  QString error;
  return Failure(m_store.Remove(QString::fromStdString(name), &error), error);
}

}  // namespace tandrel
