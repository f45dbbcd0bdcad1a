// The repair of the scars of a set of skins along model edges where three or more skin loops
// meet: an edge curve of such an edge that belongs to one skin's loops joins that skin's scar.

#include "HashTableAssocList.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrVqEdge.h"

using KyrSubdMultiVolumeWalk::ThrowIfNull;

void KyrSubdMultiVolume::HealScarForEdgeInIntersectionSkin(KyrSubdArrayIntersectionSkinP& skins) {
  HashTableAssocList edges(31);
  HashTableAssocList classes(31);
  for (int i = 0; i < skins.GetCount(); ++i) {
    ThrowIfNull(skins[i]);
    skins[i]->MapEdgesToSkin(edges, classes);
  }
  for (int c = 0; c < classes.Size(); ++c) {
    auto* model = static_cast<KyrVqEdge*>(classes.Get(c));
    if (!model || classes.GetNbAssoc(model) < 3) continue;
    const KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
    for (int k = 0; k < occurrences.GetCount(); ++k) {
      KyrSubdEdge* occurrence = occurrences[k];
      ThrowIfNull(occurrence);
      KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve();
      if (!curve) continue;
      // The edge curve gets its twin data before a skin is recorded in it: a sharing skin set
      // on an edge curve without twin data would be lost.
      if (!curve->GetTwinData()) {
        curve->BecomeTwin(1);
        curve->SetPositionVs3DDisconnector(KyrSubdPositionUnknown);
      }
      KyrListPtrOrxVoid* owners = edges.LocateAssoc(curve);
      if (!owners) continue;
      if (owners->Size() != 1) KyrSubdBlockThrowInternalError(0x2000d);
      auto* skin = static_cast<KyrSubdIntersectionSkin*>((*owners)[1]);
      ThrowIfNull(skin);
      KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
      if (scar.Find(curve) < 0) {
        scar.Add(curve);
        curve->PutInScarIS(skin);
      }
      curve->SetShared(skin);
    }
  }
}
