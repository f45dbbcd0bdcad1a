/*
 * Collects stream-size events in one static list, so that a test can compare what was raised with
 * what it expected. Constructing a recorder empties the list and installs Hear as the listener;
 * each event then becomes a record that Heard shows, and the destructor resets the event object.
 * Because list and listener are shared, a second recorder alive at the same time would clear the
 * first one's events.
 */
#pragma once

// Records the stream-size events raised while it lives (one recorder at a time).

#include <cstddef>
#include <ostream>
#include <vector>

#include "KyrOrxEventStreamSizeObject.h"

class KyrBaseUnknown;
class KyrOrxObject;

struct KyrTestStreamSizeEvent {
  KyrBaseUnknown* subscriber = nullptr;
  int code = 0;
  const KyrOrxObject* object = nullptr;
  std::size_t bytes = 0;
  int kind = 0;

  bool operator==(const KyrTestStreamSizeEvent& o) const {
    return subscriber == o.subscriber && code == o.code && object == o.object &&
           bytes == o.bytes && kind == o.kind;
  }
};

// Leaves out the subscriber, so two events that differ only there compare unequal yet print alike.
inline std::ostream& operator<<(std::ostream& os, const KyrTestStreamSizeEvent& e) {
  return os << "{code " << e.code << ", object " << e.object << ", " << e.bytes << " bytes, kind "
            << e.kind << "}";
}

class KyrTestStreamSizeEvents {
 public:
  // Reset comes before SetListener, since the destructor relies on the same Reset to end the
  // listening.
  KyrTestStreamSizeEvents() {
    Store().clear();
    KyrOrxEventStreamSizeObject::Reset();
    KyrOrxEventStreamSizeObject::SetListener(&Hear);
  }
  ~KyrTestStreamSizeEvents() { KyrOrxEventStreamSizeObject::Reset(); }
  KyrTestStreamSizeEvents(const KyrTestStreamSizeEvents&) = delete;
  KyrTestStreamSizeEvents& operator=(const KyrTestStreamSizeEvents&) = delete;

  // The reference is to the live list: it grows with later events and is emptied when the next
  // recorder is made.
  const std::vector<KyrTestStreamSizeEvent>& Heard() const { return Store(); }

 private:
  // Hear is static and has no recorder at hand, so the events live in a function's static
  // variable.
  static std::vector<KyrTestStreamSizeEvent>& Store() {
    static std::vector<KyrTestStreamSizeEvent> events;
    return events;
  }
  static void Hear(KyrBaseUnknown* subscriber, int code, const KyrOrxObject* object,
                   std::size_t bytes, int kind) {
    Store().push_back({subscriber, code, object, bytes, kind});
  }
};
