#pragma once
// The browser fetches the words while the title runs, so the menus answer at once. A board the
// player opens before they are in waits on a screen of its own that says so, and opens as soon
// as they are in (the back key returns to the title).
#include <functional>

#include "engine/layer.h"

namespace app {

// The platform fetches the words after the game has started (a browser). Off by default: the
// words are part of the install.
void set_words_come_later(bool later);
// Whether a board must wait: the words come later and the packaged word database is not yet where
// the game looks for it.
bool words_pending();

// A scene that waits for the words, then fades to the scene `make` creates.
engine::ScenePtr words_wait_scene(std::function<engine::ScenePtr()> make);

// Told true when a board starts waiting for the words and false when it stops (the page shows
// its own line, with how much has come). Returns the previous observer.
using WordsWaitObserver = std::function<void(bool waiting)>;
WordsWaitObserver set_words_wait_observer(WordsWaitObserver observer);

}  // namespace app
