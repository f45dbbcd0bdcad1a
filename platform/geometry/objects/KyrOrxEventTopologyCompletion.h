#pragma once

class KyrBaseUnknown;
class KyrIOrxObject;
class KyrOrxContainer;
class KyrTopData;

/// The completion event of topologies: a factory either has a subscriber to its events (the
/// event target of type 2, completion) or asks, through its extension, for completion events on
/// the completed topology itself. Raising the event hands the target, the topology and the
/// topological data to the listener installed (none at first); every event is counted.
/// The subscriptions of a factory are kept here by event type, for the other events too (type 1,
/// the stream sizes of KyrOrxEventStreamSizeObject).
class KyrOrxEventTopologyCompletion {
 public:
  /// Event type of completions.
  static constexpr int kCompletionEvent = 2;

  /// Subscribes `subscriber` (not owned; null unsubscribes) to the events of type `eventType` of
  /// `factory`.
  static void Subscribe(KyrOrxContainer* factory, KyrBaseUnknown* subscriber,
                        int eventType = kCompletionEvent);
  /// The subscriber of `factory` for `eventType`, null when the factory is not subscribed.
  static KyrBaseUnknown* isSubscribedOn(const KyrOrxContainer* factory, int eventType);
  /// Whether the extension of `factory` asks for completion events, and its setter.
  static bool AsksForCompletionEvents(const KyrOrxContainer* factory);
  static void SetAsksForCompletionEvents(KyrOrxContainer* factory, bool on);

  /// Raises the completion event of `topology` for `target` with `data`.
  static void TopologyCompletion(KyrBaseUnknown* target, KyrIOrxObject* topology,
                                 const KyrTopData* data);

  /// The listener called by TopologyCompletion (null: none).
  using Listener = void (*)(KyrBaseUnknown* target, KyrIOrxObject* topology,
                            const KyrTopData* data);
  static void SetListener(Listener listener);
  /// Number of events raised since the last Reset.
  static int GetEventCount();
  /// Forgets subscriptions, requests, the listener and the count (test hook).
  static void Reset();
};
