#pragma once
// Pieces both game boards are built from: the scales their tiles, play area and specials take on
// each screen shape, and the touch listeners of their buttons and tiles.
#include "common/letter_pool.h"
#include "common/screen_shape.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace common {

// The frame of a tile, measured unscaled; every tile picture has the same size.
inline engine::Size measured_tile_size() {
  return engine::Sprite::create_with_sprite_frame_name(letter_pool::tiles_frame_names()['H' - 'A'])
      ->content_size();
}

// Where a board's buttons stand across the screen: three specials left of the centre and two
// right of it in a row under the rack, and the two commands either side of the rack. `cx` is the
// screen's centre, `pad` and `tile` the rack's gap and scaled tile size, `quarter` a quarter of
// the rack's tiles; the widths are those of the scaled pictures (`third` is the special nearest
// the centre on the left).
struct ButtonColumns {
  double first, second, third, shuffle, sort, submit, clear;
};

inline ButtonColumns button_columns(double cx, double pad, double tile, double quarter,
                                    double w_third, double w_shuffle, double w_sort,
                                    double w_submit, double w_clear) {
  const double t = tile, q = quarter;
  ButtonColumns x;
  x.first = cx - 2.5 * pad - 2.5 * t;
  x.second = cx - 1.5 * pad - 1.5 * t;
  x.third = cx - 0.5 * pad - 0.5 * t;
  x.shuffle = cx + 2.5 * pad + 2.5 * t - (w_shuffle - t) / 2 - (t - w_third) / 2;
  x.sort = cx + w_sort / 2 + pad / 2 + (t - w_third) / 2;
  x.submit = cx + q * t + q * pad + pad / 2 + pad + w_submit / 2;
  x.clear = cx - q * t - q * pad - pad / 2 - pad - w_clear / 2;
  return x;
}

// A listener that keeps the touches it claims from the nodes below and hands every phase to the
// layer's handlers (no cancel handler: a cancelled touch is left to whoever sets one).
template <class Layer>
engine::TouchListenerPtr swallowing_listener(
    Layer* layer, bool (Layer::*began)(const engine::Touch&, engine::Node*),
    void (Layer::*moved)(const engine::Touch&, engine::Node*),
    void (Layer::*ended)(const engine::Touch&, engine::Node*),
    void (Layer::*cancelled)(const engine::Touch&, engine::Node*) = nullptr) {
  auto listener = engine::TouchListener::create();
  listener->set_swallow_touches(true);
  listener->on_began = [layer, began](const engine::Touch& t, engine::Node* n) {
    return (layer->*began)(t, n);
  };
  listener->on_moved = [layer, moved](const engine::Touch& t, engine::Node* n) {
    (layer->*moved)(t, n);
  };
  listener->on_ended = [layer, ended](const engine::Touch& t, engine::Node* n) {
    (layer->*ended)(t, n);
  };
  if (cancelled) {
    listener->on_cancelled = [layer, cancelled](const engine::Touch& t, engine::Node* n) {
      (layer->*cancelled)(t, n);
    };
  }
  return listener;
}

}  // namespace common
