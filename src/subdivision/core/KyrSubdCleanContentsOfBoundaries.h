#pragma once

class KyrSubdArrayOccurenceP;

/// After an intersection found not valid: the contents (iso-dimension contents and contents of
/// lower dimension) recorded on the boundaries of the occurrences of `occurrences` (required,
/// live entries, else 0x2000d) are unlinked from them and dissolved into the engine's garbage.
void KyrSubdCleanContentsOfBoundaries(KyrSubdArrayOccurenceP* occurrences);
