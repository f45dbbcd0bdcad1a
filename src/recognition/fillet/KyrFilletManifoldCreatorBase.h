#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrRibbonManifoldCreatorBase.h"

class KyrBody;
class KyrBoneFillet;
class KyrDRepSeedsContainer;
class KyrEdge;
class KyrFace;
class KyrGMLiveFilletRibbonPiece;
class KyrGMLiveRibbonSorter;
class KyrHEdge;
class KyrHVertex;
class KyrIntersectionHVertex;
class KyrLiveBody;
class KyrMathPoint;
class KyrOrxOutput;
class KyrPersistentBody;
class KyrRatioHVertex;
class KyrRibbonManifoldCreatorInfraContextUtilities;
class KyrVertex;

/// The common base of the four fillet agents (the fillet recognizer and its advanced form, the
/// fillet manifold creator and the fillet creator of the persistent-cell infrastructure). It
/// holds what they share: the maximum fillet radius and the pairing-fillet filter, the agent
/// record, the admissible cells and the shared fillet manifolds, the sorting of faces into fillet
/// pieces, the ribbon creation that turns the pieces into bone fillets, joint fillets, H-geometry
/// and pairing groups, the two hooks that ribbon creation calls when a new bone lands on an
/// existing joint or bone, and the H-geometry cache of older levels with the registry of the
/// attributes the agent put on H-vertices.
///
/// Agent record: Short "iVersion" = 5, the agent record, Boolean "HasMaximumRadius" (+ Double
/// "MaximumRadius"), Boolean "PairingFilletFilter_Enabled", Double
/// "PairingFilletFilter_MaxThickness" (written also when the filter is off). Older records: 1
/// nothing more, 2 the maximum radius, 3 the maximum radius then Boolean "HasRecognizerContext"
/// (+ a recognizer context record), 4 the agent record and the maximum radius. A version outside
/// 1..5 is reported to the null report and read as the nearest one.
///
/// H-geometry cache: rank k (from 1) holds the piece `_HGeometryPieces[k]`, its H-vertices
/// `_HGeometryHVertexLists[k]` (owned lists, H-vertices of the live body) and, at index k - 1
/// of the two owned arrays, the radius and the D value of each of those H-vertices. The lists
/// are typed pointer lists (the piece and H-vertex lists of the platform) rather than untyped
/// ones; what they hold is the same.
///
/// End cells of an H-vertex: one 8-byte raw attribute under `_EndCellAttributeKey` on the
/// H-vertex's implementation object, holding a pointer to a list of ends the agent owns; each
/// end is a cell list: its edges, then one entry for its vertex (null when it has none). The
/// registry `_HVertexAttributeKeys` / `_HVertexAttributeHolders` remembers every H-vertex that
/// got an attribute under each key.
class KyrFilletManifoldCreatorBase : public KyrRibbonManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();

  ~KyrFilletManifoldCreatorBase() override;

  // Settings.
  /// Stores `radius` as the largest radius a recognised fillet may have.
  void SetMaximumRadius(double radius);
  /// True and the value when a maximum radius is set; else false, `radius` untouched.
  bool HasMaximumRadius(double& radius) const;
  /// Stores `maximumThickness` and switches the pairing-fillet filter on (for good).
  void EnablePairingFilletFilter(double maximumThickness);
  /// Whether the pairing-fillet filter is on, and its thickness limit (0 until set).
  bool IsPairingFilletFilterEnabled() const { return pairingFilterEnabled_; }
  double GetPairingFilletFilterMaxThickness() const { return pairingFilterMaxThickness_; }
  /// Whether the agent is the fillet manifold creator (the sorter keeps bones without supports).
  bool IsCreatorMode() const { return creatorMode_; }

  // Record and dump.
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                KyrSoftwareConfiguration* configuration) override;
  /// The agent's dump, "     - MaximumRadius: r" when set, "     - PairingFilletFilter: " TRUE
  /// or FALSE (with "    MaxThickness : t" when on), then "*** " and the recognizer and the
  /// declarative context when the agent has them.
  void Dump(KyrOrxOutput& out) const override;

  // The agent and ribbon protocol.
  /// The cells the cell follower created (when there is one), with every vertex or edge that
  /// bounds two or more cells of the output body replaced by null; true.
  bool GetAdmissibleCells(KyrListPtrKyrCell& cells) override;
  /// The manager's shared declarative manifolds without parent or with datum parents only and
  /// the agent's own shared ones, without repeats, keeping the bone and joint fillets. Without
  /// manager: a null report, then the invalid-internal-data error.
  void GetAllSharedDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& manifolds) override;
  /// Empties `seeds`, recognises the pieces of `faces` on the output body (RecognizeFilletPieces)
  /// and appends the container's pieces. 0, the recognition's failure, or 0x80004005 without
  /// output body.
  long SortFacesImplementation(KyrListPtrKyrFace& faces, KyrListPtrKyrDRepSeed& seeds) override;
  /// Sorts `seeds` into bones and joints with the ribbon sorter and makes their bone fillets,
  /// joint fillets, H-geometry and pairing group on the output live body; the bones and joints
  /// made are appended to `created` (a null entry for a joint removed again). 0, 0x80004005, or
  /// the failing step's result.
  long CreateRibbonManifolds(KyrListPtrKyrDeclarativeManifold& created,
                             KyrListPtrKyrDRepSeed& seeds) override;

  // The H-geometry cache, cache-wide.
  /// Removes every cached H-vertex (and the H-edges of the ratio ones) from the live body and
  /// empties the rank lists; the ranks and the value lists stay. 0.
  long CleanCachedHGeometry();
  /// Takes rank `rank` (1 to the number of ranks) out of the cache: its end cells, its
  /// H-vertices in the live body and its entries in the four parallel structures; the later
  /// ranks move down by one.
  void CleanHVerticesAtIndex(int rank);
  /// The number of ranks of the cache, and the lists of rank `rank` (null out of range).
  int GetNbCachedHGeometryRanks() const { return _HGeometryPieces.Size(); }
  KyrListPtrKyrHVertex* GetCachedHVertices(int rank) const;

 protected:
  /// An agent named `name` (its class name): no settings, an empty cache, a fresh end-cell key.
  explicit KyrFilletManifoldCreatorBase(const char* name);

  /// Whether variable-radius fillets may be recognised: the debug switch
  /// "VariableFilletIsActive", the face-editing project of variable fillet recognition, or the
  /// manager's declarative application (5, 6, 11 or 16 at every level, 0 too from the level
  /// KyrOrxVersionLevel_BRepToDRep_VariableRecognition_CNS). False without manager.
  bool IsVariableFilletAuthorized();

  /// The recognition of fillet pieces by surface type among `faces` of `body` into `container`;
  /// on success `faces` keeps, in order, the faces that no piece holds and that were not
  /// excluded. 0 or the recognizer's failure (the list then untouched).
  virtual long RecognizeFilletPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                                     KyrDRepSeedsContainer& container);
  /// After a new bone on `bone` (its cell manifolds): gives the bone a side in the joint fillets
  /// around it that do not know it yet.
  virtual void UpdateContextWhenSnappedOnExistingJoint(KyrLiveBody* liveBody,
                                                       KyrListPtrKyrCellManifold& bone);
  /// Before the new bone `bone` is set: takes into it the smoothly connected bone fillets of one
  /// local radius whose supports all are among `supports` and whose section, radius type and
  /// radius (`radius`, exactly its minimum or maximum) match; their cell manifolds are appended
  /// to `manifolds`. Nothing for a fillet recognizer.
  virtual void UpdateRepWhenSnappedOnExistingBone(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                                  KyrListPtrKyrCellManifold& supports,
                                                  KyrListPtrKyrCellManifold& manifolds,
                                                  double& radius);
  /// The bone fillet of the sorter bone on `manifolds` with supports `supports` (side 0, side 1),
  /// created in `liveBody`, its radius and its type (the pieces' fillet type); null for no bone.
  /// `joints` holds one cell-manifold list per sorter joint.
  virtual KyrBoneFillet* GetRadiusAndType(KyrListPtrKyrCellManifold& manifolds,
                                          KyrListPtrKyrCellManifold supports[2],
                                          KyrLiveBody* liveBody,
                                          KyrListPtrListPOfKyrCellManifold& joints, double& radius,
                                          int& type) = 0;
  /// The same in the persistent body `body`.
  virtual KyrBoneFillet* GetRadiusAndType(KyrListPtrKyrCellManifold& manifolds,
                                          KyrListPtrKyrCellManifold supports[2],
                                          KyrPersistentBody* body,
                                          KyrListPtrListPOfKyrCellManifold& joints, double& radius,
                                          int& type) = 0;
  /// Whether the bone on `manifolds` is tri-tangent; false here.
  virtual bool IsTriTangent(KyrListPtrKyrCellManifold& manifolds);
  /// One side per member of `contexts` (the bones around sorter joint `joint` on `manifolds`).
  virtual void RecognizeJointAndDefineType(KyrLiveBody* liveBody, KyrGMLiveRibbonSorter& sorter,
                                           int joint, KyrListPtrKyrCellManifold& manifolds,
                                           KyrListPtrKyrCellManifold& contexts,
                                           KyrRawCollint& sides) = 0;
  /// Gives a one-sided bone of a step fillet its missing side (the infrastructure creator only).
  virtual void RepairBoneContextsInStepFillet(KyrLiveBody* liveBody, KyrBoneFillet* bone,
                                              KyrListPtrKyrCellManifold& manifolds,
                                              KyrListPtrKyrCellManifold& side0,
                                              KyrListPtrKyrCellManifold& side1) = 0;
  /// The ribbon utilities of the persistent-cell infrastructure; null for the other agents.
  virtual KyrRibbonManifoldCreatorInfraContextUtilities* GetUtilities() = 0;

  /// The joint fillets of older levels, made from the sorter's joints; `created` receives them.
  long OldJointFilletCreation(KyrGMLiveRibbonSorter& sorter, KyrListPtrKyrFace& seedFaces,
                              KyrListPtrKyrDeclarativeManifold& created);

  // End cells of H-vertices.
  /// Records one end (`edges`, then `vertex`, null or not) on `hvertex`.
  void AddEndCellToHVertex(KyrHVertex* hvertex, const KyrListPtrKyrEdge& edges, KyrVertex* vertex);
  /// Records one end per position of the two parallel lists (positions with a null edge list
  /// skipped); nothing when they differ in length or are empty.
  void AddEndCellListToHVertex(KyrHVertex* hvertex, const KyrListPtrListPOfKyrEdge& edges,
                               const KyrListPtrKyrVertex& vertices);
  /// Registers `hvertex` under `key` and, when it has no attribute under `key`, puts the pointer
  /// to `ends` on it.
  void AssignHVertexToCellListOfListAttribute(int key, KyrHVertex* hvertex,
                                              KyrListPtrListPOfKyrCell* ends);
  /// Appends the usable ends of `hvertex` (edges only, or one vertex only) to the two parallel
  /// outputs; the caller owns the edge lists appended.
  void GetEndCellListFromHVertex(KyrHVertex* hvertex, KyrListPtrListPOfKyrEdge& edges,
                                 KyrListPtrKyrVertex& vertices);
  /// Removes and frees the end cells of each H-vertex of `hvertices` (or of `hvertex`).
  void CleanEndCellListFromHVertex(const KyrListPtrKyrHVertex& hvertices);
  void CleanEndCellListFromHVertex(KyrHVertex* hvertex);
  /// Deletes the attributes registered under `key` (every key when 0) from the registered
  /// H-vertices of `filter` (every one when null) and prunes the registry.
  void CleanHVertexAttributes(int key, const KyrListPtrKyrHVertex* filter);

  // Limiting faces of fillet ends.
  long GetPseudoLimitingFaces(KyrBody* body, const KyrListPtrKyrFace& fillet,
                              const KyrListPtrKyrFace& side0, const KyrListPtrKyrFace& side1,
                              const KyrListPtrKyrEdge& endEdges, KyrVertex* endVertex,
                              KyrListPtrKyrFace& faces);
  long GetLimitingFaces(KyrBody* body, const KyrListPtrKyrFace& fillet,
                        const KyrListPtrKyrFace& side0, const KyrListPtrKyrFace& side1,
                        const KyrListPtrKyrFace& pseudoLimiting, const KyrListPtrKyrFace& boneFaces,
                        const KyrListPtrKyrFace& jointFaces, const KyrListPtrKyrDRepSeed& seeds,
                        KyrListPtrKyrFace& faces);
  long GetLimitingCellManifolds(KyrBody* body, const KyrListPtrKyrFace& fillet,
                                const KyrListPtrKyrFace& side0, const KyrListPtrKyrFace& side1,
                                const KyrListPtrKyrFace& pseudoLimiting,
                                const KyrListPtrKyrFace& boneFaces,
                                const KyrListPtrKyrFace& jointFaces,
                                const KyrListPtrKyrDRepSeed& seeds,
                                KyrListPtrListPOfKyrCellManifold& groups);
  long GetLimitingCellManifolds(const KyrListPtrKyrFace& fillet, const KyrListPtrKyrFace& side0,
                                const KyrListPtrKyrFace& side1, KyrIntersectionHVertex* first,
                                KyrIntersectionHVertex* second,
                                KyrListPtrKyrCellManifold& manifolds);
  long GetHEdgePseudoSupport(const KyrListPtrKyrFace& fillet,
                             const KyrListPtrKyrCellManifold& support,
                             KyrListPtrKyrCellManifold& pseudo);

  // H-geometry of a bone (recent levels) and the phase of ribbon creation.
  long CreateHGeometryForBone(KyrBoneFillet* bone, const KyrListPtrKyrFace& faces,
                              const KyrListPtrKyrDRepSeed& seeds, KyrListPtrKyrFace supports[2],
                              KyrListPtrKyrEdge endEdges[2], KyrVertex* endVertices[2],
                              const KyrListPtrKyrFace& boneFaces,
                              const KyrListPtrKyrFace& jointFaces,
                              KyrListPtrListPOfKyrEdge faceEndEdges[2],
                              KyrListPtrKyrVertex faceEndVertices[2],
                              const KyrRawColldouble& lengths, const KyrRawColldouble& starts,
                              const KyrRawColldouble& ends);
  short ComputeHEdgeConventionalOrientation(const KyrListPtrKyrFace& faces,
                                            const KyrListPtrKyrDRepSeed& seeds,
                                            KyrListPtrKyrFace supports[2],
                                            const KyrRawColldouble& starts,
                                            const KyrRawColldouble& ends);
  /// The end (1 or 2) from which a bone's H-geometry is measured. 0.
  long GetBoneReferenceEnd(const KyrListPtrKyrEdge& endEdges1, const KyrListPtrKyrEdge& endEdges2,
                           KyrVertex* endVertex1, KyrVertex* endVertex2, int& referenceEnd);
  long GetTracksIsopars(const KyrListPtrKyrFace& faces, KyrRawCollint& isopars);
  long RemoveCachedJointHGeometry(const KyrListPtrKyrFace& boneFaces,
                                  const KyrListPtrKyrFace& jointFaces);
  long CreateLocalRadii(KyrBoneFillet* bone);

  // Ratio H-vertex cache repair (older levels).
  void DebugCache(const KyrRawCollint& ranks);
  long GetBoneHVertices(const KyrListPtrKyrFace& faces, KyrListPtrKyrHVertex& intersections,
                        KyrListPtrKyrHVertex& ratios);
  long FixCachedRatioHVertices(KyrBoneFillet* bone, KyrListPtrKyrHVertex& unlimited,
                               const KyrListPtrKyrFace& jointFaces);
  long GetReferenceHVertexFromEndCells(const KyrListPtrKyrHVertex& intersections,
                                       const KyrListPtrKyrHVertex& ratios,
                                       const KyrListPtrKyrEdge& endEdges, KyrVertex* endVertex,
                                       KyrIntersectionHVertex*& intersection,
                                       KyrRatioHVertex*& ratio);
  long GetBoneReferenceIntersectionHVertex(const KyrListPtrKyrHVertex& intersections,
                                           const KyrListPtrKyrEdge& endEdges, KyrVertex* endVertex,
                                           const KyrListPtrKyrFace& side0,
                                           const KyrListPtrKyrFace& side1,
                                           const KyrListPtrKyrFace& jointFaces,
                                           KyrIntersectionHVertex*& reference);
  long GetBoneReferenceRatioHVertex(const KyrListPtrKyrHVertex& ratios,
                                    const KyrListPtrKyrEdge& endEdges, KyrVertex* endVertex,
                                    const KyrListPtrKyrEdge& otherEndEdges,
                                    KyrVertex* otherEndVertex, const KyrListPtrKyrFace& side0,
                                    const KyrListPtrKyrFace& side1, KyrBoneFillet& bone,
                                    KyrRatioHVertex*& reference);
  long UpdateCachedRatioHVertices(KyrBoneFillet* bone, KyrListPtrKyrHVertex& ratios,
                                  KyrListPtrKyrHVertex& intersections, KyrHVertex* reference,
                                  const KyrListPtrKyrFace& ordered,
                                  const KyrListPtrListPOfKyrEdge& startEdges,
                                  const KyrListPtrListPOfKyrEdge& farEdges,
                                  const KyrListPtrKyrVertex& startVertices,
                                  const KyrListPtrKyrVertex& farVertices,
                                  const KyrRawCollint& isopars, const KyrRawColldouble& lengths);
  long MakeRatioFromReferenceHVertex(KyrHVertex* reference, KyrFace* face,
                                     const KyrListPtrKyrFace& side0, const KyrListPtrKyrFace& side1,
                                     double s0, double s1, int isopar,
                                     const KyrListPtrKyrFace& ordered, double& ratio);
  bool CanPropagateEdgeBetweenFaceGroups(KyrBody* body, const KyrListPtrKyrFace& groupA,
                                         const KyrListPtrKyrFace& groupB);
  long ReplaceUnlimitedIntersectionHVertices(KyrListPtrKyrHVertex& unlimited, KyrHVertex* reference,
                                             KyrHEdge* hedge, const KyrListPtrKyrFace& ordered,
                                             const KyrListPtrKyrFace& side0,
                                             const KyrListPtrKyrFace& side1,
                                             const KyrRawColldouble& lengths);

  // H-vertices of constant pieces on variable bones (older levels).
  long CreateHVerticesForConstantPiecesOnVariableBones(KyrListPtrKyrDRepSeed& pieces);
  long ComputeConstantFilletEndPosition(KyrGMLiveFilletRibbonPiece& piece,
                                        const KyrListPtrKyrEdge& edges,
                                        const KyrListPtrKyrEdge& otherEdges, KyrVertex*& vertex,
                                        double radius, KyrMathPoint& point);

  // Supports, limitations and cleaning of cached intersection H-vertices (older levels).
  long FixIntersectionHVertexSupports(const KyrListPtrKyrFace& boneFaces,
                                      const KyrListPtrKyrFace& jointFaces);
  long FixHGeometryLimitations(const KyrListPtrKyrFace& boneFaces,
                               const KyrListPtrKyrFace& jointFaces, KyrListPtrKyrHVertex& unfixed);
  long RemoveRedundantCachedIntersectionHVertices(KyrBoneFillet* bone);
  long RemoveRedundantCachedRatioHVertices(KyrBoneFillet* bone);
  long RemoveCachedRatioHVerticesCloseToIntersectionHVertices(KyrBoneFillet* bone, double distance);

  /// The fillet manifold creator sets it in its constructors.
  void SetCreatorMode(bool on) { creatorMode_ = on; }

  // The H-geometry cache (see the class comment).
  KyrListPtrKyrDRepSeed _HGeometryPieces;
  KyrListPtrOf<KyrListPtrKyrHVertex> _HGeometryHVertexLists;
  int _NbHGeometryRadiusLists = 0;
  KyrRawColldouble* _HGeometryRadiusLists = nullptr;
  KyrRawColldouble* _HGeometryDLists = nullptr;
  // The registry of H-vertex attributes and the end-cell key.
  KyrRawCollint _HVertexAttributeKeys;
  KyrListPtrOf<KyrListPtrKyrHVertex> _HVertexAttributeHolders;
  int _EndCellAttributeKey = 0;

  /// The H-geometry phase of ribbon creation, when variable fillets are authorized: the
  /// H-geometry of each variable bone (a bone that fails it is removed and its entry in
  /// `created` set to null), or below the level of the new H-geometry the repair of the cache
  /// and the local radii of every bone of `created`. 0 or 0x80004005; `withoutPairing` is set
  /// when ribbon creation must end at once.
  long CreateHGeometryOfVariableBones(KyrGMLiveRibbonSorter& sorter, KyrLiveBody& live,
                                      KyrListPtrKyrDRepSeed& seeds, int level,
                                      KyrListPtrKyrBoneFillet& variableBones,
                                      KyrListPtrKyrDeclarativeManifold& created,
                                      bool& withoutPairing);

 private:
  struct BoneCache;
  /// The bone's ranks of the cache and its cached H-vertices by kind; `empty` is set for a bone
  /// without faces. 0x80004005 for a null bone, without factory or live body, or for a rank
  /// beyond the lists.
  long GatherBoneCache(KyrBoneFillet* bone, BoneCache& cache, bool& empty);
  /// Takes `hvertex` out of its rank (its position in the three parallel lists) and out of the
  /// live body. 0x80004005 when it is not there.
  long RemoveFromCache(BoneCache& cache, KyrHVertex* hvertex);
  /// The end-cell list of lists of `hvertex`, null when it has none.
  KyrListPtrListPOfKyrCell* EndCellsOf(KyrHVertex* hvertex) const;
  /// Empties the end cells of every registered H-vertex, gives up the end-cell key and deletes
  /// every attribute still registered (ribbon creation of older levels, at its end).
  void CleanAllHVertexAttributes();
  /// The bones, joints and step-fillet repair of a successful sorter run; the variable bones
  /// made go to `variableBones`; `withoutPairing` is set when the call must end without its
  /// pairing step.
  long CreateBonesAndJoints(KyrGMLiveRibbonSorter& sorter, KyrLiveBody& live,
                            KyrPersistentBody* persistent, KyrListPtrKyrFace& seedFaces, int level,
                            bool variable, KyrListPtrKyrDeclarativeManifold& created,
                            KyrListPtrKyrBoneFillet& variableBones, bool& withoutPairing);
  /// The pairing group of the sorter's paired faces (the pairing step of ribbon creation).
  void CreatePairingGroup(KyrGMLiveRibbonSorter& sorter, KyrLiveBody& liveBody, int level);

  bool creatorMode_ = false;
  double* maximumRadius_ = nullptr;
  bool pairingFilterEnabled_ = false;
  double pairingFilterMaxThickness_ = 0.0;
};
