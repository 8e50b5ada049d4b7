#include "platform/ui/ModalPanel.h"

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiInput.h"

namespace arena {

const FieldTable& ModalPanel::Fields() const {
  static const FieldTable t = FieldTable::Of<ModalPanel>()
                                  .Field("cancelButton", &ModalPanel::cancelButton)
                                  .Field("firstFocus", &ModalPanel::firstFocus);
  return t;
}

void ModalPanel::Awake() { scene().System<UiInput>().Register(*this); }

void ModalPanel::OnEnable() {
  openedAt = scene().System<UiInput>().NextOpening();
  scene().System<UiFocus>().PanelOpened(*this);
}

void ModalPanel::OnDisable() {
  if (auto* focus = scene().FindSystem<UiFocus>()) focus->PanelClosed(*this);
}

ModalPanel::~ModalPanel() {
  if (auto* ui = scene().FindSystem<UiInput>()) ui->Unregister(*this);
  if (auto* focus = scene().FindSystem<UiFocus>()) focus->PanelClosed(*this);
}

}  // namespace arena
