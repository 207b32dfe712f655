#pragma once

namespace murmurine::platform {

// What the dictation loop needs of this desktop, in place of the system
// permissions that X11 does not have.
struct PermissionStatus {
  // Pasting and the global keys: XTEST and XInput 2.2.
  bool accessibility = false;
  // A default input source to record from.
  bool microphone = false;
  // The screenshot for the assistant: a grab of the root window works.
  bool screenRecording = false;

  bool operator==(const PermissionStatus&) const = default;
};

// Checks all three now, without asking the user anything. Main thread only;
// off X11 the display checks fail.
PermissionStatus probePermissions();

}  // namespace murmurine::platform
