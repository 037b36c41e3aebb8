/*
 * Builds the statistics panel from the player's stored games, one game kind at a time. init reads
 * the games once into games_; show_kind then removes the previous kind's nodes and lays out the
 * name, figures, bar chart and best words anew. Keys and taps just work out another index and call
 * show_kind again. The lists of nodes, texts, bars and heights describe the kind on show and are
 * emptied together, so a node added for a kind must be entered in kind_nodes_ to disappear when
 * the kind changes.
 */
#include "menu/statistics_screen.h"

#include <algorithm>
#include <string>

#include "common/game_colours.h"
#include "common/game_kinds.h"
#include "common/settings_keys.h"
#include "dictionary/definitions.h"
#include "dictionary/word_database.h"
#include "engine/settings_store.h"
#include "history/game_history.h"
#include "history/game_statistics.h"

namespace menu {

namespace {
constexpr const char* kFont = "OpenSans-Semibold.ttf";
constexpr const char* kBold = "OpenSans-ExtraBold.ttf";
constexpr engine::Color4F kBarColour{0.086f, 0.208f, 0.286f, 1.0f};
constexpr engine::Color4F kBestBarColour{0.85f, 0.62f, 0.05f, 1.0f};
constexpr engine::Color4F kAxisColour{0.4f, 0.4f, 0.4f, 1.0f};

// Changes just a leading a to z, so quiz becomes Quiz and an empty word stays empty.
std::string capitalised(std::string word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = char(word[0] - 'a' + 'A');
  return word;
}
}  // namespace

bool StatisticsScreen::init() {
  if (!Layer::init()) return false;
  if (!init_panel(kTitle)) return false;
  games_ = history::GameHistory::instance().games();
  show_kind(kind_index_ % common::kGameKinds.size());
  return true;
}

std::vector<std::string> StatisticsScreen::texts() const {
  std::vector<std::string> out;
  if (kind_label_) out.push_back(kind_label_->string());
  for (const engine::Label* l : kind_texts_) out.push_back(l->string());
  return out;
}

void StatisticsScreen::clear_kind() {
  // Labels and bars also stand in kind_texts_ and bars_, but removal goes through kind_nodes_
  // alone, once per node; the other lists then drop their pointers. kind_label_ is kept apart and
  // must be nulled, as texts and on_tap test it.
  for (engine::Node* n : kind_nodes_) n->remove_from_parent(true);
  kind_nodes_.clear();
  kind_texts_.clear();
  bars_.clear();
  bar_heights_.clear();
  if (kind_label_) kind_label_->remove_from_parent(true);
  kind_label_ = nullptr;
}

void StatisticsScreen::show_kind(size_t index) {
  clear_kind();
  kind_index_ = index % common::kGameKinds.size();
  const common::GameKind& kind = common::kGameKinds[kind_index_];
  const history::KindStatistics s = history::statistics_for(games_, kind.name, kChartGames);
  const common::InfoPanel::Box c = content_rect();
  const float H = visible_.height;
  const float line = 0.052f * H, text = 0.04f * H;
  const std::string mode = kind.mode == common::GameMode::Classic ? "" : "DISCOVER ";
  kind_label_ = add_text("<  " + mode + kind.label + "  >", kBold, 0.05f * H, common::game_colours::hud,
                         {c.x + c.width / 2, c.y + c.height}, {0.5f, 1.0f}, 0,
                         engine::TextHAlign::Center);
  if (kind_label_) kind_label_->set_tag(kKindTag);

  auto say = [&](const std::string& t, float x, float y, float width, engine::Color4B colour,
                 const char* font = kFont, float size = 0) {
    engine::Label* l = add_text(t, font, size > 0 ? size : text, colour, {x, y}, {0.0f, 1.0f},
                                width);
    if (!l) return;
    kind_nodes_.push_back(l);
    kind_texts_.push_back(l);
  };
  const auto black = common::game_colours::black;
  float y = c.y + c.height - 0.075f * H;
  const float left = c.x, half = c.width * 0.42f;
  say("Games played: " + std::to_string(s.games), left, y, half, black);
  say("Average score: " + std::to_string(s.average_score), left, y -= line, half, black);
  say("Best score: " + std::to_string(s.best_score), left, y -= line, half, black);
  say("Words found: " + std::to_string(s.total_words), left, y -= line, half, black);
  say("Games started, all kinds: " +
          std::to_string(engine::SettingsStore::instance().get_int(common::keys::games_counter)),
      left, y -= line, half, black);

  // The chart: one bar per game, the best game's bar in gold.
  const float chart_x = c.x + c.width * 0.47f, chart_w = c.width * 0.53f;
  // The chart is 4.2 lines tall and the figures take five, so the figures, not the chart, decide
  // where the best words begin.
  const float chart_top = c.y + c.height - 0.075f * H, chart_h = 4.2f * line;
  const float chart_y = chart_top - chart_h;
  say(s.last_scores.empty() ? "No games yet" : "Last " + std::to_string(s.last_scores.size()) +
                                                   " games",
      chart_x, chart_top + 0.005f * H, chart_w, common::game_colours::hud, kFont, 0.034f * H);
  kind_nodes_.push_back(add_box({chart_x, chart_y - 1, chart_w, 2}, kAxisColour, 3));
  const int top = std::max(1, s.best_score);
  // Slots are sized for 20 games, so five games fill just the left quarter of the chart.
  const float slot = chart_w / float(kChartGames);
  for (size_t i = 0; i < s.last_scores.size(); ++i) {
    // The best score reaches the full bar height, half the best score half of it, and a score of 0
    // still shows as 2 units. top is at least 1, so a best score of 0 does not divide by zero.
    const float h = std::max(2.0f, (chart_h - 0.04f * H) * float(s.last_scores[i]) / float(top));
    engine::PolygonNode* bar =
        add_box({chart_x + slot * float(i) + slot * 0.15f, chart_y + 1, slot * 0.7f, h},
                s.last_scores[i] == s.best_score && s.best_score > 0 ? kBestBarColour
                                                                      : kBarColour,
                3);
    kind_nodes_.push_back(bar);
    bars_.push_back(bar);
    bar_heights_.push_back(h);
  }

  // The best words, with their meanings from the word database, under the figures and the chart.
  y = std::min(chart_y, y - line) - 0.03f * H;
  if (s.best_words.empty()) return;
  say("Best words", left, y, c.width, common::game_colours::hud, kBold);
  std::vector<std::string> words;
  for (const history::BestWord& w : s.best_words) words.push_back(w.word);
  std::string path;
  dictionary::WordDatabase db;
  int rc = 0;
  dictionary::open_word_database(path, db, rc);
  // Without a database each word gets an empty meaning, and the loop below prints the word and its
  // points alone.
  const std::vector<dictionary::WordMeaning> meanings =
      db ? dictionary::read_meanings(db, words) : std::vector<dictionary::WordMeaning>(words.size());
  for (size_t i = 0; i < s.best_words.size(); ++i) {
    std::string t = capitalised(s.best_words[i].word) + "  " +
                    std::to_string(s.best_words[i].points);
    if (i < meanings.size() && !meanings[i].meaning.empty())
      t += "  (" + meanings[i].part + ") " + meanings[i].meaning;
    // One line each: a long meaning is cut.
    if (t.size() > 90) t = t.substr(0, 87) + "...";
    say(t, left, y -= line * 0.85f, c.width, black, kFont, 0.034f * H);
  }
}

void StatisticsScreen::on_key(engine::KeyCode key) {
  const size_t n = common::kGameKinds.size();
  if (key == engine::KeyCode::Right || key == engine::KeyCode::Down ||
      key == engine::KeyCode::Tab)
    show_kind(kind_index_ + 1);
  // Adding n - 1 steps back without taking an unsigned index below 0: with four kinds, 0 becomes
  // 3, and 3 becomes 6, which show_kind wraps to 2.
  if (key == engine::KeyCode::Left || key == engine::KeyCode::Up ||
      key == engine::KeyCode::BackTab)
    show_kind(kind_index_ + n - 1);
}

void StatisticsScreen::on_tap(engine::Vec2 at) {
  if (!kind_label_) return;
  const engine::Vec2 p = kind_label_->position();
  const engine::Size s = kind_label_->content_size();
  // The name hangs from its position, so the zone runs 1.5 label heights down from p.y and one
  // label width to each side. A 200 by 40 name at (640, 600) takes taps from x 440 to 840 and y
  // 540 to 600.
  if (at.y > p.y || at.y < p.y - s.height * 1.5f) return;
  // The left half of the name turns back, the right half on.
  if (at.x < p.x - s.width || at.x > p.x + s.width) return;
  show_kind(at.x < p.x ? kind_index_ + common::kGameKinds.size() - 1 : kind_index_ + 1);
}

}  // namespace menu
