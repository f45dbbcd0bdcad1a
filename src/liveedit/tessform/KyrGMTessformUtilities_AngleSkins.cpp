// KyrGMTessformUtilities: smooth skins grown across the edges smoother than a given angle.

#include <cstring>
#include <vector>

#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrOrxAttrId.h"
#include "KyrTopObjInternalError.h"
#include "TopologicalBasic.h"

// Each face carries its position in the working list under a key of the call, so that the face
// across an edge tells at once whether it is among the faces and already in a skin.
void KyrGMTessformUtilities::GetSmoothSkinsWithAnglePropagation(
    KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory, const KyrListPtrKyrFace& faces,
    KyrBody* body, double& angle, KyrListPtrListPOfKyrFace& skins) {
  (void)factory;
  KyrListPtrKyrFace working;
  for (KyrFace* face : faces)
    if (face != nullptr && !working.Locate(face)) working.Append(face);
  const int key = KyrGiveUniqueAttributeKey();
  for (int i = 1; i <= working.Size(); ++i) {
    const int position = i;
    working[i]->PutAttribute(key, &position, static_cast<int>(sizeof(position)));
  }
  std::vector<char> visited(working.Size() + 1, 0);
  try {
    for (int i = 1; i <= working.Size(); ++i) {
      if (visited[i]) continue;
      visited[i] = 1;
      auto* skin = new KyrListPtrKyrFace;
      skin->Append(working[i]);
      skins.Append(skin);
      for (int k = 1; k <= skin->Size(); ++k) {
        KyrFace* face = (*skin)[k];
        KyrListPtrKyrEdge edges;
        GetBorders(face, edges);
        for (KyrEdge* edge : edges) {
          if (edge == nullptr) continue;
          KyrListPtrKyrFace bounded;
          TopologicalBasic::GetBnddFaces(edge, body, bounded);
          if (bounded.Size() != 2) continue;
          KyrFace* other =
              bounded[1] == face ? bounded[2] : (bounded[2] == face ? bounded[1] : nullptr);
          if (other == nullptr) continue;
          const unsigned char* data = other->GetAttribute(key);
          if (data == nullptr) continue;
          int position = 0;
          std::memcpy(&position, data, sizeof(position));
          if (position < 1 || position > working.Size() || visited[position]) continue;
          // A failing sharpness query leaves the faces apart.
          short continuity = 0;
          try {
            continuity = GetEdgeContinuity(configuration, body, edge, &angle);
          } catch (KyrError& error) {
            if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
            error.Flush();
          }
          if (continuity != 2) continue;
          visited[position] = 1;
          skin->Append(other);
        }
      }
    }
  } catch (...) {
    for (KyrFace* face : working) face->DeleteAttribute(key);
    throw;
  }
  for (KyrFace* face : working) face->DeleteAttribute(key);
}
