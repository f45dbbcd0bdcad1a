#pragma once

#include "KyrCellManifoldHashTable.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "live/KyrDRepSeedsContainer.h"

class KyrBody;
class KyrBoneFillet;
class KyrCell;
class KyrChamferBoneData;
class KyrDRepSeed;
class KyrDeclarativeContext;
class KyrDeclarativeManifoldAgent;
class KyrEdge;
class KyrFace;
class KyrFilletBoneData;
class KyrFilletJointData;
class KyrGMFilletBorderAnalyzer;
class KyrGMLiveChamferRibbonPiece;
class KyrGMLiveFilletCompleteSkeletonPiece;
class KyrGMLiveFilletRibbonPiece;
class KyrGeoFactory;
class KyrJointFillet;
class KyrLiveBody;
class KyrRecognizerContext;
class KyrSoftwareConfiguration;
class KyrTolerance;
class KyrVertex;

/// Lists of the sorter's result records (the records are owned where the sorter says so).
using KyrListPtrKyrFilletBoneData = KyrListPtrOf<KyrFilletBoneData>;
using KyrListPtrKyrFilletJointData = KyrListPtrOf<KyrFilletJointData>;
using KyrListPtrKyrChamferBoneData = KyrListPtrOf<KyrChamferBoneData>;
using KyrListPtrListPOfKyrFilletBoneData = KyrListPtrOf<KyrListPtrKyrFilletBoneData>;
using KyrListPtrKyrRawCollint = KyrListPtrOf<KyrRawCollint>;

class KyrTopData;

/// The pairing recognition that the sorter looks up by name ("KyrRunPairingRecognition" of the
/// library "KyrTopologicalOperators") through the platform's function registry: given the
/// factory, a topological data object, the body, the filter value, the faces of the live fillet
/// pieces and a flag (true), it appends the first and the second faces of the pairs it finds and
/// one value per pair. Its status is not read.
using KyrRunPairingRecognitionFunction = long (*)(KyrGeoFactory* factory, KyrTopData* data,
                                                  KyrBody* body, double value,
                                                  const KyrListPtrKyrFace& faces, bool flag,
                                                  KyrListPtrKyrFace& firstFaces,
                                                  KyrListPtrKyrFace& secondFaces,
                                                  KyrRawColldouble& values);

/// The working object of one ribbon recognition run on one live body. A fillet or chamfer
/// ribbon agent (or the advanced fillet recognizer) builds it on the stack with the seeds its
/// recognizers found (fillet ribbon pieces, complete-skeleton pieces, chamfer ribbon pieces),
/// configures it, runs it and reads back:
/// - fillet bones (`KyrFilletBoneData`): runs of fillet faces rolling between two support sets;
/// - fillet joints (`KyrFilletJointData`): groups of faces where bones meet;
/// - chamfer bones (`KyrChamferBoneData`) and the chamfer ribbon pieces the chamfer step made;
/// - face pairings found by the pairing recognition, with one value per pair.
///
/// The sorter has no base class and no virtual operation; it starts no thread. Every level test
/// asks the software configuration for the level of the empty name (a few steps ask under their
/// own name) and compares it with the exported `KyrOrxVersionLevel_...` constant of the
/// behaviour: at or above the constant selects the newer behaviour.
///
/// Steps tag faces with integer-keyed raw attributes of the faces' implementation objects; the
/// sorter keeps the registry of every key and tagged face (`_AttributeKeys`, `_AttributeCells`)
/// and removes every tag left when it is destroyed, so that no tag outlives it.
///
/// Tolerances: the sharp and the weakly-sharp angle of a tolerance object are both its angle
/// tolerance (`KyrTolerance::GetAngleTolerance`); a null factory means the default tolerance
/// object (`KyrTolerance::Default`).
///
/// Errors: the indexed accessors take an index from 1 to the count; an index out of that range
/// is a null report (KyrOrxnull) and the accessor gives nothing. Errors of the pairing
/// recognition of the platform's error family are flushed; no other step catches errors.
class KyrGMLiveRibbonSorter {
 public:
  // KyrGMLiveRibbonSorter.cpp: construction, configuration and results.

  /// A sorter on the run's configuration, factory and body, the calling agent's cell follower
  /// (kept, never read), the input cell manifolds, a copy of `seeds` and the live body. The
  /// length tolerance starts as the factory's resolution, the angle tolerance as its angle
  /// tolerance (the default tolerance object's without a factory).
  KyrGMLiveRibbonSorter(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                        KyrBody* body, void* cellFollower,
                        const KyrListPtrKyrCellManifold& inputCellManifolds,
                        const KyrListPtrKyrDRepSeed& seeds, KyrLiveBody* liveBody);
  KyrGMLiveRibbonSorter(const KyrGMLiveRibbonSorter&) = delete;
  KyrGMLiveRibbonSorter& operator=(const KyrGMLiveRibbonSorter&) = delete;
  /// Deletes the created seeds, the crossing memo, the preliminary bones, the bones, the joints
  /// and the chamfer bones, and removes every face tag still registered.
  ~KyrGMLiveRibbonSorter();

  /// Sets the length tolerance of radius and parameter comparisons.
  void SetLengthTolerance(double tolerance);
  /// Sets the angle tolerance (radians).
  void SetAngleTolerance(double tolerance);
  /// Sets the calling agent's declarative context (fillet radius bounds); not owned.
  void SetDeclarativeContext(KyrDeclarativeContext* context);
  /// Sets the calling agent's recognizer context (given to the radius-match utility); not owned.
  void SetRecognizerContext(KyrRecognizerContext* context);
  /// Sets the application kind of the calling agent (-1 by default).
  void SetDeclarativeApplication(int application);
  /// Sets the calling agent; not owned.
  void SetAgent(KyrDeclarativeManifoldAgent* agent);
  /// Assigns the face list read (and edited) by the chamfer step.
  void SetChamferInputFaces(const KyrListPtrKyrFace& faces);
  /// Inserts every cell manifold of `manifolds` into the other cell manifolds.
  void RegisterCellManifold(const KyrListPtrKyrCellManifold& manifolds);
  /// When false (the default), `Run` deletes the fillet bones that have no support face.
  void SetKeepBonesWithoutSupports(bool keep);
  /// Whether variable-radius fillet pieces take part in the sorting (false by default).
  void SetVariableFilletAuthorized(bool authorized);
  /// Lets the pairing detection run, with `value` handed to the pairing recognition.
  void EnablePairingFilletFilter(double value);

  /// The number of fillet bones.
  int GetNbBones() const;
  /// The number of fillet joints.
  int GetNbJoints() const;
  /// The number of chamfer bones.
  int GetNbChamferBones() const;
  /// For bone `i` (1 to the count): empties the three lists, then gives the cell manifolds of
  /// the bone faces and of the two support lists; `isTwoRadius` tells whether the bone holds
  /// two radii. Nothing is filled for a null entry; an index out of range is a null report.
  void GetBoneCellManifolds(int i, KyrListPtrKyrCellManifold& bone,
                            KyrListPtrKyrCellManifold& supports1,
                            KyrListPtrKyrCellManifold& supports2, bool& isTwoRadius);
  /// The same for chamfer bone `i`; `value` is its chord (-1.0 when not set) and `logical` its
  /// logical flag.
  void GetChamferBoneCellManifolds(int i, KyrListPtrKyrCellManifold& bone,
                                   KyrListPtrKyrCellManifold& supports1,
                                   KyrListPtrKyrCellManifold& supports2, double& value,
                                   bool& logical);
  /// The constant-chord flag of bone `i`, and its chord length when set (else 0).
  void IsConstantChordalBone(int i, bool& isChordal, double& chord);
  /// Empties both lists; appends the faces of every joint, then of every bone.
  void GetBoneAndJointFaces(KyrListPtrKyrFace& boneFaces, KyrListPtrKyrFace& jointFaces);
  /// Appends one new list of cell manifolds per joint, then one per bone (the caller owns them).
  void GetBoneAndJointCellManifolds(KyrListPtrListPOfKyrCellManifold& lists);
  /// Appends, for every face of every mixed bone still among the bones, the constant fillet
  /// ribbon piece of the seeds that holds it (once per face). 0.
  int GetConstantPiecesOnVariableBones(KyrListPtrKyrDRepSeed& pieces);
  /// Empties `pieces` and copies the chamfer pieces created by the chamfer step into it.
  void GetCreatedChamferPieces(KyrListPtrKyrDRepSeed& pieces);
  /// Appends the paired faces (first and second of each pair) and the values of the pairs.
  void GetPairings(KyrListPtrKyrFace& firstFaces, KyrListPtrKyrFace& secondFaces,
                   KyrRawColldouble& values);
  /// Whether `seed` is a live fillet piece one of whose faces is paired (in either paired list,
  /// or carrying a face-pairing attribute with at least one pairing face).
  bool IsPairedPiece(KyrDRepSeed* seed);

  // KyrGMLiveRibbonSorter_Run.cpp: the run and its own steps.

  /// Sorts the seeds into bones, joints and chamfer bones: 0 on success, otherwise the status of
  /// the step that failed (the older bone and joint iteration, the fillet joint step).
  int Run();
  /// Deletes and empties the preliminary bones.
  void ResetPreliminaryBones();
  /// Deletes and empties the bones, and empties the mixed bones.
  void ResetBones();
  /// Deletes and empties the joints.
  void ResetJoints();
  /// Deletes and empties the chamfer bones.
  void ResetChamferBones();
  /// The reference radius of the tangent neighbourhood of `piece` among the seeds of
  /// `working`: the largest radius of the fillet ribbon pieces that hold its smooth
  /// neighbours. False (no radius) when it has no smooth neighbour, when a smooth neighbour is
  /// held by no seed of `working`, or when the samples of a variable piece cannot be read.
  bool ComputeReferenceRadius(KyrGMLiveFilletRibbonPiece* piece,
                              const KyrListPtrKyrDRepSeed& working, double& radius);
  /// Runs the pairing recognition ("KyrRunPairingRecognition" of "KyrTopologicalOperators",
  /// looked up by name; skipped when missing) on the faces of the live fillet pieces of
  /// `working`, filling the paired faces and values.
  void DetectPairings(const KyrListPtrKyrDRepSeed& working);

  // KyrGMLiveRibbonSorter_Attributes.cpp: the face attribute registry.

  /// Tags every face of every bone of `bones` with the bone's address under `key`; a key already
  /// registered is refused with a message on the platform output.
  void AssignFaceToBoneDataAttribute(int key, const KyrListPtrKyrFilletBoneData& bones);
  /// Tags every face of every joint of `joints` with the joint's address under `key`.
  void AssignFaceToJointDataAttribute(int key, const KyrListPtrKyrFilletJointData& joints);
  /// Tags every face of every seed of `seeds` with the seed's address under `key`.
  void AssignFaceToPieceAttribute(int key, const KyrListPtrKyrDRepSeed& seeds);
  /// Tags each non-null face of `faces` with the int32 `value` under `key` (registering the
  /// key when new); a face already tagged under the key keeps its value and a message is
  /// written on the platform output.
  void AssignFaceToIntAttribute(int key, KyrListPtrKyrFace faces, int value);
  /// The same for one face.
  void AssignFaceToIntAttribute(int key, KyrFace* face, int value);
  /// Removes the tags of `key` (0: every key) from the faces of `faces` (null: every tagged
  /// face); a key whose tagged faces are all removed leaves the registry.
  void RemoveFaceAttributes(int key, const KyrListPtrKyrFace* faces);

  // KyrGMLiveRibbonSorter_Recognition.cpp: bone and joint recognition.

  /// The single pass: sorts the seeds of `working` into constant bone pieces, variable bone
  /// pieces, joint pieces, chamfer candidates and complete-skeleton pieces (appended).
  void RecognizeBonesAndJoints(const KyrListPtrKyrDRepSeed& working,
                               KyrListPtrKyrDRepSeed& constantBones,
                               KyrListPtrKyrDRepSeed& variableBones, KyrListPtrKyrDRepSeed& joints,
                               KyrListPtrKyrDRepSeed& chamfers, KyrListPtrKyrDRepSeed& skeletons);
  /// One iteration of the older pass; 0, or the status of the bone building.
  int RecognizeBonesAndJointsIteration(
      const KyrListPtrKyrDRepSeed& working, KyrListPtrKyrDRepSeed& bones,
      KyrListPtrKyrDRepSeed& setAside, KyrListPtrKyrDRepSeed& variableBones,
      KyrListPtrKyrDRepSeed& joints, KyrListPtrKyrDRepSeed& chamfers,
      KyrListPtrKyrDRepSeed& newBones, KyrListPtrKyrDRepSeed& newVariableBones,
      KyrListPtrKyrDRepSeed& newJoints, KyrListPtrKyrDRepSeed& newChamfers,
      KyrListPtrKyrBoneFillet& ignoredBones, KyrListPtrKyrDRepSeed*& cache);
  /// Debug save of the older pass.
  void SaveSortedFaces(const KyrListPtrKyrDRepSeed& working, const KyrListPtrKyrDRepSeed& bones,
                       const KyrListPtrKyrDRepSeed& joints,
                       const KyrListPtrKyrDRepSeed& freeConstant,
                       const KyrListPtrKyrDRepSeed& joined, const KyrListPtrKyrDRepSeed& setAside);

  // KyrGMLiveRibbonSorter_Classification.cpp: piece classification.

  /// Sets aside (`setAside`) the fillet ribbon pieces of `working` that bridge two leaning
  /// fillets of another radius, and those of `excluded`; the others go to `rest`.
  void SplitPiecesByNeighbourRadius(const KyrListPtrKyrDRepSeed& working,
                                    const KyrListPtrKyrDRepSeed& excluded,
                                    KyrListPtrKyrDRepSeed& setAside, KyrListPtrKyrDRepSeed& rest);
  /// Classifies each piece by what lies on its support faces (existing bone and joint fillet
  /// manifolds, faces tagged with pieces under `keyA`, `keyB`, `keyC`); the outputs are appended.
  void ClassifyPiecesBySupports(const KyrListPtrKyrDRepSeed& pieces, int keyA, int keyB, int keyC,
                                const KyrListPtrKyrBoneFillet& ignoredBones,
                                KyrListPtrKyrDRepSeed& freeConstant,
                                KyrListPtrKyrDRepSeed& freeVariable, KyrListPtrKyrDRepSeed& joined,
                                KyrListPtrKyrDRepSeed& undecided, KyrListPtrKyrDRepSeed& skeletons,
                                KyrListPtrKyrDRepSeed& chamfers, KyrListPtrKyrBoneFillet& bonesMet,
                                KyrListPtrKyrJointFillet& jointsMet);
  /// Appends one new bone (owned by the caller) per non-null bone fillet manifold.
  void CreateBoneDataFromBoneFillets(const KyrListPtrKyrBoneFillet& manifolds,
                                     KyrListPtrKyrFilletBoneData& bones);
  /// The new bone of one bone fillet manifold (owned by the caller); nothing for null.
  void CreateBoneDataFromBoneFillet(KyrBoneFillet* manifold, KyrFilletBoneData*& bone);

  // KyrGMLiveRibbonSorter_Joints.cpp: joint building and consolidation.

  /// Appends one new joint per joint found among `faces`; always 0.
  int BuildJoints(const KyrListPtrKyrFace& faces, KyrListPtrKyrFilletJointData& joints,
                  bool connected, bool colour);
  /// Strips from bones the faces of a step made in another order.
  void SortSteppingBones();
  /// Puts together the bones and joints whose faces share one cell manifold.
  void MergeBonesAndJointsSharingCellManifold();

  // KyrGMLiveRibbonSorter_Spheres.cpp: sphere treatment and joint faces on bone supports.

  /// The older sphere treatment: takes out of the joints the spherical groups no bone continues.
  void TreatSpheres();
  /// The advanced sphere treatment.
  void TreatSpheresAdvanced();
  /// Resets the bones whose supports hold joint faces.
  void RemoveJointFacesFromBoneSupports();

  // KyrGMLiveRibbonSorter_ChamferBones.cpp: chamfer bone skins.

  /// Turns the chamfer ribbon pieces of `seeds` into chamfer bones (appended; the caller takes
  /// them over).
  void GetChamferBoneSkins(KyrListPtrKyrDRepSeed& seeds, KyrListPtrKyrChamferBoneData& bones);

  // KyrGMLiveRibbonSorter_ChamferGroups.cpp: chamfer parameter groups and their joining.

  /// Groups the chamfer pieces of `seeds` (edited in place) by parameters; the groups are new
  /// lists that the caller frees.
  static int GroupChamferPiecesByParameters(KyrListPtrKyrDRepSeed& seeds, double tolerance,
                                            KyrListPtrListPOfKyrDRepSeed& groups,
                                            KyrSoftwareConfiguration* configuration, KyrBody* body,
                                            KyrRecognizerContext* context,
                                            KyrListPtrKyrDRepSeed& createdPieces);
  /// Whether `piece`'s sides are crossed with respect to `reference`'s; `found` tells whether a
  /// relation was established either way.
  static bool CompareChamferSupportSides(KyrSoftwareConfiguration* configuration,
                                         KyrGMLiveChamferRibbonPiece* reference,
                                         KyrGMLiveChamferRibbonPiece* piece, bool& found);
  /// Re-recognises `piece` with the parameters of `reference`: 0, or 0x80004005.
  static long DriveChamferPiece(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                KyrGMLiveChamferRibbonPiece* reference,
                                KyrGMLiveChamferRibbonPiece* piece,
                                KyrListPtrKyrDRepSeed& newPieces, KyrRecognizerContext* context,
                                bool crossed);
  /// Whether a lone chamfer piece is valid.
  static bool ValidateChamferPiece(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                   KyrGMLiveChamferRibbonPiece* piece,
                                   KyrRecognizerContext* context);
  /// The two side edge lists of a one-face chamfer piece (emptied first).
  static void ComputeChamferSideEdges(KyrSoftwareConfiguration* configuration,
                                      KyrGMLiveChamferRibbonPiece* piece, KyrListPtrKyrEdge& edges1,
                                      KyrListPtrKyrEdge& edges2);
  /// Whether an edge of `first` and an edge of `second` are connected.
  static bool HaveConnectedEdges(KyrListPtrKyrEdge first, KyrListPtrKyrEdge second);
  /// Whether `a` or `b` equals `c` or `d` as edge sets.
  static bool ShareEdgeList(KyrListPtrKyrEdge a, KyrListPtrKyrEdge b, KyrListPtrKyrEdge c,
                            KyrListPtrKyrEdge d);

  // KyrGMLiveRibbonSorter_ChamferConvexity.cpp: chamfer convexity sort.

  /// Appends the convex chamfer pieces of `seeds` to `lists[0]` and the concave ones to
  /// `lists[1]`, deactivating the others; always 0.
  static int SortChamferPiecesByConvexity(const KyrListPtrKyrDRepSeed& seeds, KyrBody* body,
                                          KyrListPtrKyrDRepSeed lists[2],
                                          KyrSoftwareConfiguration* configuration);

  // KyrGMLiveRibbonSorter_ChamferSupports.cpp: chamfer support skins.

  /// Appends the support skins of one side (new lists, freed by the caller); false on an
  /// inconsistency, with nothing appended.
  bool GetChamferSupportSkins(const KyrListPtrKyrFace& faces, const KyrListPtrKyrDRepSeed& pieces,
                              KyrListPtrListPOfKyrFace& skins);

  // KyrGMLiveRibbonSorter_FilletJoints.cpp: fillet joints.

  /// The fillet joint step: 0, or the result of the joint building in the old way.
  int ComputeFilletJoints(const KyrListPtrKyrDRepSeed& seeds);
  /// Merges pairs of joints sharing one small face: 0 when a merge took place, else 0x80004005.
  long MergeJointsSharingInterferingFaces(KyrListPtrKyrFilletJointData& newJoints);
  /// Resets both joints and all their copies to their merged faces and bones; true.
  bool MergeJoints(KyrFilletJointData* first, KyrFilletJointData* second, KyrFace* face,
                   KyrListPtrKyrFilletJointData& newJoints);
  /// Takes the seeds overlapping `piece` out of the seeds and adds `piece` to the seeds and to
  /// the created seeds (which own it).
  void RegisterCompleteSkeletonPiece(KyrGMLiveFilletCompleteSkeletonPiece* piece);

  // KyrGMLiveRibbonSorter_RadiusRange.cpp: joint face radius range.

  /// Whether `face` is small enough for a fillet joint against the declarative context's fillet
  /// radius bounds.
  bool IsFaceWithinFilletRadiusRange(KyrFace* face);

  // KyrGMLiveRibbonSorter_BoneMerging.cpp: bone merging through joints.

  /// Merges `first` and `second` (possibly one bone) through `joint`; true when merged.
  bool CreateNewFilletPieces(KyrFilletBoneData* first, KyrFilletBoneData* second,
                             KyrFilletJointData* joint);
  /// Whether the two bones can merge through the joint faces; the merged faces and sides are
  /// filled only then.
  bool CanMergeBonesThroughJoint(KyrFilletBoneData* first, KyrFilletBoneData* second,
                                 const KyrListPtrKyrFace& jointFaces, KyrListPtrKyrFace& merged,
                                 KyrListPtrKyrFace& side0, KyrListPtrKyrFace& side1);
  /// Whether the bone faces meet `faces` along a smooth edge.
  bool IsBoneSmoothToFaces(KyrFilletBoneData* bone, const KyrListPtrKyrFace& faces);
  /// Whether both ends of the bone lie on the joint faces.
  bool IsBoneClosedOnJoint(KyrFilletBoneData* bone, const KyrListPtrKyrFace& jointFaces);
  /// The consistency pass over the joint faces of two merged two-radius bones (stores nothing).
  void CheckMergedBoneRadii(KyrFilletBoneData* first, KyrFilletBoneData* second,
                            const KyrListPtrKyrFace& jointFaces, const KyrListPtrKyrFace& side0,
                            const KyrListPtrKyrFace& side1);

  // KyrGMLiveRibbonSorter_BoneBorders.cpp: bone border data.

  /// The bone's border analyzer (cached on the bone, built when missing or when a bone face's
  /// persistent tag equals a non-zero `debugTag`), with its track edges and side vertices when
  /// the outputs are given.
  void GetBoneBorderAnalyzer(KyrFilletBoneData* bone, KyrGMFilletBorderAnalyzer*& analyzer,
                             KyrListPtrKyrEdge* trackEdges1, KyrListPtrKyrEdge* trackEdges2,
                             KyrListPtrKyrVertex* vertices1, KyrListPtrKyrVertex* vertices2,
                             int debugTag);
  /// The track edges and side vertices of the bone faces against the two sides (which are
  /// extended in place); 0.
  int ComputeBoneTrackEdges(const KyrListPtrKyrFace& faces, KyrListPtrKyrFace& side1,
                            KyrListPtrKyrFace& side2, KyrListPtrKyrVertex& vertices1,
                            KyrListPtrKyrVertex& vertices2, KyrListPtrKyrEdge& trackEdges1,
                            KyrListPtrKyrEdge& trackEdges2);
  /// The side data of bone `i` when the edge-crossing switch is off: 0, or 0x80004005 for an
  /// index out of range or a null bone.
  long ComputeBoneSideData(int i, const KyrListPtrKyrFilletBoneData& bones,
                           const KyrListPtrKyrFace& pieceFaces, KyrListPtrKyrVertex& vertices1,
                           KyrListPtrKyrVertex& vertices2, KyrListPtrKyrEdge& trackEdges1,
                           KyrListPtrKyrEdge& trackEdges2, KyrListPtrKyrEdge& absorbed1,
                           KyrListPtrKyrEdge& absorbed2);
  /// Whether `edge` runs along the circular direction of the fillet face at both its ends.
  bool IsEdgeAlongFilletCircle(KyrEdge* edge, KyrFace* face, const KyrListPtrKyrEdge& trackEdges);

  // KyrGMLiveRibbonSorter_EdgeCrossing.cpp: edge crossing test.

  /// Whether bone `i` of `bones` really crosses the candidate pieces (see the file comment);
  /// kept crossings are recorded on the crossed pieces and the pieces appended to `reported`.
  bool KeepEdgeCrossing(int i, const KyrListPtrKyrFilletBoneData& bones,
                        const KyrListPtrKyrFace& pieceFaces, const KyrListPtrKyrDRepSeed& pieces,
                        KyrListPtrKyrDRepSeed& reported, KyrListPtrKyrDRepSeed* objects,
                        int firstKey, int secondKey, bool withoutFirstKey, bool skeleton);
  /// Whether one crossing group is kept (`kept`) and whether it was kept through the extra
  /// vertices of side unknown edges (`keptByExtraVertices`). `sideVertices` are the bone's side
  /// vertices; the sided lists come from the bone's border analyzer.
  void IsCrossingKept(const KyrListPtrKyrFilletBoneData& bones, const KyrListPtrKyrEdge& group,
                      const KyrListPtrKyrFace& boneFaces, const KyrListPtrKyrFace& pieceFaces,
                      const KyrListPtrKyrVertex sideVertices[2],
                      const KyrListPtrKyrVertex trackVertices[2],
                      const KyrListPtrKyrVertex unknownVertices[2],
                      const KyrListPtrKyrEdge& trackEdges, const KyrListPtrKyrEdge sidedTrack[2],
                      const KyrListPtrKyrEdge sidedUnknown[2], bool& kept,
                      bool& keptByExtraVertices);
  /// Whether the group of ends `end1`, `end2` and vertices `groupVertices` joins the two sides.
  bool IsCrossingThroughSides(KyrVertex* end1, KyrVertex* end2,
                              const KyrListPtrKyrVertex& groupVertices,
                              const KyrListPtrKyrVertex& side1, const KyrListPtrKyrVertex& side2,
                              const KyrListPtrKyrFace& boneFaces,
                              const KyrListPtrKyrFace& pieceFaces);
  /// Whether `face` is in either paired list or carries a face-pairing attribute with at least
  /// one pairing face.
  bool IsPairedFace(KyrFace* face);

  // KyrGMLiveRibbonSorter_CrossingGroups.cpp: crossing edge groups and crossed faces.

  /// The groups of crossing edges of `bone` (new edge lists, freed by the caller).
  void GroupCrossingEdges(KyrFilletBoneData* bone, const KyrListPtrKyrEdge& crossing,
                          const KyrListPtrKyrEdge& sharp, const KyrListPtrKyrEdge sidedTrack[2],
                          const KyrListPtrKyrEdge& transversal,
                          const KyrListPtrKyrVertex trackVertices[2],
                          const KyrListPtrKyrVertex unknownVertices[2],
                          KyrListPtrListPOfKyrEdge& groups);
  /// The older split of the faces across a crossing group, by the direction of its edges.
  void SplitCrossedFacesByDirection(const KyrListPtrKyrFilletBoneData& bones,
                                    const KyrListPtrKyrEdge& group,
                                    const KyrListPtrKyrFace& crossFaces,
                                    const KyrListPtrKyrFace& pieceFaces,
                                    const KyrListPtrKyrDRepSeed& touching,
                                    const KyrListPtrKyrEdge& trackEdges,
                                    KyrListPtrKyrFace& pieceSide, KyrListPtrKyrFace& boneSide);
  /// The newer split, by the kind of border edge of the bone; appends the seed lists to report.
  void SplitCrossedFaces(const KyrListPtrKyrEdge& group, bool keptByExtraVertices,
                         const KyrListPtrKyrFace& crossFaces, const KyrListPtrKyrFace& pieceFaces,
                         const KyrListPtrKyrDRepSeed& touching,
                         const KyrListPtrKyrEdge sidedTrack[2],
                         const KyrListPtrKyrEdge& transversal,
                         const KyrListPtrKyrEdge sidedUnknown[2],
                         const KyrListPtrKyrVertex trackVertices[2],
                         const KyrListPtrKyrVertex unknownVertices[2], KyrListPtrKyrFace& pieceSide,
                         KyrListPtrKyrFace& boneSide, KyrListPtrListPOfKyrDRepSeed& reported);

  // KyrGMLiveRibbonSorter_PreComplete.cpp: precomplete joint groups and skeleton.

  /// The joint groups of the bones among the free faces: index-aligned new lists of joint
  /// faces, of bones and of end edges (the caller frees them).
  void ComputePreCompleteJointGroups(const KyrListPtrKyrFilletBoneData& bones,
                                     const KyrListPtrKyrFace& freeFaces,
                                     KyrListPtrListPOfKyrFace& jointFaces,
                                     KyrListPtrListPOfKyrFilletBoneData& jointBones,
                                     KyrListPtrListPOfKyrEdge& jointEdges);
  /// The candidate joint faces of the bones, with per face its bones and end edges (new lists).
  void ComputePreCompleteJointFaces(const KyrListPtrKyrFilletBoneData& bones,
                                    const KyrListPtrKyrFace& freeFaces, bool radiusCheck,
                                    KyrListPtrKyrFace& candidates,
                                    KyrListPtrListPOfKyrFilletBoneData& candidateBones,
                                    KyrListPtrListPOfKyrEdge& candidateEdges);
  /// Adds the two faces of a two-face gap between `reached1` and `reached2` to the bone's own
  /// candidates.
  void AddTwoFaceGapJointFaces(KyrFace* reached1, KyrFace* reached2,
                               const KyrListPtrKyrFace& boneFaces,
                               const KyrListPtrKyrFace& allBoneFaces,
                               const KyrListPtrKyrVertex sideVertices[2],
                               const KyrListPtrKyrFace& candidates, KyrListPtrKyrFace& ownFaces,
                               KyrListPtrListPOfKyrEdge& ownEdges);
  /// One complete-skeleton piece per joint of the preliminary bones: `created` gains every
  /// piece, `trueJoints` those of true joints, `absorbed` the swallowed pieces.
  void ComputePreCompleteSkeleton(const KyrListPtrKyrDRepSeed& working,
                                  KyrListPtrKyrDRepSeed& created, KyrListPtrKyrDRepSeed& trueJoints,
                                  KyrListPtrKyrDRepSeed& absorbed);

  // KyrGMLiveRibbonSorter_JointContext.cpp: joint context faces.

  /// Sorts the neighbours of `pieces` into joint context faces and support faces (appended).
  void GetJointContextFaces(const KyrListPtrKyrDRepSeed& pieces, KyrListPtrKyrFace& contextFaces,
                            KyrListPtrKyrFace& supportFaces);
  /// The supports (`supports`), the supports next to complete-skeleton pieces (`nearSkeleton`,
  /// also in `supports`), the context faces (`context`) and the track edges (`tracks`) of the
  /// pieces (appended).
  void CollectJointContextData(const KyrListPtrKyrDRepSeed& pieces, KyrListPtrKyrFace& supports,
                               KyrListPtrKyrFace& nearSkeleton, KyrListPtrKyrFace& context,
                               KyrListPtrKyrEdge& tracks);
  /// Sorts the neighbours of `pieces` from the collected data (appended to the two outputs).
  void SelectJointContextFaces(const KyrListPtrKyrDRepSeed& pieces,
                               const KyrListPtrKyrFace& supports,
                               const KyrListPtrKyrFace& nearSkeleton,
                               const KyrListPtrKyrFace& context, const KyrListPtrKyrEdge& tracks,
                               KyrListPtrKyrFace& contextFaces, KyrListPtrKyrFace& supportFaces);

  // KyrGMLiveRibbonSorter_MultiStep.cpp: logical multi-step fillets.

  /// Removes from `working` the pieces of the selected steps of multi-step fillets.
  void RemoveLogicalMultiStepFillets(KyrListPtrKyrDRepSeed& working);
  /// Groups the seeds that lean on each other (new lists, freed by the caller).
  void GroupSupportingSeeds(const KyrListPtrKyrDRepSeed& seeds, int key,
                            KyrListPtrListPOfKyrDRepSeed& groups, bool colour);
  /// The neighbours of each bone on each side (new lists), the branching flag and the count of
  /// convexity changes.
  void ComputeBoneNeighbours(const KyrListPtrKyrFilletBoneData& bones,
                             KyrListPtrKyrRawCollint& neighbours1,
                             KyrListPtrKyrRawCollint& neighbours2, bool& branching, int& changes);
  /// The clusters of bones of equal convexity (new lists), their convexities and neighbours.
  void ComputeConvexityClusters(const KyrListPtrKyrFilletBoneData& bones,
                                const KyrListPtrKyrRawCollint& neighbours1,
                                const KyrListPtrKyrRawCollint& neighbours2,
                                KyrListPtrKyrRawCollint& clusters, KyrRawCollint& convexities,
                                KyrListPtrKyrRawCollint& clusterNeighbours);
  /// The older selection of steps: appends the objects of the selected bones to `selected`.
  void SelectStepSegments(const KyrListPtrKyrFilletBoneData& bones,
                          const KyrListPtrKyrRawCollint& neighbours1,
                          const KyrListPtrKyrRawCollint& neighbours2, int changes, bool branching,
                          KyrListPtrKyrDRepSeed& selected);

  // KyrGMLiveRibbonSorter_Bones.cpp: fillet bone building.

  /// Turns `seeds` (minus `excluded`) into bones (appended; owned by the caller): 0, or E_FAIL
  /// from the older ribbon step.
  int BuildFilletBones(const KyrListPtrKyrDRepSeed& seeds, const KyrListPtrKyrDRepSeed& excluded,
                       KyrListPtrKyrFilletBoneData& bones, KyrListPtrKyrFilletBoneData& twoRadius,
                       KyrListPtrKyrFilletBoneData* mixed, bool keepPieces, bool propagation,
                       bool colour);
  /// Splits the fillet ribbon pieces of `seeds` by their convexity in `body`: 0, or E_FAIL when
  /// a piece has neither convexity.
  int SplitPiecesByConvexity(const KyrListPtrKyrDRepSeed& seeds, KyrBody* body,
                             KyrListPtrKyrDRepSeed& convex, KyrListPtrKyrDRepSeed& concave);

  // KyrGMLiveRibbonSorter_RadiusGroups.cpp: radius grouping of fillet pieces.

  /// Groups the pieces by radius (new lists, freed by the caller): 0 or E_FAIL.
  int GroupPiecesByRadius(const KyrListPtrKyrDRepSeed& seeds, double tolerance,
                          KyrListPtrListPOfKyrDRepSeed& groups, KyrRawColldouble& radii,
                          KyrRawCollint& types);
  /// Groups the pieces by convexity, radius and smooth skin.
  int GroupPiecesByRadiusAndSkin(const KyrListPtrKyrDRepSeed& seeds,
                                 KyrSoftwareConfiguration* configuration, KyrBody* body,
                                 double tolerance, KyrListPtrListPOfKyrDRepSeed& groups,
                                 KyrRawColldouble& radii);
  /// Groups the pieces of the radius-and-skin groups that share pieces; always 0.
  int GroupPiecesSharingRadius(const KyrListPtrKyrDRepSeed& seeds,
                               KyrSoftwareConfiguration* configuration, KyrBody* body,
                               double tolerance, KyrListPtrListPOfKyrDRepSeed& groups);

  // KyrGMLiveRibbonSorter_Propagation.cpp: fillet piece propagation.

  /// Grows ribbons of fillet pieces; the outputs other than the face lists may be null.
  void PropagateFilletPieces(const KyrListPtrKyrDRepSeed& seeds,
                             KyrListPtrListPOfKyrFace& ribbonFaces, bool strict,
                             bool convexityCheck, bool radiusCheck,
                             KyrListPtrListPOfKyrDRepSeed* ribbonPieces, KyrRawCollint* convexities,
                             KyrRawCollint* types, bool colour);
  /// The fillet border analyzer of a fillet ribbon piece, built once and cached on the piece;
  /// nothing is written for another seed.
  void GetBorderAnalyzer(KyrDRepSeed* seed, bool runSide, KyrGMFilletBorderAnalyzer*& analyzer,
                         int faceKind);

  // KyrGMLiveRibbonSorter_BoneSupports.cpp: bone support faces.

  /// The two support sides of a ribbon of pieces (appended): 0, or E_FAIL from the older siding.
  int ComputeBoneSupports(const KyrListPtrKyrDRepSeed& pieces, KyrListPtrKyrFace& side1,
                          KyrListPtrKyrFace& side2);
  /// Sides the candidate supports through the fillet support sider.
  void SideSupportFaces(const KyrListPtrKyrFace& candidates, const KyrListPtrKyrDRepSeed& pieces,
                        KyrListPtrKyrFace& side1, KyrListPtrKyrFace& side2);
  /// The older siding of support skins: 0, or E_FAIL when three skins or more stay apart.
  int AssignSkinsToSides(const KyrListPtrKyrDRepSeed& pieces, KyrListPtrListPOfKyrFace& skins,
                         KyrListPtrKyrFace& side1, KyrListPtrKyrFace& side2);

  // KyrGMLiveRibbonSorter_VariableRadii.cpp: variable bone end radii.

  /// Stores the two end radii of a variable bone: 0, or E_FAIL.
  int ComputeVariableBoneRadii(const KyrListPtrKyrDRepSeed& pieces, KyrFilletBoneData* bone);

  // KyrGMLiveRibbonSorter_OlderRibbons.cpp: older ribbon building.

  /// The ribbons of the older bone building (new lists, freed by the caller): 0 or E_FAIL.
  int BuildRibbonsByRadius(const KyrListPtrKyrDRepSeed& allSeeds,
                           const KyrListPtrKyrDRepSeed& seeds,
                           KyrListPtrListPOfKyrFace& ribbonFaces,
                           KyrListPtrListPOfKyrDRepSeed& ribbonSeeds, KyrRawColldouble& radii,
                           KyrRawCollint& convexities, KyrRawCollint& types, bool propagation,
                           bool colour);
  /// Splits skins along the edges where the constant radius jumps: 0 or E_FAIL.
  int SplitSkinsAtRadiusBreaks(const KyrListPtrKyrDRepSeed& seeds,
                               const KyrListPtrListPOfKyrFace& skins, double tolerance,
                               KyrListPtrListPOfKyrFace& splitSkins);
  /// Reduces a break chain with a T-vertex: 1 without T-vertex, 0 when resolved, else E_FAIL.
  int ResolveTJunctionChain(const KyrListPtrKyrEdge& chain, const KyrListPtrKyrEdge& breakEdges,
                            KyrListPtrKyrEdge& resolved);

  // KyrGMLiveRibbonSorter_JointFillet.cpp: bones of a joint fillet.

  /// Appends the bones hidden in an existing joint fillet (owned by the caller): the status of
  /// the joint-ribbon computation, E_FAIL for a null joint fillet or an incomplete ribbon.
  int CreateBonesOfJointFillet(KyrJointFillet* jointFillet, KyrListPtrKyrFilletBoneData& bones,
                               bool colour);

  // KyrGMLiveRibbonSorter_StepTypes.cpp: joint step types and joint cell manifolds.

  /// One step type per cell manifold of `manifolds` around joint `i` (emptied first).
  void GetJointCellManifoldTypes(int i, const KyrListPtrKyrCellManifold& manifolds,
                                 KyrRawCollint& types);
  /// One step type per face of `adjacentFaces` around the joint faces (emptied first).
  void ComputeStepTypes(const KyrListPtrKyrFace& jointFaces, const KyrListPtrKyrFace& adjacentFaces,
                        KyrRawCollint& types);
  /// The cell manifolds of joint `i` (emptied first), of its context faces (emptied first) and
  /// of its support faces (appended).
  void GetJointCellManifolds(int i, KyrListPtrKyrCellManifold& jointManifolds,
                             KyrListPtrKyrCellManifold& contextManifolds,
                             KyrListPtrKyrCellManifold& supportManifolds);

 private:
  // KyrGMLiveRibbonSorter_Attributes.cpp: readers of the face tags.

  /// The address tagged on `face` under `key` (an 8-byte tag), or null.
  static void* GetObjectAttribute(KyrFace* face, int key);
  /// The int32 tagged on `face` under `key` (a 4-byte tag) in `value`; false when untagged.
  static bool GetIntAttribute(KyrFace* face, int key, int& value);
  /// The index of `key` in the registry (from 1), 0 when absent.
  int FindAttributeKey(int key) const;

  // KyrGMLiveRibbonSorter_Run.cpp: helpers.

  /// The steps of `Run`, between the start and the end of its timer.
  int RunSteps();
  /// Debug display of the border edges of `faces` that bound two faces of the body, by their
  /// sharpness between those faces: smooth within half a degree (0, 15, 0), smooth within the
  /// tolerance object's angle (0, 15, 15), sharp (15, 0, 0); each such edge gets thickness 3.
  void ColourEdgeSharpness(const KyrListPtrKyrFace& faces) const;

  /// The configuration's level of the empty name.
  int Level() const;
  /// The tolerance object of the factory, or the default one.
  const KyrTolerance& Tolerance() const;
  /// The radius of `piece` used by the reference-radius filter: its constant radius, or its
  /// largest sample radius when variable fillets are authorised and the piece is variable;
  /// false when the samples cannot be read.
  bool PieceRadius(KyrGMLiveFilletRibbonPiece* piece, double& radius) const;

  // KyrGMLiveRibbonSorter_Classification.cpp: radius comparisons.

  /// The tolerant comparison of two radii: -1, 0 or 1, with the tolerance `_LengthTolerance` +
  /// max(|a|, |b|) times the relative-test epsilon of the default tolerance object.
  int CompareRadii(double a, double b) const;
  /// The radius match of the classification: within 1.1 times `_LengthTolerance` at older
  /// levels, the live fillet utilities' match at newer ones.
  bool ClassificationRadiiMatch(double a, double b) const;
  /// The largest and smallest radius of `piece` (its constant radius twice, unless variable
  /// fillets are authorised and it is variable); false after a null report when the samples
  /// cannot be read.
  bool PieceRadiusRange(KyrGMLiveFilletRibbonPiece* piece, double& largest, double& smallest) const;
  /// The radii of the two end samples of `piece` (its constant radius and 0, unless variable
  /// fillets are authorised and it is variable); false after a null report on failure.
  bool PieceEndRadii(KyrGMLiveFilletRibbonPiece* piece, double& first, double& second) const;
  /// The frontier continuity of two face sets (2 smooth), by the static form with flag 0 and
  /// the tolerance object's angle.
  short FrontierContinuity(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second) const;

  // KyrGMLiveRibbonSorter_EdgeCrossing.cpp: switches of the crossing test.

  /// Whether the bone's side data come from its border analyzer: at or above the level
  /// `FilletRecog_KeepEdgeCrossing`, or with the debug switch "KeepEdgeCrossing" (read at every
  /// call, only when debugging is available).
  bool KeepSwitch() const;
  /// Whether `faces` is one three-sided face of the body.
  bool IsOneThreeSidedFace(const KyrListPtrKyrFace& faces) const;

  // KyrGMLiveRibbonSorter_Records.cpp: deletion of the result records.

  /// Deletes every record of the list and empties it.
  static void DeleteBones(KyrListPtrKyrFilletBoneData& bones);
  static void DeleteJoints(KyrListPtrKyrFilletJointData& joints);
  static void DeleteChamferBones(KyrListPtrKyrChamferBoneData& bones);

  KyrSoftwareConfiguration* _Config = nullptr;
  KyrGeoFactory* _Factory = nullptr;
  KyrBody* _Body = nullptr;
  void* _CellFollower = nullptr;
  KyrLiveBody* _LiveBody = nullptr;
  double _LengthTolerance = 0.0;
  double _AngleTolerance = 0.0;
  KyrDeclarativeContext* _DeclarativeContext = nullptr;
  KyrRecognizerContext* _RecognizerContext = nullptr;
  int _DeclarativeApplication = -1;
  KyrDeclarativeManifoldAgent* _Agent = nullptr;
  bool _KeepBonesWithoutSupports = false;
  bool _VariableFilletAuthorized = false;
  bool _PairingFilletFilterEnabled = false;
  double _PairingFilletFilterValue = 0.0;
  KyrListPtrKyrFace _PairedFaces[2];
  KyrRawColldouble _PairingValues;
  KyrListPtrKyrDRepSeed _Seeds;
  KyrListPtrKyrDRepSeed _CreatedSeeds;
  KyrListPtrKyrFace _ChamferInputFaces;
  KyrListPtrKyrDRepSeed _CreatedChamferPieces;
  KyrCellManifoldHashTable _InputCellManifolds;
  KyrCellManifoldHashTable _OtherCellManifolds;
  KyrListPtrKyrFilletBoneData _PreliminaryBones;
  KyrListPtrKyrFilletBoneData _Bones;
  KyrListPtrKyrFilletJointData _Joints;
  KyrListPtrKyrChamferBoneData _ChamferBones;
  KyrListPtrKyrFilletBoneData _VariableBones;
  KyrDRepSeedsContainer _SeedsContainer;
  KyrRawCollint _AttributeKeys;
  KyrListPtrListPOfKyrCell _AttributeCells;
  int _BoneAttributeKey = 0;
  KyrListPtrKyrFace _CrossingFaces1;
  KyrListPtrKyrFace _CrossingFaces2;
  KyrListPtrListPOfKyrDRepSeed _CrossingLists1;
  KyrListPtrOf<KyrListPtrListPOfKyrFace> _CrossingLists2;
};
