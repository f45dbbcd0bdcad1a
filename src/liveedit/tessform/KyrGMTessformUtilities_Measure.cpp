// The continuity of frontiers under the object's configuration, and the propagation of a face
// table through edges of a given sharpness.

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopSharpness.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"

short KyrGMTessformUtilities::GetFrontierContinuity(const KyrListPtrKyrFace& first,
                                                    const KyrListPtrKyrFace& second) const {
  short continuity = 0;
  for (KyrFace* a : first) {
    if (!a) continue;
    for (KyrFace* b : second) {
      if (!b || b == a) continue;
      KyrListPtrKyrEdge common;
      GetCommonEdges(*a, *b, common);
      for (KyrEdge* edge : common) {
        if (!edge) continue;
        KyrTopSharpness record;
        TopologicalBasic::GetGlobalSharpness(configuration_, edge, a, b, record);
        if (record.sharpness == KyrTopSharpness::kSharp) return 1;
        if (record.sharpness == KyrTopSharpness::kSmooth) continuity = 2;
      }
    }
  }
  return continuity;
}

short KyrGMTessformUtilities::GetFrontierContinuity(KyrCellManifold* first,
                                                    KyrCellManifold* second) const {
  KyrListPtrKyrFace faces[2];
  KyrCellManifold* manifolds[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    if (!manifolds[i]) continue;
    KyrListPtrKyrCell cells;
    manifolds[i]->GetCells(cells);
    for (KyrCell* cell : cells)
      if (auto* face = dynamic_cast<KyrFace*>(cell)) faces[i].Append(face);
  }
  return GetFrontierContinuity(faces[0], faces[1]);
}

void KyrGMTessformUtilities::GetConnectedFacesProvidedSharpness(const KyrFaceHashTable& faces,
                                                                KyrBody& body, short sharpness,
                                                                KyrFaceHashTable& out) const {
  KyrListPtrKyrFace list, connected;
  faces.ConvertTo(list);
  GetConnectedFacesProvidedSharpness(list, body, sharpness, connected);
  out.Insert(connected);
}
