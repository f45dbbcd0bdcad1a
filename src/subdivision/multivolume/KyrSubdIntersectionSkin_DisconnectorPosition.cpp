// The position of a skin read from the disconnector that cut it: each scar edge faces an edge of
// the disconnector, and their orientations and sides tell on which side of the disconnector the
// skin lies; the skin across the scar takes the other side.

#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqShell.h"

namespace {

// 1 or -1 kept, any other orientation or side undetermined (0).
int Sign(int value) { return value == 1 || value == -1 ? value : 0; }

// The edge of the disconnector facing the scar edge made from `inter` along its confused edge
// `confused`, null when none can be told.
KyrSubdEdgeCurve* FacingEdge(KyrSubdIntersectionEdge* inter, KyrSubdEdge* confused) {
  KyrSubdOccurence* container = confused->GetContainer();
  if (!KyrSubdOccurence::IsLive(container) || container->IsEC() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  KyrSubdEdgeCurve* a = container->CastToEdgeCurve();
  KyrVqShell* shell = a->RetrieveShell();
  if (!shell) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* adjacent = a->GetAdjacentEdge(shell, 1);
  KyrSubdEdgeCurve* b = adjacent ? adjacent->CastToEdgeCurve() : nullptr;
  if (!b) return a;
  KyrSubdArrayFaceP faces;
  inter->CollectConfusedFaces(&faces);
  if (faces.GetCount() != 1) return nullptr;
  KyrSubdFace* face = faces[0];
  if (!face) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* holder = face->GetContainer();
  if (holder && holder == a->RetrieveFace()) return b;
  if (holder && holder == b->RetrieveFace()) return a;
  KyrSubdBlockThrowInternalError();
}

}  // namespace

KyrSubdPosition KyrSubdIntersectionSkin::PositionFromDisconnector() {
  KyrSubdPosition position = KyrSubdPositionUnknown;
  bool set = false;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* scar = _Scar[i];
    if (!scar) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionEdge* inter = scar->GetInter();
    KyrSubdEdge* confused = inter ? inter->GetConfusedEdge() : nullptr;
    if (!inter || !confused) continue;
    KyrSubdEdgeCurve* facing = FacingEdge(inter, confused);
    if (!facing) continue;

    const int product = Sign(confused->GetOriVsClass()) * Sign(facing->GetOriVsClass()) *
                        Sign(facing->IsLeft()) * Sign(scar->IsLeft());
    const KyrSubdPosition found = product == 1    ? KyrSubdPositionOut
                                  : product == -1 ? KyrSubdPositionIn
                                                  : KyrSubdPositionUnknown;
    if (!set) {
      position = found;
      set = true;
    } else if (found != position) {
      KyrSubdBlockThrowInternalError();
    }

    KyrSubdEdgeCurve* twin = scar->GetTwin(KyrSubdBooleanTrue);
    if (!twin) continue;
    KyrSubdIntersectionSkin* across = twin->GetShared();
    if (!IsLive(across)) KyrSubdBlockThrowInternalError();
    const KyrSubdPosition wanted =
        position == KyrSubdPositionIn ? KyrSubdPositionOut : KyrSubdPositionIn;
    const KyrSubdPosition theirs = across->GetPropagPosiVs3DDisco();
    if (theirs == KyrSubdPositionUnknown) {
      across->SetPropagPosiVs3DDisco(wanted);
      across->SetPosition(wanted);
    } else if (theirs != KyrSubdPositionBoundary && theirs != wanted) {
      KyrSubdBlockThrowInternalError();
    }
  }
  _PropagPosiVs3DDisco = position;
  if (position >= KyrSubdPositionKeep && position <= KyrSubdPositionKeepBoundary)
    _Action = position;
  else if (position >= KyrSubdPositionOut && position <= KyrSubdPositionGeomBoundary)
    _Position = position;
  return position;
}
