#include "platform/ui/InputField.h"

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

namespace arena {

const FieldTable& InputField::Fields() const {
  static const FieldTable t =
      FieldTable::Of<InputField>()
          .Field("text", &InputField::text)
          .Field("textComponent", &InputField::textComponent)
          .Field("placeholder", &InputField::placeholder)
          .Field("interactable", &InputField::interactable)
          .Field("characterLimit", &InputField::characterLimit)
          .Getter("isFocused", [](const InputField& f) { return nlohmann::json(f.isFocused()); });
  return t;
}

InputField::~InputField() {
  if (auto* ui = scene().FindSystem<UiInput>()) ui->Forget(*this);
}

bool InputField::isFocused() const {
  auto* ui = scene().FindSystem<UiInput>();
  return ui && ui->focused() == this;
}

void InputField::ActivateInputField() {
  if (interactable && gameObject().activeInHierarchy()) scene().System<UiInput>().Focus(this);
}

void InputField::DeactivateInputField() {
  if (isFocused()) scene().System<UiInput>().Focus(nullptr);
}

void InputField::AppendText(std::string_view utf8) {
  size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0;
  if (utf8::AppendPrintable(text, utf8, limit) == 0) return;
  Refresh();
  onValueChanged.Invoke(text);
}

void InputField::Backspace() {
  if (!utf8::PopBack(text)) return;
  Refresh();
  onValueChanged.Invoke(text);
}

void InputField::Refresh() {
  if (textComponent && textComponent->text != text) textComponent->text = text;
  const bool focused = isFocused();
  // The hint gives way to the caret: it would run through the hint's first letters.
  if (placeholder) placeholder->enabled = text.empty() && !focused;
  if (auto* image = GetComponent<Image>()) image->color.a = focused ? focusedAlpha : unfocusedAlpha;
}

}  // namespace arena
