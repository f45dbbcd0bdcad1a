// The shell's skins merged across their scars: a scar edge whose model edge bounds exactly two
// faces joins the skin of the other face to this shell, or, when both faces are this shell's,
// may turn the skin's faces over. The composite shell is then built again.

#include <vector>

#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqShell.h"

namespace {

// The product of the sides of two boundaries on their faces; 2 when either is undetermined.
int SideProduct(KyrSubdEdgeCurve* one, KyrSubdEdgeCurve* two) {
  const int first = one->IsLeft();
  const int second = two->IsLeft();
  if (first == KyrSubdBooleanUnset || second == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return first * second;
}

// The skin a face boundary along a scar edge is shared in. A boundary on the scar names its skin
// through its twin data. The other boundary may lie on no scar at all: the edge is one that two
// faces of one shell already shared before the operation, and its class stopped being marked as
// a scar edge as soon as another of its curves dropped its twin data. Such a boundary belongs to
// the skin of its face.
KyrSubdIntersectionSkin* LiveShared(KyrSubdEdgeCurve* boundary) {
  KyrSubdIntersectionSkin* skin = boundary->RetrieveShared();
  if (!skin && !boundary->GetTwinData()) {
    KyrVqEdgeDomain* domain = boundary->ReturnEdgeDomain();
    KyrSubdBoundingFace* face = domain ? domain->RetrieveFace() : nullptr;
    skin = face ? face->GetShared() : nullptr;
  }
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
  return skin;
}

}  // namespace

void KyrVqShell::SimplifyIS() {
  const int level = KyrSubdGraphNamedLevel("Orx_Versionning_Compatible_Journal");
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError(0x2000d);
  bool changed = false;
  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  // The list grows while it is walked: a skin joined to this shell is walked in its turn.
  for (int i = 0; i < components.GetCount(); ++i) {
    KyrSubdComponentShell* component = components[i];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdBoolean orientation = component->GetOrientation();
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
    int flip = level >= KyrOrxVersionLevel_Compatible_ConfusedISOrientation ? 1 : -1;
    // Cleaning a boundary's twin takes it off the scar: the walk reads a copy and passes over
    // the edges that left the scar on the way.
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    std::vector<KyrSubdEdgeCurve*> edges;
    for (int k = 0; k < scar.GetCount(); ++k) edges.push_back(scar[k]);
    for (KyrSubdEdgeCurve* edge : edges) {
      if (!edge || !KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
      if (skin->GetScar().Find(edge) < 0) continue;
      KyrVqEdge* cell = edge->GetVqEdge();
      if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdArrayEdgeCurveP boundaries;
      cell->RetrieveFaceBoundaries(&boundaries);
      if (boundaries.GetCount() != 2) continue;
      changed = true;
      KyrSubdEdgeCurve* first = boundaries[0];
      KyrSubdEdgeCurve* second = boundaries[1];
      if (!KyrSubdOccurence::IsLive(first) || !KyrSubdOccurence::IsLive(second))
        KyrSubdBlockThrowInternalError(0x2000d);
      if (first != edge && second != edge) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdIntersectionSkin* firstSkin = LiveShared(first);
      KyrSubdIntersectionSkin* secondSkin = LiveShared(second);
      KyrVqShell* firstShell = firstSkin->RetrieveShell();
      KyrVqShell* secondShell = secondSkin->RetrieveShell();

      KyrSubdIntersectionSkin* other = nullptr;
      KyrVqShell* otherShell = nullptr;
      if (firstShell != this) {
        other = firstSkin;
        otherShell = firstShell;
      } else if (secondShell != this) {
        other = secondSkin;
        otherShell = secondShell;
      } else {
        // Both faces are this shell's: faces on the same side of the edge mean that the skin
        // was taken the wrong way round; it is turned over once.
        if (flip == 1 && SideProduct(first, second) == 1) {
          KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
          for (int f = 0; f < faces.GetCount(); ++f) {
            KyrSubdBoundingFace* face = faces[f];
            if (!face) KyrSubdBlockThrowInternalError(0x2000d);
            const KyrSubdBoolean side = face->GetOriVsShell(this);
            UnlinkFace(face, 1);
            LinkSubdFace(face,
                         side == KyrSubdBooleanUnset ? side : static_cast<KyrSubdBoolean>(-side));
          }
        }
        flip = -1;
      }

      if (other) {
        flip = -1;
        KyrSubdComponentShell* former =
            other->GetSharings().GetCount() > 0 ? other->GetSharings()[0] : nullptr;
        KyrSubdCompositeShell* formerOwner = former ? former->GetOwner() : nullptr;
        if (!former || !formerOwner) KyrSubdBlockThrowInternalError(0x2000d);
        other->RemoveComponentShell(former);
        formerOwner->RemoveComponent(former);
        delete former;
        if (SideProduct(first, second) == 1) other->InvertFacesOrientation();
        other->MoveFacesToShell(this, otherShell, orientation);
        auto* joined = new KyrSubdComponentShell();
        if (!joined) KyrSubdBlockThrowInternalError();
        composite->AppendComponent(joined, orientation);
        other->AddComponentShell(joined);
      }

      for (KyrSubdEdgeCurve* boundary : {first, second}) {
        boundary->CleanTwin(KyrSubdBooleanFalse);
        boundary->CleanBoundaryClassTwin(nullptr);
      }
    }
  }
  if (!changed) return;

  for (int i = 0; i < components.GetCount(); ++i) {
    KyrSubdComponentShell* component = components[i];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
    skin->TakeOffScars();
  }
  KyrSubdArrayOccurenceP none;
  Destroy(none);
  CreateComposite();
}
