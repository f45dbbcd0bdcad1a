#pragma once

#include <cstdint>

#include "KyrListTypes.h"

class KyrAdaptiveHashTable;
class KyrBody;
class KyrHashTableWithIntAssoc;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrRawCollint;

/// What the bodies that cut an operand say about their cutting: one integer (the cutting value)
/// per domain of a cutting body, whether the cutting lies on a border, and the index of the
/// multiple intersection it belongs to. Built by Build from a list of cutting bodies; the
/// static TransfereLinksFromBodyToAllCells_Tass spreads a body-level association down to the
/// edges and faces of the bodies through an operation's journal.
class KyrCuttingsData {
 public:
  /// An empty table, not on border, multiple intersection index -1.
  KyrCuttingsData();
  /// Frees the table (the domains are not owned).
  ~KyrCuttingsData();
  KyrCuttingsData(const KyrCuttingsData&) = delete;
  KyrCuttingsData& operator=(const KyrCuttingsData&) = delete;

  /// A new record of the cutting `bodies` with their `values` (one per body, in order), the
  /// `onBorder` byte and the `multipleInterIdx`. A body in `skipped` is passed over. When
  /// `links` associates a body with a pair of bodies (a KyrListPtrKyrBody of two), the member
  /// of the pair that is not `reference` is used in its place, and a pair that does not hold
  /// `reference` passes the body over. The body used must have exactly one domain, which is
  /// entered with the value; a domain entered again with another non-zero value gets 2.
  /// Answers null for an empty body list; null `links` or a value list of another length than
  /// the body list is a null report and null. A body used without exactly one domain is a null
  /// report and gives nothing.
  static KyrCuttingsData* Build(const KyrListPtrKyrBody& bodies, const KyrRawCollint& values,
                                unsigned char onBorder, int32_t multipleInterIdx,
                                KyrOrxHashTableWithAssoc* links, KyrAdaptiveHashTable* skipped,
                                KyrBody* reference);

  /// Writes the record to the platform's standard output (KyrOrxOutput::GetOut).
  void Dump() const;
  /// Writes the record to `out`: "   Cuttings: ", "  [Domain_<tag> ; <value>]" per entry, then
  /// the on-border byte and the multiple intersection index, one line each.
  void Dump(KyrOrxOutput& out) const;

  /// For each body of `links` (in the table's order) and its associated object: each edge and
  /// face of the body, or each of its images in `journal` (flattened) when the journal gives
  /// it some, is entered in `cellLinks` with that object; a cell entered a second time gets a
  /// null association (it is reached from two bodies). An empty `links` does nothing.
  static void TransfereLinksFromBodyToAllCells_Tass(const KyrOrxHashTableWithAssoc& links,
                                                    KyrOrxJournalList* journal,
                                                    KyrOrxHashTableWithAssoc& cellLinks);

  /// The domain -> cutting value table.
  const KyrHashTableWithIntAssoc& GetCuttings() const { return *cuttings_; }
  unsigned char IsOnBorder() const { return onBorder_; }
  int32_t GetMultipleInterIdx() const { return multipleInterIdx_; }

 private:
  KyrHashTableWithIntAssoc* cuttings_;
  unsigned char onBorder_ = 0;
  int32_t multipleInterIdx_ = -1;
};
