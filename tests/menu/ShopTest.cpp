// The hero shop on the real menu: cards by lock state, buying with gems, equipping,
// upgrading with gold, and what the store keeps across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>

#include "GameOnFolder.h"
#include "menu/MenuControl.h"
#include "menu/UIItemCharacter.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "profile/KeySave.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

class ShopTest : public GameOnFolder {
 protected:
  // The launch script opens the shop, so every Launch() in these tests ends with the cards on
  // show.
  ShopTest() : GameOnFolder("arena-shop-", 1, "frames 1\nclick btShop\nframes 1") {}
  /// Which of a card's three bottom buttons show: buy, equip, in use.
  std::string Buttons(const std::string& hero) {
    // Each visible button adds its word and a space, so the expected strings end in a space. A
    // card showing two buttons at once would read "buy equip " and fail the comparison.
    std::string p = "CanvastMenu/PanelShop/Frame/Content/Item" + hero + "/";
    std::string shown;
    if (Value(p + "btBuyItem.GameObject.activeSelf") == true) shown += "buy ";
    if (Value(p + "btEquip.GameObject.activeSelf") == true) shown += "equip ";
    if (Value(p + "btEquipped.GameObject.activeSelf") == true) shown += "in-use ";
    return shown;
  }
  std::string Card(const std::string& hero) {
    return "CanvastMenu/PanelShop/Frame/Content/Item" + hero;
  }
  // A missing key reads as 0, so where the difference matters a test asks HasKey instead.
  int Int(const std::string& key) { return scene->settings.GetInt(key, 0); }
};

TEST_F(ShopTest, AFreshStoreOwnsAndWearsOnlyTheFirstHero) {
  Launch();
  EXPECT_EQ(Value("PanelShop.GameObject.active"), true);
  // Nothing is stored yet: the first hero counts as owned without being in any list.
  EXPECT_EQ(Buttons("BatMan"), "in-use ");
  for (const char* hero : {"DeadPool", "Flash", "Hulk", "IronMan", "WonderWoman"})
    EXPECT_EQ(Buttons(hero), "buy ") << hero;
  EXPECT_EQ(Value(Card("DeadPool") + "/btBuyItem/txtGemUnlock.Text.text"), "20");
  EXPECT_EQ(Value(Card("Hulk") + "/nameCharacter.Text.text"), "Hulk");
  EXPECT_EQ(Value(Card("Hulk") + "/ImItem.Image.sprite"), "Hulk");
  EXPECT_EQ(Value(Card("BatMan") + "/btUpgrade.GameObject.activeSelf"), true)
      << "the price shows before the gold is there";
  EXPECT_EQ(Value(Card("BatMan") + "/btUpgrade/txtUpgrade.Text.text"), "UPGRADE");
}

TEST_F(ShopTest, TooFewGemsBuysNothingAndTheCardSaysSo) {
  // One gem short of the price of 20.
  Launch([](Settings& s) { s.SetInt(KeySave::Gem, 19); });
  Run("click " + Card("DeadPool") + "/btBuyItem");
  EXPECT_EQ(Int(KeySave::Gem), 19);
  EXPECT_EQ(Buttons("DeadPool"), "buy ");
  EXPECT_EQ(Value(Card("DeadPool") + "/txtMessage.Text.text"), "Not enough gems");
  // A refused purchase must not write the list of owned heroes at all, not even an unchanged one.
  EXPECT_FALSE(scene->settings.HasKey(KeySave::OwnedHeroes));
}

TEST_F(ShopTest, BuyEquipAndPlayWearTheNewFaceAndARestartKeepsIt) {
  Launch();
  MenuControl::Instance->AddGoldGemTesst();
  Run("click " + Card("DeadPool") + "/btBuyItem");
  EXPECT_EQ(Int(KeySave::Gem), 5000 - 20);
  EXPECT_EQ(Value("CanvastMenu/GoldGemControl/txtGem.Text.text"), "4980");
  // Buying does not equip: the new hero waits behind its own button and BatMan stays worn until
  // that is tapped.
  EXPECT_EQ(Buttons("DeadPool"), "equip ");
  Run("click " + Card("DeadPool") + "/btEquip");
  EXPECT_EQ(Int(KeySave::idSpriteFace), 1);
  EXPECT_EQ(Buttons("DeadPool"), "in-use ");
  EXPECT_EQ(Buttons("BatMan"), "equip ");
  EXPECT_EQ(Value("imFace.Image.sprite"), "DeadPool");
  Run("click btCloseShop\nclick btPlayGame\nframes 5");
  EXPECT_EQ(Value("Player/Container/Body.SpriteRenderer.sprite"), "DeadPool");

  // Launched without setup, so ownership and the worn face are read back from the folder. The
  // fighter wears the face before PLAY is tapped.
  Launch();
  EXPECT_EQ(Buttons("DeadPool"), "in-use ");
  EXPECT_EQ(Buttons("BatMan"), "equip ");
  EXPECT_EQ(Buttons("Flash"), "buy ");
  EXPECT_EQ(Value("Player/Container/Body.SpriteRenderer.sprite"), "DeadPool");
}

TEST_F(ShopTest, ADamagedOwnedListReadsAsOnlyTheFirstHero) {
  // An object where a list belongs, text that is not JSON, and a list holding no strings. The
  // first even names DeadPool, yet must not unlock him.
  for (const char* damaged : {"{\"DeadPool\":1}", "not json", "[3, null, {}]"}) {
    SCOPED_TRACE(damaged);
    Launch([&](Settings& s) { s.SetString(KeySave::OwnedHeroes, damaged); });
    EXPECT_EQ(Buttons("BatMan"), "in-use ");
    EXPECT_EQ(Buttons("DeadPool"), "buy ");
  }
}

// A level costs the current level times 100: the first upgrade takes 100 of the 250 gold, and the
// next asks 200 while 150 is left.
TEST_F(ShopTest, UpgradesCostLevelTimesAHundredGold) {
  Launch([](Settings& s) { s.SetInt(KeySave::Gold, 250); });
  EXPECT_EQ(Value(Card("BatMan") + "/btUpgrade/txtGoldUpgrade.Text.text"), "100");
  // A white tint is the look of an upgrade the player can afford; any other colour counts as
  // greyed in the check further down.
  EXPECT_EQ(Value(Card("BatMan") + "/btUpgrade.Image.color"), nlohmann::json({1, 1, 1, 1}));
  // The bar is full at 200, so BatMan's health of 100 at level 1 fills half. Level 2 adds a tenth,
  // 110, which fills 0.55.
  EXPECT_EQ(Value(Card("BatMan") + "/SliderHealth.Slider.value"), 0.5);
  Run("click " + Card("BatMan") + "/btUpgrade");
  EXPECT_EQ(Int(KeySave::Gold), 150);
  EXPECT_EQ(Value(Card("BatMan") + "/txtLevel.Text.text"), "Level 2");
  EXPECT_EQ(Value(Card("BatMan") + "/btUpgrade/txtGoldUpgrade.Text.text"), "200");
  EXPECT_EQ(Value(Card("BatMan") + "/SliderHealth.Slider.value"), 110.f / 200)
      << "the bars show the levelled stats";
  // 150 gold does not reach 200: the button stays, greyed, and a tap says why.
  Run("click " + Card("BatMan") + "/btUpgrade");
  EXPECT_EQ(Int(KeySave::Gold), 150);
  EXPECT_EQ(Value(Card("BatMan") + "/txtLevel.Text.text"), "Level 2");
  EXPECT_EQ(Value(Card("BatMan") + "/txtMessage.Text.text"), "Not enough gold");
  EXPECT_EQ(Value(Card("BatMan") + "/btUpgrade.GameObject.activeSelf"), true);
  EXPECT_NE(Value(Card("BatMan") + "/btUpgrade.Image.color"), nlohmann::json({1, 1, 1, 1}));
  EXPECT_EQ(Value(Card("DeadPool") + "/btUpgrade.GameObject.activeSelf"), false)
      << "a hero not owned is not upgraded";
  // The price is 64 bits wide: the highest level times 100 is 214748364700, far past what an int
  // holds.
  EXPECT_EQ(UIItemCharacter::UpgradePrice(std::numeric_limits<int>::max()),
            int64_t{std::numeric_limits<int>::max()} * 100);
}

TEST_F(ShopTest, AnUpgradeOverLevelsNested100000DeepWritesThemAnew) {
  // Deep JSON in the key crashed the click that writes the levels back.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The brackets balance, so the text is well formed and only its depth is wrong. Levels that
  // cannot be read count as level 1: the upgrade costs 100 of the 250 gold and stores level 2.
  Launch([&](Settings& s) {
    s.SetInt(KeySave::Gold, 250);
    s.SetString(KeySave::HeroLevels, "{\"BatMan\":" + deep + "}");
    s.SetString(KeySave::OwnedHeroes, deep);
  });
  // Cleared after the launch, so only what the click says is counted below. Zero lines is fine
  // too, as the launch may have reported the value already.
  Log::Clear();
  Run("click " + Card("BatMan") + "/btUpgrade");
  EXPECT_EQ(Int(KeySave::Gold), 150);
  EXPECT_EQ(scene->settings.GetString(KeySave::HeroLevels, ""), "{\"BatMan\":2}");
  int said = 0;
  for (const auto& l : Log::Lines()) said += l.find("deeper than 64") != std::string::npos;
  EXPECT_LE(said, 1) << "each damaged value is said once";
}

TEST(UIItemCharacterRules, BarsFillByTheRuleWithNothingBelowEmpty) {
  Log::SetEcho(false);
  // The fill is the value over the maximum, held between 0 and 1. A maximum of 0 gives a full bar
  // instead of a division by zero, and -1 of -4 gives an empty one although the quotient is 0.25.
  struct Case {
    float value, max, fill;
  } cases[] = {{50, 200, 0.25f}, {-5, 200, 0.f}, {300, 200, 1.f},
               {0.5f, 1, 0.5f},  {5, 0, 1.f},    {-1, -4, 0.f}};
  for (const auto& c : cases) {
    Log::Clear();
    EXPECT_FLOAT_EQ(UIItemCharacter::FillBar(c.value, c.max), c.fill) << c.value << "/" << c.max;
  }
  // The log is emptied again so that the single call below is all it holds.
  Log::Clear();
  UIItemCharacter::FillBar(50, 200);
  ASSERT_EQ(Log::Lines().size(), 1u);
  // The text is compared exactly: no space before "Values", and whole numbers are printed without
  // decimals.
  EXPECT_EQ(Log::Lines()[0], "Fill Image:0.25Values:50/200");
}

}  // namespace
}  // namespace arena
