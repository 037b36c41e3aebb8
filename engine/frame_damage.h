#pragma once
// Where a new frame differs from the one before: every node's drawing is remembered (where it
// reached in frame pixels and a hash of exactly what it drew), and a node drawn differently,
// added or gone damages its old and its new place.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class FrameDamage {
 public:
  // A frame of `frame` pixels starts, drawn through the backend with this serial. Another size
  // or backend than last time damages the whole frame.
  void begin(Size frame, uint64_t backend_serial);
  // What is drawn from now on belongs to the node with this serial.
  void begin_node(uint64_t node_serial);
  // One drawing call of the current node: the frame-pixel points it covers (their bounds, widened
  // by `margin`) and a hash of everything else that decides its pixels.
  void add(const Vec2* points, size_t count, float margin, uint64_t look);
  // Something not tied to a node changes the whole frame (a fade).
  void damage_whole_frame() { whole_ = true; }
  // Forgets the last frame: the next one is damaged all over.
  void forget() { shown_.clear(), known_ = false; }
  // Rectangles (frame pixels, clipped to the frame, none overlapping) covering every difference
  // from the last frame; one rectangle of the whole frame when most of it changed.
  std::vector<Rect> finish();

  // Hash helpers for add().
  static uint64_t mix(uint64_t h, uint64_t v);
  static uint64_t mix_float(uint64_t h, float v);

 private:
  struct Drawn {
    float min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    uint64_t look = 0;
    // Place in the frame's drawing order.
    uint32_t order = 0;
    bool empty = true;
  };
  void damage(const Drawn& d);
  Drawn* current();

  std::unordered_map<uint64_t, Drawn> shown_, drawing_;
  std::vector<uint64_t> order_;
  uint64_t current_node_ = 0;
  Size frame_{};
  uint64_t backend_ = 0;
  bool known_ = false;
  bool whole_ = false;
  std::vector<Rect> rects_;
};

// Joins overlapping rectangles until none overlap (touching ones stay apart).
void merge_overlapping(std::vector<Rect>& rects);

}  // namespace engine
