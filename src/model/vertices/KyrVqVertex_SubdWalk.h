#pragma once

// Helpers shared by the boolean steps of a model vertex (the KyrVqVertex_Subd*.cpp files).

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdTypes.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"

namespace KyrVqVertexSubdWalk {

/// The occurrence at `index` of `occurrences`; a null one raises the engine internal error.
inline KyrSubdVertex* Occurrence(KyrSubdArrayMemVertexP& occurrences, int index) {
  KyrSubdVertex* occurrence = occurrences[index];
  if (!occurrence) KyrSubdBlockThrowInternalError();
  return occurrence;
}

/// The edge of an occurrence: the bounding edge of a bounding vertex, null for other kinds.
inline KyrSubdEdge* EdgeOf(KyrSubdVertex* occurrence) {
  KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
  return bounding ? bounding->GetEdge() : nullptr;
}

/// The parameters of the running session; none raises the engine internal error.
inline KyrSubdParameters* RequiredParameters() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  return parameters;
}

/// The general level (the empty name's) of the session's configuration; the newest level
/// without a configuration or a session.
inline int GeneralLevel(const KyrSubdParameters* parameters) {
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel("")
                       : KyrSoftwareConfiguration().GetOrxLevel("");
}

/// The side code of a projected confused edge: its orientation against its class (1, -1, or 2
/// when unknown).
inline int SideCodeOf(KyrSubdEdge* confused) {
  return static_cast<int>(confused->GetOriVsClass());
}

}  // namespace KyrVqVertexSubdWalk
