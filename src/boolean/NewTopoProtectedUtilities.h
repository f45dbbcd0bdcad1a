#pragma once

#include "KyrListTypes.h"

class KyrAdaptiveHashTable;
class KyrBody;
class KyrCell;
class KyrCheckDiagnosis;
class KyrCloneManager;
class KyrEdge;
class KyrExtTopOperator;
class KyrFace;
class KyrGeoFactory;
class KyrLoop;
class KyrMathVector;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrPointOnEdgeCurve;
class KyrRawCollint;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrSurLimits;
class KyrSurface;
class KyrTopData;
class KyrTopOperator;
class KyrTopology;
class KyrVertex;

/// The exported face of the boolean support procedures: other libraries and other parts of this
/// one call these members instead of the procedures of KyrSubdBooleanOperators. Most members
/// forward at once to one procedure, arguments in the same order; IsVolumic and the members
/// marked "own body" do their own work. No data, no instances.
class NewTopoProtectedUtilities {
 public:
  NewTopoProtectedUtilities() = delete;

  /// KyrSubdBooleanOperators::ActivateBody.
  static void ActivateBody(KyrBody* body);
  /// Own body: maps `computed` onto `result` with the platform's bodies mapping within
  /// `tolerance`; FALSE when the two are one object (after a line on `output`), when the bodies
  /// do not map or cannot be compared. `flag` is the caller's mapping option; the platform's
  /// mapping has a single mode, so it changes nothing. A null body is a null report and FALSE.
  static unsigned char BodyMapping(KyrBody* computed, KyrBody* result, double tolerance,
                                   KyrOrxOutput* output, unsigned char flag);
  /// Own body: runs the create-domains tool on `cells` with `orientations` (may be shorter than
  /// the cells), in `body` or a new body of `factory`, with a local journal on the configuration
  /// of `data`: the local journal is copied into `journal` when given and handed to the journal
  /// of `data` when it holds one. Answers the body (null for no cell). A platform error is raised
  /// again after the clean-up (a body made here is then removed).
  static KyrBody* CallCreateTopDomains(KyrGeoFactory* factory, KyrTopData* data,
                                       const KyrListPtrKyrCell& cells,
                                       const KyrRawCollint& orientations,
                                       KyrListPtrKyrDomain* domains, KyrOrxJournalList* journal,
                                       KyrBody* body);
  /// Checks that no object of `factory` is left touched: the check diagnostic 0, or 2 when some
  /// object is (KyrSubdBooleanOperators::CheckResidualTouchedInFactory).
  static int CheckResidualTouchedInFactory(KyrGeoFactory* factory, KyrOrxOutput* output);
  /// Checks the self-intersections of `body` that none of `inputs` had.
  static unsigned char CheckSelfIntersectionsNotInInputs(KyrSoftwareConfiguration* configuration,
                                                         KyrBody* body, KyrOrxJournalList* journal,
                                                         const KyrListPtrKyrBody& inputs,
                                                         KyrOrxOutput* output);
  /// KyrSubdBooleanOperators::CleanTemporaryBoolean with 0 (then inactivates).
  static void CleanTemporaryBoolean(KyrBody* body);
  /// KyrSubdBooleanOperators::CleanTemporaryBoolean with 1 (no inactivation).
  static void CleanTemporaryBooleanWithoutActivate(KyrBody* body);
  /// The gap of an edge or a vertex of the active body.
  static double ComputeGapInActiveBody(KyrCell* cell);
  /// KyrSubdBooleanOperators::CreateBodiesForError.
  static void CreateBodiesForError(const KyrListPtrKyrBody& inputs, KyrGeoFactory* factory,
                                   KyrSoftwareConfiguration* configuration,
                                   KyrListPtrKyrBody& erroneousInputs,
                                   const KyrAdaptiveHashTable& tableA,
                                   KyrListPtrKyrBody& errorBodiesA,
                                   const KyrAdaptiveHashTable* tableB,
                                   KyrListPtrKyrBody* errorBodiesB);
  /// KyrSubdBooleanOperators::CreateBodyFromTopologies.
  static KyrBody* CreateBodyFromTopologies(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           const KyrListPtrKyrTopology& topologies);
  /// KyrSubdBooleanOperators::CreateBodyFromTopology.
  static KyrBody* CreateBodyFromTopology(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration,
                                         KyrTopology* topology);
  /// KyrSubdBooleanOperators::CreateOrdersFromCuttingBody.
  static void CreateOrdersFromCuttingBody(KyrSoftwareConfiguration* configuration, KyrBody* first,
                                          KyrBody* second, KyrBody* cuttingBody,
                                          KyrOrxJournalList& journal, unsigned char asModification);
  /// KyrSubdBooleanOperators::CreatePointInsideFace.
  static KyrBody* CreatePointInsideFace(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration, KyrFace* face,
                                        KyrVertex** vertex);
  /// KyrSubdBooleanOperators::DiscretizeSurLimitsRespectingMaxLimits.
  static void DiscretizeSurLimitsRespectingMaxLimits(KyrSurface& surface, KyrSurLimits& limits,
                                                     unsigned char flag);
  /// KyrSubdBooleanOperators::DismantleLoop.
  static void DismantleLoop(KyrSoftwareConfiguration& configuration, KyrLoop& loop,
                            KyrListPtrKyrEdge& edges, KyrListPtrKyrPCurve& pcurves,
                            KyrListPtrKyrCrvLimits& limits, KyrListValShort& orientations);
  /// KyrSubdBooleanOperators::DuplicateOnlyBody.
  static KyrBody* DuplicateOnlyBody(KyrBody& body, KyrSoftwareConfiguration& configuration,
                                    KyrOrxJournalList* journal, int type, unsigned char flag);
  /// KyrSubdBooleanOperators::EliminateCuttingRedondancies, edge form.
  static void EliminateCuttingRedondancies(KyrEdge* edge, KyrShell* shell);
  /// KyrSubdBooleanOperators::EliminateCuttingRedondancies, vertex form.
  static void EliminateCuttingRedondancies(KyrVertex* vertex);
  /// Whether the two faces of the one shell of `body` share their border and coincide.
  static unsigned char FacesHaveCommonBorderAndAreCoincident(
      KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* body,
      double tolerance);
  /// KyrSubdBooleanOperators::FullTopologyDuplication.
  static KyrTopology* FullTopologyDuplication(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrTopology* topology, KyrCloneManager** manager);
  /// KyrSubdBooleanOperators::GetAllTouchedObjectsInFactory.
  static void GetAllTouchedObjectsInFactory(KyrGeoFactory* factory, KyrAdaptiveHashTable& objects);
  /// KyrSubdBooleanOperators::GetIntersectionEdgesOnShell.
  static void GetIntersectionEdgesOnShell(KyrShell* shell, KyrListPtrKyrEdge& edges);
  /// KyrSubdBooleanOperators::GetNormalToFaceOnPOEC.
  static void GetNormalToFaceOnPOEC(KyrPointOnEdgeCurve* point, KyrEdge* edge, KyrFace* face,
                                    KyrMathVector& normal, int& found);
  /// KyrSubdBooleanOperators::HomeMadeDump, body form.
  static void HomeMadeDump(KyrBody* body);
  /// KyrSubdBooleanOperators::HomeMadeDump, cell form.
  static void HomeMadeDump(KyrCell* cell);
  /// Whether a body has no full cell.
  static int IsBodyWithoutFull(KyrTopology* topology);
  /// Own body: 1 when every domain of `body` (null entries skipped) has dimension 3; 0 for a
  /// body without domain or with a domain of another dimension. A null body is a null report and
  /// 0. (Boolean bytes of this class: 1 TRUE, 0 FALSE.)
  static unsigned char IsVolumic(KyrBody* body);
  /// Merges the full cells of `shell` into their linked domains.
  static void MergeFullCellsIntoLinkedDomains(KyrBody* body, KyrShell* shell,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrOrxJournalList* journal);
  /// KyrSubdBooleanOperators::MergedCurvesSimplify with a fifth argument 0.
  static KyrBody* MergedCurvesSimplification(KyrBody* body, const KyrListPtrKyrCell& cells,
                                             KyrOrxJournalList* journal,
                                             KyrSoftwareConfiguration* configuration);
  /// KyrSubdBooleanOperators::RelimitBody: KyrTopBooleanOperator::RelimitBodyInternal with
  /// `body`, `relimiting` and `mode` in that order (the first relimits the second), run by a
  /// temporary boolean operator; `flag` asks for no simplification.
  static KyrBody* RelimitBody(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                              KyrBody* relimiting, KyrTopOperator* caller, int mode,
                              unsigned char flag);
  /// Own body: relimits `second` by the solid `first` (relimit-by-volume operator, selection type
  /// 1: what lies inside), reporting into `journal` (may be null); null for a result without
  /// domain, which is removed from the factory. A missing argument is a null report and null.
  static KyrBody* RelimitByVolume(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                  KyrBody* first, KyrBody* second, KyrOrxJournalList* journal);
  /// The container faces of a cutting edge.
  static void RetrieveContainerFacesFromCuttingEdge(KyrEdge* edge, KyrListPtrKyrFace& faces,
                                                    KyrRawCollint& integers);
  /// The model cells that contain the intersection vertices of a cutting vertex.
  static void RetrieveContainersFromCuttingVertex(KyrVertex* vertex, KyrListPtrKyrCell& cells);
  /// The first-level cells of `topology`, volumes left out.
  static void RetrieveFirstLevelCellsNoVolumes(KyrAdaptiveHashTable& cells, KyrTopology* topology);
  /// KyrSubdBooleanOperators::SimplifyNewerMonoBody.
  static void SimplifyNewerMonoBody(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                    const KyrListPtrKyrBody& inputs, KyrBody* result,
                                    KyrOrxJournalList* journal);
  /// Compacts the tags of `factory` when `limit` is 0 or its tag count has reached `limit`.
  static void TassTagsForWuz(KyrGeoFactory* factory, unsigned int limit);
  /// Moves the warnings of the first operator to the second (four forms).
  static void TransferWarning(KyrExtTopOperator* from, KyrExtTopOperator* to);
  static void TransferWarning(KyrExtTopOperator* from, KyrTopOperator* to);
  static void TransferWarning(KyrTopOperator* from, KyrTopOperator* to);
  static void TransferWarning(KyrTopOperator* from, KyrExtTopOperator* to);
  /// Own body: TRUE when no free edge of `shellBody` (one bounding fewer than two faces) lies
  /// inside a volume of `volumeBody`; TRUE without shell body. Every body made for the check is
  /// removed. A missing factory or volume body is a null report and FALSE.
  static unsigned char VerifyShellsAreCompletelySplitting(KyrGeoFactory* factory,
                                                          KyrSoftwareConfiguration* configuration,
                                                          KyrBody* shellBody, KyrBody* volumeBody);
  /// Own body: TRUE when every free end of the wires of `wireBody` (an extremity of one wire
  /// only) lies on a cell of `other`; TRUE without wire body. A domain that is not a wire is a
  /// null report and is skipped.
  static unsigned char VerifyWiresAreCompletelySplitting(KyrBody* wireBody, KyrBody* other);
};
