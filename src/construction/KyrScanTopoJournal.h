#pragma once

#include "KyrAdaptiveHashTable.h"
#include "KyrListTypes.h"
#include "KyrScanTopoLinks.h"

class KyrOrxJournalList;
class KyrVqBody;

/// The scan that completes a journal from its bodies: every reportable cell of a deletion body
/// that is no longer in the result gets a deletion item (one item for all the cells of one
/// dimension), and every reportable cell of a keep body that is still in the result gets a
/// keeping item, unless the journal already accounts for it (its items of types 23 to 26 account
/// for their first objects, those of type 27 keep them). Only active items of the journal count.
///
/// Dimensions are completed from 2 down to 0, each once; the scan goes only as deep as the
/// domains of the result and of the deletion bodies require (a solid reports faces only, a skin
/// faces and edges, a wire down to its vertices).
///
/// Skin case (one deletion body, no keep body, a skin as the deepest domain): faces are reported
/// as above, vertices not at all, and edges by the surfaces around them
/// (KyrScanTopoJournal_Skin.cpp): the faces of the three kinds (vanished, persisting, new) that
/// lie on the surfaces the edges of the vanished and new faces are drawn on form a
/// neighbourhood; an edge that is a border of it without the new faces and no longer one without
/// the vanished faces vanished, and the vanished edges not accounted for get one deletion item.
///
/// Errors: those of the scan (engine internal errors on structural anomalies).
class KyrScanTopoJournal : public KyrScanTopoLinks {
 public:
  /// A scan for `journal` (not owned) with the deletion bodies `deletions`, the keep bodies
  /// `keeps` and the result `result` (null allowed); null bodies in the lists are skipped. Every
  /// body is queued.
  KyrScanTopoJournal(KyrOrxJournalList& journal, const KyrListPtrKyrBody& deletions,
                     const KyrListPtrKyrBody& keeps, KyrBody* result);
  ~KyrScanTopoJournal() override;

  /// Completes the journal: dimensions 2, 1 and 0 in that order.
  void Complete();
  /// Completes dimension `dimension` (0 to 2) once; nothing on a later call.
  void CompleteDimension(short dimension);
  /// Classifies the reportable cells of dimension `dimension` (0 to 2) once.
  void ClassifyDimension(short dimension);

  /// The public objects of the cells of `dimension` by class, in scan order, once classified:
  /// in a deletion body and not in the result.
  const KyrAdaptiveHashTable& GetVanished(short dimension) const { return vanished_[dimension]; }
  /// In a keep body and in the result.
  const KyrAdaptiveHashTable& GetPersistingKept(short dimension) const {
    return persistingKept_[dimension];
  }
  /// In the result only.
  const KyrAdaptiveHashTable& GetNew(short dimension) const { return new_[dimension]; }
  /// In a deletion body and in the result.
  const KyrAdaptiveHashTable& GetPersisting(short dimension) const {
    return persisting_[dimension];
  }
  /// Sorts the active items of `journal` (flattened first): the first objects of items of types
  /// 23 to 26 into `accounted`, those of type 27 into `kept`; other types are not used.
  static void SortJournalItems(KyrOrxJournalList& journal, KyrAdaptiveHashTable& accounted,
                               KyrAdaptiveHashTable& kept);
  /// The lowest dimension the bodies' domains ask to report (after the body level is scanned):
  /// 2 when the visitor floor stays above 8, 1 above 4, else 0.
  short GetLowestReportedDimension();

 protected:
  bool LowersFloorFor(KyrVqBody* body) const override;

 private:
  void ReadJournal();
  void Report(short dimension);
  // KyrScanTopoJournal_Skin.cpp
  void ReportVanishedEdgesOfSkin();
  bool IsSkinCase();

  KyrAdaptiveHashTable deletions_;
  KyrAdaptiveHashTable keeps_;
  KyrVqBody* result_ = nullptr;
  KyrOrxJournalList& journal_;
  unsigned char journalRead_ = 0;
  KyrAdaptiveHashTable accounted_;
  KyrAdaptiveHashTable kept_;
  KyrAdaptiveHashTable vanished_[3];
  KyrAdaptiveHashTable persistingKept_[3];
  KyrAdaptiveHashTable new_[3];
  KyrAdaptiveHashTable persisting_[3];
  unsigned char classified_[3] = {0, 0, 0};
  unsigned char done_[3] = {0, 0, 0};
};
