#pragma once

#include "BasicList.h"
#include "KyrWorkCell.h"

class BasicList;
class KyrDiscoDomain;
class KyrDisconnectEngineData;
class KyrOrxOutput;

/// A region of space of the disconnect engine (rank 3): its boundary is an outer domain and
/// inner domains (holes) of skin cells; its link list is put in order (dangling links, then each
/// domain as a chain of adjacent skin cells) by UpdateBoundaryListOrdering.
class KyrDisconnectCell : public KyrWorkCell {
 public:
  /// A disconnect cell of `engine` ("KyrDisconnectCell constructor, no engine" without one),
  /// with the next disconnect index.
  explicit KyrDisconnectCell(KyrDisconnectEngine* engine);
  ~KyrDisconnectCell() override;

  int GetRank() const override { return 3; }
  int GetIndex() const override { return index_; }
  KyrDisconnectCell* GetDisconnectCell() override { return this; }
  /// "D<index> ", then unless `brief` "links: " and, for every link, its component index, its
  /// orientation letter and the brief dump of the other cell.
  void Dump(int brief) override;
  /// The base's, after the ordering counter is reset.
  void AddLink(KyrBoundaryLink* link) override;
  void RemoveLink(KyrBoundaryLink* link) override;
  KyrWorkCell* GetWorkCell() { return this; }

  /// Puts the link list in order (nothing while the ordering counter is not 0); a gap in the
  /// component indices fails with "KyrDisconnectCell::UpdateBoundaryListOrdering, bad sizes".
  void UpdateBoundaryListOrdering();
  int GetOrderingCounter() const { return orderingCounter_; }
  /// Writes the client identifiers of the skin cells of domain `k` into `ids` (room for every
  /// link of the cell) and answers their number; `commonLevel` receives their common containment
  /// level (-1 when they differ), untouched when there are none.
  int GetBoundarySkinIds(int k, void** ids, int& commonLevel);

  // Domains (the cell does not own them: the engine data's chain does).
  KyrDiscoDomain* GetOuterDomain() const { return outerDomain_; }
  /// Records the outer domain; a domain gets this cell as owner and component index 0.
  void SetOuterDomain(KyrDiscoDomain* domain);
  /// Appends an inner domain (component index: its place from 1); nothing for null or a domain
  /// this cell owns already.
  void AddInnerDomain(KyrDiscoDomain* domain);
  /// Removes an inner domain (owner cleared, component index -1); the later ones are renumbered.
  void RemoveInnerDomain(KyrDiscoDomain* domain);
  /// The inner domain at `i` (0-based), null outside.
  KyrDiscoDomain* GetInnerDomain(int i) const;
  int GetNbInnerDomains() const { return innerDomains_.Size(); }
  /// The cell, its outer domain's number and its inner domains' numbers, between dashed lines.
  void DumpData(KyrOrxOutput& out);
  /// "InfinityCell" for index 0, else "DiscoCell_<index> : " with its domains' one-line dumps.
  void DumpShort(KyrOrxOutput& out);

  /// Splits the cell by `skinCells` with the split operator; answers the new cell or null.
  static KyrDisconnectCell* Split(KyrDisconnectCell* cell, KyrDisconnectEngineData* data,
                                  BasicList* skinCells, short level);

 private:
  int orderingCounter_ = 0;
  int index_ = 0;
  KyrDiscoDomain* outerDomain_ = nullptr;
  BasicList innerDomains_;
};
