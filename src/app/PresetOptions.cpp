/*
 * Resolves saved presets on the command line and prints the preset list. WithSavedPreset drops a
 * --preset that only the saved store knows and splices that preset's options right after the
 * program's name. ListPresets prints the catalogue with a heading at each change of edition and
 * term, then the saved presets.
 */
#include "app/PresetOptions.h"

#include "kinds/KindWorksheet.h"

namespace tandrel {

std::optional<QStringList> WithSavedPreset(const QStringList& arguments,
                                           const kinds::Catalogue& catalogue,
                                           const kinds::SavedPresetStore& store) {
  QStringList rest;
  std::optional<kinds::SavedPreset> saved;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    QString name;
    qsizetype taken = 0;
    if (argument == QLatin1String("--preset") && i + 1 < arguments.size()) {
      name = arguments[i + 1];
      taken = 1;
    } else if (argument.startsWith(QLatin1String("--preset="))) {
      name = argument.mid(9);
    }
    // A built-in preset of the same name wins over a saved one: that option stays in the line for
    // the parser.
    if (!name.isEmpty() && !catalogue.Find(name.toStdString())) {
      if (std::optional<kinds::SavedPreset> found = store.Find(name)) {
        saved = std::move(found);
        // This also skips the separate name argument; with several saved --preset options, the
        // last one found is spliced in.
        i += taken;
        continue;
      }
    }
    rest << argument;
  }
  if (!saved) return std::nullopt;
  // E.g. {prog, --preset, mine, --count, 5} with mine saved as {A, B} gives {prog, A, B, --count,
  // 5}.
  return QStringList{rest.value(0)} + saved->options + rest.mid(1);
}

std::optional<QString> ListPresets(const kinds::Catalogue& catalogue,
                                   const kinds::SavedPresetStore& store, Console& console) {
  // A heading where the edition and where the term changes, then the term's presets one a
  // line ("id<TAB>title<TAB>count"), so that a reader of lines finds each preset whole.
  std::string edition;
  std::string term;
  for (const kinds::Preset& preset : catalogue.presets) {
    if (const std::string caption = catalogue.EditionCaption(preset); caption != edition) {
      edition = caption;
      // A new edition clears the term, so its term heading prints even when the term's text
      // repeats.
      term.clear();
      console.Out(QStringLiteral("== %1 ==").arg(QString::fromStdString(edition)));
    }
    if (preset.term != term) {
      term = preset.term;
      console.Out(QStringLiteral("-- %1%2 --")
                      .arg(QString::fromStdString(edition), QString::fromStdString(term)));
    }
    const std::optional<std::uint64_t> count = preset.Space().Count();
    console.Out(QString::fromStdString(preset.id) + u'\t' + QString::fromStdString(preset.Title()) +
                u'\t' + (count ? QString::number(*count) : QStringLiteral("很多")));
  }
  QString unreadable;
  const std::vector<kinds::SavedPreset> savedPresets = store.List(&unreadable);
  if (!savedPresets.empty()) console.Out(QStringLiteral("== 已保存 =="));
  for (const kinds::SavedPreset& saved : savedPresets) {
    console.Out(saved.name + QStringLiteral("\t已保存：") + saved.options.join(u' '));
  }
  if (unreadable.isEmpty()) return std::nullopt;
  return unreadable;
}

}  // namespace tandrel
