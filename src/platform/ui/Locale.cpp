#include "platform/ui/Locale.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <regex>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Sdl.h"
#include "platform/ui/Text.h"

namespace arena {

const std::vector<std::string>& Locale::Languages() {
  static const std::vector<std::string> all = {kEnglish, kChinese};
  return all;
}

bool Locale::Known(std::string_view language) {
  for (const std::string& l : Languages())
    if (l == language) return true;
  return false;
}

std::string Locale::PickLanguage(const std::vector<std::string>& locales) {
  for (const std::string& locale : locales) {
    // The language is what stands before the first '-' or '_' ("zh" of "zh_TW").
    std::string lang = locale.substr(0, locale.find_first_of("-_"));
    for (char& c : lang) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lang == "zh") return kChinese;
    if (lang == "en") return kEnglish;
  }
  return kEnglish;
}

std::vector<std::string> Locale::SystemLocales() {
  std::vector<std::string> out;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return out;
  for (const SDL_Locale* l = list; l->language; ++l)
    out.push_back(l->country ? std::string(l->language) + "_" + l->country : l->language);
  SDL_free(list);
  return out;
}

const Locale::Table& Locale::TableOf(const std::string& language) {
  auto found = tables_.find(language);
  if (found != tables_.end()) return found->second;
  Table& table = tables_[language];
  const std::string path = "Locale/" + language + ".json";
  auto j = nlohmann::json::parse(scene_.resources.ReadText(path), nullptr, false);
  if (!j.is_object()) {
    Log::Error("Locale: " + path + " is missing or not a JSON object; its texts read English");
    return table;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.value().is_string()) table.emplace(it.key(), it.value().get<std::string>());
  return table;
}

bool Locale::SetLanguage(const std::string& language) {
  if (!Known(language)) {
    Log::Warn("Locale: no language \"" + language + "\"; keeping " + language_);
    return false;
  }
  if (language == language_) return true;
  language_ = language;
  Log::Info("Locale: texts now in " + language_);
  Redraw();
  if (onSwitch) onSwitch(language_);
  return true;
}

bool Locale::MatchEnglish(const std::string& text, std::string_view key,
                          std::vector<std::string>* args) {
  const Table& en = TableOf(kEnglish);
  auto found = en.find(std::string(key));
  if (found == en.end()) return false;
  // The template as a pattern: every blank takes any text, the rest must match as it is.
  const std::string& t = found->second;
  std::string pattern;
  auto literal = [&pattern, &t](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      if (t[i] != '\0' && std::strchr(R"(\^$.|?*+()[]{})", t[i])) pattern += '\\';
      pattern += t[i];
    }
  };
  std::vector<size_t> order;
  static const std::regex blank(R"(\{([0-9]{1,2})\})");
  size_t at = 0;
  for (auto it = std::sregex_iterator(t.begin(), t.end(), blank); it != std::sregex_iterator();
       ++it) {
    literal(at, static_cast<size_t>(it->position()));
    pattern += "(.*)";
    order.push_back(static_cast<size_t>(std::stoi((*it)[1].str())));
    at = static_cast<size_t>(it->position() + it->length());
  }
  literal(at, t.size());
  std::smatch m;
  if (!std::regex_match(text, m, std::regex(pattern))) return false;
  if (args) {
    args->clear();
    for (size_t i = 0; i < order.size(); ++i) {
      if (args->size() <= order[i]) args->resize(order[i] + 1);
      (*args)[order[i]] = m[i + 1].str();
    }
  }
  return true;
}

bool Locale::Has(std::string_view key) {
  const std::string k(key);
  return TableOf(language_).count(k) || TableOf(kEnglish).count(k);
}

std::string Locale::Format(std::string_view key, const std::vector<std::string>& args) {
  return FormatIn(language_, key, args);
}

std::string Locale::English(std::string_view key, const std::vector<std::string>& args) {
  return FormatIn(kEnglish, key, args);
}

std::string Locale::FormatIn(const std::string& language, std::string_view key,
                             const std::vector<std::string>& args) {
  const std::string k(key);
  const Table& in = TableOf(language);
  auto found = in.find(k);
  std::string text;
  if (found != in.end()) {
    text = found->second;
  } else {
    const Table& en = TableOf(kEnglish);
    auto fallback = en.find(k);
    const bool inEnglish = fallback != en.end();
    if (reported_.insert(language + "/" + k).second)
      Log::Warn("Locale: no text for \"" + k + "\" in " + language +
                (inEnglish ? "; showing the English one" : "; showing the key"));
    text = inEnglish ? fallback->second : k;
  }
  if (args.empty()) return text;
  // One pass over the table's text: what is put in is never read for blanks again (a name
  // may hold "{1}").
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
    if (close != std::string::npos && close > i + 1 && close - i <= 3) {
      size_t n = 0;
      bool digits = true;
      for (size_t d = i + 1; d < close; ++d) {
        digits = digits && text[d] >= '0' && text[d] <= '9';
        n = n * 10 + static_cast<size_t>(text[d] - '0');
      }
      if (digits && n < args.size()) {
        out += args[n];
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

void Locale::Redraw() {
  for (const auto& o : scene_.objects())
    if (auto* t = o->GetComponent<Text>()) t->Relocalise();
}

}  // namespace arena
