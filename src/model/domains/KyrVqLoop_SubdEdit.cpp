// The engine's appending of a bounding edge to a loop, with its orientation taken against the
// loop's surface.

#include "KyrLocation.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {
constexpr unsigned kInvalidValue = 0x20006;

bool IsSide(int value) { return value == 1 || value == -1; }
}  // namespace

// The caller gives the orientation of the edge against the surface; the loop stores it against
// itself. A loop that runs against its surface prepends, so that a caller adding the edges in
// the surface's direction gets them in the loop's.
void KyrVqLoop::AddEdge(KyrSubdBoundingEdge* edge, short orientation) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (!IsSide(orientation)) KyrSubdBlockThrowInternalError(kInvalidValue);

  int oriVsFace = 1;
  int faceOrientation = 1;
  if (KyrSubdBoundingFace* face = RetrieveFace()) {
    oriVsFace = GetOriVsFace();
    KyrVqFace* model = face->GetVqFace();
    if (!model) KyrSubdBlockThrowInternalError();
    faceOrientation = model->GetGeometryOrientation();
  }
  KyrVqEdge* model = edge->GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  const int edgeOrientation = model->GetGeometryOrientation() * faceOrientation;
  if (!IsSide(edgeOrientation)) KyrSubdBlockThrowInternalError(kInvalidValue);

  const int againstFace = oriVsFace * orientation;
  const KyrSubdBoolean oriVsClass = edge->GetOriVsClass();
  KyrSubdBoolean inLoop = KyrSubdBooleanUnset;
  if (IsSide(oriVsClass) && (IsSide(againstFace) || againstFace == 0)) {
    const int product = edgeOrientation * againstFace * oriVsClass;
    if (product != 0)
      inLoop = static_cast<KyrSubdBoolean>(product);
    else if (GetLocation() == KyrLocationFull)
      inLoop = static_cast<KyrSubdBoolean>(orientation);
  }
  LinkBoundary(edge, inLoop);

  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
  if (faceOrientation * oriVsFace == -1) SetFirstEdge(first->GetPreviousLink());
}
