#pragma once
// Breaking a long text into the lines of a box: at spaces where the text has them, between
// any two characters where it does not (Chinese), and at its own line breaks. What does not
// fit the box's height ends in an ellipsis, so a host's text of any length stays inside
// its panel and costs only the lines that show.
#include <string>
#include <string_view>

#include "platform/core/Sdl.h"

namespace arena {

/// `text` with '\n' between its lines so that each is at most `maxWidth` pixels wide in
/// `font` and no more lines than `maxHeight` holds; the last line kept ends in "…" when
/// text was left out. One line at least, however small the box.
std::string WrapToBox(TTF_Font* font, std::string_view text, int maxWidth, int maxHeight);

}  // namespace arena
