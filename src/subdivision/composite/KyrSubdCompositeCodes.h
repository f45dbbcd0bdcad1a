#pragma once

// Private codes of the confusion objects.

/// The reversal of a side position code when the sense of an edge is reversed: positive and
/// negative swap (0 and 1), same and opposite direction swap (2 and 3); any other code stays.
/// This is the table of the isolate-garbage's code reversal (KyrSubdReversePositionCode of the
/// intersection objects), copied here until both use the one definition.
inline int KyrSubdCompositeReversePositionCode(int code) {
  switch (code) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 3;
    case 3: return 2;
    default: return code;
  }
}
