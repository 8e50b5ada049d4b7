#include "platform/render/TextWrap.h"

#include <algorithm>
#include <vector>

#include "platform/core/Utf8.h"

namespace arena {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
/// A line never holds more than this many bytes: the measure only looks this far ahead,
/// so an 18,000-character text costs no more than a short one.
constexpr size_t kMaxLineBytes = 1024;

/// The byte length of the first `chars` characters of `s`.
size_t BytesOf(std::string_view s, int chars) {
  size_t i = 0;
  for (int n = 0; n < chars && i < s.size(); ++n) {
    ++i;
    while (i < s.size() && utf8::IsContinuation(s[i])) ++i;
  }
  return i;
}

/// How many bytes of `s` (up to its first line break) fit in `width`, whole characters only.
size_t Fitting(TTF_Font* font, std::string_view s, int width, std::string& scratch) {
  size_t look = std::min(s.size(), kMaxLineBytes);
  while (look < s.size() && look > 0 && utf8::IsContinuation(s[look])) --look;
  scratch.assign(s.substr(0, look));
  int extent = 0, count = 0;
  if (TTF_MeasureUTF8(font, scratch.c_str(), width, &extent, &count) != 0) return look;
  return BytesOf(scratch, count);
}

int Width(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : 0;
}

}  // namespace

std::string WrapToBox(TTF_Font* font, std::string_view text, int maxWidth, int maxHeight) {
  if (!font || maxWidth <= 0) return std::string(text);
  const int lineSkip = std::max(1, TTF_FontLineSkip(font));
  const size_t maxLines = static_cast<size_t>(std::max(1, maxHeight / lineSkip));
  std::vector<std::string> lines;
  std::string scratch;
  std::string_view rest = text;
  while (!rest.empty() && lines.size() < maxLines) {
    const size_t brk = rest.find('\n');
    std::string_view para = rest.substr(0, brk);
    size_t take = Fitting(font, para, maxWidth, scratch);
    if (take < para.size()) {
      // Back to the last space inside, when there is one: Latin words stay whole.
      const size_t space = para.substr(0, take + 1).find_last_of(' ');
      if (space != std::string_view::npos && space > 0) take = space;
      if (take == 0) take = BytesOf(para, 1);  // a box narrower than one character
    }
    lines.emplace_back(para.substr(0, take));
    rest.remove_prefix(take);
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\n')) rest.remove_prefix(1);
  }
  if (!rest.empty() && !lines.empty()) {
    // Cut: the last line ends in an ellipsis, losing characters until it fits.
    std::string& last = lines.back();
    for (;;) {
      scratch = last + std::string(kEllipsis);
      if (last.empty() || Width(font, scratch) <= maxWidth) break;
      size_t cut = last.size() - 1;
      while (cut > 0 && utf8::IsContinuation(last[cut])) --cut;
      last.resize(cut);
    }
    last = scratch;
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

}  // namespace arena
