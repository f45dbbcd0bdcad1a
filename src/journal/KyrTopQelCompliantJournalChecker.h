#pragma once

#include <ostream>

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrUnicodeString;

/// Decides whether an operator's journal complies with the public journal contract, with a
/// verdict report and a detailed report on caller-supplied streams (plain text or HTML). From the
/// factorisation level of "Orx_Versionning_KyrTopQelCompliantJournalChecker_Factorisation" the
/// judgement of cells and domains is KyrTopCheckTopologicalJournal's; below it, an earlier
/// judgement of cells applies (not built yet). Nothing is thrown by the checker's own work.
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
  /// The judgement of a journal of cells below the factorisation level (`copy` flattened).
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
