#pragma once

class QWindow;

namespace murmurine::platform {

// Asks the window manager to show `window` on every workspace
// (_NET_WM_STATE_STICKY, _NET_WM_DESKTOP all). Call after the native window
// exists and before it is mapped; Qt keeps these states when it maps it.
// Does nothing off X11.
void requestOnAllWorkspaces(QWindow& window);

}  // namespace murmurine::platform
