// The decision on the face of a hole region in the healing of face boundaries.

#include "KyrSubdGraph_HealHole.h"

#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdConnector.h"
#include "KyrSubdFace.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned int kNullEntry = 0x2000d;

int AllowMultipleResultThreshold() {
  static KyrReadOnce<int> threshold;
  return threshold.Get([] {
    return KyrSubdGraphReadThresholdOr("BoundaryHealer_AllowMultipleResult",
                                       KyrOrxVersionLevel_BoundaryHealer_AllowMultipleResult);
  });
}

}  // namespace

// The caller inverts the first loop of `holeFace` before this call, so the position tests run on
// the inverted face.
KyrSubdHoleDecision KyrSubdDecideHoleFace(KyrSubdArrayConnectorP& connectors,
                                          KyrSubdFace* mainFace, KyrSubdFace* holeFace,
                                          int level) {
  // After a kReplace the caller's main face is null, so each later hole region ends here
  // undecided.
  if (!mainFace) return KyrSubdHoleDecision::kNone;
  const bool counted = level >= AllowMultipleResultThreshold();
  for (int c = 0; c < connectors.GetCount(); ++c) {
    KyrSubdConnector* connector = connectors[c];
    if (!connector) KyrSubdBlockThrowInternalError(kNullEntry);
    KyrVqVertex* vertex = connector->_Vertex;
    if (!vertex) KyrSubdBlockThrowInternalError();
    KyrSubdArrayFaceP incident;
    vertex->RetrieveIncidentFaces(&incident);
    // Each removal also keeps the two faces from being tested against themselves below; a negative
    // result means the vertex does not reach that face.
    const bool hadMain = incident.Remove(mainFace) >= 0;
    const bool hadHole = incident.Remove(holeFace) >= 0;
    if (!hadMain || !hadHole) continue;
    auto holeInside = [&](KyrSubdFace* x) {
      return x->PositionPointInsideFace(holeFace) == KyrSubdPositionIn;
    };
    auto mainInside = [&](KyrSubdFace* x) {
      return x->PositionPointInsideFace(mainFace) == KyrSubdPositionIn;
    };
    // Checked ahead of the position tests, so a null entry raises the error even behind a face
    // that would decide.
    for (int k = 0; k < incident.GetCount(); ++k)
      if (!incident[k]) KyrSubdBlockThrowInternalError(kNullEntry);
    // Two full passes, so a drop wins even when an earlier face holds the main face's point.
    if (!counted) {
      for (int k = 0; k < incident.GetCount(); ++k)
        if (holeInside(incident[k])) return KyrSubdHoleDecision::kDrop;
      for (int k = 0; k < incident.GetCount(); ++k)
        if (mainInside(incident[k])) return KyrSubdHoleDecision::kReplace;
      KyrSubdBlockThrowInternalError();
    }
    int holeCount = 0;
    int mainCount = 0;
    for (int k = 0; k < incident.GetCount(); ++k) {
      // A face holding both points counts for the hole alone: one such face plus one holding only
      // the main point gives 1 and 1, and the next connector is tried.
      if (holeInside(incident[k]))
        ++holeCount;
      else if (mainInside(incident[k]))
        ++mainCount;
    }
    // With two of each kind, the drop wins.
    if (holeCount >= 2) return KyrSubdHoleDecision::kDrop;
    if (mainCount >= 2) return KyrSubdHoleDecision::kReplace;
  }
  return KyrSubdHoleDecision::kNone;
}

