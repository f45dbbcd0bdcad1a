#pragma once

#include "KyrVqCellBnddIter.h"

class KyrVqBody;
class KyrVqVertex;

/// The bounded-cells iterator of a vertex in one body: the edges that the vertex bounds, each
/// with the vertex's side in it (1 at the edge's start, -1 at its end; a closed edge comes once
/// with each side), in the order of the vertex's upward links after the body's inverse cache
/// is made current; then, for an isolated vertex, the faces or volumes whose vertex-in-face or
/// vertex-in-volume domain holds it. The entries are collected when the iterator is set.
class KyrVqVertexBnddIter : public KyrVqCellBnddIter<KyrVqVertexBnddIter, KyrVqVertex> {
 public:
  KyrVqVertexBnddIter() = default;
  /// Takes a public vertex and body (KyrVqCellBnddIter::Set).
  using KyrVqCellBnddIter::Set;
  /// Sets the iterator on `vertex` and `body` (the body's inverse cache is made current).
  void Set(KyrVqVertex* vertex, KyrVqBody* body);
  /// The next bounded cell; the domain is set to null first. Without body or vertex a null
  /// report and null.
  KyrCell* Next(short* side, KyrDomain** domain) override;
  const char* GetClassName() const override { return "KyrVqVertexBnddIter"; }
  int GetTypeOfCell() const override { return 0x8010005; }
  short GetDimensionOfCell() const override { return 0; }
};
