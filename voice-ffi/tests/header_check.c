/* Compiled as C11 with -Werror: the public header stands alone in C, and the
 * event record has the layout the interface promises. */
#include <stddef.h>

#include "murmurine/voice.h"

_Static_assert(sizeof(VoiceEvent) == 128, "VoiceEvent is 128 bytes");
_Static_assert(_Alignof(VoiceEvent) == 8, "VoiceEvent is 8-byte aligned");
_Static_assert(offsetof(VoiceEvent, kind) == 0, "kind at 0");
_Static_assert(offsetof(VoiceEvent, text) == 8, "text at 8");
_Static_assert(offsetof(VoiceEvent, value) == 16, "value at 16");
_Static_assert(offsetof(VoiceEvent, bands) == 20, "bands at 20");
_Static_assert(offsetof(VoiceEvent, band_count) == 116, "band_count at 116");
_Static_assert(offsetof(VoiceEvent, capture) == 120, "capture at 120");

/* Referenced by the C++ test so the object file is linked. */
size_t voice_header_c_event_size(void) { return sizeof(VoiceEvent); }
