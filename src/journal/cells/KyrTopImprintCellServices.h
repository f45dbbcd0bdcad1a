#pragma once

#include "KyrListTypes.h"

class KyrAdaptiveHashTable;
class KyrBody;
class KyrCell;
class KyrExtTopOperator;
class KyrIOrxObject;
class KyrOrxHashTable;
class KyrTopOperator;
class KyrGeoFactory;
class KyrOrxJournalInfo;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrSoftwareConfiguration;

/// Elementary services of imprint cells: an imprint cell is an edge (or a vertex, when
/// "Imprint_DecorateSeamEdges" is defined) carrying the imprint cell attribute of its factory
/// (KyrTopImprintCellAttribute, one shared object per factory). Status answers are 0 for success
/// and 0x80004005 for failure; no service raises an error.
class KyrTopImprintCellServices {
 public:
  /// The status of a failed service.
  static constexpr long kFailure = 0x80004005L;

  /// Whether the environment variable "Imprint_DecorateSeamEdges" is defined (read at the first
  /// call, once): vertices may then be imprinted too.
  static bool IsImprint_DecorateSeamEdges();
  /// Whether the environment variable "Imprint_OrxReplay" is defined (read at the first call,
  /// once): the imprint replay mode, in which the replay dumps list the imprinted cells.
  static bool IsImprint_OrxReplay();
  /// Whether `cell` may carry the attribute: an edge; a vertex when IsImprint_DecorateSeamEdges;
  /// false for null and anything else.
  static bool CanThisCellBeImprinted(KyrCell* cell);
  /// Puts the shared attribute of its factory on `cell` (created in the factory's attribute
  /// container on first need). Answers 0 when the cell carries it (also when it already did),
  /// kFailure for a null cell, a cell that cannot be imprinted, a cell without factory or
  /// container, or a cell carrying another object of the attribute's identifier.
  static long SetImprint(KyrCell* cell);
  /// SetImprint on each non-null entry of `cells`, all of them tried: kFailure when one failed
  /// (the others stay imprinted), else 0.
  static long SetImprint(const KyrListPtrKyrCell& cells);
  /// Takes the attribute off `cell` (the factory keeps its shared attribute). Answers 0 on
  /// success, kFailure for a null cell, a cell without the attribute or a failed release.
  static long UnSetImprint(KyrCell* cell);
  /// Whether `cell` is given and carries the attribute.
  static bool HasImprintAttribut(KyrCell* cell);
  /// Whether `factory` is given and its attribute container holds the shared attribute.
  static bool HasImprintAttribut(KyrGeoFactory* factory);
  /// Whether `body` is given, its factory holds the shared attribute and one of its edges carries
  /// it (vertices are not looked at).
  static bool HasImprintAttribut(KyrBody* body);
  /// Whether a non-null body of `bodies` answers true by the body rule.
  static bool HasImprintAttribut(const KyrListPtrKyrBody& bodies);

  /// Whether the switch "GetExpectedCell_Simul_SearchImprintInBody" (read at every call) is set
  /// to a number that is 1 modulo 65536.
  static bool GetExpectedCell_Simul_SearchImprintInBody();
  /// A performance simulation: spends the look-ups of the shared attribute in the factory of
  /// `body` and on the body's objects that `mode` names (1 and 2 its edges, 3 its faces, 4 its
  /// domains of dimensions 2 and 3, 5 the body itself; others none) and answers false. A null
  /// body is reported to the null report.
  static bool PerfSimul_BodyHasImprintAttribut(KyrBody* body, int mode);

  /// Reports into the imprint journal of `journal` (its internal journal, made when missing) an
  /// item of `type` from `firsts` to `lasts` with `info` (may be null). Answers 0, or kFailure
  /// for a null journal.
  static long Report(KyrOrxJournalList* journal, int type, const KyrListPtrKyrIOrxObject& firsts,
                     const KyrListPtrKyrIOrxObject& lasts, KyrOrxJournalInfo* info);

  // KyrTopImprintCellServices_Journals.cpp
  /// A copy of the imprint journal of `standard` into `imprints` (null when there is none or it
  /// is empty). kFailure for a null configuration or journal, or `imprints` already set.
  static long GetImprintJournal(KyrSoftwareConfiguration* configuration,
                                KyrOrxJournalList* standard, KyrOrxJournalList*& imprints);
  /// The imprint journal merged with the flattened `standard` into `merged` (null on entry): the
  /// imprint items, then the standard items that name no cell the imprint journal speaks of,
  /// flattened; a duplicate of `standard` when it has no imprint journal. The switch
  /// "KyrTopImprintCellServices_GetStandardAndImprintJournal_OldVersion" appends every standard
  /// item instead. kFailure for a null argument, an unflattened journal, or a child of `standard`
  /// that is no item (nothing is left in `merged` then).
  static long GetStandardAndImprintJournal(KyrSoftwareConfiguration* configuration,
                                           KyrOrxJournalList* standard,
                                           KyrOrxJournalList*& merged);
  /// Corrects the imprint journal of `standard` in place, as CorrectOutputs with the seven flags
  /// and imprint cells only, on `output` and the input bodies given.
  static void CorrectOutputs_ImprintJournals(
      KyrOrxJournalList* standard, const KyrListPtrKyrBody& copied,
      const KyrListPtrKyrBody& notCopied, KyrBody* output, unsigned char fullJournal,
      unsigned char completeCreations, unsigned char minimalParents,
      unsigned char creationIfIncreasing, unsigned char retypeCreations,
      unsigned char completeDeletions, unsigned char completeKeeps);
  /// With `flag`, makes inactive every deletion of the flattened imprint journal of `standard`.
  static void RattrapImprintJournals(KyrOrxJournalList* standard, unsigned char flag);
  /// The imprint journal of `standard` and of its nested journals (at `depth` + 1), framed by
  /// "<Internal_Journal_Start>" and "<Internal_Journal_End>" indented by `depth` times two spaces.
  static void DumpImprintJournal(KyrOrxJournalList* standard, KyrOrxOutput& out, int depth);
  /// The platform's dump of the internal journal.
  static void DumpStandardAndImprintJournal(KyrOrxJournalList* standard, KyrOrxOutput& out,
                                            int depth);
  /// Flattens `standard` and dumps it under `title` ("Unknown" when null), then its imprints.
  static void DumpAllJournal(KyrOrxJournalList* standard, KyrOrxOutput& out, const char* title);

  // KyrTopImprintCellServices_Cells.cpp
  /// Takes the attribute off every cell of `body` of `dimension` (-1: all) and, with a journal,
  /// reports each removal as a deletion of the cell into the cell in its internal journal.
  /// kFailure for a null body or a dimension outside -1..2, else 0.
  static long UnSetImprint(KyrBody* body, KyrOrxJournalList* journal, int dimension);
  /// Whether the vertex `cell` bounds an imprinted edge of `body` (with `borderCheck`, one that
  /// bounds more than one cell of the body). False for nulls and other cells.
  static bool IsCellIncidentToImprintCell(KyrCell* cell, KyrBody* body,
                                          unsigned char borderCheck);
  /// Adds the seam vertices of `body` to `table` (made on first insertion when null). kFailure
  /// for a null configuration or body.
  static long GetSeamVerticesOfBody(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                    KyrOrxHashTable*& table);
  /// Replaces the older imprint attributes of the bodies of `objects` by the shared newer one
  /// (bodies of dimension 2 or 3).
  static void ReplaceByNewImprintAttribute(KyrGeoFactory* factory,
                                           const KyrListPtrKyrIOrxObject& objects);
  /// Deactivates the generic propagation of imprints (label 256 in the extension's handled
  /// labels) when no body of `bodies` holds the attribute on an edge; answers whether it did.
  static bool EventuallyDeactiveGenericPropag(KyrExtTopOperator* extension,
                                              const KyrListPtrKyrBody& bodies);
  /// Performance simulations: the look-ups are spent, the answer is fixed.
  static bool PerfSimul_ThereIsImprintInSomeBody(const KyrListPtrKyrBody& bodies, int mode);
  /// True for modes 1 to 5.
  static bool PerfSimul_FactoryHasImprintAttribut(KyrGeoFactory* factory, int mode);
  static bool PerfSimul_TopologyHasImprintAttribut(KyrIOrxObject* object);

  // KyrTopImprintCellServices_Decorations.cpp
  /// Switches, each read once: defined or not, or a level (-2 counting as 32000).
  static bool IsImprint_DecorateExtrudedShape();
  /// Whether `level` is at or above the level "Imprint_DecorateOrxReplayInputs".
  static bool IsImprint_DecorateInputs(int level);
  static bool IsImprint_ForceActivation();
  static bool IsImprint_ForceImprintSimplification();
  static bool IsImprint_SharpEdges();
  static bool Is_BM_UnableCheckSameImprint();
  static bool Is_BM_UnableMapping();
  static bool Is_JM_UnableMapping();
  static bool Is_JM_UnableMappingImprintJ();
  /// The integer "KyrTopOldImprintSubstitution", 0 when debugging is not available.
  static int Is_OldImprintSubstitution_Requested();
  /// The level "Imprint_DecorateBorderFaces".
  static int ModelNumber_ForPerfoTest();
  /// With the decoration switches, imprints the cells sorted by tag and, with a journal, reports
  /// a creation of each in its internal journal with informations numbered 1, 2, ...
  static void DecorateForDebug(const KyrListPtrKyrCell& cells, KyrOrxJournalList* journal);
  static void DecorateForDebug(const KyrAdaptiveHashTable& cells, KyrOrxJournalList* journal);
  /// Imprints the manifold edges of the bodies that the "Imprint_ElemToDecorate_*" switches
  /// select, when the level lets inputs be decorated.
  static void DecorateForTests(const KyrListPtrKyrIOrxObject& bodies, int level);
  /// DecorateForTests on the copied input bodies of `op` at its configuration's level.
  static void DecorateForTests(KyrTopOperator* op);

  /// Writes to `out` `indent` spaces, then for each cell of `body` (all dimensions) carrying
  /// the attribute its class name and persistent tag separated by a space, followed by a space,
  /// or, after every `cellsPerLine` cells, by "\n" and `indent` spaces; then a final "\n".
  /// Nothing for a null body. `cellsPerLine` below 1 counts as 1.
  static void DumpImprintCells(KyrBody* body, KyrOrxOutput& out, short cellsPerLine, short indent);
};
