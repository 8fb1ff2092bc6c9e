#pragma once
// Qt's notes on the environment ("XDG_RUNTIME_DIR not set", a platform plugin's limits) are no
// concern of the user's: a desktop program prints nothing in normal use.

// Installs a message handler that drops Qt's debug, info and warning messages; critical and
// fatal messages still go where Qt sent them before. Called once, before the application object.
void QuietenQtNotes();
