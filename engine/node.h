#pragma once
// The scene-graph node: transform, children by z-order and tag, actions and scheduled steps.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Action;
class Node;
class Renderer;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

// Bumped by every change to something a frame shows (a node's transform, look, children or
// content); the director draws a new picture only when it has moved since the last one. Main
// thread only.
uint64_t picture_generation();
void note_picture_change();
// Bumped by every change but a low-rate node's content (Node::set_low_rate_content): the
// changes that must reach the screen at the next frame.
uint64_t prompt_picture_generation();
// A change that may be shown a little late: it moves picture_generation() only.
void note_low_rate_picture_change();

// Tag value of a node that has none.
inline constexpr int kNoTag = -1;
// Repeat count meaning "fire until unscheduled".
inline constexpr unsigned kRepeatForever = 0xffffffffu;

// Children are owned by their parent (shared ownership, so a node that removes itself from inside
// one of its own call-backs stays alive until that call-back returns). Game code keeps raw,
// non-owning pointers to the children it created.
//
// Coordinates: y grows upwards. A node's position is where its anchor point sits in the parent's
// space; the parent's space has its origin at the parent's bottom-left content corner. Rotation is
// in degrees, clockwise for positive values.
class Node : public std::enable_shared_from_this<Node> {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::shared_ptr<Node> create();

  // What the scene dump calls this node ("Scene", "Layer", "Sprite", "Label", "Polygon", or the
  // game's own class name for its layers).
  virtual std::string kind() const { return "Node"; }

  // --- transform -------------------------------------------------------------------------------
  void set_position(Vec2 p);
  void set_position(float x, float y) { set_position(Vec2{x, y}); }
  Vec2 position() const { return position_; }
  void set_position_x(float x) { set_position(Vec2{x, position_.y}); }
  void set_position_y(float y) { set_position(Vec2{position_.x, y}); }

  void set_anchor_point(Vec2 a);
  Vec2 anchor_point() const { return anchor_; }

  void set_scale(float s);
  void set_scale(float sx, float sy);
  void set_scale_x(float sx);
  void set_scale_y(float sy);
  // The x scale; meaningful as "the scale" when both are equal.
  float scale() const { return scale_x_; }
  float scale_x() const { return scale_x_; }
  float scale_y() const { return scale_y_; }

  void set_rotation(float degrees);
  float rotation() const { return rotation_; }

  void set_content_size(Size s);
  Size content_size() const { return content_size_; }

  // Opacity 0..255 of this node only (it does not cascade to children).
  virtual void set_opacity(uint8_t o) {
    if (o != opacity_) note_picture_change();
    opacity_ = o;
  }
  uint8_t opacity() const { return opacity_; }

  // Tint multiplied into the node's own drawing (sprites and polygons); white leaves it unchanged.
  virtual void set_color(Color3B c) {
    if (c != color_) note_picture_change();
    color_ = c;
  }
  Color3B color() const { return color_; }

  void set_visible(bool v) {
    if (v != visible_) note_picture_change();
    visible_ = v;
  }
  bool is_visible() const { return visible_; }

  // Marks a node whose content changes often and may be shown a little late (a clock's digits):
  // a frame whose only changes are such content may be held back (Director::
  // set_low_rate_interval). Its place, size, colour, opacity and children still show at once.
  void set_low_rate_content(bool on) { low_rate_content_ = on; }
  bool low_rate_content() const { return low_rate_content_; }

  // Bounding box of the scaled and rotated content rectangle, in the parent's space.
  Rect bounding_box() const;

  // Conversions between world (scene / design-unit) space and this node's own space.
  Vec2 convert_to_node_space(Vec2 world_point) const;
  Vec2 convert_to_world_space(Vec2 node_point) const;

  // --- tree ------------------------------------------------------------------------------------
  // Adds a child; drawn by z-order, then in order of addition. A node has at most one parent.
  void add_child(const NodePtr& child);
  void add_child(const NodePtr& child, int z_order);
  void add_child(const NodePtr& child, int z_order, int tag);
  // Removes a child. With cleanup its actions and scheduled steps (and its descendants') stop.
  void remove_child(Node* child, bool cleanup = true);
  void remove_child_by_tag(int tag, bool cleanup = true);
  void remove_from_parent(bool cleanup = true);
  void remove_all_children(bool cleanup = true);
  // First child with this tag, or nullptr.
  Node* get_child_by_tag(int tag) const;
  // Children in drawing order.
  std::vector<Node*> children() const;
  size_t child_count() const;
  Node* parent() const { return parent_; }

  void set_local_z_order(int z);
  int local_z_order() const { return z_order_; }
  void set_tag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }

  // True while the node is part of the running scene (between on_enter and on_exit).
  bool is_running() const { return running_; }

  // Called when the node (through its scene) enters or leaves the stage. Overrides call the base.
  virtual void on_enter();
  virtual void on_exit();

  // --- actions ---------------------------------------------------------------------------------
  // Runs an action on this node. An action object runs on one node only. Actions started on a node
  // that is not on stage begin when it enters.
  void run_action(const ActionPtr& action);
  void stop_all_actions();
  void stop_action(const Action* action);
  size_t number_of_running_actions() const;

  // --- scheduled steps -------------------------------------------------------------------------
  // Calls step(dt) every `interval` seconds (0: every frame), `repeat` + 1 times in all
  // (kRepeatForever: until unscheduled), first after `delay`. Intervals shorter than the frame fire
  // as many times as fit into the frame's time, carrying the remainder; a step that unschedules
  // itself fires no more, not even in the same frame. Scheduling a key again replaces its interval.
  // dt is the interval (or the frame time for interval 0).
  void schedule(const std::string& key, std::function<void(float)> step, float interval = 0,
                unsigned repeat = kRepeatForever, float delay = 0);
  // Calls step once after `delay` seconds.
  void schedule_once(const std::string& key, std::function<void(float)> step, float delay);
  void unschedule(const std::string& key);
  void unschedule_all();
  bool is_scheduled(const std::string& key) const;

  // Stops actions and steps of this node and all its descendants.
  void cleanup();

  // --- internals used by the engine ------------------------------------------------------------
  // Transform from this node's space to the parent's space (column-major 2x3: a b c d tx ty).
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  };
  Affine node_to_parent() const;
  Affine node_to_world() const;
  // Draws this node's own content (not its children) with the given world transform, in its own
  // opacity (a parent's does not cascade).
  virtual void draw(Renderer& renderer, const Affine& world) const {}
  // Order of addition, used to break z-order ties.
  uint64_t order_of_arrival() const { return arrival_; }
  // Unique to this node for the life of the process (an address may be reused, this never is):
  // what last frame's drawing of a node is found by.
  uint64_t serial() const { return serial_; }
  // Children, actions and steps live behind this (private to the engine).
  struct Impl;
  Impl& impl() const { return *impl_; }

 protected:
  // What the node draws changed (a label's text): at once, or late for a low-rate node.
  void note_content_change() const;

  Vec2 position_{};
  Vec2 anchor_{0, 0};
  float scale_x_ = 1, scale_y_ = 1;
  float rotation_ = 0;
  Size content_size_{};
  uint8_t opacity_ = 255;
  Color3B color_{};
  bool visible_ = true;

 private:
  Node* parent_ = nullptr;
  int z_order_ = 0;
  int tag_ = kNoTag;
  bool running_ = false;
  bool low_rate_content_ = false;
  uint64_t arrival_ = 0;
  uint64_t serial_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
