/*
 * Holds, in one process-wide state, the subscribers per factory and event type, the factories
 * asking for completion events, and the listener. Raising an event consults neither table: the
 * caller looks up the target first and passes it in, and the raise only counts and forwards.
 */
#include "KyrOrxEventTopologyCompletion.h"

#include <map>
#include <set>
#include <utility>

namespace {
struct EventState {
  // Keyed by factory address and event type, so one factory can have a different subscriber for
  // each type; a second subscription to the same pair replaces the first.
  std::map<std::pair<const KyrOrxContainer*, int>, KyrBaseUnknown*> subscribers;
  std::set<const KyrOrxContainer*> asking;
  KyrOrxEventTopologyCompletion::Listener listener = nullptr;
  int count = 0;
};
EventState& State() {
  static EventState state;
  return state;
}
}  // namespace

void KyrOrxEventTopologyCompletion::Subscribe(KyrOrxContainer* factory, KyrBaseUnknown* subscriber,
                                              int eventType) {
  if (subscriber)
    State().subscribers[{factory, eventType}] = subscriber;
  else
    State().subscribers.erase({factory, eventType});
}

KyrBaseUnknown* KyrOrxEventTopologyCompletion::isSubscribedOn(const KyrOrxContainer* factory,
                                                              int eventType) {
  // Uses find because operator[] would insert a null subscriber for every factory merely asked
  // about.
  auto it = State().subscribers.find({factory, eventType});
  return it == State().subscribers.end() ? nullptr : it->second;
}

bool KyrOrxEventTopologyCompletion::AsksForCompletionEvents(const KyrOrxContainer* factory) {
  return State().asking.count(factory) != 0;
}

void KyrOrxEventTopologyCompletion::SetAsksForCompletionEvents(KyrOrxContainer* factory, bool on) {
  if (on)
    State().asking.insert(factory);
  else
    State().asking.erase(factory);
}

void KyrOrxEventTopologyCompletion::TopologyCompletion(KyrBaseUnknown* target,
                                                       KyrIOrxObject* topology,
                                                       const KyrTopData* data) {
  ++State().count;
  if (State().listener) State().listener(target, topology, data);
}

void KyrOrxEventTopologyCompletion::SetListener(Listener listener) { State().listener = listener; }

int KyrOrxEventTopologyCompletion::GetEventCount() { return State().count; }

void KyrOrxEventTopologyCompletion::Reset() { State() = EventState(); }
