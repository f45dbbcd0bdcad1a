// The position of an edge curve against the three-dimensional disconnector, as the
// disconnection recorded it in the twin data.

#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"

KyrSubdPosition KyrSubdEdgeCurve::GetPositionVs3DDisconnector() {
  if (KyrSubdTwinEdgeData* data = GetTwinData()) return data->GetPositionVs3DDisconnector();
  // A fast run keeps scar edges that the disconnection of this run did not twin.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (parameters && parameters->_ContextForFastRun) return KyrSubdPositionUnknown;
  KyrSubdBlockThrowInternalError();
}
