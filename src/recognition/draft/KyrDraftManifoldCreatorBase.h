#pragma once

#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrRawColl.h"
#include "KyrRibbonManifoldCreatorBase.h"

class KyrBody;
class KyrDraftManifold;
class KyrOrxOutput;

/// The common base of the draft agents: the recognizers that find drafted faces on the output
/// body of a live operation (logically from the draft definitions their surfaces carry, and in
/// the advanced recognizer from geometry), the creator that drafts the faces it was given, and
/// the creator that rebuilds drafts in the persistent-cell infrastructure. The base holds their
/// angle and remote-neutral options, the tables that the stages of one run fill and read (planar
/// faces, fillet caches, candidate pulling directions, keyed data on draft manifolds), the agent
/// record, the dump, the piece operations and the creation of draft ribbon manifolds.
///
/// Agent record (after the base agent's): Short "iVersion" = 2 (written first), the base agent's
/// record, Boolean "HasMinimumAngle" (+ Double "MinimumAngle"), Boolean "HasMaximumAngle"
/// (+ Double "MaximumAngle"). Version 1 carried only the maximum-angle fields.
///
/// Tables of a run (kept until the agent dies): the planar faces of the output body (each with
/// its 1-based index into the origin and normal lists), the two support face lists of fillet
/// faces already examined, faces found not to be fillets, tri-tangent fillet faces. Angles are
/// radians. Failures are 0x80004005.
class KyrDraftManifoldCreatorBase : public KyrRibbonManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();

  ~KyrDraftManifoldCreatorBase() override;

  // The agent protocol.
  KyrRibbonManifoldCreatorBase* GetAsRibbonManifoldCreatorBase() override { return this; }
  /// Adds nothing and answers true.
  bool GetAdmissibleCells(KyrListPtrKyrCell& cells) override;
  void Dump(KyrOrxOutput& out) const;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                KyrSoftwareConfiguration* configuration) override;

  // Ribbon creator protocol.
  /// The manager's shared declarative manifolds without parent or with datum parents only,
  /// then the agent's own shared ones, without repeats, keeping the draft manifolds. Without
  /// manager: a null report, then the invalid-internal-data error.
  void GetAllSharedDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold& manifolds) override;
  /// Empties `seeds`; sets the run options, fills the planar-face table, runs
  /// RecognizeDraftPieces and appends the container's pieces to `seeds`. 0 or the failure.
  long SortFacesImplementation(KyrListPtrKyrFace& faces, KyrListPtrKyrDRepSeed& seeds) override;
  /// One draft manifold per smooth skin of each group of complete pieces sharing an angle, a
  /// pulling direction and neutral cells, appended to `created`.
  long CreateRibbonManifolds(KyrListPtrKyrDeclarativeManifold& created,
                             KyrListPtrKyrDRepSeed& pieces) override;

  // Stages.
  /// The logical recognition of `faces` into pieces of `container`; the faces of the
  /// container's pieces leave `faces`. 0 or the run's failure.
  virtual long RecognizeDraftPieces(KyrBody* body, KyrListPtrKyrFace& faces,
                                    KyrDRepSeedsContainer& container);
  /// Deletes the lists of `groups` and empties `directions`, groups the draft pieces of `seeds`
  /// by pulling direction within `tolerance` and gives every piece of group i direction i.
  /// The second tolerance is not used here.
  virtual long FindPullingDirectionCandidates(KyrListPtrKyrDRepSeed& seeds, double tolerance,
                                              double secondTolerance,
                                              KyrListPtrListPOfKyrGMLiveDraftPiece& groups,
                                              KyrListValKyrMathDirection& directions);
  /// Gives draft data to the pieces of one smooth skin (`skin`) that have none, from the
  /// directions around it among `seeds`; nothing in the base.
  virtual void DoLocalDrivenRecognition(KyrBody* body, KyrListPtrKyrDRepSeed& seeds,
                                        KyrListPtrKyrDRepSeed& skin);
  /// One draft angle and pulling direction that fit every face of `faces`, tried along
  /// `directions` within `tolerance`; false in the base.
  virtual bool FindCompatibleDraftDataUsingDrivenRecognition(
      const KyrListPtrKyrFace& faces, const KyrListValKyrMathDirection& directions,
      double tolerance, double& angle, KyrMathDirection& direction);
  /// Empties both outputs, runs the virtual form, appends each group's size (0 for a null
  /// group) to `sizes` and deletes the groups; its result.
  long FindPullingDirectionCandidates(KyrListPtrKyrDRepSeed& seeds, double tolerance,
                                      double secondTolerance,
                                      KyrListValKyrMathDirection& directions, KyrRawCollint& sizes);

  // Options.
  void SetMinimumAngle(double angle) { minimumAngle_ = angle; }
  void SetMaximumAngle(double angle) { maximumAngle_ = angle; }
  /// The agent's own minimum angle: present or not, copied out.
  bool HasMinimumAngle(double& angle) const;
  bool HasMaximumAngle(double& angle) const;
  /// The minimum draft angle that the stages use: the declarative context's, else the
  /// recognizer context's, else the agent's own.
  bool HasDraftMinAngle(double& angle) const;
  bool HasDraftMaxAngle(double& angle) const;
  /// The fillet radius bounds and the maximum neutral angle: the declarative context's, else the
  /// recognizer context's.
  bool HasFilletMinRadius(double& radius) const;
  bool HasFilletMaxRadius(double& radius) const;
  bool HasNeutralMaxAngle(double& angle) const;
  void SetAllowRemoteNeutral(bool allow) { allowRemoteNeutral_ = allow; }
  bool HasAllowRemoteNeutralSet() const { return allowRemoteNeutral_; }

  // Piece operations (seeds that are not draft pieces are skipped).
  /// Appends the neutral cells of every draft piece that has some.
  static void GetAllNeutralCells(const KyrListPtrKyrDRepSeed& seeds, KyrListPtrKyrCell& cells);
  /// Appends the faces among the neutral cells of the pieces.
  static void GetAllNeutralFaces(const KyrListPtrKyrDRepSeed& seeds, KyrListPtrKyrFace& faces);
  /// Empties `faces`, then the faces of the neutral cells of each piece (of complete pieces
  /// only with `onlyComplete`), without repeats.
  static void GetNeutralFaces(const KyrListPtrKyrDRepSeed& seeds, bool onlyComplete,
                              KyrListPtrKyrFace& faces);
  /// Empties `pieces` and appends the complete draft pieces.
  static void GetValidDraftPieces(const KyrListPtrKyrDRepSeed& seeds,
                                  KyrListPtrKyrGMLiveDraftPiece& pieces);
  /// Clears (sets to null) every entry that is a draft piece without pulling direction. 0.
  static long FilterPiecesWithoutPullingDirection(KyrListPtrKyrDRepSeed& seeds);
  /// Clears the entry at each of `positions` (repeats ignored); a position outside the list is
  /// a null report.
  static void RemoveInvalidPieces(KyrListPtrKyrDRepSeed& seeds, const KyrRawCollint& positions);
  /// Snaps geometric pulling directions to logical ones, then to the cardinal directions.
  long PreprocessDraftPieces(KyrListPtrKyrDRepSeed& seeds, double tolerance);

  // The draft-manifold attribute and keyed data.
  /// Gets or creates the manifold's draft attribute and sets its logical flag and iso
  /// directions (nothing for a null manifold).
  static void AssignAttributeToDraftManifold(KyrDraftManifold* manifold, bool logical,
                                             KyrListValShort isoDirs);
  /// The same, with the pulling-direction source cell manifolds.
  static void AssignAttributeToDraftManifold(KyrDraftManifold* manifold, bool logical,
                                             KyrListValShort isoDirs,
                                             const KyrListPtrKyrCellManifold& sources);
  /// Releases the draft attribute of each manifold.
  static void CleanDraftManifoldAttributes(const KyrListPtrKyrDeclarativeManifold& manifolds);
  /// The iso directions the attribute records; false without manifold or attribute.
  static bool DraftManifoldGetIsoParDirs(KyrDraftManifold* manifold, KyrListValShort& isoDirs);
  static bool DraftManifoldGetPullingDirectionSourceFaces(KyrDraftManifold* manifold,
                                                          KyrListPtrKyrCellManifold& sources);
  static bool DraftManifoldUsedLogicalDetection(KyrDraftManifold* manifold);
  /// Hangs `list` (not owned) on `manifold` under `key` and remembers the pair.
  void AssignDraftToCMListAttribute(int key, KyrDraftManifold* manifold,
                                    KyrListPtrKyrCellManifold* list);
  /// The list hung under `key`, or null.
  static KyrListPtrKyrCellManifold* GetCMListFromDraft(int key, KyrDraftManifold* manifold);
  /// Removes the keyed data of `key` (every key when 0) from the remembered manifolds (only
  /// those of `only` when given).
  void CleanAttributes(int key, const KyrListPtrKyrDeclarativeManifold* only = nullptr);
  /// The keys remembered, in order.
  const KyrRawCollint& GetAttributeKeys() const { return attributeKeys_; }
  /// Writes the dump of one draft manifold (faces, neutral cells, iso types, angle, direction).
  static void DumpDraftManifold(KyrDraftManifold* manifold, KyrOrxOutput& out);

  // Stages of later runs, called by the run.
  /// Completes the pulling directions, neutral faces and filters of the pieces.
  long CompleteDraftPieces(KyrListPtrKyrDRepSeed& seeds);
  /// Reconverges the draft manifolds just created.
  long ReconvergeDraftManifolds(KyrListPtrKyrDeclarativeManifold& manifolds);
  /// Keeps of `neutralCells` what the filter of non-planar neutral faces lets through.
  long FilterNonPlanarNeutralFacesForDrop1AndDrop2AndDrop3(const KyrListPtrKyrCellManifold& drafted,
                                                           KyrListPtrKyrDRepSeed& seeds,
                                                           KyrListPtrKyrCell& neutralCells);

  // Pulling directions of the pieces.
  /// Snaps the directions of geometric pieces onto those of logical pieces. 0.
  long SnapGeometricalPullingDirectionsToLogicalDirections(KyrListPtrKyrDRepSeed& seeds,
                                                           double tolerance);
  /// Snaps the directions of skins without logical piece onto the cardinal directions.
  long SnapPullingDirectionsToCardinalDirections(KyrListPtrKyrDRepSeed& seeds, double tolerance);
  /// Gives planar pieces without data one of the candidate pulling directions. 0 when the
  /// single-candidate branch gave data to a piece, 1 otherwise, or the failure.
  long ReuseGlobalPullingDirectionsForPlanarPieces(KyrListPtrKyrDRepSeed& seeds, double tolerance,
                                                   double margin);
  /// Gives planar pieces without data a direction borrowed from complete neighbouring pieces.
  long ReuseLocalPullingDirectionsForPlanarPieces(KyrListPtrKyrDRepSeed& seeds, double tolerance,
                                                  double margin, bool onlyLogical,
                                                  KyrFace* trackedFace);
  /// The draft angle of the piece of `seed` against `direction`: 1 with the piece's own angle
  /// when its direction agrees, 0 with the angle of its planar face, or the failure.
  long ComputePlanarFaceAngleFromPullingDirection(KyrDRepSeed* seed,
                                                  const KyrMathDirection& direction,
                                                  double tolerance, double margin, double& angle);
  /// The distinct shell normals of the planar faces (same sense within the factory's angle
  /// tolerance), with the faces of each. Both outputs are released and emptied first.
  long IdentifyPullingDirectionsFromShellNormals(KyrListValKyrMathDirection& directions,
                                                 KyrListPtrListPOfKyrFace& groups);
  /// True when the shell normal of every face of `manifolds` has a positive dot product with
  /// `direction`.
  bool ReverseDraftData(const KyrMathDirection& direction,
                        const KyrListPtrKyrCellManifold& manifolds);

  // Planar faces of the run.
  /// Whether `face` is in the planar-face table.
  bool IsPlanar(KyrFace* face) const { return GetPlanarFaceIndex(face) != 0; }
  /// The same, with the origin and normal of its plane.
  bool IsPlanar(KyrFace* face, KyrMathPoint& origin, KyrMathVector& normal) const;
  /// True for an empty list or when every face is non-null and in the planar-face table.
  bool ArePlanar(const KyrListPtrKyrFace& faces) const;

  // Read access to the run options and tables.
  int GetNonPlanarNeutralFacesMode() const { return _NonPlanarNeutralFacesMode; }
  int GetRequireCompleteDraftSkins() const { return requireCompleteDraftSkins_; }
  int GetAllowIncompleteDraftSkins() const { return allowIncompleteDraftSkins_; }
  int GetFilterByCoverageMode() const { return filterByCoverageMode_; }
  /// The 1-based index of a planar face in the origin and normal lists, 0 when not planar.
  int GetPlanarFaceIndex(KyrFace* face) const;
  const KyrListValKyrMathPoint& GetPlanarFaceOrigins() const { return _PlanarFaceOrigins; }
  const KyrListValKyrMathVector& GetPlanarFaceNormals() const { return _PlanarFaceNormals; }
  KyrListValKyrMathDirection& GetPullingDirectionCandidatesList() {
    return pullingDirectionCandidates_;
  }

  // Completion of pieces: neutral-face recovery, iso types, propagation via fillets, fillet
  // and bounding-face queries.
  /// Gives the piece of `seed` (with an angle and a direction) the valid neutral faces around
  /// it: appended with `append`, else replacing them (a piece with neutral cells and no
  /// `append` is left alone). Faces drafted by a piece of `seeds` are never taken; a geometric
  /// piece never takes a face of a logical piece. Rejected candidates of a piece with an iso
  /// direction are recorded on it. 0.
  long RecoverAdjacentNeutralFaces(KyrDRepSeed* seed, KyrListPtrKyrDRepSeed& seeds,
                                   double tolerance, double margin, bool append);
  /// The single form for each non-null seed of `treated`: 0, or 0x80004005 when one failed.
  long RecoverAdjacentNeutralFaces(KyrListPtrKyrDRepSeed& treated, KyrListPtrKyrDRepSeed& seeds,
                                   double tolerance, double margin, bool append);
  /// Gives logical planar pieces without data the angle and direction of their first planar
  /// neutral face (within the draft angle limits); does nothing when a piece's face is not
  /// planar.
  void RecoverLogicalPlanarDraftDataFromNeutralFaces(KyrListPtrKyrDRepSeed& seeds, double tolerance,
                                                     double margin);
  /// Gives the pieces of the first draft group without neutral cells the faces in the plane of
  /// their neutral curves, per smooth skin.
  long RecoverNeutralFacesFromNeutralCurves(KyrListPtrKyrDRepSeed& seeds, double tolerance);
  /// Sets the iso type of the one-face pieces of iso type 0 with a pulling direction from the
  /// surface derivatives at the middle of the face: 1 when dV is more aligned with the
  /// direction, else 2; skipped when both make more than pi/3 with it. 0, or 0x80004005 at the
  /// first piece that does not cover exactly one face.
  long RecoverDraftPiecesIsoTypes(KyrListPtrKyrDRepSeed& seeds);
  /// Carries the direction and angle of drafted skins across fillets to neighbouring skins
  /// without direction, and their neutral faces to skins without neutral faces (at most ten
  /// passes). The per-skin lists are parallel, 1-based, entries may be null. 0, or 0x80004005
  /// without configuration or output body.
  long PropagateToPlanarFacesViaFillets(KyrListPtrKyrDRepSeed& seeds,
                                        KyrListPtrListPOfKyrFace& skins,
                                        KyrListPtrListPOfKyrDRepSeed& skinSeeds, double tolerance,
                                        double epsilon, KyrRawCollint& noDirection,
                                        KyrListValKyrMathDirection& skinDirections,
                                        KyrRawColldouble& skinAngles, KyrRawCollint& noNeutral,
                                        KyrFace* trackedFace);
  /// Whether `face` may be a neutral face of `piece` within `tolerance`: a planar face whose
  /// normal is within the maximum neutral angle of the pulling direction (folded), or a face
  /// whose normal stays so along the edges it shares with the piece's face (directly or through
  /// fillets). True without declarative or recognizer context.
  bool IsValidNeutralFace(KyrGMLiveDraftPiece* piece, KyrFace* face, double tolerance);
  /// Whether `face` is a fillet (cached for the agent's life; the analyser runs once).
  bool IsAFillet(KyrFace* face) const;
  /// The same with the fillet's radius (0 when cached) and its two support face lists (cached
  /// once asked).
  bool IsAFillet(KyrFace* face, double& radius, KyrListPtrKyrFace supports[2]) const;
  /// Records a fillet face with copies of its two support lists (an entry without supports is
  /// replaced; one with supports is kept).
  void CacheFilletData(KyrFace* face, const KyrListPtrKyrFace& first,
                       const KyrListPtrKyrFace& second) const;
  /// Empties `out`: the fillet faces joining the two face lists (none when they share an
  /// edge); true when there is one.
  bool AreConnectedByDecorations(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second,
                                 KyrListPtrKyrFace& out) const;
  /// Empties `out`: the faces around the piece's faces that are no fillets, across the fillets
  /// that the piece's faces support, up to `depth` rings.
  void GetBoundingNonFilletFaces(KyrGMLiveDraftPiece* piece, int depth, KyrListPtrKyrFace& out);
  /// Empties `out`: the planar faces around the piece's faces (within `maxAngle` of its pulling
  /// direction when given), across smooth fillets, up to `depth` rings.
  void GetBoundingPlanarFaces(KyrGMLiveDraftPiece* piece, const double* maxAngle, int depth,
                              KyrListPtrKyrFace& out);
  /// The tri-tangent fillet faces met by the fillet test.
  const std::unordered_set<KyrFace*>& GetFilletFaces() const { return filletFaces_; }
  /// `skin` starts as `faces` and grows across smooth edges by the faces that are no fillets
  /// (agent's fillet test); the fillets met go to `fillets` (both emptied first). At most 100
  /// passes (the last a null report).
  void GetSmoothSkinBoundedByFillets(const KyrListPtrKyrFace& faces, KyrListPtrKyrFace& skin,
                                     KyrListPtrKyrFace& fillets);
  /// Empties `out`: the faces of the smooth skins (bounded by fillets) next to `faces`, fillets
  /// that `faces` support replaced by their other supports; skins already in `skins` are
  /// reused, new ones appended (the caller deletes them). `faces` leave the output.
  void GetAdjacentSmoothSkinFaces(const KyrListPtrKyrFace& faces, KyrBody* body,
                                  KyrListPtrKyrFace& out, KyrListPtrListPOfKyrFace& skins);

  // Skeleton completion, reconvergence and the draft-manifold queries they use.
  /// Extends each non-logical draft manifold of `manifolds` over its compatible smooth skin:
  /// one new draft manifold replaces the drafts (and other declarative manifolds) it absorbs.
  /// `created` (emptied first) and `manifolds` receive the new ones. 0 or 0x80004005.
  long CompleteDraftSkeleton(KyrListPtrKyrDeclarativeManifold& manifolds,
                             KyrListPtrKyrDeclarativeManifold& created);
  /// Merges the draft data of `drafts` into one compatible set (mean angle and direction, or
  /// the driven answer): their cell manifolds, neutral and unaffected cell manifolds, iso types
  /// and logical flag, all emptied first. False when they are not compatible.
  bool FindCompatibleDraftData(const KyrListPtrKyrDeclarativeManifold& drafts,
                               KyrListPtrKyrCellManifold& cellManifolds,
                               KyrListPtrKyrCellManifold& neutral,
                               KyrListPtrKyrCellManifold& unaffected, double& angle,
                               KyrMathDirection& direction, KyrListValShort& isoDirs,
                               bool& logical);
  /// Whether the border of the draft's faces has more than one vertex where three of their
  /// edges meet, two of them leaving it side by side: tangent there, with opposite oriented
  /// tangents (TopologicalBasic::CheckTangencyContinuity answers 1 with an angle within half a
  /// degree of pi). A border that goes straight on past an inner edge (a T) is no bifurcation.
  bool IsDraftWithMultipleBifurcations(const KyrListPtrKyrCellManifold& cellManifolds);
  /// Whether the faces form a chain, a ring or a tree whose branches each end once.
  bool IsLinearSkin(const KyrListPtrKyrFace& faces);
  /// The mean of the estimated centres of the non-null faces; false when there is none.
  bool GetCenter(const KyrListPtrKyrFace& faces, KyrMathPoint& center);
  /// The faces of `draft` extended over its smooth skin (bounded by fillets) across the border
  /// edges that run along its iso direction (the faces of the draft when it cannot grow).
  void GetDraftCompatibleSmoothSkin(KyrDraftManifold* draft, KyrListPtrKyrFace& out);
  /// Sets the iso type of every cell manifold of type none of each draft (with a direction)
  /// from the votes of its faces, writing the list back into the draft's attribute. 0, or
  /// 0x80004005 at a null cell manifold.
  long RecoverDraftManifoldIsoTypes(const KyrListPtrKyrDeclarativeManifold& manifolds);
  /// Whether two drafts of one angle and direction (within `tolerance`) share exactly one
  /// planar face nearly normal to the direction, bounded by their faces only; `plane` receives
  /// its cell manifold.
  bool HaveRuveroTopology(KyrDraftManifold* first, KyrDraftManifold* second, KyrBody* body,
                          double tolerance, KyrListPtrKyrCellManifold& plane);
  /// Merges each pair of drafts of Ruvero topology into the first (the plane as its neutral
  /// element); the second leaves the list and the live body. 0 or 0x80004005.
  long MergeRuveroDrafts(KyrListPtrKyrDeclarativeManifold& manifolds);
  /// Removes the drafts that break the rules of a legal draft (smoothly joined drafts, neutral
  /// elements, drafted neutral faces, split neutral elements, boxed faces). 0 or 0x80004005.
  long FilterIllegalDraftManifolds(KyrListPtrKyrDeclarativeManifold& manifolds);
  /// Removes the drafts whose compatible skin reaches a face no draft covers, with the drafts
  /// met on that skin. 0 or 0x80004005.
  long FilterIncompleteDraftSkins(KyrListPtrKyrDeclarativeManifold& manifolds);
  /// Keeps the largest smooth skins of the candidates; true when the list was narrowed.
  bool FilterByArea(KyrListPtrKyrCellManifold& candidates);
  /// Keeps the candidate skins that cover the drafted faces best across the draft; true when
  /// the list was replaced.
  bool FilterByCoverage(const KyrListPtrKyrCellManifold& drafted, const KyrListValShort& isoDirs,
                        KyrListPtrKyrCellManifold& candidates);
  /// Keeps the candidate skins nearest the drafted faces along `direction`.
  bool FilterByDirectedSeparation(const KyrListPtrKyrCellManifold& drafted,
                                  const KyrMathDirection& direction,
                                  KyrListPtrKyrCellManifold& candidates);
  /// Filters the neutral candidates of every draft manifold of the list (see the single form),
  /// reversing the draft data when the neutral faces face the direction.
  void FilterNeutralFaceCandidates(const KyrListPtrKyrDeclarativeManifold& manifolds, int key,
                                   KyrListPtrListPOfKyrCellManifold* lists);
  /// The remote, group, add/remove-material and area stages over the candidates of one draft;
  /// true when they changed.
  bool FilterNeutralFaceCandidates(KyrDraftManifold* draft,
                                   const KyrListPtrKyrCellManifold& drafted, double angle,
                                   const KyrMathDirection& direction,
                                   KyrListPtrKyrCellManifold& candidates, int key,
                                   KyrListPtrListPOfKyrCellManifold* lists);
  /// Keeps the candidate cell manifolds that touch the drafted ones; true when some were kept.
  bool FilterRemoteNeutralCells(const KyrListPtrKyrCellManifold& drafted,
                                KyrListPtrKyrCellManifold& candidates);
  /// Keeps the candidate faces (whole smooth skins) that touch the drafted faces.
  bool FilterRemoteNeutralFaces(const KyrListPtrKyrFace& drafted, KyrListPtrKyrFace& candidates);
  /// Picks one smooth-skin group of candidates: 0 decided, 1 not decided.
  int FilterNeutralFaceCandidatesOld(const KyrListPtrKyrCellManifold& drafted,
                                     const KyrMathDirection& direction,
                                     KyrListPtrKyrCellManifold& candidates);
  /// The indices (0-based) of the candidate groups nearest the drafted faces' border.
  void NeutralDraft_FilterByDistance(const KyrListPtrKyrFace& drafted,
                                     KyrListPtrListPOfKyrFace& groups, int count,
                                     KyrListValShort& indices);
  /// Whether the draft adds (1) or removes (2) material by the convexity of its curved faces;
  /// 0 when undetermined.
  int DetectAddRemoveMaterialBecauseOfConvexity(KyrDraftManifold* draft);
  /// 0 no curvature beyond the threshold, 1 only positive, 2 only negative, 3 both.
  static int ClassifyByConvexity(KyrSoftwareConfiguration* configuration,
                                 const KyrListPtrKyrFace& faces, const KyrListValShort& isoDirs,
                                 KyrBody* body);
  /// Whether the lists share bounding edges (into `edges`, emptied first).
  bool AreAdjacent(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second,
                   KyrListPtrKyrEdge& edges);
  /// The decoration test on the faces of two cell-manifold lists.
  bool AreConnectedByDecorations(const KyrListPtrKyrCellManifold& first,
                                 const KyrListPtrKyrCellManifold& second,
                                 KyrListPtrKyrFace& out) const;
  /// Redefines the drafts that are add/remove drafts along their neutral boundary (their
  /// unaffected faces from the chain test), and lets a logical neighbour absorb a draft.
  /// 0, or 0x80004005 without the manager's objects.
  long CorrectAddRemoveDraftData(KyrListPtrKyrDeclarativeManifold& manifolds, int key);
  /// Keeps the candidate skins that reach furthest along the draft's axis (in its direction
  /// with `addMaterial`, against it otherwise); true when the list may be taken as filtered.
  bool FilterNeutralFacesByAddRemoveMaterial(const KyrListPtrKyrCellManifold& drafted, double angle,
                                             const KyrMathDirection& direction,
                                             KyrListPtrKyrCellManifold& candidates,
                                             bool addMaterial);
  /// The same choice with one sample per skin.
  bool FilterAdjacentByAddRemoveMaterial(const KyrListPtrKyrCellManifold& drafted, double angle,
                                         const KyrMathDirection& direction,
                                         KyrListPtrKyrCellManifold& candidates, bool addMaterial);
  /// Keeps the candidates at the two ends of the draft along `direction`.
  bool FilterMixedNeutralCells(const KyrListPtrKyrCellManifold& drafted,
                               const KyrMathDirection& direction,
                               KyrListPtrKyrCellManifold& candidates);
  bool FilterMixedNeutralFaces(const KyrListPtrKyrFace& drafted, const KyrMathDirection& direction,
                               KyrListPtrKyrFace& candidates);

 protected:
  /// An agent of class `name`.
  explicit KyrDraftManifoldCreatorBase(const char* name);
  /// Refills the planar-face table from the output body. The result of the planar-face query,
  /// or 0x80004005 without output body or configuration.
  long InitAllPlanarFaces();

 private:
  /// What the add/remove filters read: the run's objects, the faces of the drafted manifolds
  /// and their centre, the faces of the candidates.
  struct AddRemoveInputs {
    KyrBody* body = nullptr;
    KyrLiveBody* liveBody = nullptr;
    KyrSoftwareConfiguration* configuration = nullptr;
    KyrGeoFactory* factory = nullptr;
    KyrListPtrKyrFace draftedFaces;
    KyrMathPoint center;
    KyrListPtrKyrFace faces;
  };
  /// Fills `inputs` for `drafted` and `candidates`; false after a null report when a run object
  /// or the centre of the drafted faces is missing.
  bool ReadAddRemoveInputs(const KyrListPtrKyrCellManifold& drafted,
                           const KyrListPtrKyrCellManifold& candidates, AddRemoveInputs& inputs);
  /// The faces of the unaffected contexts of `draft` in `unaffected`, and its compatible smooth
  /// skin (GetDraftCompatibleSmoothSkin) in `skin`, empty when it cannot be had (the error of an
  /// owed member goes on).
  void GetUnaffectedFacesAndSkin(KyrDraftManifold* draft, KyrListPtrKyrFace& unaffected,
                                 KyrListPtrKyrFace& skin);

  std::optional<double> minimumAngle_;
  std::optional<double> maximumAngle_;
  KyrListValKyrMathDirection pullingDirectionCandidates_;
  int _NonPlanarNeutralFacesMode = 0;
  int requireCompleteDraftSkins_ = 0;
  int allowIncompleteDraftSkins_ = 0;
  int filterByCoverageMode_ = 0;
  std::unordered_map<KyrFace*, int> _PlanarFaces;
  KyrListValKyrMathPoint _PlanarFaceOrigins;
  KyrListValKyrMathVector _PlanarFaceNormals;
  // The fillet test's caches (filled by const queries): a fillet face with its two support
  // lists once they were asked for, faces found not to be fillets, tri-tangent fillet faces.
  mutable std::unordered_map<KyrFace*, std::optional<std::array<KyrListPtrKyrFace, 2>>>
      filletDataCache_;
  mutable std::unordered_set<KyrFace*> nonFilletFaces_;
  mutable std::unordered_set<KyrFace*> filletFaces_;
  KyrRawCollint attributeKeys_;
  KyrListPtrOf<KyrListPtrOf<KyrDraftManifold>> draftManifoldsByKey_;
  bool allowRemoteNeutral_ = false;
};
