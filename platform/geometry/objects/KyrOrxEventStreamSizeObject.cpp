/*
 * Counts stream-size events and forwards them to one process-wide listener. The subscriber is
 * passed through untouched.
 */
#include "KyrOrxEventStreamSizeObject.h"

namespace {
struct EventState {
  KyrOrxEventStreamSizeObject::Listener listener = nullptr;
  int count = 0;
};
EventState& State() {
  static EventState state;
  return state;
}
}  // namespace

void KyrOrxEventStreamSizeObject::StreamSize(KyrBaseUnknown* subscriber, int eventCode,
                                             const KyrOrxObject* object, std::size_t bytes,
                                             int kind) {
  // The count rises before the call, so a listener that reads GetEventCount sees its own event
  // included, and events without a listener count too.
  ++State().count;
  if (State().listener) State().listener(subscriber, eventCode, object, bytes, kind);
}

void KyrOrxEventStreamSizeObject::SetListener(Listener listener) { State().listener = listener; }

int KyrOrxEventStreamSizeObject::GetEventCount() { return State().count; }

void KyrOrxEventStreamSizeObject::Reset() { State() = EventState(); }
