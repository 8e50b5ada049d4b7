#include "menu/LoadDefaultData.h"

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "profile/KeySave.h"

namespace arena {

const FieldTable& LoadDefaultData::Fields() const {
  static const FieldTable t = FieldTable::Of<LoadDefaultData>();
  return t;
}

void LoadDefaultData::Start() {
  if (scene().settings.GetString(KeySave::InforStoreCharacter, "null") == "null")
    Log::Info("New User . Loadd new data");
}

void LoadDefaultData::DeleteData() {
  scene().settings.DeleteAll();
  scene().settings.Save();
}

}  // namespace arena
