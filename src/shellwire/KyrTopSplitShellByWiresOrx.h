#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrSubdArrayArrayArrayVqEdgePPP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayVqBodyP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrTopSplitShellByWires.h"

class CellHashTableAssocList;
class HashTableAssocIntList;
class HashTableAssocList;
class KyrAdaptiveHashTable;
class KyrCell;
class EdgeOrientationTable;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournal;
class KyrOrxStream;
class KyrRawCollint;
class KyrSubdArrayArrayBndingEdgePP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVqEdgeP;
class KyrSubdEdge;
class KyrSubdFace;
class KyrSubdOccurence;
class KyrTopologicalOperator;
class KyrVq_NOrx;
class KyrVqBody;
class KyrVqEdge;
class KyrVqWire;
class SplitShellByWires_OrientationTable;

/// The implementation of the split of a shell by wires (see KyrTopSplitShellByWires).
///
/// One run (KyrTopSplitShellByWiresOrx_Run.cpp): checks the splitting bodies, gathers the wires in
/// a work body and lays them down on the shell with the lay-down of wires, collects the laid-down
/// edges of every wire, prolongs open wires with the extrapolation tool when one is set, cuts the
/// shell along the result, disconnects the cut shells and rebuilds one result shell per piece, and
/// writes the work journal and the caller's journal. The operator runs once.
///
/// Errors: the engine internal error 0x2000d for every broken precondition (missing bodies, a
/// body to split without shells or with a volume shell, a null splitting body, a second run);
/// "TopOpInInvalidSplittingWire_ERR_6630" (catalogue "KyrTopologicalOperators") for a splitting
/// body that is not one wire; "TopObInBoolIncompleteCut_ERR_4503" and
/// "TopObInBoolConfusedWiresInSplitShellByWires_ERR_4710" (catalogue "KyrTopologicalObjects")
/// for wires that do not split completely, resp. share an edge after the lay-down.
class KyrTopSplitShellByWiresOrx : public KyrTopSplitShellByWires {
 public:
  /// The split of `surfacicBody` by the bodies of `splittingBodies` (the operator takes the
  /// array over). See the class comment for the refusals.
  KyrTopSplitShellByWiresOrx(KyrGeoFactory* factory, const KyrTopData* data,
                             KyrSubdArrayVqBodyP* splittingBodies, KyrVqBody* surfacicBody);
  /// Deletes the array of splitting bodies, the edge tables, the tool, the orientation tables
  /// and the work journal; leaves every body alone but those that locate the error of a failed
  /// run and that only the error information still holds, which go with their domains
  /// (KyrFailedRunLeftovers::DropErrorLocationsOf). A missing factory is the engine internal
  /// error.
  ~KyrTopSplitShellByWiresOrx() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// "TopSplitShellByWires".
  const char* GetOperatorId() const override;
  bool IsRecordable() const override { return true; }
  /// The base's result.
  KyrBody* GetResult() override;
  using KyrTopOperator::GetResult;

  // KyrTopSplitShellByWiresOrx.cpp: options.
  void SetExtrapolTool(KyrBaseUnknown* object) override;
  void SetExtrapolTool(KyrExtrapolTool* tool) override;
  void SetComputeOrientations(unsigned char compute) override { _ComputeOrientations = compute; }
  void SetStopExtrapolationsAtFirstIntersection(unsigned char stop) override {
    _StopExtrapolationsAtFirstIntersection = stop;
  }
  void SetComputeShellWireInclusion(unsigned char compute) override {
    _ComputeShellWireInclusion = compute;
  }
  void ReservedOperation() override {}
  void SetForceCodeSpecialLevel(int32_t level) override { _ForceCodeSpecialLevel = level; }
  void SetCheckWiresAreCompletelySplitting(unsigned char check) override {
    _CheckWiresAreCompletelySplitting = check;
  }
  void SetRemergeMode(int16_t mode) override { _RemergeMode = mode; }

  /// Saves the surfacic body, the splitting bodies and the result bodies through `debug`.
  void SaveInputsAndResults(KyrVq_NOrx* debug);

  /// Declares the inputs: the surfacic body as a copied input (kind 33), then each splitting
  /// body as an uncopied one (kind 32); then the base's declaration. A missing surfacic body or
  /// a null splitting body is the engine internal error.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The common dump, then the banner line, the tags of the inputs and the options, one per
  /// line.
  void Dump(KyrOrxOutput& out) override;

  // KyrTopSplitShellByWiresOrx_Record.cpp
  /// The common input record, then one block: "iVersion" 8, "ExtrapolMode",
  /// "ComputeOrientations", "StopExtrapolationsAtFirstIntersection" (booleans), then with empty
  /// labels the forced level (long), the inclusion and the completeness options (booleans).
  void WriteInput(KyrOrxStream& stream) override;
  /// The common output record, then one block: whether an orientation table was computed
  /// (boolean, empty label) and, when it was, the table.
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The common reading, then (for an operator loaded from a record of version 7 on, or made
  /// here) the table block, kept as the reference table. A reference without factory is the
  /// engine internal error.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// The common validation of the result, then the comparison of the computed orientation table
  /// with the reference one (status line "   OrientationTablesComparison : succeded" or
  /// "... : failed").
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// The common output dump, then the computed orientation table.
  void DumpOutput(KyrOrxOutput& out) override;
  /// The common output check, then, when orientations are computed, the coherence of the
  /// boundary queries.
  int CheckOutput(KyrOrxOutput& out) override;
  /// The version of the replayed input record (-1 when not replayed).
  void SetInputStreamVersion(int32_t version) { _InputStreamVersion = version; }
  /// The orientation table read back from a recorded output, null when none.
  SplitShellByWires_OrientationTable* GetReferenceOrientationTable() const {
    return _ReferenceOrientationTable;
  }

  // KyrTopSplitShellByWiresOrx_Replay.cpp
  /// The framework's run; with the replay save directory set, the run is recorded there under
  /// the keep name "TopSplitShellByWires" instead (the recording settings are restored after).
  int Run() override;
  /// The value of "SSBW_SaveDirectoryForOrxReplays", read once per process (null when unset).
  static const char* GetSaveDirectoryForReplays();

  // KyrTopSplitShellByWiresOrx_Run.cpp
  /// The own run: answers 0; every failure is thrown.
  int RunOperator();

  // KyrTopSplitShellByWiresOrx_Results.cpp
  void GetResultBodies(KyrListPtrKyrBody& bodies, KyrListPtrOrxVoidP* edgeLists) override;
  void GetWiresOrientations(KyrShell* shell, KyrListPtrKyrBody& wireBodies,
                            KyrRawCollint& orientations, unsigned char& onBorder,
                            int32_t& index) override;
  void GetEdgesAlongWires(KyrBody* body, KyrListPtrKyrWire& wires, int32_t*& counts,
                          KyrEdge***& edgeArrays) override;
  void GetShellsWithOrientation(KyrBody* splittingBody, int32_t value,
                                KyrListPtrKyrShell& shells) override;
  void GetResultBodiesAlongWire(KyrWire* wire, KyrListPtrKyrBody& bodies, int32_t*& counts,
                                KyrEdge***& edgeArrays) override;
  void GetResultBodiesBoundedByAllWires(KyrListPtrKyrBody& bodies, unsigned char mode) override;
  void CheckShellWireInclusion() override;
  KyrOrxOutput& DumpOrientationTable(KyrOrxOutput& out) override;
  /// The boundary composition of the result shell `shell`, as the output check asks it: the
  /// splitting bodies that bound it with their non-zero orientations (its sides), whether it
  /// touches the free boundary and its index (GetWiresOrientations).
  void GetBoundaryComposition(KyrShell* shell, KyrListPtrKyrBody& inputBodies, KyrRawCollint& sides,
                              unsigned char& onBorder, int32_t& index);
  /// The result shells that the splitting body `inputBody` bounds on `side`
  /// (GetShellsWithOrientation).
  void IsBoundaryOf(KyrBody* inputBody, int32_t side, KyrListPtrKyrShell& shells);

  // KyrTopSplitShellByWiresOrx_Journal.cpp
  void FillResultJournal(KyrBody* result, KyrOrxJournalList* journal) override;
  void AppendWorkJournalTo(KyrOrxJournalList* journal) override;
  /// A new table (owned by the caller) of the edges the active creation items of `journal`
  /// (may be null) made, each with its creation item. An edge made twice is the engine internal
  /// error.
  static KyrOrxHashTableWithAssoc* BuildCreatedEdgesTable(KyrOrxJournalList* journal);
  /// Makes inactive every active item of `node` (an item or a list, recursively) that carries
  /// an information record.
  static void DeactivateItemsWithInfo(KyrOrxJournal* node);
  /// The older update of the edge arrays after a journalled step: replaces every wire edge by
  /// its last images in `gathering` (reporting a subdivision into the work journal when there
  /// are several) and every prolongation edge by its pieces (reporting their creation); deletes
  /// `gathering`.
  void IntegrateStepJournal(KyrOrxJournalList* step, KyrOrxJournalList* gathering,
                            KyrSubdArrayArrayVqEdgePP* WireEdges,
                            KyrSubdArrayArrayVqEdgePP* ExtrapolationEdges, KyrVqBody* body,
                            KyrTopologicalOperator* cutting);

  /// The caller's journal of a run: the modifications and subdivisions of faces of `work`, then
  /// for each edge of `boundingEdges` along a wire or the free boundary, a modification (one
  /// parent) or creation (several) from its parents among the edges of the splitting wires
  /// `boundaries` (absorptions count from the level of "SSBW_DiscoCreatesEdge" on), and the
  /// deletion of the border edges made only from several parents. Nothing without both
  /// journals.
  static void FillCallerJournal(KyrOrxJournalList* work, KyrOrxJournalList* caller,
                                KyrSubdArrayArrayArrayVqEdgePPP& boundingEdges,
                                KyrSubdArrayArrayBndingEdgePP& boundaries, int level);

  // KyrTopSplitShellByWiresOrx_Checks.cpp
  /// Null when the bodies of `bodies` (may be null) are each exactly one wire, or below the
  /// proper-error level; otherwise a new "TopOpInInvalidSplittingWire_ERR_6630". Never throws
  /// for invalid bodies.
  static KyrError* CheckSplittingWires(KyrSubdArrayVqBodyP* bodies,
                                       KyrSoftwareConfiguration* configuration);
  /// The array of the implementation bodies of `bodies` (owned by the caller); below the
  /// proper-error level of `data`'s configuration every body is verified on the way.
  static KyrSubdArrayVqBodyP* ConvertSplittingBodies(KyrTopData* data, KyrListPtrKyrBody& bodies);
  /// Appends to `array` the implementation body of each body of `bodies` (null for null).
  static void FillSplittingBodiesArray(KyrListPtrKyrBody& bodies, KyrSubdArrayVqBodyP& array);
  /// Makes in `array` the verified implementation bodies of `bodies`; a body that is not one
  /// wire is the engine internal error, and `array` then stays null.
  static void ConvertAndCheckSplittingBodies(KyrListPtrKyrBody* bodies,
                                             KyrSubdArrayVqBodyP*& array);
  /// Throws "TopObInBoolConfusedWiresInSplitShellByWires_ERR_4710", located on the input cells
  /// behind the shared edges, when an edge occurs twice in `WireEdges`.
  void CheckConfusedWires(KyrSubdArrayArrayVqEdgePP* WireEdges);
  /// Inserts into `shared` every edge met twice over the inner arrays; answers 1 when any was.
  static unsigned char FindSharedEdges(KyrSubdArrayArrayVqEdgePP* arrays,
                                       KyrAdaptiveHashTable& shared);
  /// Takes out of every inner array the edges whose start vertex is their end vertex.
  static void RemoveDegeneratedEdges(KyrSubdArrayArrayVqEdgePP* arrays);
  /// Takes out of every inner array the edges of `table`.
  static void RemoveEdgesInTable(KyrAdaptiveHashTable& table, KyrSubdArrayArrayVqEdgePP* arrays);

  // KyrTopSplitShellByWiresOrx_Support.cpp
  /// Splits the entries of `a` and `b` into those of `a` only, of `b` only and of both (in b's
  /// order); duplicates stay.
  static void SplitArraysByMembership(KyrSubdArrayVqEdgeP& a, KyrSubdArrayVqEdgeP& b,
                                      KyrSubdArrayVqEdgeP& aOnly, KyrSubdArrayVqEdgeP& bOnly,
                                      KyrSubdArrayVqEdgeP& common);
  /// Appends the entries of `source` to `destination`, in order.
  static void AppendArray(KyrSubdArrayVqEdgeP& destination, const KyrSubdArrayVqEdgeP& source);
  /// Appends to `out`, once each, the inner arrays of `first` then of `second` that hold
  /// `element` (a null inner array of `first` is the engine internal error).
  static void CollectArraysContaining(KyrVqEdge* element, KyrSubdArrayArrayVqEdgePP* first,
                                      KyrSubdArrayArrayVqEdgePP* second,
                                      KyrSubdArrayArrayVqEdgePP& out);
  /// `out` (empty) gets `seed` and, breadth first, every element reachable from it through the
  /// associations of `table` that `visited` does not hold yet.
  static void CollectAssociatedClosure(HashTableAssocList& table, KyrSubdArrayOccurenceP& out,
                                       KyrSubdOccurence* seed, KyrAdaptiveHashTable& visited);
  /// `set` gains, depth first, every cell reachable from `cell` through `table`.
  static void CollectAssociatedCellsRecursively(KyrCell* cell, CellHashTableAssocList& table,
                                                KyrAdaptiveHashTable& set);
  /// Appends to `ends` the free ends of the laid-down wires of `wireTable` that do not lie on
  /// the free boundary of the surfacic body of `bodyTable`.
  static void CollectWireEndsToExtrapolate(CellHashTableAssocList& wireTable,
                                           CellHashTableAssocList& bodyTable,
                                           KyrListPtrKyrVertex& ends);
  /// Replaces the open chain `edges` of engine edges of `container` by one new edge of `body`
  /// (a closed chain is left alone), reporting the absorption into `journal` (may be null).
  static void MergeEdgeChainOfFace(KyrVqBody* body, KyrSubdOccurence* container,
                                   KyrSubdArrayOccurenceP& edges, KyrOrxJournalList* journal);

  // KyrTopSplitShellByWiresOrx_Edges.cpp
  /// Merges the chains of edges of `face` meeting two by two on one curve and one p-curve
  /// (only edges of `edgeSet` when given).
  static void SimplifyVerticesOfFace(KyrVqBody* body, KyrSubdOccurence* face,
                                     KyrAdaptiveHashTable* edgeSet, KyrOrxJournalList* journal);
  /// Replaces each edge of `array` that has images in `list` by them (images of `exclude`
  /// left out), inserting the added images into `fill`.
  static void ReplaceEdgesByImages(CellHashTableAssocList& list, KyrSubdArrayVqEdgeP& array,
                                   KyrAdaptiveHashTable* fill, KyrAdaptiveHashTable* exclude);
  /// ReplaceEdgesByImages over both families; images that became wire edges stay out of the
  /// prolongations.
  static void UpdateEdgeArraysThroughJournal(CellHashTableAssocList& list,
                                             KyrSubdArrayArrayVqEdgePP* WireEdges,
                                             KyrSubdArrayArrayVqEdgePP* ExtrapolationEdges);
  /// Updates both families through `journal` and carries the wire codes to the images.
  static void PropagateWireCodesThroughJournal(KyrOrxJournalList* journal,
                                               KyrSubdArrayArrayVqEdgePP* WireEdges,
                                               KyrSubdArrayArrayVqEdgePP* ExtrapolationEdges,
                                               HashTableAssocIntList& codes);
  static int CountEdges(KyrSubdArrayArrayVqEdgePP* family);
  static int CountEdgesOfBothFamilies(KyrSubdArrayArrayVqEdgePP* first,
                                      KyrSubdArrayArrayVqEdgePP* second);
  static void InsertEdges(KyrAdaptiveHashTable& set, KyrSubdArrayArrayVqEdgePP* family);
  static void InsertEdgesOfBothFamilies(KyrAdaptiveHashTable& set, KyrSubdArrayArrayVqEdgePP* first,
                                        KyrSubdArrayArrayVqEdgePP* second);
  static void AppendArrayToHashTable(const KyrSubdArrayVqEdgeP& array, KyrAdaptiveHashTable& table);
  /// The index of every non-null inner array of `family` (may be null) holding `element`.
  static void FindArraysContaining(KyrVqEdge* element, KyrSubdArrayArrayVqEdgePP* family,
                                   KyrRawCollint& indices);
  /// Journals the edges that the disconnection of `workShells` made (edges of the pieces' scars
  /// that no wire or prolongation holds): each joins the arrays of its ancestors among the wire
  /// and prolongation edges, takes their orientations along the wires (`orientations` may be
  /// null), and is reported created from the parents of their creation items into `workJournal`.
  static void RecordEdgesCreatedByDisconnection(KyrOrxJournalList* workJournal,
                                                KyrOrxJournalList* disconnectionJournal,
                                                KyrSubdArrayVqShellP& workShells,
                                                KyrSubdArrayArrayVqEdgePP* WireEdges,
                                                KyrSubdArrayArrayVqEdgePP* ExtrapolationEdges,
                                                EdgeOrientationTable* orientations);
  /// Records for `edge`, along each wire, the orientation of `ancestor` turned by their
  /// relative direction (+1 same ends, -1 swapped; other ends are the engine internal error).
  static void RegisterAgainstAncestor(EdgeOrientationTable& orientations, KyrVqEdge* edge,
                                      KyrVqEdge* ancestor);
  /// Merges back, along each prolongation edge that two result shells hold, the second shell
  /// into the first: its faces, its per-wire edges (edges common to both go to the first
  /// shell's entry of `shellEdges`, inside the merged shell) and its free-boundary edges; the
  /// second shell leaves the factory and the three tables.
  static void MergeShellsAcrossExtrapolations(KyrGeoFactory* factory,
                                              KyrSubdArrayArrayVqEdgePP* WireEdges,
                                              KyrSubdArrayArrayVqEdgePP* ExtrapolationEdges,
                                              KyrSubdArrayVqShellP* shells,
                                              KyrSubdArrayArrayArrayVqEdgePPP* boundingEdges,
                                              KyrSubdArrayArrayVqEdgePP* shellEdges);
  /// The extremity edge of the wire that the prolongation `wire` continues; `side` gets 0 when
  /// the prolongation starts at it, 1 when it ends at it.
  static KyrVqEdge* FindProlongedWire(KyrVqWire* wire, int32_t* side, KyrVqWire** continued);
  /// +1, -1 or 0 for the orientation of `edge` along its model edge and domain; 2 undetermined.
  static int ComputeEdgeOrientation(KyrSubdEdge* edge);

  // What the operator holds (read by the tests and the replay).
  KyrVqBody* GetSurfacicBody() const { return _SurfacicBody; }
  KyrSubdArrayVqBodyP* GetSplittingBodies() const { return _SplittingBodies; }
  KyrSubdArrayVqShellP& GetShells() { return _Shells; }
  KyrSubdArrayVqWireP& GetWires() { return _Wires; }
  KyrSubdArrayVqShellP& GetNewShells() { return _NewShells; }
  KyrSubdArrayVqBodyP& GetNewShellBodies() { return _NewShellBodies; }
  KyrSubdArrayArrayArrayVqEdgePPP& GetBoundingEdgesTable() { return _BoundingEdgesTable; }
  KyrSubdArrayArrayVqEdgePP& GetNewShellEdges() { return _NewShellEdges; }
  KyrExtrapolTool* GetExtrapolTool() const { return _ExtrapolTool; }
  unsigned char GetComputeOrientations() const { return _ComputeOrientations; }
  unsigned char GetStopExtrapolationsAtFirstIntersection() const {
    return _StopExtrapolationsAtFirstIntersection;
  }
  unsigned char GetComputeShellWireInclusion() const { return _ComputeShellWireInclusion; }
  unsigned char GetCheckWiresAreCompletelySplitting() const {
    return _CheckWiresAreCompletelySplitting;
  }
  int32_t GetForceCodeSpecialLevel() const { return _ForceCodeSpecialLevel; }
  int16_t GetRemergeMode() const { return _RemergeMode; }
  int32_t GetRunCount() const { return _RunCount; }
  int32_t GetInputStreamVersion() const { return _InputStreamVersion; }
  KyrVqBody* GetResultBody() const { return _ResultBody; }
  KyrOrxJournalList* GetWorkJournal() const { return _WorkJournal; }
  SplitShellByWires_OrientationTable* GetOrientationTable() const { return _OrientationTable; }
  /// Takes over `table` as the computed orientation table (the one held so far is deleted).
  void SetOrientationTable(SplitShellByWires_OrientationTable* table);
  /// Takes over `journal` as the work journal (the one held so far is deleted).
  void SetWorkJournal(KyrOrxJournalList* journal);

 private:
  struct RunData;
  // KyrTopSplitShellByWiresOrx_Run.cpp
  void RunInSession(RunData& run);
  void LayDownWires(RunData& run);
  void ExtrapolateAndCut(RunData& run);
  void CleanUpAfterCutting(RunData& run, KyrOrxJournalList* CuttingJournal);
  /// Takes the prolongation pieces past the first intersection out of the faces of the shells
  /// and out of the edge arrays.
  void CutProlongationsAtFirstIntersection(RunData& run);
  void BuildResultShells(RunData& run);
  void ReleaseRun(RunData& run);
  // KyrTopSplitShellByWiresOrx_Edges.cpp
  // KyrTopSplitShellByWiresOrx_Results.cpp
  /// The body of result shell `i`, made (and kept) on first demand.
  KyrBody* BodyOfResultShell(int i);

  KyrVqBody* _SurfacicBody = nullptr;
  KyrSubdArrayVqBodyP* _SplittingBodies = nullptr;
  KyrSubdArrayVqShellP _Shells;
  KyrSubdArrayVqWireP _Wires;
  KyrSubdArrayVqShellP _NewShells;
  KyrSubdArrayVqBodyP _NewShellBodies;
  KyrSubdArrayArrayArrayVqEdgePPP _BoundingEdgesTable;
  KyrSubdArrayArrayVqEdgePP _NewShellEdges;
  unsigned char _CheckWiresAreCompletelySplitting = 0;
  KyrVqBody* _ResultBody = nullptr;
  KyrOrxJournalList* _WorkJournal = nullptr;
  int32_t _RunCount = 1;
  KyrExtrapolTool* _ExtrapolTool = nullptr;
  int16_t _RemergeMode = 0;
  unsigned char _ComputeOrientations = 0;
  SplitShellByWires_OrientationTable* _OrientationTable = nullptr;
  unsigned char _StopExtrapolationsAtFirstIntersection = 1;
  unsigned char _ComputeShellWireInclusion = 0;
  int32_t _ForceCodeSpecialLevel = 0;
  int32_t _InputStreamVersion = -1;
  SplitShellByWires_OrientationTable* _ReferenceOrientationTable = nullptr;
};

/// The replay loader of "TopSplitShellByWires": reads the common section and the input block
/// (versions 1 to 8; an unknown version is refused), makes the operator on the record's inputs
/// (the extrapolating form through the light operators' bridge when the record says so), gives
/// it the recorded options and freeze mode and keeps the record's version.
KyrOrxOperator* KyrLoadTopSplitShellByWires(KyrOrxStream& stream);
