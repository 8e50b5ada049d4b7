#include <gtest/gtest.h>

#include "menu/JsonHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "profile/InforQuest.h"
#include "profile/InforQuestReadOnly.h"

namespace arena {

// JsonHelper works on any record nlohmann can read and write.
void to_json(nlohmann::ordered_json& j, const InforQuest& q) {
  j = nlohmann::ordered_json::parse(q.ToJson());
}
void from_json(const nlohmann::json& j, InforQuest& q) { q = *InforQuest::FromJson(j.dump()); }

namespace {

TEST(InforQuest, WritesCompactJsonInFieldOrder) {
  InforQuest q{"Knock out 6 Hulk fighters", 6, 2, 10, typeEnemy::Hulk};
  EXPECT_EQ(
      q.ToJson(),
      R"({"Infor":"Knock out 6 Hulk fighters","Mision":6,"Progress":2,"GemBonues":10,"Enemy":3})");
  EXPECT_EQ(InforQuest{}.ToJson(),
            R"({"Infor":"","Mision":0,"Progress":0,"GemBonues":0,"Enemy":0})");
}

TEST(InforQuest, QuotesBackslashesAndChineseSurviveARoundTrip) {
  InforQuest q{"打败 \"5\" 个\\机器人\n", 5, 0, 8, typeEnemy::WonderWoman};
  auto back = InforQuest::FromJson(q.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, q);
}

TEST(InforQuest, ReadsMembersByNameAndKeepsFreshValuesForMissingOnes) {
  struct Case {
    const char* text;
    InforQuest want;
  } cases[] = {
      {R"({"Enemy":2,"GemBonues":4,"Progress":1,"Mision":3,"Infor":"x"})",
       {"x", 3, 1, 4, typeEnemy::Flash}},
      {R"({"Infor":"y","Extra":[1,2],"Mision":2})", {"y", 2, 0, 0, typeEnemy::BatMan}},
      {R"({"Infor":"\u6253","Mision":"three","Enemy":9})", {"打", 0, 0, 0, typeEnemy::BatMan}},
      {R"({})", {}},
  };
  Log::SetEcho(false);
  for (const auto& c : cases) {
    auto q = InforQuest::FromJson(c.text);
    ASSERT_TRUE(q) << c.text;
    EXPECT_EQ(*q, c.want) << c.text;
  }
}

TEST(InforQuest, TextThatIsNotAnObjectGivesNothing) {
  for (const char* bad : {"null", "", "[1]", "{\"Infor\":", "42", "\"text\""})
    EXPECT_FALSE(InforQuest::FromJson(bad)) << bad;
}

TEST(JsonHelper, WrapsRecordsInItems) {
  std::vector<InforQuest> list{{"a", 1, 0, 2, typeEnemy::Hulk}, {"b", 2, 1, 3, typeEnemy::Flash}};
  std::string text = JsonHelper::ToJson(list);
  EXPECT_EQ(text.rfind(R"({"Items":[{"Infor":"a")", 0), 0u) << text;
  auto back = JsonHelper::FromJson<InforQuest>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, list);
  EXPECT_FALSE(JsonHelper::FromJson<InforQuest>(R"({"Things":[]})"));
}

TEST(InforQuestReadOnly, TheAuthoredQuestsAllLoad) {
  Resources res;
  auto pool = InforQuestReadOnly::LoadAll(res, "Quest");
  ASSERT_GE(pool.size(), 5u);
  for (const auto& q : pool) {
    EXPECT_FALSE(q.inforQuest.empty()) << q.nameQuest;
    EXPECT_GT(q.Mission, 0) << q.nameQuest;
    EXPECT_EQ(q.GemBonues, 5) << q.nameQuest << ": the panel promises what a claim pays";
  }
  InforQuest r = pool.front().ToRecord();
  EXPECT_EQ(r.Progress, 0);
  EXPECT_EQ(r.Mision, pool.front().Mission);
}

TEST(InforQuestReadOnly, BadDefinitionsAreSkippedOrDefaultedWithALogLine) {
  Log::SetEcho(false);
  Log::Clear();
  EXPECT_FALSE(InforQuestReadOnly::Parse("not json", "bad.json"));
  ASSERT_EQ(Log::Lines().size(), 1u);
  Log::Clear();
  auto q = InforQuestReadOnly::Parse(R"({"inforQuest":"Beat 2","Mission":2,"Enemy":"Robin"})",
                                     "partial.json");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->Mission, 2);
  EXPECT_EQ(q->GemBonues, 0);
  EXPECT_EQ(q->Enemy, typeEnemy::BatMan);
  EXPECT_EQ(Log::Lines().size(), 3u) << "nameQuest, GemBonues and the hero type each say so";
}

TEST(InforQuestReadOnly, AQuestOfNoKillsIsRefused) {
  Log::SetEcho(false);
  for (const char* mission : {"0", "-3", "\"two\"", "null"}) {
    Log::Clear();
    std::string text =
        std::string(R"({"nameQuest":"n","inforQuest":"Beat","GemBonues":5,"Mission":)") + mission +
        R"(,"Enemy":"Hulk"})";
    EXPECT_FALSE(InforQuestReadOnly::Parse(text, "q.json")) << mission;
    EXPECT_FALSE(Log::Lines().empty()) << mission;
  }
  EXPECT_TRUE(InforQuestReadOnly::Parse(
      R"({"nameQuest":"n","inforQuest":"Beat","GemBonues":5,"Mission":1,"Enemy":"Hulk"})",
      "q.json"));
}

}  // namespace
}  // namespace arena
