#pragma once

#include <memory>
#include <vector>

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrTopOrxAttributeLabel.h"
#include "KyrTopOrxAttributeManager.h"

class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrGeoFactory;
class KyrOrxCellTrackerImp;
class KyrOrxHashTable;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournal;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrSoftwareConfiguration;
class KyrTopCellWithOrxAttributesState;
class KyrTopHashTableOfCellWithOrxAttributesState;
class KyrTopOperator;

/// Carries cell attributes (hidden seams, older imprints, imprints) from the input bodies of an
/// operation to its output bodies through the journal of cells of each output body: it finds the
/// output cells that may inherit an attribute, their ancestors through a cell tracker, hands the
/// ancestors that carry attributes to the managers, which set the attributes on the output cells,
/// and completes the imprint journal for imprints that appeared, changed or disappeared.
///
/// Run returns 0 on success and 0x80004005 on failure (no tracker, a working table that cannot be
/// made, a missing ancestor state, stored cells the tracker cannot give, a seam case that cannot
/// be settled). The managers' context is process-wide: runs must not overlap.
///
/// The engine holds a reference on each input and output body; it does not own the journals
/// (the platform's journals have no use count): they must outlive the engine.
class KyrTopOrxAttributePropagatorEngine {
 public:
  static constexpr long kFailure = 0x80004005L;

  /// An engine on explicit inputs, outputs and one journal of cells per output body; null after a
  /// null report when the configuration is null. Null entries are skipped; `inputBodies` itself
  /// is deduplicated.
  static KyrTopOrxAttributePropagatorEngine* CreateKyrTopOrxAttributePropagatorEngine(
      KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody& inputBodies,
      KyrListPtrKyrBody& outputBodies, KyrListPtrKyrOrxJournal& journals, int labels);
  /// An engine on an operator, with empty lists and no configuration.
  static KyrTopOrxAttributePropagatorEngine* CreateKyrTopOrxAttributePropagatorEngine(
      KyrTopOperator* op, int labels);
  virtual ~KyrTopOrxAttributePropagatorEngine();
  KyrTopOrxAttributePropagatorEngine(const KyrTopOrxAttributePropagatorEngine&) = delete;
  KyrTopOrxAttributePropagatorEngine& operator=(const KyrTopOrxAttributePropagatorEngine&) = delete;

  void SetTopOperator(KyrTopOperator* op) { operator_ = op; }
  /// Release the held bodies and take the given ones (a reference each, null entries skipped).
  void SetInputBodies(const KyrListPtrKyrBody& bodies);
  void SetOutputBodies(const KyrListPtrKyrBody& bodies);
  /// Lets the held journals go and takes all the given ones.
  void SetListOfOrxJounal(const KyrListPtrKyrOrxJournal& journals);
  /// Sets the label mask and empties the label list (Run refills it).
  void SetOrxAttributeFlagsToManage(int labels);
  /// With `on` and the run counter at 0, the counter becomes 1: the first output body's cell
  /// table is handed to the tracker and the tracker is kept for the next runs.
  void SetKeepCurrentCellTracker(unsigned char on);

  // Options (see the class comment of each in the implementation).
  void SetUseTassedJournalForCellTracker(unsigned char on) { useTassedJournal_ = on; }
  void SetAmbiguityTrackingByGeometry(unsigned char on) { ambiguityByGeometry_ = on; }
  void SetCorrectImprintJournal(unsigned char on) { correctImprintJournal_ = on; }
  void SetInputBodiesInCopyMode(unsigned char on) { inputsInCopyMode_ = on; }
  void SetPropagateImprintOnFaces(unsigned char on) { propagateImprintOnFaces_ = on; }
  void SetActivateImprintJournaling(unsigned char on) { activateImprintJournaling_ = on; }
  void SetCheckImprintOnVertex(unsigned char on) { checkImprintOnVertex_ = on; }
  void SetFilterChildrenCellsForSeamCases(unsigned char on) { filterSeamCases_ = on; }
  void SetPropagateFromImprintedVtxToEdge(unsigned char on) { propagateFromVertexToEdge_ = on; }
  /// Stores the flag when `body` is not null.
  void SetCheckIfCellIsSmartInOutputBody(KyrBody* body, unsigned char on);
  void ForceTrackingOfCellInAllInputBodies(unsigned char on) { forceTracking_ = on; }

  /// Propagates the attributes. 0 on success, kFailure on failure.
  long Run();
  /// The attributes of the input and output bodies, then each journal with its imprint journal.
  void Dump(KyrOrxOutput& out, const char* title);

  /// The labels that `factory` handles (0 for null): 273 less 16 without older imprint
  /// attribute, less 1 when hidden seams are not active, less 256 without imprint attribute.
  static int GetHandledOrxAttributes(KyrGeoFactory* factory);
  /// Whether attributes may have to be propagated from `factory` to `otherFactory`.
  static bool IsActive(KyrGeoFactory* factory, KyrGeoFactory* otherFactory);
  /// The value of "KyrTopOrxAttributePropagationPCS" (0 when unset), read once.
  static int IsAttributePropagationPCSActivated();
  /// The value of "KyrTopForceNoCellTracker" (0 when unset), read once.
  static int IsForceNoCellTracker();
  /// The dimension of `body` (highest of its domains, 0 without domain), cached; -1 after a
  /// null report for a null body.
  int GetDimBody(KyrBody* body);
  /// Fills `vertices` with the vertices common to two edges; kFailure unless both are edges.
  static long GetCommonVertices(KyrCell* cell1, KyrCell* cell2, KyrListPtrKyrCell& vertices);
  /// Fills `edges` with the edges common to all `faces` (none for a single face, or when some
  /// face shares none); kFailure for an empty list or a null face.
  static long GetCommonEdgesOfFaces(const KyrListPtrKyrCell& faces, KyrListPtrKyrCell& edges);
  /// Inserts every cell of `source` into `target`.
  static void InsertHashTable(KyrCellHashTable* target, KyrCellHashTable* source);
  /// Answers kFailure and does nothing.
  static long GetIncidCells();
  /// The type of the imprint item from the old cells `olds` to the new cells `news`, each of a
  /// single dimension: one new cell gives a modification (one old) or an absorption (several)
  /// of the same dimension, a creation across dimensions; several new cells give a subdivision
  /// of the same dimension. 0 when no item is made (an empty side, mixed dimensions, several
  /// new cells of another dimension).
  static int GetImprintItemType(const KyrListPtrKyrCell& olds, const KyrListPtrKyrCell& news);

  // Steps of the journal scan for one cell (KyrTopOrxAttributePropagatorEngine_Run.cpp); they
  // serve a run, whose ancestor table they use.
  /// The labels `labelMask` / `labelList` asked of the ancestor `cell`: its state in the
  /// ancestor table (made when missing) is given them and tests them against `storedCells`
  /// (the stored cells of its input body; may be null). `foundMask` receives the part of
  /// `labelMask` found on it, `foundList` the found labels of `labelList`. False, with nothing
  /// found, after a null report for a null cell or outside a run (no ancestor table).
  bool GetLabelsOfManagedOrxAttributeOfCell(KyrCell* cell, KyrCellHashTable* storedCells,
                                            int labelMask, const KyrRawCollint& labelList,
                                            int& foundMask, KyrRawCollint& foundList);
  /// Requests on the output cell `cell` of `body`, in `pertinent` (its state made when missing),
  /// each label of `labels` not yet requested on it that it is admissible to carry (with the
  /// faces-imprint option). Answers the mask now requested on it; 0 after a null report for a
  /// null cell.
  int UpdateTableOfPertinentCells(KyrTopHashTableOfCellWithOrxAttributesState& pertinent,
                                  KyrCell* cell, KyrBody* body, const KyrRawCollint& labels) const;
  /// Requests on every cell of `cells` the labels of `labels` that the first of them is
  /// admissible to carry (no body given, faces-imprint option): `requested` receives those
  /// labels and the answer is their mask; 0 and nothing requested for an empty list.
  int UpdateTableOfPertinentCells(KyrTopHashTableOfCellWithOrxAttributesState& pertinent,
                                  const KyrListPtrKyrCell& cells, const KyrRawCollint& labels,
                                  KyrRawCollint& requested) const;
  /// The labels of `labels` for which the managers ask that the cells bounding the ancestor
  /// `cell` (whose found labels are `foundMask`) be searched, into `boundingLabels`; those whose
  /// search reaches one level further (the hidden seam) also into `secondLevelLabels`.
  void CalculateAttrFlagsForBoderedCells(KyrCell* cell, const KyrRawCollint& labels, int foundMask,
                                         KyrRawCollint& boundingLabels,
                                         KyrRawCollint& secondLevelLabels) const;

  /// Resets the members to those of the constructor from an operator, except the tassed-journal
  /// option.
  void Init();
  /// Writes the output bodies, then the input bodies, to the model dump
  /// "KyrTopOrxAttributePropagatorEngine_" + `name` of the debug switch
  /// "KyrTopOrxAttributePropagatorEngine", when that switch gives dumps.
  void SaveModel(const char* name);

 protected:
  /// One body section of the dump.
  void Dump(KyrOrxOutput& out, KyrBody* body);

 private:
  KyrTopOrxAttributePropagatorEngine();

  struct OutputWork;
  long Prepare();
  long RunOnOutputBody(int index, KyrBody* output, KyrOrxJournalList* journal);
  /// Completes the tracker's table of the output body's edges with their incident faces from
  /// the faces among the keys of the body's bounding-cell cache.
  void BuildPartialHashTableOfEdgesWithItsIncidFaces(OutputWork& work);
  bool RetrievePertinentCellsFromJournal(OutputWork& work, KyrOrxJournalList* journal);
  bool RetrievePertinentCellsFromJournalItem(OutputWork& work, KyrOrxJournal* item);
  long ExamineOutputCell(OutputWork& work, KyrCell* cell);
  long PropagationPass(OutputWork& work, KyrTopHashTableOfCellWithOrxAttributesState& cells,
                       KyrTopHashTableOfCellWithOrxAttributesState* faces,
                       KyrTopHashTableOfCellWithOrxAttributesState* edges,
                       KyrTopHashTableOfCellWithOrxAttributesState* others);
  long CompleteImprints(OutputWork& work, KyrOrxJournalList* journal);
  bool CheckSeamCases(OutputWork& work, KyrOrxHashTable& named0);
  KyrCellHashTable* StoredCellsOf(int inputIndex);
  const KyrListPtrKyrCell& BoundingCellsOfAncestor(KyrCell* cell, bool& first);
  const KyrListPtrKyrCell& BoundingCellsOfOutput(OutputWork& work, KyrCell* cell);
  void CleaningDataMembers();
  void ReleaseBodies(KyrListPtrKyrBody& bodies);

  KyrListPtrKyrBody inputs_;
  KyrListPtrKyrBody outputs_;
  KyrListPtrKyrOrxJournal journals_;
  std::vector<std::pair<KyrBody*, int>> dimensions_;
  std::vector<KyrCellHashTable*> storedCells_;
  std::unique_ptr<KyrTopHashTableOfCellWithOrxAttributesState> ancestorStates_;
  std::vector<std::pair<KyrCell*, std::unique_ptr<KyrListPtrKyrCell>>> ancestorBounding_;
  KyrTopOperator* operator_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrSoftwareConfiguration* runConfiguration_ = nullptr;
  KyrOrxCellTrackerImp* tracker_ = nullptr;
  short runCounter_ = 0;
  int labelMask_ = 0;
  KyrRawCollint labels_;

  unsigned char useTassedJournal_ = 0;
  unsigned char ambiguityByGeometry_ = 0;
  unsigned char correctImprintJournal_ = 0;
  unsigned char inputsInCopyMode_ = 1;
  unsigned char propagateImprintOnFaces_ = 0;
  unsigned char activateImprintJournaling_ = 1;
  unsigned char checkImprintOnVertex_ = 0;
  unsigned char filterSeamCases_ = 0;
  unsigned char propagateFromVertexToEdge_ = 0;
  unsigned char checkSmartCells_ = 0;
  KyrBody* smartBody_ = nullptr;
  unsigned char forceTracking_ = 0;
};
