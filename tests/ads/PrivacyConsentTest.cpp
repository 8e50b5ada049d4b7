// Consent before any SDK: with the dialog up, the game plays its menu and matches while the
// ad networks and the channel SDK hear nothing but the bridge's name; AGREE starts them
// from that moment and is kept, DECLINE plays on without them and is not.
#include "ads/AdMander.h"
#include "ads/AdsFixture.h"
#include "ads/AdsManager.h"
#include "ads/PrivacyConsent.h"
#include "platform/ui/UiInput.h"
#include "profile/KeySave.h"

namespace arena {
namespace {

class PrivacyConsentTest : public AdsFixture {
 protected:
  // The mode is set before any frame runs, since a running dialog no longer accepts it. Taking the
  // lines then drops the bridge's naming call, logged while the scene was built, so later checks
  // for host calls start from an empty log.
  PrivacyConsentTest() {
    PrivacyConsent::Instance->consent = "ask";
    Lines();
  }
  // Keeps the lines that begin with "host call ", whole and in order. rfind with position 0
  // matches at the start only, so a line that merely mentions a call is left out.
  static std::vector<std::string> HostCalls(const std::vector<std::string>& lines) {
    std::vector<std::string> calls;
    for (const auto& l : lines)
      if (l.rfind("host call ", 0) == 0) calls.push_back(l);
    return calls;
  }
  /// Launch, the random-skin button, a match and back: everything that would call out.
  void PlayAround() {
    // The 120 frames of play are two seconds, well past the half second after which the ad set-up
    // would run, so a set-up that ignored the refusal would show.
    Run("frames 2\nclick btRandomSprite\nframes 10\nclick btPlayGame\nframes 120\nclick btMenu\n"
        "frames 2\nclick ClickShowPanelVIdeos\nclick ClickShowRewardADS\nframes 10");
  }
};

TEST_F(PrivacyConsentTest, AgreeStartsTheAdsAndTheChannelCallsAndIsKept) {
  // A full second passes with the dialog unanswered, so calls that are merely delayed would be
  // caught too.
  Run("frames 60");
  EXPECT_TRUE(Active("PanelPrivacy"));
  EXPECT_TRUE(HostCalls(Lines()).empty()) << "the bridge named itself while the scene was built";
  EXPECT_EQ(scene.Find("AdBanner"), nullptr);
  Run("click btAgree\nframes 1");
  EXPECT_FALSE(Active("PanelPrivacy"));
  EXPECT_EQ(scene.settings.GetInt(KeySave::PrivacyAgreed, 0), 1);
  const auto calls = HostCalls(Lines());
  // The whole list is compared, so an extra call, a missing one or another order fails.
  EXPECT_EQ(calls, (std::vector<std::string>{"host call ChangePA", "host call ChangePlatform",
                                             "host call BtnClick ChangeAgeText"}));
  Run("frames 80");
  EXPECT_NE(scene.Find("AdBanner"), nullptr) << "the banner is asked for from the agreement on";
  EXPECT_EQ(Value("AdMander.AdMander.platform"), "oppo");
  // Sixty frames are one second, which covers the half-second delay of the set-up.
  Run("click btPlayGame\nframes 60");
  EXPECT_TRUE(AdsManager::Instance->setUp()) << "the set-up runs 0.5 s after Play, as before";
  EXPECT_TRUE(Has(Lines(), "host call BtnClick Play"));
  Run("click btMenu\nframes 2\nclick btRandomSprite\nframes 1");
  EXPECT_FALSE(Active("NoticeNoConsent")) << "with the agreement the video comes instead";
}

// The refusal is checked from several sides: no host calls, no ad objects in the scene, no set-up,
// no waiting reward objects and nothing saved.
TEST_F(PrivacyConsentTest, DeclinePlaysWithoutAnyCallAndIsNotKept) {
  Run("frames 2\nclick btDecline\nframes 1");
  EXPECT_FALSE(Active("PanelPrivacy"));
  PlayAround();
  Run("click btPlayGame\nframes 30\nclick btMenu\nframes 2");
  auto lines = Lines();
  EXPECT_TRUE(HostCalls(lines).empty());
  EXPECT_TRUE(Has(lines, "------点击按钮: Play------")) << "clicks are still logged";
  // The click gets as far as the bridge, which logs the refusal in place of the host call.
  EXPECT_TRUE(HasPart(lines, "No consent to the channel SDK: BtnClick not sent"));
  EXPECT_TRUE(Has(lines, "No consent to ads: no break"));
  EXPECT_EQ(Value("Time.timeScale"), 1) << "the match runs: Play works without the SDKs";
  EXPECT_EQ(scene.Find("AdBanner"), nullptr);
  EXPECT_EQ(scene.Find("AdInterstitial"), nullptr);
  EXPECT_EQ(scene.Find("AdRewardedVideo"), nullptr);
  EXPECT_EQ(scene.Find("RewardVideo"), nullptr);
  EXPECT_FALSE(AdsManager::Instance->setUp());
  EXPECT_TRUE(AdMander::Instance->objects.empty());
  // The key itself must be absent; a stored 0 would fail here as well.
  EXPECT_FALSE(scene.settings.HasKey(KeySave::PrivacyAgreed)) << "the next launch asks again";
}

TEST_F(PrivacyConsentTest, AfterADeclineEachVideoButtonSaysWhyNoVideoComes) {
  Run("frames 2\nclick btDecline\nframes 1");
  EXPECT_FALSE(Active("NoticeNoConsent"));
  // Two ways to ask for a video: through the menu's offer and its reward button, or straight from
  // the random-skin button. Both must raise the same notice.
  const char* presses[] = {"click ClickShowPanelVIdeos\nclick ClickShowRewardADS",
                           "click btRandomSprite"};
  for (const char* press : presses) {
    SCOPED_TRACE(press);
    Run(std::string(press) + "\nframes 1");
    EXPECT_TRUE(Active("NoticeNoConsent"));
    EXPECT_EQ(Value("txtNoConsent.Text.text"),
              "Videos need the privacy agreement: it is asked again at the next launch");
    // With the one frame above this makes 231, just short of the 240 in four seconds. The 20 that
    // follow bring it to 251, past the end, so the next press starts with the notice gone.
    Run("frames 230");
    EXPECT_TRUE(Active("NoticeNoConsent")) << "up for four seconds";
    Run("frames 20");
    EXPECT_FALSE(Active("NoticeNoConsent"));
  }
  // Under the menu's panels, whose shade dims it like the rest of the menu.
  Run("click btRandomSprite\nclick btShop\nframes 1");
  // Gives a node's place in the draw order, where a later one is painted over an earlier one, or
  // -1 if it is not drawn.
  auto drawn = [&](const std::string& name) {
    const auto& nodes = scene.System<UiInput>().DrawOrder();
    for (size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].rect->gameObject().name == name) return static_cast<int>(i);
    return -1;
  };
  // Needed before the comparison: a notice that was not drawn gives -1 and would pass as lying
  // under the shop.
  ASSERT_GE(drawn("NoticeNoConsent"), 0);
  EXPECT_LT(drawn("NoticeNoConsent"), drawn("PanelShop"));
}

// A press made while no focus ring shows only brings the ring up; a press with the ring on AGREE
// counts as the answer. The tap in between hides the ring, so the pad has to go through both steps
// again.
TEST_F(PrivacyConsentTest, AFirstBlindEnterOrPadAOnlyShowsWhereTheFocusIs) {
  Run("frames 2\nkey enter\nframes 1");
  EXPECT_TRUE(Active("PanelPrivacy")) << "nothing is agreed unseen";
  EXPECT_EQ(Value("Focus"), "CanvasPrivacy/PanelPrivacy/btAgree");
  Run("press 100 100\nframes 1\nrelease\nframes 1");  // a tap on the shade hides the ring
  Run("pad a\nframes 1");
  EXPECT_TRUE(Active("PanelPrivacy"));
  Run("pad a\nframes 1");
  EXPECT_FALSE(Active("PanelPrivacy")) << "with the ring on AGREE, A agrees";
  EXPECT_EQ(scene.settings.GetInt(KeySave::PrivacyAgreed, 0), 1);
}

TEST_F(PrivacyConsentTest, LeftAndRightKeysStayInTheRowOfDeclineAndAgree) {
  // The link above sits nearer AGREE's centre than DECLINE does, and took Left from it.
  Run("frames 2\nkey tab");
  const std::string dialog = "CanvasPrivacy/PanelPrivacy/";
  EXPECT_EQ(Value("Focus"), dialog + "btAgree");
  // Each step starts where the last one ended: the Up at the end leaves from btDecline, not from
  // btAgree.
  const std::pair<const char*, const char*> steps[] = {{"key left", "btDecline"},
                                                       {"key right", "btAgree"},
                                                       {"pad left", "btDecline"},
                                                       {"key up", "btPrivacyLink"}};
  for (const auto& [step, to] : steps) {
    Run(step);
    EXPECT_EQ(Value("Focus"), dialog + to) << step;
  }
}

TEST_F(PrivacyConsentTest, TheLinkOpensThePrivacyAddressWithoutAskingTheHost) {
  std::vector<std::string> opened;
  // Replaces the real opener, so the test records the address and no browser starts. Returning
  // true reports that it was opened.
  AdMander::Instance->openUrl = [&](const std::string& u) {
    opened.push_back(u);
    return true;
  };
  Run("frames 2\nclick btPrivacyLink\nframes 1");
  // With no consent the host may not be asked for its address, so the built-in default is used.
  EXPECT_EQ(opened, std::vector<std::string>{AdMander::kDefaultPAURL});
  EXPECT_TRUE(HostCalls(Lines()).empty());
  EXPECT_TRUE(Active("PanelPrivacy")) << "the dialog waits for an answer";
}

TEST_F(PrivacyConsentTest, AnAgreementKeptFromAnEarlierLaunchAsksNothing) {
  // Written before the first frame, so the dialog finds it as if saved by an earlier launch,
  // although the mode is still "ask".
  scene.settings.SetInt(KeySave::PrivacyAgreed, 1);
  Run("frames 5");
  EXPECT_FALSE(Active("PanelPrivacy"));
  EXPECT_TRUE(Has(Lines(), "host call ChangePlatform"));
}

TEST_F(PrivacyConsentTest, TheModeIsChosenBeforeTheFirstFrameOnly) {
  Run("frames 1");
  out.str("");
  std::istringstream in("set CanvasPrivacy.PrivacyConsent.consent \"agreed\"");
  // The script goes straight to the runner because its line is meant to fail; the error count must
  // rise by exactly one.
  const int before = runner.errors();
  runner.RunStream(in, false);
  EXPECT_EQ(runner.errors(), before + 1) << "a running dialog cannot be talked out of asking";
  EXPECT_TRUE(Active("PanelPrivacy"));
}

}  // namespace
}  // namespace arena
