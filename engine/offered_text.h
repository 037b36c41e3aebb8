#pragma once
// A line of text offered to the player to paste or send elsewhere: the desktop's clipboard, the
// browser's share sheet (or clipboard), through the running backend.
#include <string>

namespace engine {

// False when there is no backend or nowhere to put the text.
bool offer_text(const std::string& text);
// The last line offered through the running backend ("" with none): what a run without a window
// would have shared.
std::string last_offered_text();

}  // namespace engine
