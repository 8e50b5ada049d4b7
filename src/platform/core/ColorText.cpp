#include "platform/core/ColorText.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace arena {

Color ParseColorText(const std::string& text) {
  if (text.empty()) return Color::Black();
  float parts[4] = {0, 0, 0, 1};
  size_t start = 0;
  for (int i = 0; i < 4 && start <= text.size(); ++i) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::istringstream in(text.substr(start, end - start));
    in.imbue(std::locale::classic());
    float v = 0;
    if (in >> v && std::isfinite(v)) parts[i] = v;
    start = end + 1;
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace arena
