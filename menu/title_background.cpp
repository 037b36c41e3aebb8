// The title screen's background: the picture, the logo, the drop zone and the ten segments that
// fly in around it and out again.
#include "menu/title_background.h"

#include "common/reduced_motion.h"
#include "engine/action.h"
#include "menu/main_menu.h"
#include "menu/menu_state.h"
#include "menu/menu_tags.h"

namespace menu {

namespace {

// The side of the visible area a segment enters from and leaves by; it decides which coordinate is
// pinned to that side and which follows the resting place.
enum class Edge { Top, Right, Bottom, Left };

struct SegmentLook {
  const char* frame;
  engine::Vec2 anchor;
  // Where the segment enters from, and how far along that edge (a fraction of its own size).
  Edge edge;
  double along;
  // Distance of a left-edge start from the visible area's left side.
  double inset;
  // Overshoot beyond the resting position on the way in.
  float overshoot_dx, overshoot_dy;
};

// Row order matters: the index also picks the case in segment_rest_position, clockwise from the
// zone's top-left corner. Each anchor is the segment's corner nearest the zone, so the picture
// extends outwards from its resting point.
const SegmentLook kSegments[kSegmentCount] = {
    {"segment1.png", {0, 0}, Edge::Top, 0.288, 0, 0, -10},
    {"segment2.png", {0, 0}, Edge::Top, 0.624, 0, -10, -10},
    {"segment3.png", {0, 0}, Edge::Right, 0.535, 0, -10, 0},
    {"segment4.png", {0, 1}, Edge::Right, -0.352, 0, -10, 0},
    {"segment5.png", {0, 1}, Edge::Right, -0.56, 0, -10, 10},
    {"segment6.png", {0, 1}, Edge::Bottom, 0.375, 0, 0, 10},
    {"segment7.png", {1, 1}, Edge::Bottom, -0.219, 0, 0, 10},
    {"segment8.png", {1, 1}, Edge::Left, -0.349, 20, 10, 0},
    {"segment9.png", {1, 0}, Edge::Left, 0.32, 0, 10, 0},
    {"segment10.png", {1, 0}, Edge::Top, -0.601, 0, 10, -10},
};

}  // namespace

// Reads the zone's size and its stored corners, so create_drop_zone must have run. With a right
// side of 420 and a width of 201, segments 6 and 7 rest at x 353 and 286; their opposite
// horizontal anchors make one extend right and the other left.
engine::Vec2 TitleBackground::segment_rest_position(int index) const {
  const auto& s = state_;
  const auto& c = s.drop_zone_corners;
  const double dw = drop_zone->content_size().width, dh = drop_zone->content_size().height;
  switch (index) {
    case 0:
      return {float(c[0]), float(c[1] + 10)};
    case 1:
      return {float(c[2]), float(c[3])};
    case 2:
      return {float(c[2] + 10), float(int(c[3] - dh / 3))};
    case 3:
      return {float(c[2] + 10), float(int(c[3] - dh / 3 - 5))};
    case 4:
      return {float(c[4]), float(c[5])};
    case 5:
      return {float(int(c[4] - dw / 3)), float(c[5] - 10)};
    case 6:
      return {float(int(c[4] - 2 * dw / 3)), float(c[5] - 10)};
    case 7:
      return {float(c[6]), float(c[7])};
    case 8:
      return {float(c[6] - 10), float(int(c[7] + dh / 2))};
    default:
      return {float(c[0]), float(c[1])};
  }
}

// Needs the segment's sprite and its stored resting place, both set beforehand by create_segments.
// With an origin of 0, a resting x of 219 and a width of 100, segment 1 starts at x 219 + 28.8 =
// 247.8, its bottom edge on the top of the visible area.
engine::Vec2 TitleBackground::segment_start_position(int index) const {
  const auto& s = state_;
  const double W = s.visibleSize.width, H = s.visibleSize.height, ox = s.origin.x, oy = s.origin.y;
  const SegmentLook& look = kSegments[index];
  const double x = s.xDestSeg[index], y = s.yDestSeg[index];
  const double sw = segments[index]->content_size().width,
               sh = segments[index]->content_size().height;
  switch (look.edge) {
    case Edge::Top:
      return {float(ox + x + look.along * sw), float(oy + H)};
    case Edge::Bottom:
      return {float(ox + x + look.along * sw), float(oy)};
    case Edge::Right:
      return {float(ox + W), float(oy + y + look.along * sh)};
    case Edge::Left:
      return {float(ox + look.inset), float(oy + y + look.along * sh)};
  }
  // The four edges all return above; this gives the function a value on every path.
  return {};
}

void TitleBackground::create_segments() {
  auto& s = state_;
  for (int i = 0; i < kSegmentCount; ++i) {
    const engine::Vec2 rest = segment_rest_position(i);
    // The resting place is stored before the start position is asked for, because that is worked
    // out from it; both slides read it again later.
    s.xDestSeg[i] = int(rest.x);
    s.yDestSeg[i] = int(rest.y);
    auto segment = engine::Sprite::create_with_sprite_frame_name(kSegments[i].frame);
    segment->set_anchor_point(kSegments[i].anchor);
    // A borrowed pointer, also needed by segment_start_position just below for the picture's size.
    segments[i] = segment.get();
    segment->set_position(segment_start_position(i));
    menu_.add_child(segment, 1);
  }
}

// Needs create_segments first, since it uses every segment pointer.
void TitleBackground::menuSegmentsAnimation(const std::string& direction) {
  const auto& s = state_;
  for (int i = 0; i < kSegmentCount; ++i) {
    const engine::Vec2 rest{float(s.xDestSeg[i]), float(s.yDestSeg[i])};
    if (direction == "in") {
      // Segment 1 goes 10 below its resting place in 0.8 s, then back up to it in 0.2 s.
      const engine::Vec2 overshoot{rest.x + kSegments[i].overshoot_dx,
                                   rest.y + kSegments[i].overshoot_dy};
      segments[i]->run_action(common::travel(0, {{0.8f, overshoot}, {0.2f, rest}}));
    } else if (direction == "out") {
      // The way out ends at the point the segment came from, worked out afresh from the stored
      // resting place.
      segments[i]->run_action(common::slide_to(0.8f, segment_start_position(i)));
    }
  }
}

void TitleBackground::create_logo_and_background() {
  const auto& s = state_;
  const float W = s.visibleSize.width, H = s.visibleSize.height, ox = s.origin.x, oy = s.origin.y;

  auto logo_sprite = engine::Sprite::create("morvantix_logo.png");
  // Anchored by its bottom-right corner, so the margin of 10 holds whatever the picture's size.
  logo_sprite->set_anchor_point({1, 0});
  logo_sprite->set_position(ox + W - 10, oy + 10);
  menu_.add_child(logo_sprite, 99);
  logo = logo_sprite.get();

  auto background = engine::Sprite::create("background_blank.png");
  background->set_position(ox + W / 2, oy + H / 2);
  menu_.add_child(background, 0);
}

// Must run before create_segments, which places the segments by this zone.
void TitleBackground::create_drop_zone() {
  auto& s = state_;
  const float W = s.visibleSize.width, H = s.visibleSize.height, ox = s.origin.x, oy = s.origin.y;

  auto zone = engine::Sprite::create("main_menu/drop_zone.png");
  zone->set_position(ox + W / 3, oy + H / 2);
  // Not drawn, but its position and size still define the zone.
  zone->set_opacity(0);
  menu_.add_child(zone, 5, menu_tags::drop_zone);
  drop_zone = zone.get();

  const float x = zone->position().x, y = zone->position().y;
  const float w = zone->content_size().width, h = zone->content_size().height;
  // Corners as x, y pairs: top-left, top-right, bottom-right, bottom-left, with fractions cut off.
  // A centre of 320, 320 and a size of 201 by 100 give 219, 370, 420, 370, 420, 270, 219, 270.
  s.drop_zone_corners = {int(x - w / 2), int(y + h / 2), int(x + w / 2), int(y + h / 2),
                         int(x + w / 2), int(y - h / 2), int(x - w / 2), int(y - h / 2)};
  drop_zone_rect_ = MainMenu::centred_rect(zone.get());
}

}  // namespace menu
