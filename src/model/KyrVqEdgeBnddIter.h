#pragma once

#include <vector>

#include "KyrVqBnddIter.h"

class KyrVqBody;
class KyrVqEdge;
class KyrVqTopology;

/// The bounded-cells iterator of an edge in one body: the cells whose domains (loops, wires)
/// hold the edge, each with the domain and the edge's side in it (its orientation in the loop
/// for a face, 0 for another cell), collected when the iterator is set, from the body's inverse
/// cache. An entry in a full loop (located 2) gives side 0 and a face where the edge is used
/// twice in a full loop comes once. The entries come in the reverse order of the edge's upward
/// links.
///
/// Errors: the model error 0x20002 when set on a cell that is not an edge, 0x20012 for Next
/// before the iterator is set.
class KyrVqEdgeBnddIter : public KyrVqBnddIter {
 public:
  KyrVqEdgeBnddIter() = default;
  /// Takes a public edge and body. Throws 0x20002 for a cell that is not an edge; a null or
  /// foreign body is a null report and leaves no entry.
  void Set(KyrCell* cell, KyrBody* body) override;
  /// Sets the iterator on `edge` and `body` (the body's inverse cache is made current, "SetEdge").
  void Set(KyrVqEdge* edge, KyrVqBody* body);
  void Reset() override { index_ = 0; }
  /// The next bounded cell with the edge's side and the domain that holds the edge.
  KyrCell* Next(short* side, KyrDomain** domain) override;
  KyrBoundedCellsIterator* Clone() const override;
  KyrBody* GetBody() const override;
  KyrCell* GetCell() const override;
  const char* GetClassName() const override { return "KyrVqEdgeBnddIter"; }
  int GetTypeOfCell() const override { return 0x8011005; }
  short GetDimensionOfCell() const override { return 1; }

 private:
  struct Entry {
    KyrVqTopology* cell;
    KyrVqTopology* domain;
    short side;
  };
  KyrVqBody* body_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  int index_ = 0;
  std::vector<Entry> entries_;
};
