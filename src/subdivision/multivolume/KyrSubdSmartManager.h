#pragma once

#include "KyrListTypes.h"

class KyrAdaptiveHashTable;
class KyrBody;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrSubdInterFaceFace;
class KyrSoftwareConfiguration;
class KyrTolerance;

/// What the multi-volume driver may hand over to the smart manager for it to delete.
class KyrSubdSmartData {
 public:
  virtual ~KyrSubdSmartData() = default;
};

/// The smart data of one boolean run: the geometry that the operands share and that the run
/// leaves unchanged. The topology intersection of the multi-volume driver and the shell
/// intersections of the cutting procedures make one on the operands' factory and configuration
/// and keep it in the session parameters for the run; its operations belong to that driver.
///
/// State: the working factory (the caller's factory: the platform's factory answers itself for
/// a configuration), the configuration and its level under the empty name, the working object
/// (a body named "Unknown" made inactive in the working factory), the cells that the manager's
/// operations list (removed with it), two adaptive hash tables, the tolerance (the working
/// factory's, or the platform's default without factory) and an owned object (deleted with the
/// manager).
class KyrSubdSmartManager {
 public:
  /// The manager of `factory` (may be null) and `configuration` (may be null: level 0).
  KyrSubdSmartManager(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration);
  /// Clears both tables; with a working factory, removes the working object and every listed
  /// cell from it; deletes the owned object.
  ~KyrSubdSmartManager();
  KyrSubdSmartManager(const KyrSubdSmartManager&) = delete;
  KyrSubdSmartManager& operator=(const KyrSubdSmartManager&) = delete;

  KyrGeoFactory* GetFactory() const { return factory_; }
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }
  short GetConfigurationLevel() const { return level_; }
  KyrBody* GetWorkingObject() const { return workingObject_; }
  /// The cells removed from the working factory with the manager.
  KyrListPtrKyrCell& GetCells() { return cells_; }
  KyrAdaptiveHashTable& GetFirstTable() { return *firstTable_; }
  KyrAdaptiveHashTable& GetSecondTable() { return *secondTable_; }
  const KyrTolerance& GetTolerance() const { return *tolerance_; }
  /// Hands `data` (may be null) over to the manager; a former owned object is deleted.
  void SetOwnedData(KyrSubdSmartData* data);
  KyrSubdSmartData* GetOwnedData() const { return owned_; }

  // Owed, stubbed in KyrVqShell_SubdIntersect_Owed.cpp
  /// The steps around the surface intersections of two shells.
  void BeforeSurfaceIntersections();
  void AfterSurfaceIntersections();
  void EndSurfaceIntersections();
  /// TRUE when the stored data serves for the pair of `record`, FALSE otherwise.
  int GetPairData(KyrSubdInterFaceFace* record);
  // Owed, stubbed in KyrSubdMultiVolume_Intersect_Owed.cpp
  /// Records the operand `multiVolume` under `index` (0 or 1).
  void AddOperand(class KyrSubdMultiVolume* multiVolume, int index);
  /// Updates the parameters of the vertices of `occurrences` from the smart data.
  void UpdateVertexParameters(class KyrSubdArrayOccurenceP* occurrences);

 private:
  void RemoveFromFactory(KyrIOrxObject* object);

  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  short level_ = 0;
  KyrBody* workingObject_ = nullptr;
  KyrListPtrKyrCell cells_;
  KyrAdaptiveHashTable* firstTable_;
  KyrAdaptiveHashTable* secondTable_;
  const KyrTolerance* tolerance_;
  KyrSubdSmartData* owned_ = nullptr;
};
