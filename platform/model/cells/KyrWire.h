#pragma once

#include "KyrDomain.h"

class KyrBody;
class KyrEdge;
class KyrMathVector;
class KyrSurface;
class KyrVertex;

/// Public interface of a wire: a domain of edges in space or in a volume, open or closed.
class KyrWire : public KyrDomain {
 public:
  /// Meta object of the interface (parent: KyrDomain).
  static const KyrMetaClass* MetaObject();

  /// Inserts a use of `edge` with `orientation` (1 or -1 against the edge's direction) at
  /// `position` (from 1; the number of uses plus 1 appends). An empty wire accepts only
  /// position 1; any other position out of range raises the model error 0x2000f.
  virtual void InsertEdge(KyrEdge* edge, unsigned int position, short orientation) = 0;
  /// The rank of `vertex` along the wire (0 the start vertex, r the end of use r); -1 when the
  /// vertex is null, not of this model or not met.
  virtual int GetVertexRank(KyrVertex* vertex) = 0;
  /// The vertex of `rank` (0 start, r end of use r, -1 end of the wire); null (after a null
  /// report) for a rank that has no vertex.
  virtual KyrVertex* GetVertex(int rank) = 0;
  /// The start and end vertices of an open wire and the tangents there, in the wire's direction;
  /// every output may be null. Both vertices are null for a closed wire, whose tangents stay
  /// unchanged.
  virtual void GetExtremities(KyrVertex** start, KyrVertex** end, KyrMathVector* startTangent,
                              KyrMathVector* endTangent) = 0;
  /// 1 when the wire ends at its start vertex, 0 otherwise.
  virtual unsigned char IsClosed() = 0;
  /// Makes the use that starts at `vertex` the first one of a closed wire. Raises the model
  /// error 0x20010 for an open wire or a vertex that starts no use.
  virtual void ChangeClosureVertex(KyrVertex* vertex) = 0;
  /// Whether the wire crosses itself on `surface` (may be null) in `body`.
  virtual unsigned char CheckWireSelfIntersection(KyrSurface* surface, KyrBody* body) = 0;
};
