#pragma once

// The walk of the skin groups around a scar edge (private to the groups folder).

#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEngineRegistry.h"
#include "KyrSubdGroupRecords.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqEdge.h"

// The met records of the walk at `scar` through faces: for each edge curve of the scar's model
// edge whose face is a live model face with a live skin, the registry's record of that skin
// (null when it has none) and the edge curve. A collected scar edge or a missing model edge is
// an impossible state; a null engine edge raises 0x2000d, under the source "KyrSubdInterSkin"
// and `nullLine` when the caller gives one.
template <class F>
inline void WalkThroughFaces(KyrSubdTrimGarbage* root, KyrSubdEdgeCurve* scar, F&& met,
                             int nullLine = 0) {
  if (!KyrSubdOccurence::IsLive(scar)) KyrSubdBlockThrowInternalError();
  auto* edge = static_cast<KyrVqEdge*>(scar->GetClass());
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMemEdgeP& engineEdges = edge->GetSubdEdges();
  for (int i = 0; i < engineEdges.GetCount(); ++i) {
    KyrSubdEdge* engineEdge = engineEdges[i];
    if (!engineEdge) {
      if (nullLine) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdInterSkin", nullLine);
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    if (engineEdge->IsEC() != KyrSubdBooleanTrue) continue;
    KyrSubdEdgeCurve* curve = engineEdge->CastToEdgeCurve();
    KyrSubdBoundingFace* face = curve ? curve->RetrieveFace() : nullptr;
    if (!KyrSubdOccurence::IsLive(face) || face->IsFS() != KyrSubdBooleanTrue) continue;
    KyrSubdIntersectionSkin* skin = face->RetrieveShared();
    if (!KyrSubdOccurence::IsLive(skin)) continue;
    met(KyrSubdFindInterSkin(root, skin), curve);
  }
}
