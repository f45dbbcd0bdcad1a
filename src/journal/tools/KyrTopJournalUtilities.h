#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCellHashTable;
class KyrIOrxObject;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournalItem;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrTopology;

/// Static services over operator journals: the kind of topology a journal speaks of, items
/// printed in one text format, the warnings of the journal checkers, the topologies of a body a
/// journal must mention, and the checks of a journal of cells or of domains against the input
/// and output bodies.
///
/// Journal kinds: 0 not determined, 1 cells, 2 domains, 3 cell manifolds, 4 cell-manifold groups.
/// Check verdicts: 0 no finding, 1 warnings only, 2 errors. Findings go to the platform trace
/// output as lines "~~~~~~~~~ ERROR : " or "~~~~~~~~~ WARNING : ".
class KyrTopJournalUtilities {
 public:
  KyrTopJournalUtilities() = delete;

  // KyrTopJournalUtilities.cpp
  /// The kind of `journal` from the objects its items name: the first live object (in a factory)
  /// decides (else the first object when none is live), then every object must be of that kind
  /// (a journal of cells also accepts plain geometry, but no domain, cell manifold or group); 0
  /// for a mixture, a null journal (null report) or items without objects.
  static int ComputeTypeOfJournal(KyrOrxJournalList* journal);
  /// "Cell", "Domain", "CellManifold", "CellManifoldGroup" for kinds 1 to 4; null otherwise.
  static const char* GetExpectedGeometryStrInJournal(int kind);
  /// The type identifier of kinds 1 to 4 (0x8010004, 0x8100003, 0x1100003, 0x1620004); 0 else.
  static unsigned GetExpectedGeometryTypeInJournal(int kind);
  /// 1 when `geometry` may appear in a journal of `kind` (faces, edges, vertices for cells;
  /// lumps, shells, wires, vertices in face or volume for domains), 0 when not, 2 for null.
  static int IsValidGeometryType(KyrIOrxObject* geometry, int kind);
  /// Prints `item` of a journal of `kind` (1 or 2): "[prefix tag]" for each first object ("[ ]"
  /// when none), the type text ("->Creation", ...), the last objects, the information number,
  /// a line end. 0 when printed; 1 (nothing written) for another kind or a null argument.
  static int PrintAJournalItem(KyrOrxJournalItem* item, int kind, KyrOrxOutput* out);
  /// Writes `tag` ("Null" for 0xFFFFFFFF). 0, or 1 for a null stream.
  static int PrintAPersistentTag(KyrOrxOutput* out, unsigned tag);
  /// The three warnings of the checkers: "WARNING\n", the item, the tag and a message by kind,
  /// then "\n * \n". 0 when written, 1 when refused (the debug hook is called).
  static int BordingTopologyWarning(KyrTopology* topology, KyrOrxJournalItem* item, int kind,
                                    KyrOrxOutput* out);
  static int TopologyNotInInputBodyWarning(KyrTopology* topology, KyrOrxJournalItem* item, int kind,
                                           KyrOrxOutput* out);
  static int TopologyTypeWarning(KyrIOrxObject* geometry, KyrOrxJournalItem* item, int kind,
                                 KyrOrxOutput* out);
  /// Whether `topology` lies in `body` on its border: a face; an edge or a vertex bounding at
  /// most one cell; a domain expected for reporting.
  static bool IsABordingTopology(KyrTopology* topology, KyrBody* body);
  /// Appends the topologies of `body` a journal of `kind` must mention (cells for 1, domains for
  /// 2; with `nonVolume` every cell that is no volume). 0, or 1 for a null body.
  static int GetExpectedTopologiesForReporting(KyrBody* body, int kind, bool nonVolume,
                                               KyrListPtrKyrTopology& topologies);
  /// Fills the empty `table` with each domain expected for reporting of `body` mapped to a new
  /// KyrCellHashTable of its bounding cells (the caller owns them). 0 or 0x80004005.
  static int GetExpectedCellsByDomains(KyrBody* body, KyrOrxHashTableWithAssoc*& table);
  /// The journal of cells of a journal of cell manifolds into `cells` (null on entry): 0 and no
  /// journal when the journal is of another kind; 0x80004005 for missing arguments or a
  /// `cells` already set. The conversion is the direct-edit tracking's translation of the
  /// items (KyrGMTessformUtilities); its error frees the journal made and passes.
  static int ComputeCellJournalFromCellManifoldJournal(KyrSoftwareConfiguration* configuration,
                                                       KyrOrxJournalList* manifolds,
                                                       KyrOrxJournalList*& cells);
  /// Empties every item (nested journals included) whose objects are all cells of `cells`.
  static void RemoveJournalsWhollyAboutCells(KyrOrxJournalList* journal, KyrCellHashTable& cells);
  /// Store the value, then call the debug hook.
  static void KyrTopQelCompliantJournalChecker_SetRC(int& rc, int value);
  static void KyrTopQelCompliantJournalChecker_SetVerdictCheck(bool& verdict, bool value);

  // KyrTopJournalUtilities_Checks.cpp
  /// The absolute check of a journal of cells against the input bodies and the output body. The
  /// journal's dump goes to `out`, the findings to the trace output. 0, 1 or 2.
  static int CheckJournalOfCells(KyrSoftwareConfiguration* configuration,
                                 const KyrListPtrKyrBody& inputs, KyrBody* output,
                                 KyrOrxJournalList* journal, KyrOrxOutput& out);
  /// The relative check of a journal of `kind` (1 cells, 2 domains) with the inputs' modes (32
  /// no copy, 33 copy), by the topological journal checker. 0, 1 or 2.
  static int CheckJournalOfTopologies(KyrSoftwareConfiguration* configuration,
                                      const KyrListPtrKyrBody& inputs, const KyrRawCollint& modes,
                                      KyrBody* output, KyrOrxJournalList* journal, int kind,
                                      KyrOrxOutput& out);
  /// The domain rule: no output domain is created from scratch while one of its reporting cells
  /// comes, in the journal of cells, from an input cell. 0 or 2.
  static int CheckJournalOfDomainsBasedOnJournalOfCells(KyrSoftwareConfiguration* configuration,
                                                        const KyrListPtrKyrBody& inputs,
                                                        KyrBody* output, KyrOrxJournalList* domains,
                                                        KyrOrxJournalList* cells,
                                                        KyrOrxOutput& out);
};
