// Connection of an intersection vertex with a candidate of its class: two vertices of one model
// vertex whose confusion limits connect make the model vertices of the limits' holders one.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

namespace {

constexpr const char* kLevelName = "Orx_Versionning_ComputeConnectionWithCandidatClass";

bool IsProjectionKind(int kind) {
  return kind >= KyrSubdOperationPosage && kind <= KyrSubdOperationHealing;
}

}  // namespace

KyrSubdBoolean KyrSubdIntersectionVertex::NeedsConnectionWithCandidateClass(
    KyrSubdIntersectionVertex* v) {
  if (!IsLive(v)) KyrSubdBlockThrowInternalError();
  if (v->GetPotentialMissing() == KyrSubdBooleanFalse && !v->GetReport()) {
    return KyrSubdBooleanTrue;
  }
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const int kind = parameters ? static_cast<int>(parameters->_OperationType) : -1;
  if (!IsProjectionKind(kind)) return KyrSubdBooleanFalse;
  const int level = parameters->_SoftwareConfiguration
                        ? parameters->_SoftwareConfiguration->GetOrxLevel(kLevelName)
                        : 0;
  return level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge && v->GetReport()
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanFalse;
}

void KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(KyrSubdIntersectionVertex* v,
                                                                    KyrSubdIntersectionVertex* w,
                                                                    void*) {
  if (!IsLive(v) || !IsLive(w) || !v->GetVqVertex() || v->GetVqVertex() != w->GetVqVertex()) {
    KyrSubdBlockThrowInternalError();
  }
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  if (!IsProjectionKind(static_cast<int>(parameters->_OperationType))) {
    KyrSubdBlockThrowInternalError();
  }
  // Without limits on either side no pair of limits can connect; the further pass of the newest
  // level needs limits on the candidate's side.
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel(kLevelName);
  if (w->CountConfusionLimits() == 0) return;
  if (v->CountConfusionLimits() == 0 && level < 32000) return;
  // The connection test of two confusion limit vertices.
  KYR_NOT_YET_BUILT(
      "KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass (the connection of the two "
      "vertices' confusion limits)");
}
