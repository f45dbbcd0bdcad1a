#pragma once

#include <cstddef>

class KyrBaseUnknown;
class KyrOrxContainer;
class KyrOrxObject;

/// The stream-size event: while a factory subscribed to it is written, the writers of its
/// model-level blocks report, cell by cell, how many bytes each cell's data took. A subscriber is
/// kept per factory (subscribe with KyrOrxEventTopologyCompletion::Subscribe and
/// kStreamSizeEvent; isSubscribedOn with the same type answers it). Raising the event hands the
/// subscriber, the event code, the object, the byte count and the kind of data to the listener
/// installed (none at first); every event is counted.
class KyrOrxEventStreamSizeObject {
 public:
  /// Event type of stream sizes.
  static constexpr int kStreamSizeEvent = 1;
  /// Event codes of the model-level blocks: a cell's lying-on data, a cell's sharpness list.
  static constexpr int kLyingOnCode = 900;
  static constexpr int kSharpnessCode = 800;

  /// Reports that the data of `object` of kind `kind` took `bytes` bytes of the stream.
  static void StreamSize(KyrBaseUnknown* subscriber, int eventCode, const KyrOrxObject* object,
                         std::size_t bytes, int kind);

  /// The listener called by StreamSize (null: none).
  using Listener = void (*)(KyrBaseUnknown* subscriber, int eventCode, const KyrOrxObject* object,
                            std::size_t bytes, int kind);
  static void SetListener(Listener listener);
  /// Number of events raised since the last Reset.
  static int GetEventCount();
  /// Forgets the listener and the count (test hook).
  static void Reset();
};
