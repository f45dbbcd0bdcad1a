#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"

class KyrCellManifold;
class KyrDeclarativeManifold;
class KyrLiveBody;
class KyrOrxJournalList;
class KyrPersistentBody;
class KyrRibbonManifoldCreatorBase;
class KyrRibbonsReorderTracker;

/// The creation of the ribbon declarative manifolds of a fillet, chamfer or draft creator that
/// works inside the persistent-cell infrastructure. It sorts the free faces of the output body
/// into pieces through the creator, lets the creator build the ribbons, reports in the run's
/// journal of cell manifolds where every new ribbon and border cell manifold comes from, removes
/// the ribbons left without cells and clears the ribbon face specifications of the sorted faces.
///
/// Inconsistent data (null entries, missing bodies or infrastructure where they are required)
/// raises the face-editing layer's invalid-internal-data error.
class KyrRibbonManifoldCreatorInfraContextUtilities {
 public:
  KYR_DECLARE_POOL();

  /// Works for `creator` (not owned; null makes most operations do nothing) with the operator's
  /// journal of cells `journal` (not owned) and a copy of the operation's `followers`.
  KyrRibbonManifoldCreatorInfraContextUtilities(
      KyrRibbonManifoldCreatorBase* creator, KyrOrxJournalList& journal,
      KyrListPtrKyrGMLiveContextualFeatureFollower& followers);
  virtual ~KyrRibbonManifoldCreatorInfraContextUtilities();

  /// `cells` becomes the fillet cells to simplify.
  void GetFilletCellsToSimplify(KyrListPtrKyrCell& cells) const { cells = cellsToSimplify_; }
  void SetFilletCellsToSimplify(KyrListPtrKyrCell& cells) { cellsToSimplify_ = cells; }

  /// Sorts, creates and reports the ribbons: `out` receives the new ribbons, then the shared
  /// manifolds and the owners of face manifolds already declared. 0, the first failure of the
  /// sorting, the creation or the cleaning, or 0x80004005 without creator.
  long CreateImageManifolds(KyrListPtrKyrDeclarativeManifold& out);

  // What a redo of a feature hands over (not owned, possibly null).
  /// The ribbons reorder tracker of the redone feature.
  KyrRibbonsReorderTracker* GetRedoFeatureRibbonsReorderTracker() const { return redoTracker_; }
  void SetRedoFeatureRibbonsReorderTracker(KyrRibbonsReorderTracker* tracker) {
    redoTracker_ = tracker;
  }
  /// The persistent body whose joints report their typing.
  KyrPersistentBody* GetPersistentBodyForTypeReport() const { return typeReportBody_; }
  void SetPersistentBodyForTypeReport(KyrPersistentBody* body) { typeReportBody_ = body; }

 private:
  /// Removes null entries of `list`, then every manifold without cell manifold, from the list,
  /// from the followers and from the output live body. 0.
  long CleanEmptyDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& list);
  /// Reports where the cell manifolds of each ribbon of `list` come from.
  void ReportCellManifoldImages(KyrListPtrKyrDeclarativeManifold& list);
  /// Reports where the border cell manifolds of each ribbon of `list` come from.
  void ReportBorderCellManifoldImages(KyrListPtrKyrDeclarativeManifold& list);
  /// Reports each cell manifold of `manifold` as the image of its parents: `contexts` (those
  /// around it for a chamfer of several cell manifolds), or, for a fillet or chamfer context,
  /// the cell manifolds the journal made the contexts from, or the original ribbon found for
  /// them, or the manifold of the one bone follower that fillets the cell manifold when a fillet
  /// context finds no original ribbon. A cell manifold the journal already reports is skipped.
  /// Adds to `contexts` the cell manifolds on the cells that represent, in the output persistent
  /// body, the parents of the cells of `cell` in the journal of persistent cells of the first
  /// follower's infrastructure (when none of them is there yet). Without that infrastructure or
  /// output persistent body, the invalid-internal-data error.
  void CompleteContexts(KyrCellManifold* cell, KyrListPtrKyrCellManifold& contexts);
  void ReportImagesOf(KyrDeclarativeManifold* manifold, const KyrListPtrKyrCellManifold& contexts,
                      const KyrRawCollint& sides, KyrOrxJournalList* manifoldJournal,
                      KyrPersistentBody* outputPersistent);
  /// The parents a fillet context gives a cell manifold of a bone for which it finds no original
  /// fillet: the cell manifolds of the declarative manifold in the input body of the one bone
  /// follower whose filleted faces, in the output persistent body, hold every cell of `cell`,
  /// carried into the first input body. `parents` stays without such a follower (or with
  /// several), and when that follower has no declarative manifold in its input body (several
  /// are a null report).
  void ParentsFromFilletingFollower(KyrCellManifold* cell, KyrPersistentBody* outputPersistent,
                                    KyrListPtrKyrCellManifold& parents);
  /// Below the level of fewer modifications: each ribbon of `waiting` that matches exactly one
  /// original bone of the bone followers has the journal's reports of its cell manifolds
  /// deactivated (those the creator made excepted) and is reported as a modification of the
  /// bone's cell manifolds it replaces; it leaves `waiting`.
  void MatchThroughFollowers(KyrListPtrKyrDeclarativeManifold& waiting, KyrLiveBody* output,
                             KyrOrxJournalList* manifoldJournal);
  /// One journal item from `parents` to `images`: 26 without image, 23 one to one, 24 one to
  /// several, 25 several to any; with an information holding `number` when not 0.
  void ReportModification(const KyrListPtrKyrCellManifold& parents,
                          const KyrListPtrKyrCellManifold& images, int number);
  /// Whether `older` can be the ribbon that `newer` replaces: of every kind (bone fillet, joint
  /// fillet, bone chamfer) that `newer` is, both contextual, and the parents of the contexts of
  /// `newer` and the contexts of `older` included one in the other.
  bool AreFeaturesMatching(KyrDeclarativeManifold* newer, KyrDeclarativeManifold* older);
  void GetMatchingParentFeatures(KyrDeclarativeManifold* newer,
                                 const KyrListPtrKyrDeclarativeManifold& candidates,
                                 KyrListPtrKyrDeclarativeManifold& matches);
  /// When some original bones of the bone followers that fillet a cell of `newer` (in
  /// `liveBody`'s body) are among `matches`, `matches` keeps only those.
  void FindParentFeaturesWithFollowers(KyrDeclarativeManifold* newer,
                                       KyrListPtrKyrDeclarativeManifold& matches,
                                       KyrLiveBody* liveBody);
  /// Appends to `manifolds` (with its body to `bodies`) the first bone fillet or bone chamfer
  /// that a parent cell of a face of the follower's bone belongs to, and for a bone fillet the
  /// owners of its supports, when not there yet.
  void GetOriginalContextualManifold(KyrGMLiveContextualFeatureFollower* follower,
                                     KyrListPtrKyrDeclarativeManifold& manifolds,
                                     KyrListPtrKyrBody& bodies);
  /// `out` receives one new list per cell manifold of `newer`: the cell manifolds of `older`
  /// that it replaces (all of them when none is found). The caller deletes the lists.
  void GetParentManifolds(KyrDeclarativeManifold* older, KyrDeclarativeManifold* newer,
                          KyrLiveBody* oldLiveBody, KyrLiveBody* newLiveBody,
                          KyrListPtrListPOfKyrCellManifold& out);

  KyrRibbonManifoldCreatorBase* creator_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrListPtrKyrGMLiveContextualFeatureFollower followers_;
  KyrListPtrKyrCell cellsToSimplify_;
  KyrRibbonsReorderTracker* redoTracker_ = nullptr;
  KyrPersistentBody* typeReportBody_ = nullptr;
};
