// The end of a cutting operation on a multi-volume: destruction of what the engine made for the
// work (volumes, free shells, wires, composite shells), the cleaning of the compatible results
// and the removal of the model objects that the result does not keep.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrGeoFactory.h"
#include "KyrRawColl.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrVqVolume.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

using KyrSubdMultiVolumeWalk::ThrowIfNull;

void KyrSubdMultiVolume::Destroy(KyrSubdArrayOccurenceP*) {
  DestroyVolumes();
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    KyrVqShell* shell = _Shells[i];
    ThrowIfNull(shell);
    if (!shell->IsFrozen()) shell->Isolate();
  }
}

void KyrSubdMultiVolume::DestroyVolumes() {
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    ThrowIfNull(volume);
    if (volume->IsModifiable() != KyrSubdBooleanTrue) continue;
    KyrSubdOccurence* gone = volume;
    gone->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  }
}

void KyrSubdMultiVolume::DestroyWires(KyrSubdArrayVqWireP* kept) {
  const bool keepList = kept && kept->GetCount() > 0;
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    KyrVqWire* wire = _Wires[i];
    ThrowIfNull(wire);
    if (wire->IsFrozen() || (keepList && kept->Find(wire) >= 0)) continue;
    if (KyrOrxContainer* container = wire->GetContainer()) container->Remove(wire);
  }
}

void KyrSubdMultiVolume::DestroyComposites(KyrSubdBoolean side) {
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    ThrowIfNull(_Volumes[i]);
    _Volumes[i]->DestroyComposites(side);
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    KyrVqShell* shell = _Shells[i];
    ThrowIfNull(shell);
    if (KyrSubdCompositeShell* composite = shell->GetComposite()) {
      composite->DissolveOnSide(side, nullptr, nullptr, nullptr, -1);
      delete composite;
    }
  }
}

void KyrSubdMultiVolume::CleanCompatibleResults(KyrSubdArrayOccurenceP& results,
                                                KyrSubdBoolean side) {
  for (int i = 0; i < results.GetCount(); ++i) {
    KyrSubdOccurence* result = results[i];
    ThrowIfNull(result);
    if (result->IsMV() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
    static_cast<KyrSubdMultiVolume*>(result)->_CleanCompatibleResults(side);
  }
}

void KyrSubdMultiVolume::CleanModelObjects(KyrGeoFactory* factory) {
  if (!factory) return;
  std::vector<KyrOrxObject*> collected;
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    ThrowIfNull(_Volumes[i]);
    if (KyrVqVolume* volume = _Volumes[i]->GetVqVolume()) collected.push_back(volume);
  }
  _Volumes.Reset();
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    collected.push_back(_Shells[i]);
  }
  _Shells.Reset();
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    ThrowIfNull(_Wires[i]);
    collected.push_back(_Wires[i]);
  }
  _Wires.Reset();
  for (int i = 0; i < _Vertices.GetCount(); ++i) {
    ThrowIfNull(_Vertices[i]);
    collected.push_back(_Vertices[i]);
  }
  _Vertices.Reset();
  for (KyrOrxObject* object : collected) factory->Remove(object);
}

void KyrSubdMultiVolume::FillResultAndCleanUpAfterDisco3D(KyrSoftwareConfiguration*,
                                                          KyrSubdMultiVolume*,
                                                          KyrSubdMultiVolume*,
                                                          KyrSubdArrayVolumeP&,
                                                          KyrSubdArrayVolumeP&,
                                                          KyrSubdArrayOccurenceP&,
                                                          KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::FillResultAndCleanUpAfterDisco3D");
}

void KyrSubdMultiVolume::FillResultAndCleanUp_Vols(KyrSubdArrayVolumeP&, KyrSubdMultiVolume**) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::FillResultAndCleanUp_Vols");
}

void KyrSubdMultiVolume::FillResultWithRemainingData_AndCleanUp(KyrSubdMultiVolume*) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::FillResultWithRemainingData_AndCleanUp");
}

KyrBody* KyrSubdMultiVolume::BuildBodyForNOrx() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrGeoFactory* factory = GetFactory();
  KyrBody* body = factory ? factory->CreateBody(1, "", __FILE__, __LINE__) : nullptr;
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrTopData data(parameters->_SoftwareConfiguration, nullptr);
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations;
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    ThrowIfNull(_Volumes[i]);
    if (KyrVqVolume* volume = _Volumes[i]->GetVqVolume()) {
      cells.Append(static_cast<KyrCell*>(volume->GetInterface()));
      orientations.Append(1);
    }
  }
  _Volumes.Reset();
  KyrListPtrKyrDomain domains;
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomains(body, cells, orientations, &domains, data);
  if (!tool) KyrSubdBlockThrowInternalError(0x2000d);
  try {
    tool->Run();
  } catch (...) {
    tool->Release();
    throw;
  }
  tool->Release();
  return body;
}
