// The positions of a shell against the 3D disconnector: every face put into a skin that the
// shell's composite shell uses, and the shell's position read back from its skins'.

#include <exception>

#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The level from which positions no longer propagate through mixed edges, read once: the
// override of "WallLimits_On_MixedEdge", else its constant.
int MixedEdgeWallLimitsLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("WallLimits_On_MixedEdge");
    return forced != -2 ? forced : KyrOrxVersionLevel_WallLimits_On_MixedEdge;
  });
}

// Whether the skins' checks propagate through mixed edges: only under a configuration older
// than the wall limits on mixed edges.
bool PropagatesThroughMixedEdges() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) return false;
  return configuration->GetOrxLevel("Propagation through mixed edges") < MixedEdgeWallLimitsLevel();
}

// The orientation of a face's new component in the composite shell: its orientation against
// the bound shell times its orientation in its skin, undetermined when either is.
KyrSubdBoolean ComponentOrientation(KyrSubdBoolean vsShell, KyrSubdBoolean vsSkin) {
  if (vsShell == KyrSubdBooleanUnset || vsSkin == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(vsShell * vsSkin);
}

// Takes apart a one-face skin that its check asked to rebuild: its component leaves the
// composite shell and the skin and is deleted, the skin (which must have no use left) leaves
// its scars and goes to the garbage collector.
void TakeApart(KyrSubdCompositeShell* composite, KyrSubdIntersectionSkin* skin,
               KyrSubdComponentShell* component) {
  composite->RemoveComponent(component);
  skin->RemoveComponentShell(component);
  delete component;
  if (skin->GetSharings().GetCount() != 0) KyrSubdBlockThrowInternalError(0x2000d);
  skin->TakeOffScars();
  skin->IsolateAndDelete();
}

// Inside a handler: the error being handled when it is a member not built yet, else null.
std::exception_ptr NotYetBuiltBeingHandled() {
  try {
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// The composite shell given up after a failed propagation: dissolved on no side and deleted,
// and `shell` no longer names it, also when the composite shell was not bound to it. A
// composite shell that cannot even be isolated is left as it is rather than deleted under the
// skins that still name it. Answers the error of a member not built yet met on the way (the
// other failures are dropped for the propagation's own), null when none was.
std::exception_ptr GiveUp(KyrVqShell* shell, KyrSubdCompositeShell* composite) {
  std::exception_ptr owed;
  try {
    composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr, -1);
  } catch (...) {
    owed = NotYetBuiltBeingHandled();
    try {
      composite->Isolate();
    } catch (...) {
      if (!owed) owed = NotYetBuiltBeingHandled();
      return owed;
    }
  }
  if (shell->GetComposite() == composite) shell->SetComposite(nullptr);
  delete composite;
  return owed;
}

}  // namespace

void KyrVqShell::PropagatePositionVs3DDisconnector(KyrSubdBoolean diagnose,
                                                   KyrSubdBoolean analysis) {
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError(0x2000c);
  const unsigned char mixedEdges = PropagatesThroughMixedEdges() ? 1 : 0;
  try {
    KyrVqShell* bound = composite->GetShell();
    if (!bound) KyrSubdBlockThrowInternalError(0x2000c);
    for (int i = 0; i < GetNbFaces(); ++i) {
      KyrVqFace* face = faces_[i];
      KyrSubdFaceSurface* occurrence = face ? face->GetSubdFace() : nullptr;
      if (!occurrence) continue;
      if (!occurrence->GetShared()) {
        for (;;) {
          auto* component = new KyrSubdComponentShell();
          composite->AppendComponent(component, KyrSubdBooleanTrue);
          auto* skin = new KyrSubdIntersectionSkin();
          skin->AddComponentShell(component);
          skin->AddBoundingFace(occurrence, occurrence->GetOriVsShell(bound));
          const int answer =
              skin->CheckPositionCompatibility(bound, diagnose, analysis, 0, mixedEdges);
          if (answer == 1) break;
          if (answer != 2) KyrSubdBlockThrowInternalError(0x2000d);
          TakeApart(composite, skin, component);
        }
        continue;
      }
      KyrSubdIntersectionSkin* skin = occurrence->GetShared();
      KyrSubdArrayComponentShellP& sharings = skin->GetSharings();
      bool used = false;
      for (int k = sharings.GetCount() - 1; k >= 0 && !used; --k)
        used = sharings[k] && sharings[k]->GetOwner() == composite;
      if (used) continue;
      auto* component = new KyrSubdComponentShell();
      composite->AppendComponent(component, ComponentOrientation(occurrence->GetOriVsShell(bound),
                                                                 occurrence->GetOriVsShared()));
      skin->AddComponentShell(component);
    }
    composite->SetFaceSource(-1);
  } catch (...) {
    // The propagation's error passes, save a member not built yet met while giving up.
    const std::exception_ptr owed = GiveUp(this, composite);
    if (owed && !NotYetBuiltBeingHandled()) std::rethrow_exception(owed);
    throw;
  }
}

KyrSubdPosition KyrVqShell::RetrievePositionVs3DDisconnector() {
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError(0x2000c);
  bool in = false;
  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  for (int i = 0; i < components.GetCount(); ++i) {
    KyrSubdComponentShell* component = components[i];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
    switch (skin->GetPropagPosiVs3DDisco()) {
      case KyrSubdPositionOut:
        return KyrSubdPositionOut;
      case KyrSubdPositionIn:
        in = true;
        break;
      case KyrSubdPositionUnset:
        KyrSubdBlockThrowInternalError(0x20003);
      default:
        break;
    }
  }
  return in ? KyrSubdPositionIn : KyrSubdPositionUnknown;
}
