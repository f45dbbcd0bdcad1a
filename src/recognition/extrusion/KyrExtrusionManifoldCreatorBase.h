#pragma once

#include <functional>
#include <vector>

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrCellManifoldGroupOperator;
class KyrGeneralExtrusionPrimitive;
class KyrGeoFactory;
class KyrGMLiveExtrusionPrimitive;
class KyrGMLiveExtrusionPrimitivesContainer;
class KyrLiveBody;
class KyrMathVector;
class KyrOrxExtrPrimFaceListAssociation;
class KyrSoftwareConfiguration;
class KyrTopExtrudeRecog;

/// The common base of the agents that turn the extrusion primitives of a make-live run's output
/// body into features (holes, pads and pockets, notches, slots). It recognises the primitives
/// once per container, shell by shell, so that several creators sharing the manager's container
/// recognise only once; it sorts the faces around one primitive into six lists (support, clog
/// and exit, each with its decoration faces) and corrects them where decorations were taken for
/// supports, clogs or exits; it collects the cell manifolds of primitives.
///
/// Statuses: 0 success, 1 refused or nothing to do, 0x80004005 failure. The base creates
/// nothing: its CreateImageManifolds answers the failure status.
class KyrExtrusionManifoldCreatorBase : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  static constexpr long kRefused = 1;
  static constexpr long kFailure = 0x80004005L;

  /// No container, no operator.
  KyrExtrusionManifoldCreatorBase();
  /// Works with `container` (shared, not owned).
  explicit KyrExtrusionManifoldCreatorBase(KyrGMLiveExtrusionPrimitivesContainer* container);
  /// Deletes the container when owned and the recognition operator when still set.
  ~KyrExtrusionManifoldCreatorBase() override;

  /// The failure status: the base creates nothing.
  long CreateImageManifolds() override { return kFailure; }
  /// Reports the images into the agent's cell-manifold journal (information type 21).
  void AddCellManifoldImage(KyrListPtrKyrCellManifold& parents, KyrListPtrKyrCellManifold& images,
                            int orderType, bool flag) override;
  int GetPriority() override { return 12; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrExtrusionManifoldCreatorBase; }
  KyrExtrusionManifoldCreatorBase* GetAsExtrusionManifoldCreatorBase() override { return this; }

  // The creators' own virtual operations.
  /// Fills `container` with the primitives of `body`, once per container (the container's done
  /// flag and stored result); the manager's user selection is added to `facesToCheck`.
  virtual long BuildExtrusionPrimitiveSets(KyrBody* body, KyrListPtrKyrFace& facesToCheck,
                                           KyrGMLiveExtrusionPrimitivesContainer* container);
  /// Appends each extrusion of the current recognition operator to `container`, in order; the
  /// failure status without operator or when an extrusion is missing.
  virtual long GetExtrPrimitives(KyrBody* body, KyrGMLiveExtrusionPrimitivesContainer* container);
  /// Appends the cell manifolds of the faces of each non-null primitive to `manifolds`.
  virtual long CreateExtrusionManifolds(KyrBody* body,
                                        const KyrListPtrKyrGMLiveExtrusionPrimitive& primitives,
                                        KyrListPtrKyrCellManifold& manifolds);
  /// May move faces of `main` into `decoration` (cones, tori, chamfers, fillets taken for the
  /// support, clog or exit) and replace `main` by the faces beyond them.
  virtual void UpdateFacesWhenDecoHasNonPlanarSupports(KyrBody* body, KyrListPtrKyrFace& decoration,
                                                       KyrListPtrKyrFace& main,
                                                       const KyrListPtrKyrFace& extruded);
  virtual void UpdateClogAndExitFacesWhenDecoHasNonPlanarSupports(
      KyrBody* body, KyrListPtrKyrFace& clogDecoration, KyrListPtrKyrFace& exitDecoration,
      KyrListPtrKyrFace& clog, KyrListPtrKyrFace& exit, const KyrListPtrKyrFace& extruded,
      const KyrMathVector& direction, bool protrusion);
  /// A clog that is a cylinder concentric with the extruded faces hands its place to its
  /// decoration.
  virtual void UpdateFacesWhenClogIsCylindrical(KyrBody* body, KyrListPtrKyrFace& clogDecoration,
                                                KyrListPtrKyrFace& clog,
                                                const KyrListPtrKyrFace& extruded);

  /// The recognition shell by shell: 0, 1 when the first shell met is open, or the failure
  /// status.
  long BuildExtrusionPrimitiveSets_2(KyrBody* body, KyrListPtrKyrFace& facesToCheck,
                                     KyrGMLiveExtrusionPrimitivesContainer* container);
  /// Fills the six face lists of `primitive` into `association`: 0, 1 (primitive refused) or the
  /// failure status.
  long DetermineAdjacentFaceLists(KyrBody* body, KyrGMLiveExtrusionPrimitive* primitive,
                                  KyrOrxExtrPrimFaceListAssociation& association);

  KyrGMLiveExtrusionPrimitivesContainer* GetExtPrimContainer() const { return container_; }
  /// Replaces the container pointer (the owns flag is not changed).
  void SetExtPrimContainer(KyrGMLiveExtrusionPrimitivesContainer* container) {
    container_ = container;
  }
  /// The container of this run: a shared container unchanged; an owned one (or none) replaced
  /// by a new empty container that the creator owns.
  KyrGMLiveExtrusionPrimitivesContainer* GetExtPrimContainer_WithOwnerMgmt();
  /// The distinct cell manifolds of `faces` on `liveBody`, in the order of the faces.
  static KyrListPtrKyrCellManifold DistinctCellManifolds(const KyrListPtrKyrFace& faces,
                                                         KyrLiveBody* liveBody);

 protected:
  /// Throws the internal error 15 "TopOpIntBadTopology" (catalogue "KyrTopologicalOperators").
  [[noreturn]] static void ThrowBadTopology();
  /// Throws the internal error 51 "TopOpIntInvalidInput" (catalogue "KyrTopologicalOperators").
  [[noreturn]] static void ThrowInvalidInput();
  /// Whether every face of `faces` (at least one) closes `walls`: its outer loop runs only along
  /// edges it shares with the walls, as the top of a block closes its four sides. Faces that
  /// only close the walls are lids, not the faces around a depression's mouth: such walls are
  /// the stock itself.
  static bool LidsCloseTheWalls(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& walls);
  /// The sorting of the adjacency lists of the creators of open or closed depressions (notches,
  /// slots): exactly two lists; the convex ones are the supports then the exits, at most one
  /// concave list is the end, `endPosition` its place among the lists (1 or 2; 0 without end).
  /// False when the primitive has not that shape (the lists are filled as far as the walk went).
  static bool SortConvexListsAndEnd(KyrGMLiveExtrusionPrimitive* primitive,
                                    KyrListPtrKyrFace& supports,
                                    KyrListPtrKyrFace& supportDecoration, KyrListPtrKyrFace& exits,
                                    KyrListPtrKyrFace& exitDecoration, KyrListPtrKyrFace& end,
                                    KyrListPtrKyrFace& endDecoration, int& endPosition);
  /// The walk of the creators that group the walls of the primitives they recognise: the
  /// primitive sets of `body` are built (TopOpIntBadTopology when that fails) and `primitives`
  /// receives their count; every primitive (walked on a copy of the container's list, which
  /// loses the grouped ones) that `recognise` accepts counts in `recognised` and goes to `group`
  /// with the creator's group operator `groupOperator`, made at the first one in the extrusion
  /// layer on a modifiable live body. A group status 0 takes the primitive out of the container
  /// from level `level`'s performance step on; the failure status throws TopOpIntBadTopology.
  /// The operator is deleted (and `groupOperator` set null) at the end, or when an error
  /// leaves.
  void GroupRecognisedPrimitives(
      KyrBody* body, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, int level,
      const std::function<bool(KyrGMLiveExtrusionPrimitive*)>& recognise,
      const std::function<long(KyrCellManifoldGroupOperator*, KyrGMLiveExtrusionPrimitive*)>& group,
      KyrCellManifoldGroupOperator*& groupOperator, int& primitives, int& recognised);
  /// The general primitives that `next` gives one after the other until it gives null: each one
  /// that validates (ValidateAndFix, repairing) is kept, in order; any other is deleted.
  static std::vector<KyrGeneralExtrusionPrimitive*> ValidatedGeneralPrimitives(
      const std::function<KyrGeneralExtrusionPrimitive*()>& next);
  /// Makes the cell-manifold group of each of `primitives` with `groupOperator`. 0, or kRefused
  /// when an error refused one (the error is flushed and the others still go); the error of an
  /// owed member goes on at once.
  static long CreateGeneralPrimitiveGroups(
      const std::vector<KyrGeneralExtrusionPrimitive*>& primitives,
      KyrCellManifoldGroupOperator& groupOperator);
  /// Deletes `primitives`, the last first, and empties the list.
  static void DeleteGeneralPrimitives(std::vector<KyrGeneralExtrusionPrimitive*>& primitives);

 private:
  /// True when `clog` is not empty and every face's normal on its shell, reversed, makes an
  /// angle of at least a right angle with `direction`.
  bool ClogIsOrientedCorrectly(KyrBody* body, const KyrListPtrKyrFace& clog,
                               const KyrMathVector& direction);
  /// Deletes the recognition operator.
  void DeleteOperator();

  KyrTopExtrudeRecog* operator_ = nullptr;
  KyrGMLiveExtrusionPrimitivesContainer* container_ = nullptr;
  bool ownsContainer_ = false;
};
