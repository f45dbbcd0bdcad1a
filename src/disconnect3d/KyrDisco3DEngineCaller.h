#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdArrayDisco3DVolP.h"

class KyrDisco3DCellCompo;
class KyrDisco3DEngine;
class KyrDisco3DSkin;
class KyrDisco3DVol;
class KyrDisconnectCell;
class KyrSkinCell;
class KyrSubdArrayDisco3DComponentP;
class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrSubdArrayDisco3DConnectorP;
class KyrSubdIntersectionSkin;
class KyrSubdMultiVolume;
class KyrVqBody;

/// The driver of one three-dimensional disconnection: it holds the 3D volumes and skins
/// collected from the operands, hands the skins and their junctions to the disconnect engine,
/// runs the disconnection, turns every disconnect cell into a cell composition and lets its
/// operator make the result volumes. Abstract: each operator fills the hooks.
///
/// The caller owns its 3D volumes and skins, its connectors and its engine.
class KyrDisco3DEngineCaller {
 public:
  KyrDisco3DEngineCaller(const KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory);
  virtual ~KyrDisco3DEngineCaller();
  KyrDisco3DEngineCaller(const KyrDisco3DEngineCaller&) = delete;
  KyrDisco3DEngineCaller& operator=(const KyrDisco3DEngineCaller&) = delete;

  // ---- Hooks of the operators ---------------------------------------------------------------
  /// Adjusts the option flags; first step of every Run.
  virtual void SetOptions() = 0;
  virtual bool CheckBeforeDisconnection() { return true; }
  /// Collects the operands into the volumes and skins; false: nothing to disconnect.
  virtual bool PrepareOperands() = 0;
  virtual bool AcceptIntersectionSkin(KyrSubdIntersectionSkin*) { return true; }
  /// Splits the boundary skins into the kept and the dropped ones (the pair rule).
  virtual void SplitBoundarySkins(KyrSubdArrayDisco3DSkinP& boundary, KyrSubdArrayDisco3DSkinP& kept,
                                  KyrSubdArrayDisco3DSkinP& dropped);
  virtual bool AcceptSkin(KyrDisco3DSkin*) { return true; }
  virtual void NotifyBoundarySkin(KyrDisco3DSkin*, bool) {}
  virtual KyrDisco3DEngine* CreateEngine(KyrVqBody* body,
                                         const KyrSoftwareConfiguration* configuration) = 0;
  virtual void Hook() {}
  virtual KyrListPtrDisco3DCellCompo* BuildCellCompos(KyrDisco3DEngine* engine) = 0;
  virtual void CreateCurrentResultVol(KyrDisco3DCellCompo* compo, KyrVqBody* body,
                                      bool createFullShells) = 0;
  virtual void RemoveCurrentResults() = 0;
  /// Internal error, then null.
  virtual void* GetRemovedGeometry();

  /// The whole disconnection.
  void Run();
  /// The composition of one disconnect cell (null when it has none).
  KyrDisco3DCellCompo* buildDiscoResult(KyrDisco3DEngine* engine, KyrDisconnectCell* cell,
                                        int firstIndex);
  KyrDisco3DCellCompo* buildDiscoResult(KyrDisco3DEngine* engine, KyrDisconnectCell* cell) {
    return buildDiscoResult(engine, cell, 0);
  }
  /// The composition of the engine's exterior cell, without the engine's two initial skin cells.
  KyrDisco3DCellCompo* buildDiscoResult(KyrDisco3DEngine* engine);
  /// Releases the collected volumes and skins and the connectors, and sets the counts of the
  /// collections to zero (the engine skins and flatten candidates are not owned).
  void ResetCollections();
  /// Collects the operand `container` (required) as side `operand` (1 or 2): a 3D volume for
  /// every volume that takes part, a 3D skin for every intersection skin of a shell that takes
  /// part (one per intersection skin), the links of the skins to the volumes they bound and the
  /// full skins of the shells lying inside. Appends to the volumes and skins, which the caller
  /// owns (the skins made before an error too).
  void CollectOperand(KyrSubdMultiVolume* container, int operand);
  /// A new array of the collected skins (the caller owns the array, not the skins); null when
  /// none was collected.
  KyrSubdArrayDisco3DSkinP* CopySkins() const;
  /// The run's level: the configuration's level for "Disco3D_Versionning_Variables", or the
  /// build level without configuration.
  void InitLevel();
  /// Whether the switch `name` is active at the run's level: the level reaches the forced
  /// level of the name, or `defaultThreshold` when none is forced.
  bool IsSwitchActive(const char* name, int defaultThreshold = 32000);

  // ---- Steps of the engine's run ------------------------------------------------------------
  /// Declares to the engine the skins of `others` that the operator accepts, then the kept skin
  /// of every group of `boundary` (emptied), and notifies each boundary skin of its fate.
  void SelectEngineSkins(KyrSubdArrayDisco3DSkinP& others, KyrSubdArrayDisco3DSkinP& boundary);
  /// Declares the junction of every connector to the engine (a closed scar twice under the
  /// closed-connector split).
  void DeclareConnections();
  /// Fails with "TopObInBoolInaccurateContact_ERR_4511" when a declared skin with a flat
  /// partner meets more than three sheets at every connector it has.
  void CheckInaccurateContacts();
  /// Marks every inside skin of every composition of `compos` removed.
  static void RemoveInsideSkins(KyrListPtrDisco3DCellCompo* compos);
  /// Integrates the skins of the volumes into the engine, volume by volume, before the
  /// disconnection.
  void IntegrateVolumes(KyrDisco3DEngine* engine);
  /// Integrates the skins of `volume`, one connected set of one shell at a time.
  void IntegrateVolume(KyrDisco3DEngine* engine, KyrDisco3DVol* volume, KyrSkinCell**& buffer,
                       int& capacity, KyrSubdArrayDisco3DSkinP& pending,
                       KyrSubdArrayDisco3DSkinP& queue, KyrSubdArrayDisco3DComponentP& components);
  /// Pairs every flatten candidate with the skin of the same operand lying flat against it, when
  /// the pairing of the boundary skins missed it.
  void FixMissingFlattenSkins();

  void SetResultBody(KyrVqBody* body) { _ResultBody = body; }
  KyrVqBody* GetResultBody() const { return _ResultBody; }

  const KyrSoftwareConfiguration* _Config = nullptr;
  KyrGeoFactory* _Factory = nullptr;
  int16_t _Level = -1;
  KyrVqBody* _ResultBody = nullptr;
  KyrDisco3DEngine* _Engine = nullptr;
  KyrSubdArrayDisco3DVolP _Vols;
  KyrSubdArrayDisco3DSkinP _Skins;
  KyrSubdArrayDisco3DSkinP _EngineSkins;
  KyrSubdArrayDisco3DSkinP* _FlattenCandidates = nullptr;
  KyrSubdArrayDisco3DConnectorP* _Connectors = nullptr;

  // Option flags, in their order.
  unsigned char _CreateFullShells = 0;
  unsigned char _PreliminaryAddVolumicDiscoCells = 1;
  unsigned char _KeepEmptyVolumesInside = 1;
  unsigned char _KeepOtherEmptyVolumes = 0;
  unsigned char _KeepUntouchedInnerShells = 1;
  unsigned char _KeepUntouchedInsideShells = 1;
  unsigned char _KeepUntouchedFreeShells = 1;
  unsigned char _OptimisationMode = 1;
  unsigned char _ClientCBPreference = 1;
  unsigned char _OutOfCompatibleSession = 0;
  unsigned char _InaccurateContactCheck = 1;
  unsigned char _SortTheVolumes = 1;
  unsigned char _SortCompoBySkinNum = 1;
  unsigned char _SplitClosedConnectors = 0;
  unsigned char _FixMissingFlattenSkins = 0;
  unsigned char _RemoveInsideSkins = 0;

 protected:
  // The skins' preparation: classification, the skins declared to the engine, boundary pairs.
  void PrepareSkins();
  // The engine's run inside a subdivision session and the result volumes.
  void RunEngine();

 private:
  // Destroys every connector and the connector array.
  void DestroyConnectors();
  // Deletes the compositions left in `compos` and the list, the flatten candidates and the
  // connectors: the end of every engine run.
  void EndEngineRun(KyrListPtrDisco3DCellCompo* compos);
  // The engine's Disconnect inside a subdivision session of the compatible operation.
  void DisconnectInSession();
  // Fails with "TopObInBoolImpossibleSplit_ERR_4501" located on the free boundary of `skin`.
  [[noreturn]] void ThrowImpossibleSplit(KyrDisco3DSkin* skin);
};
