#pragma once

#include <utility>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdOccurence.h"

/// An engine edge a test holds on the stack. Its construction makes its end vertices, and only
/// the engine's clean-up gives them back, which an edge on the stack never meets: this one gives
/// back the ends it still owns when it goes (inside a session with a collector, to the collector).
template <class Edge>
class KyrTestHeldEdge : public Edge {
 public:
  KyrTestHeldEdge() : Edge(nullptr, nullptr, nullptr) {}
  template <class... Args>
  explicit KyrTestHeldEdge(Args&&... args) : Edge(std::forward<Args>(args)...) {}
  KyrTestHeldEdge(const KyrTestHeldEdge&) = delete;
  KyrTestHeldEdge& operator=(const KyrTestHeldEdge&) = delete;
  ~KyrTestHeldEdge() override {
    for (KyrSubdBoundingVertex* vertex : {this->GetStart(), this->GetEnd()}) {
      if (!KyrSubdOccurence::IsLive(vertex) || vertex->GetEdge() != this) continue;
      vertex->Isolate();
      KyrSubdOccurence* occurrence = vertex;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
};
