#pragma once

#include <cstdint>

#include "KyrListTypes.h"

class KyrCellManifoldsManager;
class KyrDRepNavigator;
class KyrDeclarativeOperatorsBridge;
class KyrGMLivePatternFollower;
class KyrGeoFactory;
class KyrPatternManifoldSpecificationAttribute;
class KyrPersistentBody;
class KyrSoftwareConfiguration;
class KyrVariationalPatternParameters;
class KyrGMLiveContextualFeatureFollower;
class KyrLiveBody;
class KyrOrxJournalList;
class KyrBody;
class KyrBoneFollowerPersistentFaceStructure;
class KyrOrxHashTable;
class KyrOrxHashTableWithAssoc;
class KyrCellManifoldPatternNavigator;
class KyrMathLine;
class KyrMathTransformation;
class KyrMathVector;
class KyrManifoldParameter;
class KyrBoneChamfer;
class KyrBoneFillet;
class KyrCellManifoldGroup;
class KyrDraftManifold;
class KyrEdge;
class KyrFace;
class KyrPersistentCellInfra;
class KyrtfoContext;
class KyrtfoPersistentContext;

/// The utilities of the live patterns. Its only state is the process-wide debug-tag counter that
/// gives followers, live bodies, agents and navigators a number unique in the process, so that
/// traces and dumps can tell objects apart. The counter is a plain integer without lock: the live
/// layer uses it from one thread at a time.
class KyrGMLivePatternUtilities {
 public:
  KyrGMLivePatternUtilities() = delete;

  /// The counter's current value (0 after the library is loaded); the counter is then
  /// incremented, so successive calls answer 0, 1, 2 ...
  static int32_t GenerateDebugTag();
  /// Sets the counter back to 0: tags given before and after may repeat.
  static void InitDebugTagCounter();
  /// Empties `groups`, then gives the reference groups of the pattern `group`: walking its
  /// sub-groups breadth first (the group itself is not tested), each group without sub-groups
  /// that carries a pattern reference attribute. A null group, or a null group met, raises the
  /// invalid-internal-data error. Answers 0.
  static long GetReferenceGroupes(const KyrCellManifoldGroup* group,
                                  KyrListPtrKyrCellManifoldGroup& groups);
  /// Appends to `out` the target parameters of key `key` of the specification changes that
  /// `group` carries, as the offset utilities extract them for any object that carries such
  /// changes (KyrGMLiveOffsetUtilities::ExtractRequiredParameters). Answers 0.
  static long ExtractRequiredParameters(KyrCellManifoldGroup* group, int32_t key,
                                        KyrListPtrKyrManifoldParameter& out);

  // Pattern groups of cell manifolds, faces and groups (over the pattern navigators of a DRep
  // navigator on the live body, in its order).
  /// The network group of the first pattern that holds `manifold`; `group` unchanged when none.
  /// A null cell manifold raises the invalid-internal-data error.
  static void GetPatternGroup(KyrCellManifold* manifold, KyrLiveBody* liveBody,
                              KyrCellManifoldGroup*& group);
  /// Appends, once each, the network groups of the patterns that hold one of `manifolds`.
  static void GetPatternGroupList(const KyrListPtrKyrCellManifold& manifolds, KyrLiveBody* liveBody,
                                  KyrListPtrKyrCellManifoldGroup& groups);
  /// Whether one of `faces` lies in an instance of a pattern.
  static bool AtLeastOneFaceBelongToPattern(KyrLiveBody* liveBody, const KyrListPtrKyrFace& faces);
  /// The number of pattern navigators of `navigator`.
  static int GetNumberOfPattern(KyrDRepNavigator* navigator);
  /// Empties `networks`, then the pattern groups of `groups` that are not sub-groups of an
  /// earlier group of the list; 0.
  static long GetNetworkGroups(const KyrListPtrKyrCellManifoldGroup& groups,
                               KyrListPtrKyrCellManifoldGroup& networks);
  /// Whether the groups are instances (`hasPattern`), references (`hasReference`) or both
  /// (`mixed`); the scan ends at a group without attribute or of another kind.
  static void GetPatternCMGListType(const KyrListPtrKyrCellManifoldGroup& groups, bool& hasPattern,
                                    bool& hasReference, bool& mixed);
  /// Empties `images`, then the topmost pattern-layer groups of `liveBody` holding the images
  /// through `journal` of the cell manifolds of `group` (one null entry when none): 0, or
  /// 0x80004005 with one null entry when an input is null.
  static long FindImagePatternGroup(KyrCellManifoldGroup* group, KyrOrxJournalList* journal,
                                    KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroup& images);
  /// The network group of the pattern of `liveBody` holding the first image of the first cell
  /// manifold of `group` (null when none): 0.
  static long GetImagePattern(KyrCellManifoldGroup* group, KyrOrxJournalList* journal,
                              KyrLiveBody* liveBody, KyrCellManifoldGroup*& image);

  // Pattern followers.
  /// Empties `out`, then the followers of `followers` (in order) that are pattern followers of
  /// the pattern specification attribute of `group`. A null group raises the
  /// invalid-internal-data error.
  static void GetPatternFollowers(KyrCellManifoldGroup* group,
                                  const KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers,
                                  KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& out);
  /// A new specification (the caller's) of the pattern group `newGroup`, the image of `oldGroup`
  /// in the live edit whose output body is `body`, from the old specification, the new group's
  /// geometry and the edits of `followers` and `parameters` (both may be empty or null); null
  /// when it cannot be built. `manager` may be null.
  static KyrPatternManifoldSpecificationAttribute* CreateEditedPatternSpecAttr(
      KyrCellManifoldGroup* oldGroup, KyrCellManifoldGroup* newGroup,
      const KyrListPtrOf<KyrGMLivePatternFollower>& followers, KyrGeoFactory* factory,
      KyrSoftwareConfiguration* configuration, KyrPersistentBody* body,
      KyrVariationalPatternParameters* parameters, KyrDeclarativeOperatorsBridge* bridge,
      KyrCellManifoldsManager* manager);

  // Edited patterns: the follower that made a new pattern group, and the step and secondary
  // transformations recovered from the instances' places.
  /// The first of `followers` among whose created cells lies the first cell of the first cell
  /// manifold of the first sub-group of the first sub-group of `newGroup`; null when none.
  static KyrGMLivePatternFollower* GetPatternFollowerFromNewPatternGroup(
      KyrCellManifoldGroup* newGroup, const KyrListPtrOf<KyrGMLivePatternFollower>& followers);
  /// From the transformations between the instances of `navigator`'s pattern: the step that
  /// links the most instances (`step`), its shape (a new `vector` for a translation, a new
  /// `line` and `angle` for a rotation: the caller owns them, also on failure), the instances
  /// out of their regular place with owned copies of their displacements, and `correction`,
  /// the change of instance 0's secondary transformation. Below two instances the navigator's
  /// own data are given and `correction` is untouched. 0, or 0x80004005 when a candidate
  /// cannot be evaluated; inconsistent data raise the invalid-internal-data error.
  static long SimplifyPatternParameters(KyrCellManifoldPatternNavigator* navigator,
                                        KyrMathTransformation& step, KyrMathVector*& vector,
                                        KyrMathLine*& line, double& angle,
                                        KyrListValShort& instances,
                                        KyrListPtrKyrMathTransformation& transformations,
                                        KyrMathTransformation& correction);

  // Pattern followers and the patterns they cover (KyrGMLivePatternUtilities_Followers.cpp).
  /// Inserts into `networks` the network group of each pattern of `navigator`'s live body all of
  /// whose cell manifolds are among `manifolds`. A null cell manifold, or a null network group of
  /// a covered pattern, raises the invalid-internal-data error.
  static void AppendCoveredNetworkGroupHT(KyrDRepNavigator* navigator,
                                          const KyrListPtrKyrCellManifold& manifolds,
                                          KyrOrxHashTable& networks);
  /// Appends the pattern-follower views of the non-null followers that have one, in order.
  static void GetPatternFollowerList(
      const KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers,
      KyrListPtrOf<KyrGMLivePatternFollower>& patternFollowers);
  /// The first non-null follower of instance number `instance`, or null.
  static KyrGMLivePatternFollower* GetInstancePatternFollower(
      const KyrListPtrOf<KyrGMLivePatternFollower>& followers, int instance);
  /// GetPatternFollowerFromNewPatternGroup over the pattern followers among `followers`.
  static KyrGMLivePatternFollower* GetPatternFollowerFromNewPatternGroup(
      KyrCellManifoldGroup* newGroup,
      const KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers);
  /// Appends the pattern followers of `structure` for operator `operatorNumber` whose main group
  /// holds `reference` among its direct sub-groups; nothing for a null structure or reference. A
  /// null follower or one that is no pattern follower raises the invalid-internal-data error.
  static void GetFollowerListFromRefGroup(KyrBoneFollowerPersistentFaceStructure* structure,
                                          int operatorNumber, KyrCellManifoldGroup* reference,
                                          KyrListPtrOf<KyrGMLivePatternFollower>& followers);
  /// `manifolds` becomes the cell manifolds of the live body of `body` on the cells that
  /// `follower` created; untouched without follower, body or live body.
  static void GetCreatedCellManifoldList(KyrGMLivePatternFollower* follower, KyrBody* body,
                                         KyrListPtrKyrCellManifold& manifolds);

  // Sorting of followers and clash tests of instances with a modified zone.
  /// Appends to `groups` one new list (the caller's) per network group of the pattern followers
  /// of `followers`, in order of first appearance; a single follower of any kind gives one
  /// list. The sort ends early (the list being built left out) at a null follower or one that
  /// is no pattern follower. 0.
  static long FollowersSorting(
      const KyrListPtrOf<KyrGMLiveContextualFeatureFollower>& followers,
      KyrListPtrOf<KyrListPtrOf<KyrGMLiveContextualFeatureFollower>>& groups);
  // References and instance images (KyrGMLivePatternUtilities_References.cpp). Instance numbers
  // are 16-bit, -1 for none; a missing mandatory object is the invalid-internal-data error.
  /// Appends to `cells` the reference edges of `edge` after an edit of instance `instance`.
  static void GetReferenceEdgeFromEdge(KyrLiveBody* liveBody, KyrPersistentBody* persistentBody,
                                       KyrCellManifoldPatternNavigator* navigator,
                                       KyrOrxJournalList* journal, KyrEdge* edge,
                                       KyrListPtrKyrCell& cells,
                                       const KyrListPtrKyrCellManifold& candidates,
                                       KyrPersistentCellInfra* infrastructure,
                                       KyrtfoContext* context, short instance);
  /// Appends to `cells` the candidate faces that share a reference edge with `face`.
  static void GetReferenceFaceFromSupportFace(
      KyrLiveBody* liveBody, KyrPersistentBody* persistentBody,
      KyrCellManifoldPatternNavigator* navigator, KyrOrxJournalList* journal, KyrFace* face,
      KyrListPtrKyrCell& cells, const KyrListPtrKyrCellManifold& candidates,
      KyrPersistentCellInfra* infrastructure, KyrtfoContext* context);
  /// Drops from `faces2` the faces that face away from the single face of `faces1`.
  static void FindBestClosureFaces(KyrtfoContext* context, KyrBody* body1,
                                   const KyrListPtrKyrFace& faces1, KyrBody* body2,
                                   KyrListPtrKyrFace& faces2);
  /// The outward unit normal of `face` against its shell in `body`.
  static KyrMathVector ComputeNormalVsShell(KyrFace* face, KyrBody* body);
  /// Appends the images of `edge` in instance `instance`.
  static void GetImageEdgesFromEdge(KyrCellManifoldPatternNavigator* navigator, KyrEdge* edge,
                                    short instance, KyrListPtrKyrEdge& edges);
  /// `body` carried from the instance of `face` to `instance`, or null.
  static KyrBody* GetPatternBodyImage(KyrCellManifoldPatternNavigator* navigator, short instance,
                                      KyrFace* face, KyrBody* body);
  /// The persistent body carried likewise, or null.
  static KyrPersistentBody* GetPatternPersistentBodyImage(
      KyrCellManifoldPatternNavigator* navigator, short instance, KyrFace* face,
      KyrPersistentBody* body, KyrtfoPersistentContext& context);
  /// `transformation` carried from the instance of `face` to `instance`, into `image`.
  static void GetPatternTransfoImage(KyrCellManifoldPatternNavigator* navigator, short instance,
                                     const KyrMathTransformation& transformation, KyrFace* face,
                                     KyrMathTransformation& image);
  /// Drops the references that lost all their images: the status of the last deletion.
  static long UpdatePatternReference(KyrCellManifoldPatternNavigator* navigator,
                                     KyrDeclarativeOperatorsBridge* bridge,
                                     KyrSoftwareConfiguration* configuration);
  /// The same for every pattern of `body`: the status of the last pattern.
  static long UpdatePatternReferences(KyrBody* body, KyrDeclarativeOperatorsBridge* bridge,
                                      KyrSoftwareConfiguration* configuration);
  /// Takes `references` out of `specification`; the pattern's reference attributes follow the
  /// journal of the change. The specification's status; a null specification or navigator
  /// raises the invalid-internal-data error.
  static long DeleteRefCM(KyrPatternManifoldSpecificationAttribute* specification,
                          KyrCellManifoldPatternNavigator* navigator,
                          const KyrListPtrKyrCellManifold& references,
                          KyrDeclarativeOperatorsBridge* bridge,
                          KyrSoftwareConfiguration* configuration);
  /// Takes the reference groups `groups` out of `specification`: its status, the same errors.
  static long DeleteRefCMG(KyrPatternManifoldSpecificationAttribute* specification,
                           KyrCellManifoldPatternNavigator* navigator,
                           const KyrListPtrKyrCellManifoldGroup& groups,
                           KyrSoftwareConfiguration* configuration);
  // Features compared across instances.
  /// Features of the same kind (chamfer kind; fillet kind and value kind; draft kind) whose cell
  /// manifolds correspond through instance `instance` (AreSimilarCellManifoldLists). A null
  /// navigator or feature raises the invalid-internal-data error.
  static bool AreSimilarBoneChamfers(KyrCellManifoldPatternNavigator* navigator, short instance,
                                     KyrBoneChamfer* a, KyrBoneChamfer* b);
  static bool AreSimilarBoneFillets(KyrCellManifoldPatternNavigator* navigator, short instance,
                                    KyrBoneFillet* a, KyrBoneFillet* b);
  static bool AreSimilarDraftManifolds(KyrCellManifoldPatternNavigator* navigator, short instance,
                                       KyrDraftManifold* a, KyrDraftManifold* b);
  /// True when the images in `instance` of the references of `a` are `b`, in any order.
  static bool AreSimilarCellManifoldLists(KyrCellManifoldPatternNavigator* navigator,
                                          short instance, const KyrListPtrKyrCellManifold& a,
                                          const KyrListPtrKyrCellManifold& b);
  /// Sets `answer` to 0 (the flag is accepted and not used): 0.
  static long CheckPatternGroupStructure(KyrCellManifoldGroup* group, int& answer,
                                         unsigned char flag);
  /// Reads the references of a navigator over `group`; `answer` stays: 0.
  static long CheckPatternStructure(KyrCellManifoldGroup* group, int& answer);
  // Edition inputs in the pattern's terms (KyrGMLivePatternUtilities_Edition.cpp).
  /// Splits the moved cell manifolds into the pattern's frame: `faceTable` (keys: owned
  /// transformations, values: owned face lists, both the caller's) receives the faces of each
  /// instance under its move seen from the instance's frame, the unmoved instances under the
  /// identity; a rigid move of the whole pattern sets `wholePattern` and is recorded on
  /// `parameters` instead. `supportTable` (may be null) likewise groups the moved supports. 0,
  /// or 0x80004005 when the edit cannot be expressed there. A null live body, navigator or
  /// factory raises the invalid-internal-data error.
  static long SplitSpacingAndOtherTransfo(
      const KyrListPtrKyrCellManifold& manifolds,
      const KyrListPtrKyrMathTransformation& transformations, KyrLiveBody* liveBody,
      KyrCellManifoldPatternNavigator* navigator, KyrVariationalPatternParameters* parameters,
      KyrGeoFactory* factory, KyrOrxHashTableWithAssoc* faceTable, unsigned char& wholePattern,
      KyrOrxHashTableWithAssoc* supportTable);
  /// Groups the faces of the moved cell manifolds by distinct transformation (the array and
  /// its lists are the caller's): 0, or 0x80004005 when the lists differ in size.
  static long FindCommonTransformations(const KyrListPtrKyrCellManifold& manifolds,
                                        const KyrListPtrKyrMathTransformation& transformations,
                                        KyrListPtrKyrMathTransformation& distinct,
                                        KyrListPtrKyrFace**& faceLists);
  /// Records the move of the pattern group (nothing for a rotation): 0.
  static long SetMoveWithContextTransfoForEdition(KyrCellManifoldGroup* group,
                                                  const KyrMathTransformation& transformation,
                                                  KyrVariationalPatternParameters* parameters);
  /// Records one secondary transformation per instance: 0.
  static long SetSecondaryTransfoDataForEdition(
      KyrCellManifoldGroup* group, const KyrListValShort& instances,
      const KyrListPtrKyrMathTransformation& transformations,
      KyrVariationalPatternParameters* parameters);
  /// True unless a changed parameter has a key from 12 to 20; false for an empty list.
  static bool NeedPatternReplicator(const KyrListPtrKyrManifoldParameter& parameters);
  /// Whether `faces` touch a pattern with a number-of-instances or activation parameter.
  static bool PatternEdition(KyrLiveBody* liveBody, const KyrListPtrKyrFace& faces);
  /// Gives `toUpdate` the edited value: true when it received a new value.
  static bool UpdateManifoldParameter(KyrCellManifoldPatternNavigator* navigator, short instance,
                                      KyrManifoldParameter* edited, KyrManifoldParameter* toUpdate,
                                      const KyrListPtrKyrManifoldParameter& parameters);
  /// Whether both parameters target the same thing.
  static bool HaveSameTarget(KyrManifoldParameter* a, KyrManifoldParameter* b);
  /// Appends the specification changes of `group` whose target parameter is `parameter`: 0.
  static long ExtractSpecChgFromParam(KyrCellManifoldGroup* group, KyrManifoldParameter* parameter,
                                      KyrListPtrKyrOrxAttribute& changes);
  /// Brings an angle above 2 pi (radians) back to at most 2 pi: 0.
  static long GetCorrectedAngle(double& angle);
  // Clash, output correction and best result (KyrGMLivePatternUtilities_Clash.cpp).
  /// Whether instance `instance` of `navigator`'s pattern clashes with the zone the operation
  /// of `manager` modified (the zone's body kept in `zone` for later calls), as the agent
  /// utilities bridge tells for the reference carried into the instance; true when the test
  /// cannot be made (no live infrastructure, no persistent output, no zone or no reference
  /// body), false for an empty zone. A missing navigator, manager, factory, configuration,
  /// instance group, network group, reference live body or bridge is the invalid-internal-data
  /// error.
  static bool ComputeClashBetweenInstanceAndModifiedCells(
      int instance, KyrCellManifoldPatternNavigator* navigator, KyrBody*& zone,
      KyrCellManifoldsManager* manager);
  /// Whether a reference face of instance `instance` clashes with the faces the operation of
  /// `manager` modified: their compatible union has fewer shells than the two bodies; true when
  /// the test cannot be made (no live infrastructure or persistent output), false when the union
  /// cannot be made. No bridge, no face body from it, no instance image or no modified face is
  /// the invalid-internal-data error.
  static bool ComputeClashBetweenInstanceAndModifiedCells_2(
      int instance, KyrCellManifoldPatternNavigator* navigator, KyrCellManifoldsManager* manager);
  /// The body of the manager's modified zone into `body` when it is null: the faces of the
  /// journal's items made on new geometry, then the new faces on unchanged surfaces that the
  /// bridge's compatible union of old and new faces gives one parent. Nothing without journal;
  /// the invalid-internal-data error without manager, factory, configuration or bridge.
  static void GetModifiedZoneBody(KyrCellManifoldsManager* manager, KyrBody*& body);
  /// Widens a variational edit that moves part of an instance to the whole instance: 0, or
  /// 0x80004005.
  static long CheckAndCorrectVariationalOutput(KyrListPtrKyrCellManifold& manifolds,
                                               KyrListPtrKyrMathTransformation& transformations,
                                               KyrBody* body);
  /// 0 when the erasure of `faces` may go on, 0x80004005 otherwise.
  static long CheckEdgesToErase(KyrCellManifoldPatternNavigator* navigator,
                                const KyrListPtrKyrCellManifold& manifolds, KyrLiveBody* liveBody,
                                const KyrListPtrKyrFace& faces);
  /// The persistent body of the pattern rebuilt with `parameters`, or null.
  static KyrPersistentBody* CreateBestResultPersistentBody(
      const KyrListPtrKyrManifoldParameter& parameters, KyrPersistentCellInfra* infrastructure,
      KyrtfoPersistentContext* context, KyrOrxJournalList* journal);
};
