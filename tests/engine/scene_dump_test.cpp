/*
 * Builds small node trees in memory, without a window or backend, and checks the JSON text that
 * dump_scene_json makes of them. One test pins the whole compact text, field order included;
 * others search for fragments that show number formatting, escaping and the extra fields of
 * sprites and labels. The last one ties the pretty form to the compact form.
 */
#include "engine/scene_dump.h"

#include <gtest/gtest.h>

#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace {

using engine::dump_scene_json;
using engine::Node;

TEST(SceneDump, WritesEveryFieldOfEveryNodeInDrawingOrder) {
  auto root = Node::create();
  root->set_content_size({960, 540});
  auto front = Node::create();
  front->set_position(10.5f, 20);
  front->set_anchor_point({0.5f, 0.5f});
  front->set_content_size({100, 50});
  front->set_scale(2);
  front->set_opacity(128);
  front->set_visible(false);
  auto back = Node::create();
  back->set_rotation(-90);
  root->add_child(front, 2, 5);
  // Added last but with z -1, so it comes before the z 2 node in the output. It gets no tag here,
  // which is written as null.
  root->add_child(back, -1);
  // The box includes scale and anchor: 100x50 at scale 2 is 200x100, and with the anchor in the
  // middle its corner is at 10.5 - 100 = -89.5 and 20 - 50 = -30.
  EXPECT_EQ(
      dump_scene_json(*root),
      R"({"kind":"Node","tag":null,"z":0,"x":0,"y":0,"anchor":[0,0],"scale":[1,1],"rotation":0,)"
      R"("opacity":255,"visible":true,"size":[960,540],"box":[0,0,960,540],"children":[)"
      R"({"kind":"Node","tag":null,"z":-1,"x":0,"y":0,"anchor":[0,0],"scale":[1,1],"rotation":-90,)"
      R"("opacity":255,"visible":true,"size":[0,0],"box":[0,0,0,0],"children":[]},)"
      R"({"kind":"Node","tag":5,"z":2,"x":10.5,"y":20,"anchor":[0.5,0.5],"scale":[2,2],"rotation":0,)"
      R"("opacity":128,"visible":false,"size":[100,50],"box":[-89.5,-30,200,100],"children":[]}]})");
}

TEST(SceneDump, NumbersAreShortAndAlwaysValidJson) {
  auto n = Node::create();
  n->set_position(1.0f / 3, 123456789.0f);
  n->set_scale(-0.0f, std::numeric_limits<float>::quiet_NaN());
  const std::string json = dump_scene_json(*n);
  // Numbers keep six significant digits. Negative zero loses its sign, and NaN becomes null
  // because JSON has no way to write it.
  EXPECT_NE(json.find(R"("x":0.333333,"y":1.23457e+08)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("scale":[0,null])"), std::string::npos) << json;
}

struct OddKind : Node {
  std::string kind() const override { return "Quote\"Back\\slash\nLine\x01"; }
};

TEST(SceneDump, StringsAreEscaped) {
  OddKind n;
  EXPECT_NE(dump_scene_json(n).find(R"("kind":"Quote\"Back\\slash\nLine\u0001")"),
            std::string::npos);
}

TEST(SceneDump, SpritesAndLabelsCarryTheirOwnFields) {
  auto root = Node::create();
  root->add_child(std::make_shared<engine::Sprite>());
  root->add_child(std::make_shared<engine::Label>());
  const std::string json = dump_scene_json(*root);
  EXPECT_NE(json.find(R"("kind":"Sprite")"), std::string::npos);
  EXPECT_NE(json.find(R"("image":"")"), std::string::npos);
  EXPECT_NE(json.find(R"("kind":"Label")"), std::string::npos);
  EXPECT_NE(json.find(R"("text":"","color":[255,255,255])"), std::string::npos) << json;
  // Only sprites have an image and only labels a text.
  EXPECT_EQ(json.find("\"image\""), json.rfind("\"image\""));
  // Equal first and last positions mean the key occurs once; the searches above already rule out
  // that both are npos.
  EXPECT_EQ(json.find("\"text\""), json.rfind("\"text\""));
}

TEST(SceneDump, PrettyFormHoldsTheSameContent) {
  auto root = Node::create();
  root->add_child(Node::create(), 0, 3);
  root->children()[0]->add_child(Node::create());
  std::string pretty = dump_scene_json(*root, true);
  EXPECT_NE(pretty.find('\n'), std::string::npos);
  // Stripping blanks from the whole text works because no string value in this tree contains a
  // space or newline.
  std::erase_if(pretty, [](char c) { return c == ' ' || c == '\n'; });
  EXPECT_EQ(pretty, dump_scene_json(*root));
}

}  // namespace
