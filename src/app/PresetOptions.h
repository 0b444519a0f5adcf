#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "app/Console.h"
#include "kinds/PresetCatalogue.h"
#include "stores/SavedPresetStore.h"
#include "ui/model/CataloguePresets.h"

namespace tandrel {

// The command line with a saved preset's name after --preset: the saved options first, then
// the line's own without that --preset, so that what the line says last wins. Nothing when
// the line names no saved preset.
std::optional<QStringList> WithSavedPreset(const QStringList& arguments,
                                           const kinds::Catalogue& catalogue,
                                           const kinds::SavedPresetStore& store);

// --list-presets: grouped by edition ("== 人教版（新版） ==", see Catalogue::EditionCaption)
// and term ("-- 人教版（新版）一年级上册 --"), one line per preset ("id<Tab>name<Tab>count"),
// then under "== 已保存 ==" the saved ones ("name<Tab>已保存：options"). A saved-presets file
// that cannot be read gives its reason.
std::optional<QString> ListPresets(const kinds::Catalogue& catalogue,
                                   const kinds::SavedPresetStore& store, Console& console);

}  // namespace tandrel
