// The twin of an intersection edge that a face drops from its cuttings, and the origin of a
// projected edge.

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"

// The twin is kept while it plays another role: a confusion limit or a confused edge still
// hangs on it. Destroying it changes the occurrences of the pair's model edge, whose touched
// state the caller recomputes.
KyrSubdStatus KyrSubdIntersectionEdge::ReleaseInter(KyrSubdArrayVqEdgeP* touched) {
  if (!touched) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* twin = _Inter;
  if (!IsLive(twin)) return KyrSubdStatusKept;
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Boolean_KeepInter") : 0;
  if (level >= KyrOrxVersionLevel_Boolean_KeepInter &&
      (twin->HasConfusionLimit() == KyrSubdBooleanTrue || twin->GetConfusedEdge()))
    return KyrSubdStatusKept;

  twin->SetInter(nullptr);
  SetInter(nullptr);
  KyrVqEdge* model = twin->GetVqEdge();
  twin->Destroy(nullptr);
  KyrSubdOccurence* collected = twin;
  AddInGlobalGarbageCollectorOrDelete(collected);
  if (model && touched->Find(model) < 0) touched->Add(model);
  return KyrSubdStatusReplaced;
}

KyrSubdOccurence* KyrSubdIntersectionEdge::RetrieveProjectedOccurence() const {
  if (!_ProjectionSources || _ProjectionSources->GetCount() == 0) return nullptr;
  KyrSubdProjectionData* record = (*_ProjectionSources)[0];
  return record ? record->GetConfusedEdge() : nullptr;
}
