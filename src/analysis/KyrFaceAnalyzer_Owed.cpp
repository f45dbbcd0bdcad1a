// The calls of the face analyzer and the analysis tools into the live body and its cell
// manifolds, and into the face-editing project levels.

#include "KyrFaceAnalyzer_Owed.h"

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrJointFillet.h"
#include "KyrOrxObject.h"
#include "KyrRawColl.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

// A null manifold leaves `cells` as the caller passed it, neither emptied nor filled.
void KyrFaceAnalyzerOwed::GetCells(KyrCellManifold* manifold, KyrListPtrKyrCell& cells) {
  if (manifold) manifold->GetCells(cells);
}

// Goes through the manifold's implementation object, so either a null manifold or a manifold
// without one gives null.
KyrGeoFactory* KyrFaceAnalyzerOwed::GetFactory(KyrCellManifold* manifold) {
  KyrOrxObject* impl = manifold ? manifold->GetImpl() : nullptr;
  return impl ? impl->GetFactory() : nullptr;
}

// The lookup is a static call, so nothing is dereferenced here and a null `body` reaches it as is.
KyrLiveBody* KyrFaceAnalyzerOwed::GetLiveBody(KyrBody* body) {
  return KyrLiveBody::GetLiveBody(body);
}

KyrBody* KyrFaceAnalyzerOwed::GetBody(KyrLiveBody* liveBody) {
  return liveBody ? liveBody->GetBody() : nullptr;
}

KyrCellManifold* KyrFaceAnalyzerOwed::GetCellManifoldFromCell(KyrLiveBody* liveBody,
                                                                KyrFace* face) {
  return liveBody ? liveBody->GetCellManifoldFromCell(face) : nullptr;
}

KyrDeclarativeManifold* KyrFaceAnalyzerOwed::GetDeclarativeManifold(KyrCellManifold* manifold) {
  return manifold ? manifold->GetDeclarativeManifold() : nullptr;
}

// Fills two parallel lists: entry i of `kinds` describes entry i of `supports`. Both are appended
// to and never cleared, so they match by index only if they come in with equal sizes. Two support
// contexts and one bone context add the kinds 1, 1, 2.
long KyrFaceAnalyzerOwed::GetJointSupportsByKind(KyrJointFillet* joint,
                                                 KyrListPtrKyrCellManifold& supports,
                                                 KyrRawCollint& kinds) {
  // Returns before either list is touched.
  if (!joint) return static_cast<long>(0x80004005L);
  KyrListPtrKyrCellManifold rests, bones;
  joint->GetSupportContexts(rests);
  joint->GetBoneContexts(bones, nullptr);
  // These lists are indexed from 1, so the last entry is at Size().
  for (int i = 1; i <= rests.Size(); ++i) {
    supports.Append(rests[i]);
    kinds.Append(1);
  }
  for (int i = 1; i <= bones.Size(); ++i) {
    supports.Append(bones[i]);
    kinds.Append(2);
  }
  return 0;
}

// The utilities object lives only for this call. Neither `liveBody` nor `joint` is tested here,
// and the status of the query is passed back unchanged.
long KyrFaceAnalyzerOwed::GetJointRelimitingCellManifolds(KyrSoftwareConfiguration* configuration,
                                                          KyrLiveBody* liveBody,
                                                          KyrJointFillet* joint,
                                                          KyrListPtrKyrCellManifold& manifolds) {
  KyrGMLiveFilletUtilities utilities(configuration);
  return utilities.GetFilletJointRelimitingCellManifolds(liveBody, joint, manifolds);
}

// The leading :: picks the global function over this one of the same name. The cast does no range
// check, so `project` has to be a valid ProjectName value.
int KyrFaceAnalyzerOwed::GetTFOProjectLevel(int project) {
  return ::GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(project));
}
