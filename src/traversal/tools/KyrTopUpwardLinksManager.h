#pragma once

#include "KyrListTypes.h"

class CellHashTableAssocList;
class HashTableAssocList;
class KyrBody;
class KyrCell;

/// For a list of bodies: which bodies contain each cell, and whether an edge is free (bounds one
/// face only) in a body. The tables are built at construction and owned by the manager, which
/// is therefore not copyable.
class KyrTopUpwardLinksManager {
 public:
  /// Copies `bodies` (null entries are skipped) and builds the tables (Init).
  explicit KyrTopUpwardLinksManager(const KyrListPtrKyrBody& bodies);
  /// Deletes the tables; the bodies and cells are not owned.
  ~KyrTopUpwardLinksManager();
  KyrTopUpwardLinksManager(const KyrTopUpwardLinksManager&) = delete;
  KyrTopUpwardLinksManager& operator=(const KyrTopUpwardLinksManager&) = delete;

  /// Whether `cell` belongs to `body` (one of the manager's bodies); false for a null body or
  /// cell, or a cell of none of the bodies.
  bool IsCellInSideBody(KyrCell* cell, KyrBody* body) const;
  /// Whether `edge` bounds exactly one face, and that face only once (a seam edge is not free),
  /// in at least one of the bodies that contain it; each such body is appended to `freeIn` when
  /// given. False for a null edge or one of no body.
  bool IsFreeEdge(KyrCell* edge, KyrListPtrKyrBody* freeIn = nullptr) const;
  /// The upward links of `body`'s cells, null for a body that is not one of the manager's.
  const CellHashTableAssocList* GetBodyAssocList(KyrBody* body) const;
  /// The upward links of the cells of all the bodies together.
  const CellHashTableAssocList* GetAllAssocList() const { return all_; }

 private:
  void Init();
  static bool IsUsedTwiceByItsFace(KyrCell* edge, const CellHashTableAssocList& own);

  HashTableAssocList* cellToBodies_ = nullptr;
  CellHashTableAssocList* all_ = nullptr;
  HashTableAssocList* bodyToList_ = nullptr;
  KyrListPtrKyrBody bodies_;
};
