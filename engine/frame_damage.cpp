#include "engine/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Past this share of the frame, one whole-frame rectangle is cheaper to paint than many pieces.
constexpr float kWholeFrameShare = 0.6f;
// More pieces than this are painted as their common bounds.
constexpr size_t kMaxRects = 24;

bool overlap(const Rect& a, const Rect& b) {
  return a.min_x() < b.max_x() && b.min_x() < a.max_x() && a.min_y() < b.max_y() &&
         b.min_y() < a.max_y();
}

Rect bounds_of(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.min_x(), b.min_x()), y0 = std::min(a.min_y(), b.min_y());
  const float x1 = std::max(a.max_x(), b.max_x()), y1 = std::max(a.max_y(), b.max_y());
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

uint64_t FrameDamage::mix(uint64_t h, uint64_t v) {
  // splitmix64 of the running hash and the value: one changed bit changes the result everywhere.
  uint64_t z = h + 0x9e3779b97f4a7c15ull + v * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint64_t FrameDamage::mix_float(uint64_t h, float v) {
  // The bits themselves (the browser's library has no std::bit_cast).
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return mix(h, bits);
}

void merge_overlapping(std::vector<Rect>& rects) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        if (!overlap(rects[i], rects[j])) continue;
        rects[i] = bounds_of(rects[i], rects[j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
}

void FrameDamage::begin(Size frame, uint64_t backend_serial) {
  if (frame != frame_ || backend_serial != backend_) forget();
  frame_ = frame;
  backend_ = backend_serial;
  drawing_.clear();
  order_.clear();
  rects_.clear();
  current_node_ = 0;
}

void FrameDamage::begin_node(uint64_t node_serial) { current_node_ = node_serial; }

FrameDamage::Drawn* FrameDamage::current() {
  auto [it, added] = drawing_.try_emplace(current_node_);
  if (added) {
    it->second.order = static_cast<uint32_t>(order_.size());
    order_.push_back(current_node_);
  }
  return &it->second;
}

void FrameDamage::add(const Vec2* points, size_t count, float margin, uint64_t look) {
  if (count == 0) return;
  Drawn& d = *current();
  uint64_t h = mix(d.look, look);
  for (size_t i = 0; i < count; ++i) {
    const Vec2 p = points[i];
    h = mix_float(mix_float(h, p.x), p.y);
    if (d.empty) {
      d.min_x = d.max_x = p.x;
      d.min_y = d.max_y = p.y;
      d.empty = false;
    }
    d.min_x = std::min(d.min_x, p.x - margin);
    d.max_x = std::max(d.max_x, p.x + margin);
    d.min_y = std::min(d.min_y, p.y - margin);
    d.max_y = std::max(d.max_y, p.y + margin);
  }
  d.look = h;
}

void FrameDamage::damage(const Drawn& d) {
  if (d.empty) return;
  // Whole pixels, outwards, inside the frame.
  const float x0 = std::max(0.0f, std::floor(d.min_x)), y0 = std::max(0.0f, std::floor(d.min_y));
  const float x1 = std::min(frame_.width, std::ceil(d.max_x));
  const float y1 = std::min(frame_.height, std::ceil(d.max_y));
  if (x1 > x0 && y1 > y0) rects_.push_back({x0, y0, x1 - x0, y1 - y0});
}

std::vector<Rect> FrameDamage::finish() {
  bool whole = whole_ || !known_;
  if (!whole) {
    // Nodes still there but drawn in another order than before (a tile brought to the front):
    // what covers what may have changed anywhere they overlap.
    uint32_t last = 0;
    bool first = true;
    for (uint64_t key : order_) {
      auto it = shown_.find(key);
      if (it == shown_.end()) continue;
      if (!first && it->second.order <= last) {
        whole = true;
        break;
      }
      last = it->second.order;
      first = false;
    }
  }
  if (!whole) {
    for (const auto& [key, now] : drawing_) {
      auto it = shown_.find(key);
      if (it == shown_.end()) {
        damage(now);
        continue;
      }
      const Drawn& before = it->second;
      if (before.look != now.look || before.min_x != now.min_x || before.max_x != now.max_x ||
          before.min_y != now.min_y || before.max_y != now.max_y) {
        damage(before);
        damage(now);
      }
    }
    for (const auto& [key, before] : shown_) {
      if (!drawing_.count(key)) damage(before);
    }
    // Joining is quadratic or worse: past a few dozen pieces their bounds will do.
    if (rects_.size() > 2 * kMaxRects) {
      Rect all = rects_.front();
      for (const Rect& r : rects_) all = bounds_of(all, r);
      rects_.assign(1, all);
    }
    merge_overlapping(rects_);
    float area = 0;
    for (const Rect& r : rects_) area += r.size.width * r.size.height;
    if (area > kWholeFrameShare * frame_.width * frame_.height) whole = true;
    if (!whole && rects_.size() > kMaxRects) {
      Rect all = rects_.front();
      for (const Rect& r : rects_) all = bounds_of(all, r);
      rects_.assign(1, all);
    }
  }
  if (whole) rects_.assign(1, Rect{0, 0, frame_.width, frame_.height});
  shown_.swap(drawing_);
  drawing_.clear();
  known_ = true;
  whole_ = false;
  return rects_;
}

}  // namespace engine
