#include "KyrDisco3DEngineCaller.h"

#include <map>
#include <mutex>
#include <string>

#include "KyrDisco3DConnector.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdInternalError.h"

KyrDisco3DEngineCaller::KyrDisco3DEngineCaller(const KyrSoftwareConfiguration* configuration,
                                               KyrGeoFactory* factory)
    : _Config(configuration), _Factory(factory) {}

KyrDisco3DEngineCaller::~KyrDisco3DEngineCaller() {
  // Skins first: each takes its links out of its volumes.
  for (int i = 0; i < _Skins.GetCount(); ++i) delete _Skins[i];
  for (int i = 0; i < _Vols.GetCount(); ++i) delete _Vols[i];
  _Skins.Reset();
  _Vols.Reset();
  _EngineSkins.Reset();
  delete _FlattenCandidates;
  if (_Connectors) {
    for (int i = 0; i < _Connectors->GetCount(); ++i) delete (*_Connectors)[i];
    delete _Connectors;
  }
  // The engine is made by the operator's CreateEngine; its class comes with the engine's
  // run, so an engine never exists before that step is built.
  _Engine = nullptr;
}

void KyrDisco3DEngineCaller::SplitBoundarySkins(KyrSubdArrayDisco3DSkinP&, KyrSubdArrayDisco3DSkinP&,
                                                KyrSubdArrayDisco3DSkinP&) {
  KYR_NOT_YET_BUILT("KyrDisco3DEngineCaller::SplitBoundarySkins");
}

void* KyrDisco3DEngineCaller::GetRemovedGeometry() { KyrSubdBlockThrowInternalError(); }

void KyrDisco3DEngineCaller::ResetCollections() {
  _Vols.Reset();
  _Skins.Reset();
  _EngineSkins.Reset();
  if (_FlattenCandidates) _FlattenCandidates->Reset();
  if (_Connectors) _Connectors->Reset();
}

KyrSubdArrayDisco3DSkinP* KyrDisco3DEngineCaller::CopySkins() const {
  if (_Skins.GetCount() == 0) return nullptr;
  auto* copy = new KyrSubdArrayDisco3DSkinP(_Skins.GetCount());
  copy->Concat(_Skins);
  return copy;
}

void KyrDisco3DEngineCaller::InitLevel() {
  const int level = _Config ? _Config->GetOrxLevel("Disco3D_Versionning_Variables")
                            : KyrSoftwareConfiguration::GetCurrentLevel();
  _Level = static_cast<int16_t>(level);
}

bool KyrDisco3DEngineCaller::IsSwitchActive(const char* name, int defaultThreshold) {
  // The forced levels are read once per process and per name.
  static std::mutex guard;
  static std::map<std::string, int> forced;
  int threshold;
  {
    std::lock_guard<std::mutex> lock(guard);
    auto found = forced.find(name);
    if (found == forced.end()) found = forced.emplace(name, Get_BOO_Versionning_OrxLevel(name)).first;
    threshold = found->second;
  }
  if (threshold == -2) threshold = defaultThreshold;
  if (_Level < 0) InitLevel();
  return _Level >= threshold;
}

void KyrDisco3DEngineCaller::Run() {
  SetOptions();
  if (!PrepareOperands()) return;
  PrepareSkins();
  for (int i = 0; i < _Vols.GetCount(); ++i)
    if (!_Vols[i]) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < _Skins.GetCount(); ++i)
    if (!_Skins[i]) KyrSubdBlockThrowInternalError(0x2000d);
  if (_EngineSkins.GetCount() < 1) KyrSubdBlockThrowInternalError();
  if (!CheckBeforeDisconnection()) return;
  RunEngine();
}

void KyrDisco3DEngineCaller::PrepareSkins() {
  // The classification of volumes and skins distributes the skins into the non-boundary and
  // the boundary ones and pairs them.
  KYR_NOT_YET_BUILT("KyrDisco3DEngineCaller::PrepareSkins");
}

void KyrDisco3DEngineCaller::RunEngine() {
  KYR_NOT_YET_BUILT("KyrDisco3DEngineCaller::RunEngine");
}

KyrDisco3DCellCompo* KyrDisco3DEngineCaller::buildDiscoResult(KyrDisco3DEngine*, KyrDisconnectCell*,
                                                              int) {
  KYR_NOT_YET_BUILT("KyrDisco3DEngineCaller::buildDiscoResult");
}
