#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrListTypes.h"

class KyrFace;
class KyrVqEdge;

/// A confusion that the fast run kept out of the intersection: the appeared face lying on a
/// persistent face of the other operand. The treatment after the intersection sets the old
/// result face when the confusion is recovered, and its regeneration fills the rebuilt faces.
/// The record owns its three lists.
struct RecoverableConfusionForFastRun {
  RecoverableConfusionForFastRun(KyrFace* appeared, KyrFace* persistent)
      : appearedFace(appeared), persistentFace(persistent) {}
  ~RecoverableConfusionForFastRun();
  RecoverableConfusionForFastRun(const RecoverableConfusionForFastRun&) = delete;
  RecoverableConfusionForFastRun& operator=(const RecoverableConfusionForFastRun&) = delete;

  KyrFace* appearedFace;
  KyrFace* persistentFace;
  KyrFace* oldResultFace = nullptr;
  /// Edges of the appeared face that persist from its operand (null until the first one).
  KyrListPtrOf<KyrVqEdge>* persistentEdges = nullptr;
  /// Other persistent faces whose confusion with the appeared face reached this record through
  /// an adjacent face (null until the first one).
  KyrListPtrKyrFace* linkedPersistentFaces = nullptr;
  /// Faces built by the regeneration (null until made).
  KyrListPtrKyrFace* regeneratedFaces = nullptr;
};

/// The records of the filtered confusions keyed by the ordered pair (appeared face, persistent
/// face): (A, P) and (P, A) are two keys. Records are read by 0-based index in insertion order,
/// found or made by pair, and removed by pair (the record is deleted). The table owns its
/// records.
class KyrAdaptiveHashTableOfRecoverableConfusionForFastRun {
 public:
  explicit KyrAdaptiveHashTableOfRecoverableConfusionForFastRun(int expectedSize = 0);
  ~KyrAdaptiveHashTableOfRecoverableConfusionForFastRun();
  KyrAdaptiveHashTableOfRecoverableConfusionForFastRun(
      const KyrAdaptiveHashTableOfRecoverableConfusionForFastRun&) = delete;
  KyrAdaptiveHashTableOfRecoverableConfusionForFastRun& operator=(
      const KyrAdaptiveHashTableOfRecoverableConfusionForFastRun&) = delete;

  int Size() const { return static_cast<int>(records_.size()); }
  /// The record at 0-based `index`, null outside 0..Size()-1.
  RecoverableConfusionForFastRun* Get(int index) const;
  /// The record of the pair, null when none.
  RecoverableConfusionForFastRun* Locate(KyrFace* appeared, KyrFace* persistent) const;
  /// The record of the pair, made (empty) when missing.
  RecoverableConfusionForFastRun* LocateOrCreate(KyrFace* appeared, KyrFace* persistent);
  /// Removes and deletes the record of the pair; 1 when there was one, else 0.
  int Remove(KyrFace* appeared, KyrFace* persistent);
  /// Deletes every record; the table is then empty.
  void Clear();

 private:
  struct PairHash {
    std::size_t operator()(const std::pair<KyrFace*, KyrFace*>& key) const noexcept;
  };
  std::vector<RecoverableConfusionForFastRun*> records_;
  std::unordered_map<std::pair<KyrFace*, KyrFace*>, RecoverableConfusionForFastRun*, PairHash>
      index_;
};

/// Makes the record of the pair (`first`, `second`) in `table` and answers it; null when the
/// table is null or already holds a record of that pair (the table is then left as it was).
RecoverableConfusionForFastRun* CreateRecoverableConfusion(
    KyrAdaptiveHashTableOfRecoverableConfusionForFastRun* table, KyrFace* first, KyrFace* second);
/// Removes the record of the pair from `table` and deletes it with its lists; 1 when there was
/// one, 0 when none (or no table).
int RemoveRecoverableConfusion(KyrAdaptiveHashTableOfRecoverableConfusionForFastRun* table,
                               KyrFace* first, KyrFace* second);
/// Deletes every record of `table` (null does nothing); the table stays, empty.
void ClearRecoverableConfusions(KyrAdaptiveHashTableOfRecoverableConfusionForFastRun* table);
/// Deletes every record of `table`, then the table itself (null does nothing).
void DeleteRecoverableConfusionTable(KyrAdaptiveHashTableOfRecoverableConfusionForFastRun* table);
