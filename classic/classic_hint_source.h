#pragma once
// The Classic hint search on the board's word database: the candidate index answers from memory
// where it can, the hint statement runs where it cannot.
#include <string>

#include "classic/classic_game.h"
#include "classic/classic_state.h"

namespace classic {

class ClassicHintSource : public HintSource {
 public:
  explicit ClassicHintSource(const ClassicState& state) : state_(state) {}
  std::string first_hint(const ClassicGame& game, const std::string& letter_class,
                         int length) override;

 private:
  const ClassicState& state_;
};

}  // namespace classic
