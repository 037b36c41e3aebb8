// The eleven title tiles: their places, their slides in and out, dragging and dropping.
#include "menu/title_tiles.h"

#include "common/reduced_motion.h"
#include "engine/action.h"
#include "engine/button.h"
#include "engine/touch.h"
#include "menu/main_menu.h"
#include "menu/title_background.h"
#include "menu/menu_state.h"

namespace menu {

namespace {

// Tiles 0 to 3 spell the first group of the title, tiles 4 to 10 the rest and the "!".
constexpr int kFirstOfSecondGroup = 4;
constexpr int kRestingZ = 10;
constexpr int kDraggedZ = 100;

// Integer division drops the odd unit: half(51) is 25.
int half(int n) { return n / 2; }

}  // namespace

void TitleTiles::create_title_tiles() {
  auto& s = state_;
  // Tile 0 takes this listener itself and tiles 1 to 10 take clones of it, so each tile has its
  // own listener with the same three handlers.
  title_tile_listener = engine::TouchListener::create();
  title_tile_listener->set_swallow_touches(true);
  title_tile_listener->on_began = [this](const engine::Touch& t, engine::Node* n) {
    return on_title_tile_began(t, n);
  };
  title_tile_listener->on_moved = [this](const engine::Touch& t, engine::Node* n) {
    on_title_tile_moved(t, n);
  };
  title_tile_listener->on_ended = [this](const engine::Touch& t, engine::Node* n) {
    on_title_tile_ended(t, n);
  };

  const float modifier = s.spriteSizeModifier;
  for (int i = 0; i < kTitleTileCount; ++i) {
    auto tile = engine::Sprite::create_with_sprite_frame_name(s.letters_sprite_frame_names[i]);
    if (modifier != 1.0f) tile->set_scale(modifier);
    const engine::Size size = tile->content_size();
    // The size is kept as shown on screen, cut to whole units: a width of 101 at a modifier of 0.5
    // is stored as 50. The layout reads these sizes, so the tiles must be created before they are
    // placed.
    s.title_tile_size[i] = {int(size.width * modifier), int(size.height * modifier)};
    // The tag is the tile's index. The slides look tiles up by it, and the drop handler turns it
    // back into an index into the position arrays.
    menu_.add_child(tile, kRestingZ, i);
    engine::EventDispatcher::instance().add_listener(
        i == 0 ? title_tile_listener : title_tile_listener->clone(), tile.get());
  }
}

void TitleTiles::place_title_tiles_hidden() {
  // The positions must be computed first, since title_tile_hidden() only reads what was stored.
  compute_title_tile_positions();
  for (int i = 0; i < kTitleTileCount; ++i) menu_.get_child_by_tag(i)->set_position(title_tile_hidden(i));
}

void TitleTiles::compute_title_tile_positions() {
  auto& s = state_;
  const double W = s.visibleSize.width, H = s.visibleSize.height, ox = s.origin.x, oy = s.origin.y;
  // Margin of tile 0 from the left and top edges, in proportion to the width: 20 units when W is
  // 1024.
  const double k = 0.01953125 * W;
  double w[kTitleTileCount], h[kTitleTileCount];
  int wi[kTitleTileCount];
  for (int i = 0; i < kTitleTileCount; ++i) {
    wi[i] = s.title_tile_size[i].first;
    w[i] = s.title_tile_size[i].first;
    h[i] = s.title_tile_size[i].second;
  }
  // S[i]: the left edge of tile i when the tiles before it are laid side by side.
  double S[kTitleTileCount];
  // With ox at 0 and widths of 100 and 80, S[1] is 100 and S[2] is 180.
  S[0] = ox;
  for (int i = 1; i < kTitleTileCount; ++i) S[i] = S[i - 1] + w[i - 1];
  // Tiles 6 to 10 are laid out from this point.
  const double g = S[5] - half(wi[5]);

  // S[i] plus half a width is the middle of tile i's strip; the fraction of its own width then
  // shifts it so that neighbours close up. Tile 2 with S[2] = 200 and a width of 100 lands at 200
  // + 50 - 15 = 235.
  const double x[kTitleTileCount] = {
      ox + half(wi[0]) + k,
      S[1] + half(wi[1]),
      S[2] + half(wi[2]) - 0.15 * w[2],
      S[3] + half(wi[3]) - 0.33 * w[3],
      S[4] + half(wi[4]) - 0.5 * w[4],
      S[5] - half(wi[5]) + 0.18 * w[5],
      g + w[6] - 0.02 * w[6],
      g + w[6] + half(wi[7]) + 0.26 * w[7],
      g + w[6] + half(wi[7]) + half(wi[8]) + 0.44 * w[8],
      g + w[6] + half(wi[7]) + w[8] + w[9] - 0.17 * w[9],
      g + w[6] + half(wi[7]) + w[8] + w[9] + w[10] - 0.37 * w[10],
  };
  // Heights are measured down from the top edge in multiples of the tile's own height, which
  // staggers the letters. With oy at 0, H = 768 and h[1] = 100, tile 1 sits at 768 - 132 = 636.
  const double y[kTitleTileCount] = {
      oy + H - half(s.title_tile_size[0].second) - k,
      oy + H - 1.32 * h[1],
      oy + H - 1.05 * h[2],
      oy + H - 1.29 * h[3],
      oy + H - 1.02 * h[4],
      oy + H - 1.09 * h[5],
      oy + H - 1.1 * h[6],
      oy + H - 1.3 * h[7],
      oy + H - 1.05 * h[8],
      oy + H - 1.32 * h[9],
      oy + H - 1.017 * h[10],
  };
  // Hidden tiles wait 300 units beyond the right edge at their default height, so the slides in
  // and out are purely horizontal.
  const int hidden_x = int(ox + W + 300);
  for (int i = 0; i < kTitleTileCount; ++i) {
    s.title_tile_default_position[i] = {int(x[i]), int(y[i])};
    s.title_tile_hidden_position[i] = {hidden_x, int(y[i])};
  }
}

engine::Vec2 TitleTiles::title_tile_default(int index) const {
  return as_point(state_.title_tile_default_position[index]);
}

engine::Vec2 TitleTiles::title_tile_hidden(int index) const {
  return as_point(state_.title_tile_hidden_position[index]);
}

void TitleTiles::menuTitleAnimation(const std::string& direction, float delay) {
  const auto& s = state_;
  using namespace engine::act;
  if (direction == "in") {
    for (int i = 0; i < kTitleTileCount; ++i) {
      const IntPair& home = s.title_tile_default_position[i];
      const int hx = s.title_tile_hidden_position[i].first;
      // Tiles start 0.05 s apart, with an extra pause before the second group: with no delay, tile
      // 3 starts at 0.15 s and tile 4 at 0.2 + 0.55 = 0.75 s.
      const float wait = delay + 0.05f * i + (i >= kFirstOfSecondGroup ? 0.55f : 0.0f);
      // The first leg runs 40 units past home at 3500 units a second, and the second settles back
      // to the right. From 1324 to a home of 624 that is 740 / 3500, about 0.21 s.
      const float slide = float(hx - home.first + 40) / 3500;
      menu_.get_child_by_tag(i)->run_action(common::travel(
          wait, {{slide, {float(home.first - 40), float(home.second)}},
                 {0.2614286f, title_tile_default(i)}}));
    }
  } else if (direction == "out") {
    // The "!" leaves first, then the letters from right to left, the first group last.
    for (int n = kTitleTileCount - 1; n >= 0; --n) {
      const int x = s.title_tile_default_position[n].first;
      const int hx = s.title_tile_hidden_position[n].first;
      // The 0.25 cancels the 0.025 * 10 of tile 10, so it starts right at the delay. Tile 4
      // follows 0.15 s later, tile 3 at 0.375 s and tile 0 at 0.45 s.
      const float wait = delay - 0.025f * n + (n < kFirstOfSecondGroup ? 0.45f : 0.25f);
      const float slide = float(hx - x + 40) / 1000;
      menu_.get_child_by_tag(n)->run_action(common::travel(wait, {{slide, title_tile_hidden(n)}}));
    }
  }
}

bool TitleTiles::on_title_tile_began(const engine::Touch& touch, engine::Node* tile) {
  if (!engine::Button::touch_inside(touch, tile)) return false;
  if (state_.bool_title_tiles_touchable) {
    tile->run_action(engine::act::scale_to(0.1f, 1.2f));
    tile->set_local_z_order(kDraggedZ);
  }
  // A press inside a tile is claimed even while the tiles are not touchable; the moved and ended
  // handlers check the flag again themselves.
  return true;
}

void TitleTiles::on_title_tile_moved(const engine::Touch& touch, engine::Node* tile) {
  // Adding the finger's movement keeps the point where the tile was grabbed, instead of centring
  // the tile on the finger.
  if (state_.bool_title_tiles_touchable) tile->set_position(tile->position() + touch.delta());
}

void TitleTiles::on_title_tile_ended(const engine::Touch& touch, engine::Node* tile) {
  if (!state_.bool_title_tiles_touchable) return;
  using namespace engine::act;
  // Clears the lift's scaling and any earlier drop still running. A drop cut short here never
  // reaches dropFinished, so it is not counted.
  tile->stop_all_actions();
  const int index = tile->tag();
  // The drop test uses the unscaled content rectangle, whatever scale the tile shows.
  if (MainMenu::centred_rect(tile).intersects(menu_.background().drop_zone_rect())) {
    // With reduced motion the tile neither spins nor shrinks: it is gone at once.
    if (!common::reduced_motion()) tile->run_action(repeat_forever(rotate_by(1.0f, 360.0f)));
    // The tile shrinks to nothing, travels to its hidden place unseen and regains its size there.
    // The endless spin runs beside this sequence, because as a step in it the later steps would
    // never start.
    tile->run_action(
        sequence({common::scale_with_motion(1.0f, 0.0f),
                  common::slide_to(0.5f, title_tile_hidden(index)),
                  scale_to(0.0f, 1.0f), call([this](engine::Node* n) { dropFinished(n); })}));
  } else {
    const engine::Vec2 home = title_tile_default(index);
    tile->run_action(scale_to(0.1f, 1.0f));
    // A tile caught while spinning away would otherwise come home tilted.
    tile->run_action(rotate_to(0.1f, 0.0f));
    // The time grows with the distance, at 2500 units a second: 500 units take 0.2 s.
    tile->run_action(common::slide_to(tile->position().distance(home) / 2500, home));
    tile->set_local_z_order(kRestingZ);
  }
}

void TitleTiles::dropFinished(engine::Node* tile) {
  auto& s = state_;
  // Ends the endless spin, which leaves the tile at some arbitrary angle; the rotation can only be
  // reset once it has stopped.
  tile->stop_all_actions();
  tile->set_local_z_order(kRestingZ);
  tile->set_rotation(0);
  // Dropped tiles stay hidden until the eleventh has gone. The count then returns to 0 for the
  // next round and all of them slide in together.
  if (++s.drop_count == kTitleTileCount) {
    s.drop_count = 0;
    menuTitleAnimation("in", 0);
  }
}

}  // namespace menu
