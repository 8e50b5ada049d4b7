// The channel panel: which buttons each channel shows, the once-per-run age panel and
// the age text, through host messages to the real scene.
#include "ads/AdMander.h"
#include "ads/AdsFixture.h"
#include "ads/PlatformButtons.h"

namespace arena {
namespace {

class PlatformButtonsTest : public AdsFixture {
 protected:
  // The ten frames run before each test body, so a test starts with the desktop host's first
  // answers applied and the panel in its oppo state.
  PlatformButtonsTest() { Run("frames 10"); }
};

// No host message is sent here: what is checked comes from the constructor's frames alone.
TEST_F(PlatformButtonsTest, TheFirstRunAsksTheHostAndOppoAnswers) {
  EXPECT_TRUE(Active("More"));
  EXPECT_TRUE(Active("CCTS"));
  EXPECT_TRUE(Active("PA"));
  EXPECT_FALSE(Active("CC"));
  EXPECT_FALSE(Active("agePanel"));
  EXPECT_EQ(Value("ageText.Text.text"), "适龄提示：本游戏适合8周岁以上用户");
}

TEST_F(PlatformButtonsTest, EachChannelShowsItsObjects) {
  struct Case {
    const char* channel;
    bool more, ccts, pa, ageHw, cc, ad, adHw;
  };
  // Names are matched with their case: "Huawei" gets the same row as the unlisted "xiaomi". The
  // rows run in order in one scene, so each must also undo the one before; vivo, for example, has
  // to switch off the More that oppo switched on.
  const Case cases[] = {
      {"huawei", false, false, false, true, true, false, true},
      {"oppo", true, true, true, false, false, true, false},
      {"vivo", false, true, true, false, false, true, false},
      {"Huawei", false, false, false, false, false, true, false},
      {"xiaomi", false, false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    Run(std::string("host PlatformChangeCallBack ") + c.channel);
    EXPECT_EQ(Active("More"), c.more);
    EXPECT_EQ(Active("CCTS"), c.ccts);
    EXPECT_EQ(Active("PA"), c.pa);
    EXPECT_EQ(Active("AgeImage_hw"), c.ageHw);
    EXPECT_EQ(Active("CC"), c.cc);
    EXPECT_EQ(Active("ClickShowPanelVIdeos"), c.ad) << "the menu's rewarded-ad offer";
    EXPECT_EQ(Active("btVideosHw"), c.adHw);
    EXPECT_FALSE(Active("AgeImage_vivo")) << "never switched";
  }
}

// The capitalised name neither opens the panel nor uses up its one showing; the exact "huawei"
// does both, so a repeat after closing leaves it shut.
TEST_F(PlatformButtonsTest, TheAgePanelShowsOnceOnTheFirstHuawei) {
  Run("host PlatformChangeCallBack Huawei");
  EXPECT_FALSE(Active("agePanel"));
  Run("host PlatformChangeCallBack huawei");
  EXPECT_TRUE(Active("agePanel"));
  Run("click btCloseAgePanel");
  EXPECT_FALSE(Active("agePanel"));
  Run("host PlatformChangeCallBack huawei");
  EXPECT_FALSE(Active("agePanel"));
}

TEST_F(PlatformButtonsTest, TheFirstNonEmptyAgeTextStays) {
  // The text is static and already filled by the constructor's frames. Unless it is cleared, the
  // first-text-stays rule would turn away the messages below.
  PlatformButtons::ageString.clear();
  Run("host AgeTextCallBack");
  EXPECT_EQ(Value("ageText.Text.text"), "");
  // The empty message before this did not count as the first text, so "12+ first" is taken and
  // "16+ second" is ignored.
  Run("host AgeTextCallBack 12+ first\nhost AgeTextCallBack 16+ second");
  EXPECT_EQ(Value("ageText.Text.text"), "12+ first");
}

TEST_F(PlatformButtonsTest, AHugeHostTextReachesTheWidgetCappedAtACharacter) {
  PlatformButtons::ageString.clear();
  std::string huge;
  while (huge.size() < 20000) huge += "\xE9\x80\x82";  // three bytes a character
  Run("host AgeTextCallBack " + huge);
  const std::string shown = Value("ageText.Text.text").get<std::string>();
  // 4095 is 1365 characters of three bytes. A plain cut at 4096 would leave one stray byte of the
  // next character.
  EXPECT_EQ(shown.size(), 4095u) << "4 KiB at most, ending on a whole character";
  EXPECT_EQ(shown, huge.substr(0, 4095));
}

TEST_F(PlatformButtonsTest, AHiddenPanelCatchesUpWhenShown) {
  GameObject* panel = scene.Find("PlatformButtons");
  panel->SetActive(false);
  Run("host PlatformChangeCallBack huawei");
  // More is still on from oppo, which shows that the huawei message changed nothing while the
  // panel was hidden.
  EXPECT_TRUE(Active("More")) << "a hidden panel does not listen";
  EXPECT_FALSE(Active("agePanel"));
  // No frame runs after this, so the catching up has to happen within SetActive itself.
  panel->SetActive(true);
  EXPECT_FALSE(Active("More"));
  EXPECT_TRUE(Active("CC"));
  EXPECT_TRUE(Active("agePanel")) << "the channel that came while hidden applies on show";
}

TEST_F(PlatformButtonsTest, ButtonsReportTheirClicks) {
  Run("host PlatformChangeCallBack huawei\nclick btCloseAgePanel");
  // Taking the lines empties the log, so the checks below see only what the three clicks wrote.
  Lines();
  // CC shows on huawei only, More on oppo only, so the channel changes between the clicks.
  Run("click CC\nhost PlatformChangeCallBack oppo\nclick More\nclick CCTS");
  auto lines = Lines();
  for (const char* name : {"CC", "More", "CCTS"}) {
    EXPECT_TRUE(Has(lines, std::string("------点击按钮: ") + name + "------")) << name;
    EXPECT_TRUE(Has(lines, std::string("host call BtnClick ") + name)) << name;
  }
}

TEST(PlatformButtonsBare, UnassignedObjectsAreSkipped) {
  Log::SetEcho(false);
  Scene scene;
  scene.CreateObject("AdMander").AddComponent<AdMander>();
  auto& buttons = scene.CreateObject("Panel").AddComponent<PlatformButtons>();
  GameObject& ccts = scene.CreateObject("CCTS");
  buttons.CCTS = &ccts;
  // Hidden first, so that being active at the end can only come from the oppo message. That
  // message also concerns More and PA, which are left unassigned here.
  ccts.SetActive(false);
  scene.AwakePending();
  scene.Tick(1.f / 60);
  AdMander::Instance->PlatformChangeCallBack("oppo");
  EXPECT_TRUE(ccts.activeSelf());
}

}  // namespace
}  // namespace arena

namespace arena {
namespace {

AppOptions Huawei() {
  AppOptions o;
  o.channel = "huawei";
  o.ageText = "16+ 适龄";
  return o;
}

// Derives from AdsFixture directly, so no frames have run when the test body starts.
class HuaweiHostTest : public AdsFixture {
 protected:
  HuaweiHostTest() : AdsFixture(Huawei()) {}
};

// No host command is sent: the channel and the age text must travel from the options through the
// host to the panel within ten frames.
TEST_F(HuaweiHostTest, TheChannelOptionReachesThePanel) {
  Run("frames 10");
  EXPECT_TRUE(Active("CC"));
  EXPECT_TRUE(Active("AgeImage_hw"));
  EXPECT_TRUE(Active("agePanel"));
  EXPECT_FALSE(Active("More"));
  EXPECT_EQ(Value("ageText.Text.text"), "16+ 适龄");
}

}  // namespace
}  // namespace arena
