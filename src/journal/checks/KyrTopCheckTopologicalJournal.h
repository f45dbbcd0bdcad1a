#pragma once

#include <cstddef>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxVirtualMetaClass;
class KyrUnicodeString;

/// Judges one journal of cells or of domains against the bodies it was computed from and the body
/// it produced, and writes a verdict report and a detailed report, in plain text or HTML (names
/// are escaped there). The rules: every reported topology traces back to an input body, every
/// expected topology of the result is explained by the journal or shared with a copy-mode body,
/// every copy-mode topology is in the result or deleted, and (reported only) reported topologies
/// are of the journal's kind, lie on the border of the result, and items of equal origins give
/// results of one type.
///
/// Check answers 0 when the journal complies, 2 when it does not, 1 when it cannot be judged (no
/// journal, a kind other than cells or domains, a null item or object).
class KyrTopCheckTopologicalJournal {
 public:
  /// Pooled allocation under "KyrTopCheckTopologicalJournal" in the TEMP family (null when the
  /// pool has no memory).
  KYR_DECLARE_POOL();

  /// A judgement of `journal` (not owned) against `result` (may be null); the outputs and the
  /// feature name may be null and are not owned.
  KyrTopCheckTopologicalJournal(KyrOrxJournalList* journal, KyrBody* result,
                                const KyrUnicodeString* featureName, KyrOrxOutput* verdictOutput,
                                KyrOrxOutput* detailOutput, unsigned char summary,
                                unsigned char html);
  ~KyrTopCheckTopologicalJournal();
  KyrTopCheckTopologicalJournal(const KyrTopCheckTopologicalJournal&) = delete;
  KyrTopCheckTopologicalJournal& operator=(const KyrTopCheckTopologicalJournal&) = delete;

  /// The class's meta-class, made on first use over the platform's root meta-class.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const { return StaticMetaClass(); }

  /// Declares an input body: kind 32 no copy (consumed), 33 copy (left intact). 0 when added,
  /// 1 for a null body, 2 for another kind.
  int AddInputBody(KyrBody* body, int kind);
  /// The journal's kind when the caller knows it (1 cells, 2 domains).
  void SetJournalKind(int kind) { kind_ = kind; }
  /// The judgement: 0, 1 or 2 (see the class comment).
  int Check();
  /// Judges by the earlier form of the rules for cells (the Qel-compliant checker below its
  /// factorisation level): items and warnings in that checker's report format (persistent tags
  /// as signed numbers, -1 for none, and " Info=" before an item's number), no check of the
  /// no-copy-mode cells left unreferenced, and the platform's error hook called again for the
  /// copy-mode cells left and the untraced cells.
  void SetEarlierForm(unsigned char on) { earlier_ = on; }

 private:
  KyrOrxJournalList* journal_;
  KyrBody* result_;
  KyrListPtrKyrBody copyBodies_;
  KyrListPtrKyrBody noCopyBodies_;
  int kind_ = 0;
  KyrOrxOutput* detail_;
  KyrOrxOutput* verdict_;
  const KyrUnicodeString* featureName_;
  unsigned char summary_;
  unsigned char html_;
  unsigned char earlier_ = 0;
};
