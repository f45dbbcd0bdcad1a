// Two clean-ups of a shell's composite shell after the subdivision: the skins of an
// extrapolation that proved useless are removed again, and the faces of the components that the
// result uses leave the input shell.

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

// The live skin of `component`; a null component or a dead skin raises 0x2000d.
KyrSubdIntersectionSkin* LiveSkinOf(KyrSubdComponentShell* component) {
  if (!component) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIntersectionSkin* skin = component->GetSkin();
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
  return skin;
}

// The model edge of a scar curve; a null curve or one without model edge raises 0x2000d.
KyrVqEdge* ModelEdgeOf(KyrSubdEdgeCurve* curve) {
  if (!curve || !curve->GetVqEdge()) KyrSubdBlockThrowInternalError(0x2000d);
  return curve->GetVqEdge();
}

// Whether a scar curve of `skin` has its model edge in `edges` (may be null: none).
bool ScarReaches(KyrSubdIntersectionSkin* skin, const KyrSubdArrayVqEdgeP* edges) {
  if (!edges) return false;
  KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
  for (int i = 0; i < scar.GetCount(); ++i)
    if (edges->Find(ModelEdgeOf(scar[i])) >= 0) return true;
  return false;
}

}  // namespace

// An extrapolation is useful when the skin across one of its second-set edges reaches an edge
// of the same extrapolation's first set; otherwise the two skins on either side of that edge
// came from the extrapolation alone: both are to go, the edge leaves the second set and the two
// scar curves are freed from their twins.
void KyrVqShell::RetrieveSkinsToRemoveForUsefulExtrapolation(
    KyrSubdArrayArrayVqEdgePP* firstSets, KyrSubdArrayArrayVqEdgePP* secondSets,
    KyrSubdArrayIntersectionSkinP* toRemove, KyrSubdArrayIntersectionSkinP*,
    KyrSubdArrayEdgeCurveP* released, KyrSubdArrayEdgeCurveP* releasedNotToSimplify) {
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError(0x2000d);
  if (!firstSets || !secondSets || !toRemove || !released || !releasedNotToSimplify)
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  for (int c = 0; c < components.GetCount(); ++c) {
    KyrSubdIntersectionSkin* skin = LiveSkinOf(components[c]);
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    for (int j = scar.GetCount() - 1; j >= 0; --j) {
      KyrSubdEdgeCurve* curve = scar[j];
      KyrVqEdge* edge = ModelEdgeOf(curve);
      for (int i = 0; i < secondSets->GetCount(); ++i) {
        KyrSubdArrayVqEdgeP* set = (*secondSets)[i];
        const int k = set ? set->Find(edge) : -1;
        if (k < 0) continue;
        KyrSubdEdgeCurve* twin = curve->GetTwin(KyrSubdBooleanTrue);
        if (!KyrSubdOccurence::IsLive(twin)) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdIntersectionSkin* across = twin->RetrieveShared();
        if (!KyrSubdOccurence::IsLive(across) || across == skin)
          KyrSubdBlockThrowInternalError(0x2000d);
        if (ScarReaches(across, i < firstSets->GetCount() ? (*firstSets)[i] : nullptr)) break;
        toRemove->FindOrAdd(skin);
        toRemove->FindOrAdd(across);
        set->RemoveByIndex(k);
        for (KyrSubdEdgeCurve* freed : {curve, twin})
          if (freed->IsToSimplify() == KyrSubdBooleanFalse) releasedNotToSimplify->Add(freed);
        curve->CleanBoundaryClassTwin(this);
        twin->CleanBoundaryClassTwin(this);
        curve->CleanTwin(KyrSubdBooleanFalse);
        twin->CleanTwin(KyrSubdBooleanFalse);
        released->Add(curve);
        released->Add(twin);
        break;
      }
    }
  }
}

// The removed skins' faces get one-face skins again by the propagation; those new skins are
// the ones to simplify. The freed curves become plain twin curves of their faces' skins.
void KyrVqShell::RemoveIntersectionSkinsAndUpdateMe(KyrSubdArrayIntersectionSkinP* toRemove,
                                                    KyrSubdArrayIntersectionSkinP* kept,
                                                    KyrSubdArrayEdgeCurveP* released,
                                                    KyrSubdArrayEdgeCurveP* releasedNotToSimplify) {
  if (!toRemove || toRemove->GetCount() == 0) return;
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError(0x2000d);
  if (!kept) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < toRemove->GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = (*toRemove)[i];
    if (!skin || skin->GetSharings().GetCount() != 1) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdComponentShell* component = skin->GetSharings()[0];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    composite->RemoveComponent(component);
    skin->RemoveComponentShell(component);
    delete component;
    skin->TakeOffScars();
    skin->IsolateAndDelete();
  }

  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  for (int i = 0; i < components.GetCount(); ++i) kept->Add(LiveSkinOf(components[i]));

  PropagatePositionVs3DDisconnector(KyrSubdBooleanFalse, KyrSubdBooleanFalse);

  for (int i = 0; i < components.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = LiveSkinOf(components[i]);
    if (kept->Find(skin) < 0) skin->SetToSimplify(KyrSubdBooleanTrue);
  }

  if (!released) return;
  for (int i = 0; i < released->GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = (*released)[i];
    if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingFace* face = curve->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionSkin* skin = face->GetShared();
    if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
    skin->SetScarEdgeCurve(curve, -1);
    curve->BecomeTwin(1);
    if (releasedNotToSimplify && releasedNotToSimplify->Find(curve) >= 0)
      curve->SetToSimplify(KyrSubdBooleanFalse);
  }
}

// A frozen shell stays whole: it is used entirely (and then leaves the container body's
// context) or not at all. Any other shell gives up the faces of its used components.
unsigned char KyrVqShell::UnlinkUsedFaces(int removeComponents) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError(0x2000d);
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel("");
  const bool newer = level >= KyrOrxVersionLevel_Compatible_VolumeVsImmersedShell;

  KyrSubdArrayComponentShellP used;
  const bool someUnused = FindUsedComponents(used) != 0;
  if (newer && IsFrozen()) {
    if (!someUnused) {
      if (parameters->_ContainerBody && GetUpwardLinksBody() == parameters->_ContainerBody)
        Inactivate(1);
      return 0;
    }
    if (used.GetCount() > 0) KyrSubdBlockThrowInternalError(0x2000d);
    return 1;
  }
  if (newer && used.GetCount() == 0) return 1;
  UnlinkComponentAndFaces(&used, removeComponents);
  return 1;
}

void KyrVqShell::UnlinkComponentAndFaces(KyrSubdArrayComponentShellP* components,
                                         int removeComponents) {
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite || !components) KyrSubdBlockThrowInternalError(0x2000d);
  const bool previous = unlinkingFaces_;
  unlinkingFaces_ = true;
  try {
    for (int i = 0; i < components->GetCount(); ++i) {
      KyrSubdComponentShell* component = (*components)[i];
      KyrSubdIntersectionSkin* skin = LiveSkinOf(component);
      KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
      for (int f = 0; f < faces.GetCount(); ++f) {
        if (!faces[f]) KyrSubdBlockThrowInternalError(0x2000d);
        UnlinkFace(faces[f], 1);
      }
      if (removeComponents == 0) continue;
      if (composite->GetComponents().Find(component) < 0) KyrSubdBlockThrowInternalError(0x2000d);
      composite->RemoveComponent(component);
      skin->RemoveComponentShell(component);
      delete component;
    }
  } catch (...) {
    unlinkingFaces_ = previous;
    throw;
  }
  unlinkingFaces_ = previous;
}
