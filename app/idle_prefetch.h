#pragma once
// What the first game screen would otherwise do while it opens, done ahead while the title screen
// stands still: installing the word database and opening the board's connection to it, reading
// the words Classic's hints search, decoding
// the sound effects and the pictures of the art folder, drawing each picture once unseen so the
// renderer has set itself up for them, reading the boards' tile sheets, and drawing unseen their
// background and the fonts of their first texts.

namespace app {

// Queues the work as idle jobs of the director (one per frame that draws nothing). Call once the
// search paths and the writable path are set.
void queue_idle_prefetch();

}  // namespace app
