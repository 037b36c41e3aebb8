#pragma once
// Colours both overlays share.
#include <cstdint>

#include "engine/geometry.h"

namespace common {

namespace game_colours {
// Clock, score, pause symbol, special counts and "special" popup text.
inline constexpr engine::Color4B hud{22, 53, 73, 255};
// A broken record.
inline constexpr engine::Color4B record_highlight{245, 254, 87, 255};
inline constexpr engine::Color4B black{0, 0, 0, 255};
inline constexpr engine::Color4B white{255, 255, 255, 255};
// "GAME PAUSED".
inline constexpr engine::Color4B pause_title{25, 77, 112, 255};
// The specials' counts: the HUD colour at full opacity reads 6:1 on the sky buttons of both art
// folders (at the faint opacity of 60 they read 1.4:1).
inline constexpr uint8_t special_count_opacity = 255;
// The clock in its last seconds: a deep orange, still 4.5:1 on the game's pale background.
inline constexpr engine::Color4B clock_low_time{178, 60, 0, 255};
// Information panels behind the menus.
inline constexpr engine::Color4F cream_panel{1.0f, 1.0f, 0.871f, 1.0f};
inline constexpr engine::Color4F slate_panel{0.325f, 0.431f, 0.502f, 1.0f};
}  // namespace game_colours

}  // namespace common
