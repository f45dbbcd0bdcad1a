#pragma once

#include <vector>

#include "KyrVqBnddIter.h"

class KyrVqBody;
class KyrVqTopology;
class KyrVqVertex;

/// The bounded-cells iterator of a vertex in one body: the edges that the vertex bounds, each
/// with the vertex's side in it (1 at the edge's start, -1 at its end; a closed edge comes once
/// with each side), in the order of the vertex's upward links after the body's inverse cache
/// is made current; then, for an isolated vertex, the faces or volumes whose vertex-in-face or
/// vertex-in-volume domain holds it. The entries are collected when the iterator is set.
class KyrVqVertexBnddIter : public KyrVqBnddIter {
 public:
  KyrVqVertexBnddIter() = default;
  /// Takes a public vertex and body. Throws 0x20002 for a cell that is not a vertex; a null or
  /// foreign body is a null report and leaves no entry.
  void Set(KyrCell* cell, KyrBody* body) override;
  /// Sets the iterator on `vertex` and `body` (the body's inverse cache is made current).
  void Set(KyrVqVertex* vertex, KyrVqBody* body);
  void Reset() override { index_ = 0; }
  /// The next bounded cell; the domain is set to null first. Without body or vertex a null
  /// report and null.
  KyrCell* Next(short* side, KyrDomain** domain) override;
  KyrBoundedCellsIterator* Clone() const override;
  KyrBody* GetBody() const override;
  KyrCell* GetCell() const override;
  const char* GetClassName() const override { return "KyrVqVertexBnddIter"; }
  int GetTypeOfCell() const override { return 0x8010005; }
  short GetDimensionOfCell() const override { return 0; }

 private:
  struct Entry {
    KyrVqTopology* cell;
    KyrVqTopology* domain;
    short side;
  };
  KyrVqBody* body_ = nullptr;
  KyrVqVertex* vertex_ = nullptr;
  int index_ = 0;
  std::vector<Entry> entries_;
};
