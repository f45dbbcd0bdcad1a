#pragma once

#include "KyrContextForFastRunExt.h"
#include "KyrDiagOfPersistence.h"

class KyrAdaptiveHashTable;
class KyrBody;
class KyrCell;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVolumeP;
class KyrSubdArrayVqShellP;
class KyrSubdArrayVqTopologyP;
class KyrSubdArrayMultiVolumeP;
class KyrSubdMultiVolume;
class KyrSubdOccurence;
class KyrSubdSmartManager;
class KyrVqSmartBodyDuplicator;
class KyrVqTopology;

/// The fast-run context of a boolean: the generic context, with the persistence diagnoses the
/// shell steps of the engine ask for.
class KyrSubdContextForFastRunExt : public KyrContextForFastRunExt {
 public:
  KyrSubdContextForFastRunExt() = default;

  // Persistence diagnoses (KyrSubdContextForFastRunExt.cpp).
  /// 1 (persistent) when the context's persistence test answers 1 for `object` (with `option`
  /// and no position), -1 otherwise.
  KyrDiagOfPersistence DiagOfPersistenceForFastRun(KyrVqTopology* object, unsigned char option);
  /// The same for the model cell of the engine occurrence `occurrence`.
  KyrDiagOfPersistence DiagOfPersistenceForFastRun(KyrSubdOccurence* occurrence,
                                                   unsigned char option);

  // Registration and the fields the engine sets or reads (KyrSubdContextForFastRunExt_Fields.cpp).
  /// Appends `multiVolume` to the operation's multi-volumes (operand 1 first); null is ignored.
  void AddOperationMultiVolume(KyrSubdMultiVolume* multiVolume);
  /// The smart manager of the operation (not owned).
  void SetSmartManager(KyrSubdSmartManager* manager) { smartManager_ = manager; }
  KyrSubdSmartManager* GetSmartManager() const { return smartManager_; }
  void SetBuildingMode(bool mode) { buildingMode_ = mode; }
  bool GetBuildingMode() const { return buildingMode_; }
  /// Set when the fast run turns out impossible after the intersection; never cleared.
  bool GetBackUpMode() const { return backUpMode_; }
  /// Whether the build skips the position treatment of skin groups.
  void SetNoSkinGroupPositionTreat(bool skip) { noSkinGroupPositionTreat_ = skip; }
  bool GetNoSkinGroupPositionTreat() const { return noSkinGroupPositionTreat_; }
  /// Forwards the duplication to the analysis of operand 1.
  void IntegrateDuplication(KyrVqSmartBodyDuplicator* duplicator);
  /// Forwards one replacement (`replaced` by `copy`) to the analysis of operand `operand`, which
  /// sizes its tables for `nbExpected` pairs; an operand outside 1..the number of analyses, or
  /// without its analysis, is the engine's internal error.
  void IntegrateOneDuplication(short operand, KyrVqTopology* replaced, KyrVqTopology* copy,
                               int nbExpected);

  // Virtual operations that a derived context supplies: here they raise the engine's internal
  // error (KyrSubdContextForFastRunExt_Fields.cpp).
  virtual void ToDoBeforeSmartDuplication(KyrSubdArrayOccurenceP* occurrences,
                                          KyrSubdArrayVqTopologyP* topologies);
  virtual void ToDoBeforeShellDisconnection(KyrOrxJournalList* journal);
  virtual void ToDoAfterShellDisconnection();

  // Owed (KyrSubdContextForFastRunExt_Owed.cpp).
  /// The processing of the topology intersection's result; TRUE when intersections exist beyond
  /// those computed.
  bool PostInterTopoProcessingForFastRun(KyrSubdArrayOccurenceP* intersections);
  /// Smartifies `body` when the fast run was incomplete; `body` stays the same object.
  void DoSmartificationIfFastRunWasIncomplete(KyrSoftwareConfiguration* configuration,
                                              KyrBody*& body, KyrOrxJournalList* journal);
  /// Splits `shells` into those the persistence analysis keeps and those to intersect.
  KyrDiagOfPersistence PersistenceDismantling(KyrSubdArrayVqShellP& shells,
                                              KyrSubdArrayVqShellP& persistent,
                                              KyrSubdArrayVqShellP& nonPersistent,
                                              int flag, int persistence);
  /// The same for volumes.
  KyrDiagOfPersistence PersistenceDismantling(KyrSubdArrayVolumeP& volumes,
                                              KyrSubdArrayVolumeP& persistent,
                                              KyrSubdArrayVolumeP& nonPersistent, int flag,
                                              int mode);
  /// Records two persistent faces whose intersection must be computed again.
  void AddPersistentFacesToIntersect(KyrCell* first, KyrCell* second);
  /// Whether `cell` is in the old result and not an old input cell.
  bool IsGeneratedByOldRun(KyrCell* cell);
  /// The duplicated-input table of the analysis of operand `operand` (1 or 2), or null.
  KyrOrxHashTableWithAssoc* GetDuplicatedInputObjectsWithAssoc(short operand);
  /// The context's table of shared faces, handed to the face-equality manager.
  KyrAdaptiveHashTable* GetSharedFaces();

 protected:
  ~KyrSubdContextForFastRunExt() override;

  /// The multi-volumes of the operation, operand 1 first (null before the first one).
  KyrSubdArrayMultiVolumeP* GetOperationMultiVolumes() const { return operationMultiVolumes_; }

 private:
  KyrSubdArrayMultiVolumeP* operationMultiVolumes_ = nullptr;  // owned; elements are not
  KyrSubdSmartManager* smartManager_ = nullptr;
  bool backUpMode_ = false;
  bool buildingMode_ = false;
  bool noSkinGroupPositionTreat_ = false;
};
