#pragma once

#include "KyrVqDomain.h"

class KyrVqVertex;

/// What the two point domains (KyrVqVertexInFace, KyrVqVertexInVolume) share: a domain of
/// dimension 0 that holds at most one vertex, linked with the plain link, as its only downward
/// link. Each point domain keeps its own record, checks and upper links.
class KyrVqVertexInDomain : public KyrVqDomain {
 public:
  /// The held vertex, null when none.
  KyrVqVertex* GetVertex() const { return vertex_; }
  /// 1.
  int GetDependencyDimension() const { return 1; }
  /// Always streamable, with flag 1.
  bool _IsStreamable(int level, unsigned char& flag) const override;

  // Downward links (KyrVqVertexInDomain.cpp).
  /// 1 when a vertex is held, else 0.
  int GetNumberOfDownwardLinks(short dimension) override;
  /// The vertex and the plain link at `index` 0; anything else throws 0x20009.
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  /// The downward step with the vertex as the only child (skipped while being removed).
  int DOWNWARD(KyrVqDOWN_DATA& record) override;

 protected:
  /// An empty point domain of `highDimension` (2 in a face, 3 in a volume) in `container`, with
  /// no body and the unknown location.
  KyrVqVertexInDomain(KyrOrxContainer* container, short highDimension)
      : KyrVqDomain(container, 0, highDimension, nullptr) {}

  KyrVqVertex* vertex_ = nullptr;
};
