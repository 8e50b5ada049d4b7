#pragma once
// Colours written as text in saved data ("r,g,b,a").
#include <string>

#include "platform/core/Math.h"

namespace arena {

/// Colour text "r,g,b,a"; the empty text is opaque black. A missing or non-number
/// part reads as 0 (alpha as 1); parts after the fourth are ignored.
Color ParseColorText(const std::string& text);

}  // namespace arena
