#pragma once

#include <memory>
#include <vector>

#include "KyrListTypes.h"

class CellHashTableAssocList;
class KyrAdaptiveHashTable;
class KyrBody;
class KyrCell;
class KyrFace;
template <class Value>
class KyrOrxPointerMap;
class KyrOrxJournalList;
class KyrRawColldouble;
class KyrRawCollint;
class KyrRawCollPV;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrVqBody;
class KyrVqFace;
class KyrVqShell;

class KyrFaceOrder;

/// One face of the shell being reordered, with the geometric data that the sort inside a bucket
/// reads (computed at most once per item).
struct KyrFaceOrderItem {
  KyrFaceOrderItem(KyrFaceOrder* owner, KyrVqFace* face, short orientation, KyrRawCollint* indexes);
  ~KyrFaceOrderItem();
  KyrFaceOrderItem(const KyrFaceOrderItem&) = delete;
  KyrFaceOrderItem& operator=(const KyrFaceOrderItem&) = delete;
  /// Takes the computed data of `other`, which keeps none (so that items can live in an array).
  KyrFaceOrderItem(KyrFaceOrderItem&& other) noexcept;
  KyrFaceOrderItem& operator=(KyrFaceOrderItem&&) = delete;

  KyrFaceOrder* _Owner;
  KyrVqFace* _Face;
  short _Orientation;
  KyrRawCollint* _Indexes;  // shared with the face-index table
  KyrRawColldouble* _ParamBox = nullptr;  // 4 values once computed
  KyrRawColldouble* _SpaceBox = nullptr;  // 6 values once computed
  KyrRawColldouble* _ParamU = nullptr;
  KyrRawColldouble* _ParamV = nullptr;
  int _ParamStart = -1;
  KyrRawColldouble* _SpaceX = nullptr;
  KyrRawColldouble* _SpaceY = nullptr;
  KyrRawColldouble* _SpaceZ = nullptr;
  int _SpaceStart = -1;
};

/// Rewrites the order in which the shells of a result body list their faces so that it follows
/// the input bodies and the journal of the operation, not the order in which the computation made
/// the faces. Every input face gets a number (2, 3, ... in input order); every result face
/// inherits through the journal the numbers of the input faces it comes from; each shell is then
/// rewritten with its faces sorted by their smallest number, ties (pieces of one split face) being
/// ordered by their boxes and boundary vertices under a tolerance. Orphaned faces (number 1) come
/// first.
///
/// Errors: a frozen shell, an out-of-range position or a failed evaluation raised while a shell is
/// rewritten propagate to the caller once the pending items are freed. Missing lists, null bodies
/// and missing tables are null reports; a frozen output body without SetAcceptFrozenBody is a null
/// report and nothing is reordered.
class KyrFaceOrder {
 public:
  /// An order without configuration (level 0).
  KyrFaceOrder();
  /// An order on `configuration` (referenced; null is allowed and gives level 0).
  explicit KyrFaceOrder(KyrSoftwareConfiguration* configuration);
  /// An order on `configuration` for the bodies of `inputs` (appended), the journal `journal` and
  /// the output body `output` (neither owned).
  KyrFaceOrder(KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody* inputs,
               KyrOrxJournalList* journal, KyrBody* output);
  /// Resets, forgets the result body and releases the configuration.
  ~KyrFaceOrder();
  /// Takes `configuration` (referenced, the former one released; the level is read again),
  /// appends the bodies of `inputs` and sets the journal and the output body.
  void Init(KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody* inputs,
            KyrOrxJournalList* journal, KyrBody* output);
  KyrFaceOrder(const KyrFaceOrder&) = delete;
  /// Copies every setting of `source`: configuration (the reference moves from the former one to
  /// the new one), level, input bodies (a list of its own), journal, output and result bodies,
  /// switches and stabilisation state. The index tables are not shared: the target starts them
  /// anew, as after Reset, so that each object frees only what it made.
  KyrFaceOrder& operator=(const KyrFaceOrder& source);

  /// Appends `body` to the input bodies (the list is made on the first addition).
  void AddInputBody(KyrBody* body);
  /// Appends the bodies of `bodies`; null does nothing.
  void SetListOfInputBody(KyrListPtrKyrBody* bodies);
  void SetOutputBody(KyrBody* body) { output_ = body; }
  void SetJournal(KyrOrxJournalList* journal) { journal_ = journal; }
  void SetAcceptFrozenBody(unsigned char accept) { acceptFrozenBody_ = accept; }
  void SetAcceptOrphanedFace(unsigned char accept) { acceptOrphanedFace_ = accept; }
  /// Associates `face` with `cell`: a journal item whose parent is `cell` and that finds no
  /// indexed face among its parents takes the indexes of `face`.
  void SetAssocForJournalIndexing(KyrCell* cell, KyrFace* face);

  /// Nothing unless there is an input body, a journal and an output body; otherwise compacts the
  /// journal and runs the three steps below in order.
  void Run();
  /// Numbers the faces of the input bodies (once).
  void Run_IndexingOfInputs();
  /// Gives each face that the journal creates, modifies, subdivides or absorbs the indexes of the
  /// faces it comes from.
  void Run_IndexingOfJournal();
  /// Rewrites the shells of the output body (or of its copy when it is frozen and frozen bodies
  /// are accepted) in index order.
  void Run_OrderingSubstitution();
  /// The reordered body (null until the substitution ran).
  KyrBody* GetResult() const { return result_; }
  /// Back to the configured-empty state; configuration, level and result body stay.
  void Reset();
  /// `value` rounded to the power of ten of the factory's resolution when the stabilised sort is
  /// on, else `value` unchanged.
  double DiscretizeValue(double value);

  /// The level read from the configuration (0 without).
  short GetLevel() const { return level_; }
  /// The index list of `face`, null when it has none.
  KyrRawCollint* GetIndexes(KyrVqFace* face) const;
  /// The index count (0 until the inputs are indexed).
  int GetIndexCount() const { return indexCount_; }

  /// A copy of `body` whose shells and volumes are its own (the faces are shared); with
  /// `configuration` the copy runs on it. Null (after a null report) for a null body, a body
  /// without implementation or a failed creation.
  static KyrBody* DuplicateAllShells(KyrBody* body, KyrSoftwareConfiguration* configuration);
  /// A new shell of `body` with the location of `shell` and every cell use of it, in order, with
  /// its orientation. Null (after a null report) for a null argument.
  static KyrShell* DuplicateShell(KyrShell* shell, KyrBody* body);

  // KyrFaceOrder_Sort.cpp: the comparisons of two items, chosen by GeometricSort.
  /// The comparison mode of the running geometric sort (set by GeometricSort).
  int GetSortMode() const { return sortMode_; }

 private:
  // The index list of each face that has one.
  using IndexTable = KyrOrxPointerMap<KyrRawCollint*>;
  void Indexing(KyrVqShell* shell, IndexTable* table, int& next);
  void AddJournalChild(KyrVqFace* face);
  void ResetIndexesForJournalChildren();
  void Substitution(KyrVqShell* shell, KyrRawCollPV& buckets);
  // KyrFaceOrder_Sort.cpp
  void GeometricSort(KyrRawCollPV* bucket);
  void FreeIndexTable();
  // A new empty index list for faceIndexes_: the lists are made in blocks and freed with the
  // table, not one by one.
  KyrRawCollint* NewIndexList();

  KyrSoftwareConfiguration* configuration_ = nullptr;
  short level_ = 0;
  KyrListPtrKyrBody* inputs_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrBody* output_ = nullptr;
  KyrBody* result_ = nullptr;
  IndexTable* faceIndexes_ = nullptr;
  std::vector<std::unique_ptr<KyrRawCollint[]>> indexBlocks_;  // the lists of faceIndexes_
  int usedInLastBlock_ = 0;
  int nextIndex_ = 2;
  int indexCount_ = 0;
  unsigned char acceptFrozenBody_ = 0;
  unsigned char acceptOrphanedFace_ = 0;
  CellHashTableAssocList* assocForJournal_ = nullptr;
  KyrAdaptiveHashTable* journalChildren_ = nullptr;
  int stabilisation_ = -1;
  int exponentOfTen_ = 0;
  int sortMode_ = 0;
};
