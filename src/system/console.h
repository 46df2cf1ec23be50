// The console the game was started from: a Windows program without a console of its own reaches
// its parent's, so --help and the game's lines are seen in a command prompt.
#pragma once

// Gives stdout and stderr the console of the process that started the game, where they go nowhere
// else (not redirected to a file or a pipe); on a system whose programs always have them, nothing.
void reach_parent_console();
