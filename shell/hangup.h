#pragma once
// Closing the terminal the game was started from, or logging out, sends SIGHUP. The game then
// ends as when its window is closed: the save under way is finished, the window's size and place
// are kept, and it exits normally.
namespace shell {

// Installs the handler (the desktop's main, once).
void end_the_game_on_hangup();
// Whether a hang-up has come; the runtime ends the game at its next frame.
bool hangup_received();

}  // namespace shell
