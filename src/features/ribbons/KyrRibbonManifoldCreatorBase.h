#pragma once

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrListTypes.h"
#include "live/KyrDRepSeedsContainer.h"

class KyrPersistentBody;
class KyrRibbonSeedsSharedSorter;

/// The common base of the fillet, chamfer and draft recognizers: agents that sort the faces of
/// the output body into ribbon pieces (seeds) and turn the pieces into ribbon declarative
/// manifolds. The base owns the creator's own container of seeds and routes the sorting either
/// to the creator's own sorting or, when the manager attached one, to the run's shared sorter,
/// so that the three ribbon recognizers of one run sort the faces once.
class KyrRibbonManifoldCreatorBase : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();

  /// Detaches the creator from its sorter (giving back the reference it held).
  ~KyrRibbonManifoldCreatorBase() override;

  KyrRibbonManifoldCreatorBase* GetAsRibbonManifoldCreatorBase() override { return this; }

  /// The declarative manifolds that the creator shares with other agents.
  virtual void GetAllSharedDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& manifolds) = 0;
  /// The creator's own sorting of `faces` into pieces, kept in the container that
  /// GetDRepSeedsContainer gives; the pieces found are appended to `seeds`. 0 or 0x80004005.
  virtual long SortFacesImplementation(KyrListPtrKyrFace& faces, KyrListPtrKyrDRepSeed& seeds) = 0;
  /// Turns `pieces` into ribbon declarative manifolds, appended to `created`.
  virtual long CreateRibbonManifolds(KyrListPtrKyrDeclarativeManifold& created,
                                     KyrListPtrKyrDRepSeed& pieces) = 0;
  /// The bone followers that the ribbon tracker of the run matches with `bone`; the base finds
  /// none and leaves `found` unchanged.
  virtual void FindMatchingFollowerOnBoneUsingRibbonTracker(KyrListPtrKyrCellManifold bone,
                                                            KyrListPtrKyrGMLiveBoneFollower& found);

  /// The creator's own container without sorter, else the sorter's container of the creator's
  /// ribbon type.
  KyrDRepSeedsContainer& GetDRepSeedsContainer();
  /// Sorts `faces` into pieces appended to `seeds`: through the shared sorter when attached,
  /// else with the creator's own SortFacesImplementation.
  long SortFacesInterface(KyrListPtrKyrFace& faces, KyrListPtrKyrDRepSeed& seeds);

  /// The sorter the creator is attached to, null when none.
  KyrRibbonSeedsSharedSorter* GetRibbonSeedsSharedSorter() const { return sharedSorter_; }

 protected:
  /// An agent named `name` with an empty container and no sorter.
  explicit KyrRibbonManifoldCreatorBase(const char* name);

  /// Turns the bone chamfers that own one of `supports` into datums: each is removed from
  /// `manifolds` and from the output live body, and its cell manifolds join the datum creator's
  /// created cell manifolds (when the run has one). 0; 0x80004005 without output live body or
  /// manager.
  long CheckForBoneChamferSupport(KyrListPtrKyrCellManifold& supports,
                                  KyrListPtrKyrDeclarativeManifold& manifolds);
  /// Appends to `found` at most one bone follower of `followers` whose filleted edges or
  /// supports match `bone` and its two support lists in `body`. Raises the invalid-internal-data
  /// error without persistent-cell infrastructure or for a null follower.
  void FindMatchingFollowerOnBone(KyrListPtrKyrCellManifold bone,
                                  KyrListPtrKyrCellManifold supports[2],
                                  KyrListPtrKyrGMLiveContextualFeatureFollower& followers,
                                  KyrPersistentBody& body, KyrListPtrKyrGMLiveBoneFollower& found);
  /// 0 when `follower` matches the two support lists, 1 when it does not, 0x80004005 when an
  /// error of the platform's error class was raised during the test.
  long MatchFollowerOnBone(KyrListPtrKyrCellManifold supports[2], KyrGMLiveBoneFollower& follower,
                           KyrPersistentBody& body);

 private:
  friend class KyrRibbonSeedsSharedSorter;

  KyrRibbonSeedsSharedSorter* sharedSorter_ = nullptr;
  KyrDRepSeedsContainer seedsContainer_;
};
