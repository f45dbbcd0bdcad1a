#pragma once

#include <utility>
#include <vector>

#include "KyrOrxTopologyImpl.h"

class KyrCell;
class KyrDomain;
class KyrOrxContainer;

/// A topology of another library: an implementation of the given type code that is not a
/// topology of this library, presented as a public cell or (with `presentsCell` false) a public
/// domain (a public shell for a shell's type code). What it answers is scripted by the test:
/// - `bounded`: the entries (cell, domain) of its bounded-cells iterator, in order, for any body;
/// - `boundary`: the cells its boundary iterator gives, in order;
/// - `below`: the topologies that GetAllTopologies answers;
/// - `boundedSides`, `boundarySides`: the side each walk gives with the entry of the same rank
///   (0 for an entry past their end).
/// It lives in the container given (the factory deletes it).
class KyrTestForeignTopology : public KyrOrxTopologyImpl {
 public:
  using Entries = std::vector<std::pair<KyrCell*, KyrDomain*>>;

  KyrTestForeignTopology(KyrOrxContainer* container, unsigned code, int persistentTag,
                         bool presentsCell);

  int IsATypeOf(unsigned int code) const override { return IsTypeCodeOf(code_, code); }
  unsigned int GetVolatileType() const override { return code_; }
  KyrOrxObject* NewSameType(KyrOrxContainer*) const override { return nullptr; }
  bool _IsStreamable(int, unsigned char&) const override { return false; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}
  int GetType() const override { return 0; }
  int GetStaticMemoryBytes() const override { return sizeof(*this); }
  void GetAllTouchedCells(KyrListPtrKyrTopology&) override {}
  /// A new table of the `below` topologies.
  KyrOrxObjectHashTable* GetAllTopologies() override;
  /// A new iterator over `bounded`.
  KyrBoundedCellsIterator* CreateBoundedCellsIterator(KyrBody* body) override;
  /// A new iterator over `boundary`.
  KyrBoundaryIterator* CreateBoundaryIterator() override;

  /// The public interface as a cell (null when it presents a domain) or as a domain.
  KyrCell* Cell() const;
  KyrDomain* Domain() const;

  Entries bounded;
  std::vector<KyrCell*> boundary;
  std::vector<KyrOrxObject*> below;
  std::vector<short> boundedSides;
  std::vector<short> boundarySides;

 private:
  unsigned code_;
};
