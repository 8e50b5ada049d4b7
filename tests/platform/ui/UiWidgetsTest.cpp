/*
 * Drives a text field, the UTF-8 helpers and a slider by simulated input and checks what each
 * reports. The widget tests build a scene in code, feed presses, keys or text to its UiInput, then
 * tick a frame before reading most results. Listeners append each reported value to a vector, so
 * the checks cover the order and number of events as well as the final state. The UTF-8 test needs
 * no scene and works on plain strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/core/Utf8.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace arena {
namespace {

using test::UiScene;

/// The menu's name field: a box with the typed text and a hint as children.
struct NameField {
  UiScene s;
  InputField* field;
  Text *shown, *hint;
  std::vector<std::string> changes, ends;
  // The box sits 140 above the canvas centre, at (640, 360 + 140); Px flips y, so the tap lands at
  // pixel (640, 220).
  const Vec2 at = UiScene::Px(640, 500);

  NameField() {
    GameObject& box = s.Box("inputName", *s.canvas, {0, 140}, {400, 60});
    box.AddComponent<Image>();
    field = &box.AddComponent<InputField>();
    auto& rect = *box.GetComponent<RectTransform>();
    shown = &s.Box("Text", rect, {0, 0}, {380, 50}).AddComponent<Text>();
    hint = &s.Box("Placeholder", rect, {0, 0}, {380, 50}).AddComponent<Text>();
    hint->text = "Enter Your Name";
    field->textComponent = shown;
    field->placeholder = hint;
    // Both listeners capture this, so a NameField must stay where it was built: a copy's field
    // would still report into the original.
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    s.scene.AwakePending();
    s.Frame();
  }
  void Tap(Vec2 px) {
    s.ui().Press(1, px);
    s.ui().Release(1);
    s.Frame();
  }
};

TEST(UiInputField, TypesChineseAndLatinAndBackspacesWholeCharacters) {
  NameField f;
  EXPECT_TRUE(f.hint->enabled);
  f.s.ui().TextInput("ignored");  // nobody is editing yet
  f.s.Frame();
  EXPECT_EQ(f.field->text, "");

  f.Tap(f.at);
  ASSERT_TRUE(f.field->isFocused());
  EXPECT_TRUE(f.s.ui().WantsTextInput());
  f.s.ui().TextInput("李雷");
  f.s.ui().TextInput("ab");
  f.s.Frame();
  EXPECT_EQ(f.field->text, "李雷ab");
  EXPECT_EQ(f.shown->text, "李雷ab");
  EXPECT_FALSE(f.hint->enabled);

  // Each key removes one character, not one byte: "李雷ab" goes to "李雷a", "李雷", then "李", dropping
  // three bytes at the last step.
  for (int i = 0; i < 3; ++i) f.s.ui().Key(UiKey::Backspace);
  f.s.Frame();
  EXPECT_EQ(f.field->text, "李");
  f.s.ui().Key(UiKey::Backspace);
  f.s.ui().Key(UiKey::Backspace);  // nothing left: no change reported
  f.s.Frame();
  EXPECT_EQ(f.field->text, "");
  EXPECT_EQ(f.shown->text, "");
  EXPECT_FALSE(f.hint->enabled) << "an edited field shows its caret, not the hint under it";
  f.s.ui().Focus(nullptr);
  f.s.Frame();
  EXPECT_TRUE(f.hint->enabled) << "left empty, the hint is back";
  f.field->ActivateInputField();
  // One entry per call that altered the text, even when several share a frame: two inputs and four
  // backspaces. The ignored text and the fifth backspace add none.
  EXPECT_EQ(f.changes, (std::vector<std::string>{"李雷", "李雷ab", "李雷a", "李雷", "李", ""}));

  f.s.ui().TextInput("韩梅梅");
  f.s.ui().Key(UiKey::Enter);
  f.s.ui().TextInput("x");  // after Enter the field no longer takes typing
  f.s.Frame();
  EXPECT_FALSE(f.field->isFocused());
  // The empty entry comes from Focus(nullptr) above, which ended the first edit with nothing
  // typed.
  EXPECT_EQ(f.ends, (std::vector<std::string>{"", "韩梅梅"}));
  EXPECT_EQ(f.field->text, "韩梅梅");
}

TEST(UiInputField, EditingEndsOnAPressElsewhereOrWhenHidden) {
  NameField f;
  f.Tap(f.at);
  f.s.ui().TextInput("Bo");
  f.s.Frame();
  f.Tap(UiScene::Px(100, 100));  // empty canvas
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.ends, std::vector<std::string>{"Bo"});

  f.Tap(f.at);
  // No frame runs between hiding the field and the checks, so the edit must end within SetActive
  // itself. The end is reported although the text did not change.
  f.field->gameObject().SetActive(false);
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.ends, (std::vector<std::string>{"Bo", "Bo"}));
}

// The stray byte's literal is split in two because "\xffb" would be read as a single hex escape.
TEST(UiUtf8, KeepsOnlyWellFormedPrintableText) {
  struct Case {
    const char* what;
    std::string in;
    size_t limit;
    std::string out;
  } cases[] = {
      {"Chinese and Latin", "李雷 ab", 0, "李雷 ab"},
      {"a stray byte",
       "a\xff"
       "b",
       0, "ab"},
      {"a cut-off character", "x\xe6\x9d", 0, "x"},
      {"an overlong slash", "\xc0\xaf", 0, ""},
      {"a surrogate", "\xed\xa0\x80", 0, ""},
      {"control characters", "x\ny\t\x7f", 0, "xy"},
      {"four-byte characters", "\xf0\x9f\x98\x80", 0, "\xf0\x9f\x98\x80"},
      {"the limit counts characters", "李雷韩", 2, "李雷"},
  };
  // A limit of 0 means no limit; a limit of 2 keeps two characters of "李雷韩", which is six bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out;
    utf8::AppendPrintable(out, c.in, c.limit);
    EXPECT_EQ(out, c.out);
  }
  // One, three and four bytes long, so the two pops must take four bytes and then three.
  std::string s = "a李\xf0\x9f\x98\x80";
  ASSERT_TRUE(utf8::PopBack(s));
  EXPECT_EQ(s, "a李");
  ASSERT_TRUE(utf8::PopBack(s));
  EXPECT_EQ(s, "a");
}

TEST(UiSlider, FingerSetsTheValueAlongTheBar) {
  for (bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "whole numbers" : "fractions");
    UiScene s;
    GameObject& bar = s.Box("SliderHealth", *s.canvas, {0, 0}, {200, 20});
    Slider& slider = bar.AddComponent<Slider>();
    slider.minValue = 10;
    slider.maxValue = 20;
    slider.wholeNumbers = whole;
    GameObject& fill = s.Box("Fill", *bar.GetComponent<RectTransform>(), {0, 0}, {0, 0});
    slider.fillRect = fill.GetComponent<RectTransform>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s.scene.AwakePending();

    // The bar spans pixels 540 to 740, so 590 is 50 / 200 = 0.25 along: 10 + 0.25 * 10 = 12.5.
    // Whole numbers round the half up to 13, and the fill follows the rounded value: (13 - 10) /
    // 10 = 0.3.
    s.ui().Press(1, UiScene::Px(540 + 50, 360));  // a quarter along
    s.Frame();
    EXPECT_FLOAT_EQ(slider.value, whole ? 13.f : 12.5f);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, whole ? 0.3f : 0.25f);
    // The finger keeps the slider once pressed, and positions beyond either end clamp to 20 and
    // 10. Both drags are heard though no frame separates them.
    s.ui().Drag(1, UiScene::Px(5000, 0));  // far past the end, off the bar
    s.ui().Drag(1, UiScene::Px(-50, 360));
    s.ui().Release(1);
    s.Frame();
    EXPECT_EQ(heard, (std::vector<float>{whole ? 13.f : 12.5f, 20.f, 10.f}));

    slider.value = 15.f;  // game code writes the value; the bar follows next frame
    s.Frame();
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.5f);
  }
}

}  // namespace
}  // namespace arena
