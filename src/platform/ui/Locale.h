#pragma once
// The game speaks one language at a time. Every text a player reads comes from a string
// table (assets/Locale/<language>.json: key -> text, "{0}", "{1}" for the numbers and names
// put in) through its key; a text on a label is set by key (Text::SetKey), so switching the
// language redraws every keyed label at once, shown or hidden. A key missing from the
// table in use reads the English text, with one log line per key.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace arena {

class Text;

class Locale : public SceneSystem {
 public:
  static constexpr const char* kEnglish = "en";
  static constexpr const char* kChinese = "zh-Hans";
  /// Every language with a table, in the order the language button steps through them.
  static const std::vector<std::string>& Languages();
  static bool Known(std::string_view language);
  /// The language for a player whose system prefers `locales` (best first, as SDL or the
  /// browser gives them: "zh_CN", "zh-Hant-TW", "en-US", "fr"): the first one we have a
  /// table for decides, every Chinese one reading Simplified Chinese; English otherwise.
  static std::string PickLanguage(const std::vector<std::string>& locales);
  /// The system's preferred locales, best first (SDL's list; the page's languages in a
  /// browser). Empty when the system says nothing.
  static std::vector<std::string> SystemLocales();

  explicit Locale(Scene& scene) : scene_(scene) {}
  FramePhase Phase() const override { return FramePhase::Late; }
  void Run(Scene&) override {}

  const std::string& language() const { return language_; }
  /// Switches the tables and redraws every keyed label of the scene. An unknown name is
  /// refused (false), with one log line.
  bool SetLanguage(const std::string& language);

  /// The text of `key` in the language in use, with "{0}", "{1}", ... replaced by `args`.
  /// Falls back to English, then to the key itself.
  std::string Format(std::string_view key, const std::vector<std::string>& args = {});
  /// The English text of `key`: what the game read before languages, to recognise it.
  std::string English(std::string_view key, const std::vector<std::string>& args = {});
  /// Whether `text` is the English text of `key` (a text the game wrote before it spoke two
  /// languages, or one from a part that speaks only English); `args` gets what stands in
  /// the blanks, so the key can show it in the language in use.
  bool MatchEnglish(const std::string& text, std::string_view key, std::vector<std::string>* args);
  /// Whether the language in use (or English) has the key.
  bool Has(std::string_view key);

  /// What the first launch chose from, set by the app before the scene is built: the
  /// command line's language for this run (empty: none) and the system's locales (left
  /// empty headless, so runs without a window read English).
  std::string runLanguage;
  std::vector<std::string> systemLocales;
  /// Told each new language (the web page shows its own words in it too).
  std::function<void(const std::string&)> onSwitch;

 private:
  using Table = std::unordered_map<std::string, std::string>;
  const Table& TableOf(const std::string& language);
  std::string FormatIn(const std::string& language, std::string_view key,
                       const std::vector<std::string>& args);
  void Redraw();

  Scene& scene_;
  std::string language_ = kEnglish;
  std::unordered_map<std::string, Table> tables_;
  std::unordered_set<std::string> reported_;  // keys already said missing
};

}  // namespace arena
