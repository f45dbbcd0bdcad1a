#pragma once

#include "KyrListTypes.h"

class KyrCell;
class KyrOrxHashTableWithAssoc;
class KyrSubdVolume;
class KyrVqSmartBodyDuplicator;

/// What a boolean run remembers of its operands' volumes across the duplications it makes: every
/// model volume of the run (original or duplicate) maps to the original model volume of the
/// operand it came from, so that points are classified against the originals.
///
/// One memory at most exists per subdivision session; the session parameters own it
/// (`_VolumeDuplicationMemory`): Create stores it there and Delete destroys it. The table is
/// null until Fill; it neither owns its keys nor its values.
///
/// Errors: every broken precondition raises the engine internal error.
class KyrSubdVolumeDuplicationMemory {
 public:
  /// Empties and deletes the table.
  virtual ~KyrSubdVolumeDuplicationMemory();
  KyrSubdVolumeDuplicationMemory(const KyrSubdVolumeDuplicationMemory&) = delete;
  KyrSubdVolumeDuplicationMemory& operator=(const KyrSubdVolumeDuplicationMemory&) = delete;

  /// A new empty memory (no table) stored in the current session's parameters and answered.
  /// Needs session parameters that hold no memory yet. A failed allocation leaves the slot null
  /// and answers null.
  static KyrSubdVolumeDuplicationMemory* Create();
  /// Destroys the memory of the current session's parameters (which must exist) and clears
  /// their slot; nothing when they hold none.
  static void Delete();
  /// The memory of the current session's parameters; null without parameters or memory.
  static KyrSubdVolumeDuplicationMemory* GetCurrent();

  /// Makes the table from the volumes of `bodies` (null entries skipped), body after body, each
  /// body's cells of dimension 3 in its order, each volume associated with itself. The table
  /// must not exist yet.
  void Fill(const KyrListPtrKyrBody& bodies);
  /// Associates the image of every key through `duplicator` (when it differs from the key) with
  /// the key's original. The table and the duplicator must exist; a null key, value or image
  /// raises the internal error. The table is not changed while it is walked.
  void RecordDuplication(KyrVqSmartBodyDuplicator* duplicator);
  /// Associates the model volume of `newCell` with the original of the model volume of
  /// `oldCell`, which must be a key. Both cells must be volume cells; the table must exist.
  void Transfer(KyrCell* oldCell, KyrCell* newCell);
  /// The engine volume of the original model volume of `volume`'s model volume (a key): may be
  /// null (an original without engine volume) or `volume` itself. `volume` must be alive.
  KyrSubdVolume* GetOriginalVolume(KyrSubdVolume* volume) const;

  /// The table, null before Fill.
  const KyrOrxHashTableWithAssoc* GetTable() const { return table_; }

 private:
  KyrSubdVolumeDuplicationMemory() = default;

  KyrOrxHashTableWithAssoc* table_ = nullptr;
};
