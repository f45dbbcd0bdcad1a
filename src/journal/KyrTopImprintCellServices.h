#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrGeoFactory;
class KyrOrxJournalInfo;
class KyrOrxJournalList;
class KyrOrxOutput;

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

  /// Writes to `out` `indent` spaces, then for each cell of `body` (all dimensions) carrying
  /// the attribute its class name and persistent tag separated by a space, followed by a space,
  /// or, after every `cellsPerLine` cells, by "\n" and `indent` spaces; then a final "\n".
  /// Nothing for a null body. `cellsPerLine` below 1 counts as 1.
  static void DumpImprintCells(KyrBody* body, KyrOrxOutput& out, short cellsPerLine, short indent);
};
