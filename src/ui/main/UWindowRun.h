#pragma once

// Runs the window: the toolkit's application object, the main window and the
// message loop until the main window closes.
void RunMainWindow();
