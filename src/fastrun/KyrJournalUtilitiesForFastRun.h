#pragma once

#include "KyrListTypes.h"

class KyrEdgeHashTable;
class KyrFaceHashTable;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;

/// Answers of fast run about an operation's journal: the faces it created, modified and
/// deleted, the faces and edges they came from, and the faces of the previous run's inputs.
/// Each answer is a set owned by the utility, made on first request. It also checks that the
/// created faces of the journal are well defined and switches off the deletion items that name
/// faces the old inputs do not hold. The journal and the configuration are only referenced.
class KyrJournalUtilitiesForFastRun {
 public:
  /// A utility reading `journal` (may be null; made ready for reading) at the levels of
  /// `configuration` (may be null: the default configuration's levels).
  KyrJournalUtilitiesForFastRun(KyrOrxJournalList* journal,
                                KyrSoftwareConfiguration* configuration);
  /// Deletes the owned sets.
  ~KyrJournalUtilitiesForFastRun();
  KyrJournalUtilitiesForFastRun(const KyrJournalUtilitiesForFastRun&) = delete;
  KyrJournalUtilitiesForFastRun& operator=(const KyrJournalUtilitiesForFastRun&) = delete;

  /// Number of items of the journal, counted once; 0 and a null report without journal.
  int GetNumberOfOrders();
  /// The faces among the result objects of the creation items (computed once); null without
  /// journal.
  KyrFaceHashTable* GetCreatedFaces();
  /// The faces among the result objects of the creation, modification, subdivision and
  /// absorption items (computed once); null and a null report without journal.
  KyrFaceHashTable* GetModifiedFaces();
  /// The faces among the old objects of the deletion items (computed once); null and a null
  /// report without journal or when a deletion item has no old object.
  KyrFaceHashTable* GetDeletedFaces();
  /// The faces among the origin objects of the modification, subdivision, absorption and
  /// deletion items. Kept from call to call at configuration levels from the partitioning
  /// improvement of fast fillets on; below it each call replaces the previous set. Null
  /// without journal.
  KyrFaceHashTable* GetOrigineFaces();
  /// The edges among the origin objects of the same items, computed anew at each call (the
  /// previous set is deleted). Null without journal.
  KyrEdgeHashTable* GetOrigineEdges();
  /// Copies `oldInputs`, the input bodies of the previous run.
  void SetOldInputs(const KyrListPtrKyrBody& oldInputs);
  /// Every face of every old input body (computed once).
  KyrFaceHashTable* GetOldInputsFaces();
  /// Switches off every deletion item that names a face none of the old inputs holds.
  /// Nothing without journal.
  void SuppressUnecessaryDeleteOrders();
  /// Checks the creation items in journal order and stops at the first problem: a creation
  /// item with no origin object or fewer origin objects than results ("Created faces don't
  /// have a first face!!!"), or, when `removedKeepEdges` is given, one whose origins include an
  /// edge of that list ("Created face depends on removed keep edge!!"); the message and a line
  /// feed go to the trace output. Answers true when a problem was found, false without
  /// journal.
  bool CheckDefiningTopologyOfCreatedFaces(const KyrListPtrKyrCell* removedKeepEdges = nullptr);

 private:
  KyrFaceHashTable* NewFaceSet();

  KyrOrxJournalList* journal_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  int numberOfOrders_ = -1;
  KyrFaceHashTable* createdFaces_ = nullptr;
  KyrFaceHashTable* modifiedFaces_ = nullptr;
  KyrFaceHashTable* deletedFaces_ = nullptr;
  KyrFaceHashTable* origineFaces_ = nullptr;
  KyrEdgeHashTable* origineEdges_ = nullptr;
  KyrListPtrKyrBody oldInputs_;
  KyrFaceHashTable* oldInputsFaces_ = nullptr;
};
