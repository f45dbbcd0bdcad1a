#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "live/KyrDRepSeedsContainer.h"

class KyrDeclarativeManifoldAgent;
class KyrRibbonManifoldCreatorBase;
class KyrSoftwareConfiguration;

/// The ribbon types the sorter keeps apart, as indices of its slots.
enum RibbonSeedsSharedSorter_RibbonType {
  RibbonSeedsSharedSorter_Fillet = 0,
  RibbonSeedsSharedSorter_Chamfer = 1,
  RibbonSeedsSharedSorter_Draft = 2
};

/// Lets the fillet, chamfer and draft recognizers of one make-live run sort the faces once and
/// share the result. The sorter holds one seeds container per ribbon type and sorts each type at
/// most once (with the faces of the first request that sorts it; the sorted flags are never
/// cleared). The draft sorting always runs before the fillet sorting, and the faces of non-planar
/// draft pieces never reach the fillet sorting.
///
/// Reference counted: the creation function gives one reference (the manager's), each attached
/// creator holds one more and gives it back when it detaches; the last Release deletes the
/// sorter.
class KyrRibbonSeedsSharedSorter {
 public:
  KYR_DECLARE_POOL();

  /// A new sorter on `configuration` (not owned) holding one reference.
  static KyrRibbonSeedsSharedSorter* KyrCreateRibbonSeedsSharedSorter(
      KyrSoftwareConfiguration* configuration);

  void AddRef() { ++refCount_; }
  /// Removes one reference and deletes the sorter when none is left.
  void Release();
  unsigned GetRefCount() const { return refCount_; }
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }

  /// Whether `type` is a ribbon type (0 to 2).
  static bool IsRibbonTypeOK(int type) { return type >= 0 && type <= 2; }
  /// The ribbon type of `agent` from its casts, tried in the order fillet, chamfer, draft
  /// recognizer; -1 for any other agent (and for null).
  static int GetAgentType(KyrDeclarativeManifoldAgent* agent);

  /// Records `agent` as the creator of its ribbon type and gives it this sorter (one more
  /// reference). 0x80004005, changing nothing, for a null agent, an agent without ribbon type,
  /// a type already held, an agent that is not a ribbon creator or one already attached.
  long AttachToAgent(KyrDeclarativeManifoldAgent* agent);
  /// Clears the slot that holds `agent` and takes back the creator's reference (which may
  /// delete the sorter). 0x80004005 for null or an agent not attached to this sorter.
  long DetachFromAgent(KyrDeclarativeManifoldAgent* agent);
  /// The container of the ribbon type of `agent` (an attached fillet, chamfer or draft
  /// recognizer); an agent other than the one held for its type is reported to the null report.
  KyrDRepSeedsContainer& GetDRepsSeedsContainerForAgent(KyrDeclarativeManifoldAgent* agent);
  /// Sorts the faces of the agent's type (once per sorter), then appends to `seeds` the pieces
  /// of that type that hold one of `faces`. 0; 0x80004005 for a null agent or one without type.
  long GetRibbonPiecesForAgent(KyrDeclarativeManifoldAgent* agent, KyrListPtrKyrFace& faces,
                               KyrListPtrKyrDRepSeed& seeds);

 private:
  explicit KyrRibbonSeedsSharedSorter(KyrSoftwareConfiguration* configuration);
  virtual ~KyrRibbonSeedsSharedSorter();
  KyrRibbonSeedsSharedSorter(const KyrRibbonSeedsSharedSorter&) = delete;
  KyrRibbonSeedsSharedSorter& operator=(const KyrRibbonSeedsSharedSorter&) = delete;

  /// Sorts the faces of `type` unless done: the chamfer alone; for a fillet or draft, the drafts
  /// first (faces in reverse order), then the fillets on the faces no non-planar draft piece
  /// took. 0x80004005 for a type above 2.
  long SortRibbonFaces(int type, KyrListPtrKyrFace& faces);
  /// Sorts `type` alone on a copy of `faces` (reversed for drafts) unless done.
  long SingleSortRibbonFaces(int type, KyrListPtrKyrFace& faces);
  /// Runs the sorting of the creator of `type` on `faces` when it is attached and not sorted.
  void SortOnce(int type, KyrListPtrKyrFace& faces);

  unsigned refCount_ = 0;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrRibbonManifoldCreatorBase* agents_[3] = {nullptr, nullptr, nullptr};
  KyrDRepSeedsContainer containers_[3];
  unsigned char sorted_[3] = {0, 0, 0};
};
