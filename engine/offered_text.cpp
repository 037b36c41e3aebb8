/*
 * Passes a line of text to the running backend and reads the last one back; without a backend
 * these give false and "".
 */
#include "engine/offered_text.h"

#include "engine/backend/backend.h"
#include "engine/director.h"

namespace engine {

bool offer_text(const std::string& text) {
  Backend* backend = Director::instance().backend();
  return backend && backend->offer_text(text);
}

std::string last_offered_text() {
  Backend* backend = Director::instance().backend();
  return backend ? backend->offered_text() : std::string();
}

}  // namespace engine
