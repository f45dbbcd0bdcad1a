#pragma once

#include "KyrVqCellBnddIter.h"

class KyrVqBody;
class KyrVqEdge;

/// The bounded-cells iterator of an edge in one body: the cells whose domains (loops, wires)
/// hold the edge, each with the domain and the edge's side in it (its orientation in the loop
/// for a face, 0 for another cell), collected when the iterator is set, from the body's inverse
/// cache. An entry in a full loop (located 2) gives side 0 and a face where the edge is used
/// twice in a full loop comes once. The entries come in the reverse order of the edge's upward
/// links.
///
/// Errors: the model error 0x20002 when set on a cell that is not an edge, 0x20012 for Next
/// before the iterator is set.
class KyrVqEdgeBnddIter : public KyrVqCellBnddIter<KyrVqEdgeBnddIter, KyrVqEdge> {
 public:
  KyrVqEdgeBnddIter() = default;
  /// Takes a public edge and body (KyrVqCellBnddIter::Set).
  using KyrVqCellBnddIter::Set;
  /// Sets the iterator on `edge` and `body` (the body's inverse cache is made current, "SetEdge").
  void Set(KyrVqEdge* edge, KyrVqBody* body);
  /// The next bounded cell with the edge's side and the domain that holds the edge.
  KyrCell* Next(short* side, KyrDomain** domain) override;
  const char* GetClassName() const override { return "KyrVqEdgeBnddIter"; }
  int GetTypeOfCell() const override { return 0x8011005; }
  short GetDimensionOfCell() const override { return 1; }
};
