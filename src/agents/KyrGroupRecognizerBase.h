#pragma once

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrOrxPool.h"

/// The base of the agents that recognise cell-manifold groups: the agent's work in a run is its
/// RecognizeGroups, which every derived recognizer supplies. Priorities, identity, streams and
/// the other agent operations are those of the agent base.
class KyrGroupRecognizerBase : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();

  /// Calls RecognizeGroups and answers its status unchanged.
  long CreateImageManifolds() override;
  /// The recognition of the derived recognizer; answers a status.
  virtual long RecognizeGroups() = 0;

 protected:
  /// A recognizer registered under `name` (the base's own name by default).
  explicit KyrGroupRecognizerBase(const char* name = "KyrGroupRecognizerBase");
  /// A recognizer of the same class name as `other`; the agent's run state is not copied.
  KyrGroupRecognizerBase(const KyrGroupRecognizerBase& other);
  ~KyrGroupRecognizerBase() override;
};
