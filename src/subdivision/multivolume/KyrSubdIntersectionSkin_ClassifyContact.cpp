// Whether the scar of a skin touches a shell of a volume: the occurrences of every scar edge's
// model edge are asked for the shells they separate.

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdPointVolumeRay.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkinContactScope.h"
#include "KyrSubdVolume.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

// What a contact scope keeps: the two shells of each occurrence asked, and the wall answer of
// each edge curve asked.
struct Contacts {
  std::unordered_map<KyrSubdOccurence*, std::pair<KyrVqShell*, KyrVqShell*>> shells;
  std::unordered_map<KyrSubdEdgeCurve*, KyrSubdBoolean> walls;
};
Contacts* gContacts = nullptr;

void ShellsOf(KyrSubdOccurence* occurrence, KyrVqShell*& first, KyrVqShell*& second) {
  if (!gContacts) {
    occurrence->RetrieveShells(first, second);
    return;
  }
  const auto found = gContacts->shells.find(occurrence);
  if (found != gContacts->shells.end()) {
    first = found->second.first;
    second = found->second.second;
    return;
  }
  occurrence->RetrieveShells(first, second);
  gContacts->shells.emplace(occurrence, std::make_pair(first, second));
}

KyrSubdBoolean IsWall(KyrSubdEdgeCurve* curve) {
  if (!gContacts) return curve->IsWallLimit();
  const auto found = gContacts->walls.find(curve);
  if (found != gContacts->walls.end()) return found->second;
  const KyrSubdBoolean wall = curve->IsWallLimit();
  gContacts->walls.emplace(curve, wall);
  return wall;
}

bool BoundsVolume(KyrSubdOccurence* occurrence, KyrSubdVolume* volume) {
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  ShellsOf(occurrence, first, second);
  return (first && first->GetFederator() == static_cast<KyrSubdOccurence*>(volume)) ||
         (second && second->GetFederator() == static_cast<KyrSubdOccurence*>(volume));
}

}  // namespace

KyrSubdSkinContactScope::KyrSubdSkinContactScope() {
  if (gContacts) return;
  gContacts = new Contacts;
  opened_ = true;
}

KyrSubdSkinContactScope::~KyrSubdSkinContactScope() {
  if (!opened_) return;
  delete gContacts;
  gContacts = nullptr;
}

KyrSubdBoolean KyrSubdIntersectionSkin::IsConnectedToVolume(KyrSubdVolume* volume, int strict) {
  if (!KyrSubdOccurence::IsLive(volume)) KyrSubdBlockThrowInternalError(0x2000d);
  bool anyFound = false;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = _Scar[i];
    if (!KyrSubdOccurence::IsLive(curve)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* model = curve->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError(0x2000d);
    bool found = false;
    bool wall = false;
    KyrSubdBoolean nonManifold = KyrSubdBooleanFalse;
    KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
    for (int j = 0; j < occurrences.GetCount() && !found; ++j) {
      KyrSubdEdge* occurrence = occurrences[j];
      if (!occurrence) continue;
      if (KyrSubdEdgeCurve* other = occurrence->CastToEdgeCurve()) {
        nonManifold = other->RetrieveNonManifold();
        if (nonManifold != KyrSubdBooleanFalse) break;
        if (BoundsVolume(other, volume))
          found = true;
        else if (IsWall(other) == KyrSubdBooleanTrue)
          wall = true;
      } else if (occurrence->IsIE() == KyrSubdBooleanTrue) {
        KyrSubdFace* face = occurrence->RetrieveContainerFace(nullptr);
        if (!KyrSubdOccurence::IsLive(face)) continue;
        found = BoundsVolume(face, volume);
      } else if (occurrence->IsCE() == KyrSubdBooleanTrue) {
        KyrSubdOccurence* holder = occurrence->GetContainer();
        if (!holder) continue;
        KyrSubdEdgeCurve* holding = holder->CastToEdgeCurve();
        if (!holding) KyrSubdBlockThrowInternalError();
        found = BoundsVolume(holding, volume);
      }
    }
    if (found) anyFound = true;
    if (!strict) {
      if (found) return KyrSubdBooleanTrue;
      continue;
    }
    if (!found && nonManifold == KyrSubdBooleanFalse) {
      KyrSubdEdgeCurve* twin = curve->GetTwin(KyrSubdBooleanFalse);
      if ((!twin || twin->GetShared() != this) && !wall) return KyrSubdBooleanFalse;
    }
  }
  return strict && anyFound ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdIntersectionSkin::DetectFlattened(int mode) {
  if (_HasFreeEdges != KyrSubdBooleanFalse) return KyrSubdBooleanFalse;
  const int count = _Scar.GetCount();
  if (count == 0 || count % 2 != 0) return KyrSubdBooleanFalse;
  // Every model edge of the scar must be met exactly twice.
  for (int i = 0; i < count; ++i) {
    KyrSubdEdgeCurve* curve = _Scar[i];
    if (!KyrSubdOccurence::IsLive(curve)) KyrSubdBlockThrowInternalError(0x2000d);
    int same = 0;
    for (int j = 0; j < count; ++j) {
      KyrSubdEdgeCurve* other = _Scar[j];
      if (!KyrSubdOccurence::IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
      if (other->GetClass() == curve->GetClass()) ++same;
    }
    if (same != 2) return KyrSubdBooleanFalse;
  }
  KyrSubdComponentShell* component = _Sharings.GetCount() ? _Sharings[0] : nullptr;
  KyrSubdCompositeShell* owner = component ? component->GetOwner() : nullptr;
  KyrVqShell* shell = owner ? owner->GetShell() : nullptr;
  if (!shell) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < count; ++i) {
    if (_Scar[i]->GetNbIncidentFacesInShell(shell, nullptr, nullptr) <= 2) {
      if (mode != 1) return KyrSubdBooleanFalse;
      _Flattened = KyrSubdBooleanTrue;
      return KyrSubdBooleanTrue;
    }
  }
  if (mode == 1) {
    _Flattened = KyrSubdBooleanTrue;
    return KyrSubdBooleanTrue;
  }
  // A search of a point inside the skin's faces decides the rest: a flat wall encloses nothing.
  KyrSubdBoundingBox* onSupport = shell->CalculateBoxOnSupport();
  KyrSubdBoundingBoxXYZ* box = onSupport ? onSupport->GetBoxXYZ() : nullptr;
  if (!box) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  std::unique_ptr<KyrTopData> data;
  if (configuration && configuration->GetOrxLevel("Orx_Versionning_PointVol_RayThroughBoundary") >=
                           KyrOrxVersionLevel_PointVol_RayThroughBoundary)
    data = std::make_unique<KyrTopData>(configuration, nullptr);
  std::vector<KyrSubdFace*> faces(_SharedFaces.GetCount());
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) faces[i] = _SharedFaces[i];
  KyrSubdPointVolumeRay ray(GetFactory(), data.get(), box->GetBox(),
                            static_cast<int>(faces.size()), faces.data(), GetFactoryResolution());
  double found[3] = {0.0, 0.0, 0.0};
  switch (ray.FindPointInsideNearFaces(found)) {
    case 1:
      return KyrSubdBooleanFalse;
    case 0:
    case -1:
      _Flattened = KyrSubdBooleanTrue;
      return KyrSubdBooleanTrue;
    default:
      KyrSubdBlockThrowInternalError(0x2000d);
  }
}
