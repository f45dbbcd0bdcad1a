#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrSimplifyManager.h"

class HashTableAssocList;
class KyrAdaptiveHashTable;
class KyrAssociation;
class KyrSubstituteTransfo;

/// The clone manager with which smartification replaces cells of result bodies, and their
/// geometries, by identical cells of reference bodies. For each object that takes part it records
/// an association with its substitute (possibly the object itself) and a modification mode: 0
/// replaced by its substitute or left unchanged, 1 to be rebuilt by the transformation. An object
/// recorded with mode 0 never goes to mode 1. The first recorded substitution chooses, by level,
/// the substitution transformation that rebuilds the bodies when the manager runs.
class KyrSubstituteManager : public KyrSimplifyManager {
 public:
  KYR_DECLARE_POOL();

  /// A manager with `configuration` (may be null: level -1); a `capacity` of 11 or more gives it
  /// an association table of that capacity.
  KyrSubstituteManager(KyrSoftwareConfiguration* configuration, int capacity);
  ~KyrSubstituteManager() override;

  /// Records or changes the association of `object` with `substitute` (null: the output is left
  /// alone) and `mode`; `place`, when given, holds the association of the object (read, or set
  /// when one is made). Answers 1 when something changed, else 0.
  virtual int SetSubstitute(KyrOrxObject* object, KyrOrxObject* substitute, uint32_t mode,
                            KyrAssociation** place);
  /// Adds `object` to the objects to treat and records it without substitute, with mode 0 when
  /// `flag` is TRUE and 1 when it is FALSE.
  void AddObjectToTreat(KyrOrxObject* object, unsigned char flag);
  /// Adds `object` to the objects that must be rebuilt instead of replaced.
  void AddModifiedObject(KyrOrxObject* object);
  unsigned char IsModifiedObject(KyrOrxObject* object) const;
  int GetNumberOfModifiedObjects() const;
  /// TRUE once a substitution was recorded (the transformation then exists).
  unsigned char HasTransformation() const { return transformation_ != nullptr; }
  /// Passes each key of the same-objects table to the transformation's LowerDependencyDimension.
  void SubmitSameObjectsToTransformation();
  /// The image recorded for `object`, or the object itself when there is none.
  KyrOrxObject* ReadImage(KyrOrxObject* object) override;
  /// Makes the substitution transformation of the level (called by SetSubstitute).
  void CreateTransformation() override;

  // State read by the transformations.
  short GetLevel() const { return level_; }
  KyrAdaptiveHashTable* GetObjectsToTreat() const { return objectsToTreat_; }
  KyrAdaptiveHashTable* GetModifiedObjects() const { return modifiedObjects_; }
  KyrSubstituteTransfo* GetSubstituteTransformation() const { return transformation_; }
  /// The objects rebuilt as clones (geometries and cells), made on first need with `capacity`
  /// (owned).
  KyrListPtrKyrOrxObject& GetRebuiltGeometries(int capacity = 32);
  /// The rebuilt-geometries list when it was made, else null.
  KyrListPtrKyrOrxObject* FindRebuiltGeometries() const { return rebuiltGeometries_; }

  // Members set directly by the owners (not owned).
  HashTableAssocList* sameObjects_ = nullptr;
  unsigned char forbidFraternityReplacement_ = 0;
  KyrAdaptiveHashTable* pointsOfBodiesToSmartify_ = nullptr;
  KyrAdaptiveHashTable* pointsOfReferences_ = nullptr;

 private:
  KyrAdaptiveHashTable* objectsToTreat_ = nullptr;
  KyrAdaptiveHashTable* modifiedObjects_ = nullptr;
  short level_ = -1;
  KyrListPtrKyrOrxObject* rebuiltGeometries_ = nullptr;
  KyrSubstituteTransfo* transformation_ = nullptr;  // also the base's transformation
};
