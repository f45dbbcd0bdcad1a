#pragma once

/// The memory debug settings of the model. `_ReOrder` asks readers to attach the children of
/// a record in a shuffled order, to show hidden dependencies on order: byte 0 the domains of a
/// body, byte 1 the rotation of loops, byte 2 the volumes of a lump, byte 3 the faces of a shell.
///
/// The bytes are read once per process from the environment variable "KyrVq_MEMORY_ReOrder" (a
/// string of up to four characters, '1' setting the byte at its position, e.g. "0001"); tests
/// set them with SetReOrderForTest.
class KyrVq_MEMORY {
 public:
  /// The four reorder bytes (read once, thread-safe).
  static const unsigned char* _ReOrder();
  /// Whether reorder byte `index` (0 to 3) is set.
  static bool IsReOrder(int index);
  /// Fills `permutation` (room for `count`) with the reorder permutation of 0..count-1: the
  /// reversed order, so that applying it twice gives the identity.
  static void ReOrderRange(int count, int* permutation);
  /// Sets byte `index` for the rest of the process (tests).
  static void SetReOrderForTest(int index, bool on);

  /// The risky partial recovery: a reader of the model-level blocks that meets an error flushes
  /// it and keeps what it read so far, instead of failing the whole reading. Off unless set.
  static bool _RiskyPartialRecovery;
};
