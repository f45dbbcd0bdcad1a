#pragma once

#include <ostream>

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrIOrxObject;
class KyrOrxJournalItem;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrUnicodeString;

/// Decides whether an operator's journal complies with the public journal contract, with a
/// verdict report and a detailed report on caller-supplied streams (plain text or HTML). From the
/// factorisation level of "Orx_Versionning_KyrTopQelCompliantJournalChecker_Factorisation" the
/// judgement of cells and domains is KyrTopCheckTopologicalJournal's; below it, the earlier
/// judgement of cells applies (the same rules in their earlier form, with this checker's report
/// format). Nothing is thrown by the checker's own work.
class KyrTopQelCompliantJournalChecker {
 public:
  /// A checker of `journal` (not owned) against `result` (may be null); the streams may be null.
  KyrTopQelCompliantJournalChecker(KyrOrxJournalList* journal, KyrBody* result,
                                   const KyrUnicodeString* featureName, std::ostream* verdict,
                                   std::ostream* detail, unsigned char detailed,
                                   unsigned char html);
  KyrTopQelCompliantJournalChecker(const KyrTopQelCompliantJournalChecker&) = default;
  KyrTopQelCompliantJournalChecker& operator=(const KyrTopQelCompliantJournalChecker&) = default;
  ~KyrTopQelCompliantJournalChecker();

  /// The class's meta-class.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const { return StaticMetaClass(); }

  /// Registers an input body: 32 no copy, 33 copy (duplicates stay). 0 when added, 1 for a null
  /// body, 2 for another kind.
  int QelAddInputBody(KyrBody* body, int kind);
  /// 0 when the journal complies, 1 otherwise (not compliant or not judgeable). Works on a
  /// duplicate of the journal, which stays untouched.
  int QelCheck();

 private:
  /// The judgement below the factorisation level of `copy` (flattened): a journal wholly about
  /// cell manifolds goes to their check (1 when a null element is met); any other is judged as a
  /// journal of cells by KyrTopCheckTopologicalJournal in its earlier form, on the two streams.
  /// Answers that judgement's code (0 good, 2 bad, 1 not judgeable).
  int QelCheckBeforeFactorisation(KyrOrxJournalList& copy);

  KyrOrxJournalList* journal_;
  unsigned char detailed_;
  const KyrUnicodeString* featureName_;
  std::ostream* detail_;
  std::ostream* verdict_;
  KyrBody* result_;
  KyrListPtrKyrBody copyBodies_;
  KyrListPtrKyrBody noCopyBodies_;
  unsigned char html_;
};

/// Whether `cell` lies on the border of `body`: a face of it, or an edge or a vertex of it that
/// bounds fewer than two of its cells; never a volume. FALSE for a null argument.
unsigned char IsABordingCell(KyrCell* cell, KyrBody* body);

/// Whether every object of `journal` (flattened first) is a cell manifold: 2 when each first and
/// last object of every item is one, 0 when one is not or there is no object at all, 1 for a
/// null journal or an element that is not an item.
int JournalHoldsOnlyCellManifolds(KyrOrxJournalList* journal);

// The report format of the earlier judgement of cells; each writes on `out` and answers 0, or
// answers 1 without writing when an argument is null.
/// The item: its first objects as "[Face_12]", "[Edge_3]", "[Vertex_5]" or
/// "[UnauthorizedType_7]" separated by "," ("[ ]" without any), its type ("->Creation" ...),
/// its last objects the same way, " Info=" and the number of its information, a line end.
/// Persistent tags are signed numbers, -1 for none.
int QelPrintAJournalItem(std::ostream* out, KyrOrxJournalItem* item);
/// "WARNING", the item, the tag of `cell`, " is not a bording cell - The order is ignored".
int QelBordingCellWarning(std::ostream* out, KyrIOrxObject* cell, KyrOrxJournalItem* item);
/// "WARNING", the item, the tag of `cell`, " parent cell is not in any input body".
int QelCellNotInInputBodyWarning(std::ostream* out, KyrIOrxObject* cell, KyrOrxJournalItem* item);
/// "WARNING", the item, the tag of `cell`, " is not a KyrFace, a KyrEdge or a KyrVertex - The
/// order is ignored".
int QelCellTypeWarning(std::ostream* out, KyrIOrxObject* cell, KyrOrxJournalItem* item);
