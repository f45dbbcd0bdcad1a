// The separation of an edge curve by a face surface: the edge curve's image on its own model
// cells is cut by the face's boundary and trimmed to the face, which leaves the face's cuttings
// on the edge curve's class; the edge curve is then disconnected along them, and each piece that
// ends up confused with an intersection edge is laid flat onto it.

#include "KyrSubdArrayOccurenceP.h"
#include "KyrError.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The engine's internal error 0x2000d with the source position of `line`.
[[noreturn]] void Abort(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdEdgeCurve", line);
}

// The image of a failed separation that the face left whole goes to the garbage with what it was
// made with: its inter, the confused edge on this edge curve and that edge's limit vertices.
void CollectImage(KyrSubdOccurence* made) {
  KyrSubdIntersectionEdge* image = made->CastToIntersectionEdge();
  KyrSubdIntersectionEdge* inter = image ? image->GetInter() : nullptr;
  KyrSubdEdge* held = KyrSubdOccurence::IsLive(inter) ? inter->GetConfusedEdge() : nullptr;
  KyrSubdConfusedEdge* confused =
      KyrSubdOccurence::IsLive(held) ? held->CastToConfusedEdge() : nullptr;
  KyrSubdOccurence* parts[5] = {nullptr, nullptr, confused, inter, made};
  if (confused) {
    parts[0] = confused->GetExtremityLimit(1);
    parts[1] = confused->GetExtremityLimit(-1);
  }
  for (KyrSubdOccurence* part : parts) {
    if (!KyrSubdOccurence::IsLive(part)) continue;
    part->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(part);
  }
}

}  // namespace

KyrSubdStatus KyrSubdEdgeCurve::IsSeparatedByFaceSurface(KyrSubdFaceSurface* separator,
                                                         KyrSubdArrayOccurenceP& pieces) {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(separator) || !IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();

  // The image joins this edge's own model edge and model vertices, so that the cuttings the face
  // lays on it are cuttings of this edge's class. The face judges the image's pieces: those
  // outside it are dissolved, the others stay as occurrences of the class.
  KyrSubdOccurence* image = Duplicate(GetVqEdge(), start->GetVqVertex(), end->GetVqVertex());
  KyrSubdArrayOccurenceP kept(2);
  try {
    separator->Relimit(&image, &kept);
  } catch (KyrError&) {
    // The relimitation dissolved the pieces it made; the image itself is still whole when the
    // face's cut of it failed.
    if (image) CollectImage(image);
    throw;
  }

  // The loops were hermetised for the image's cut; while a re-intersection runs, their touched
  // state is recomputed from their edges alone, so that this cut does not leave them touched.
  separator->DishermetiseLoops();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (parameters && parameters->_ReIntersectionMode == KyrSubdBooleanTrue)
    separator->UpdateTouched(KyrSubdBooleanFalse);

  const KyrSubdStatus status = Disconnect(&pieces);
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdOccurence* piece = pieces[i];
    if (!piece) Abort(__LINE__);
    KyrSubdEdge* edge = piece->CastToEdge();
    KyrSubdEdge* partner = edge ? edge->GetConfusedEdge() : nullptr;
    KyrSubdEdge* cutting = IsLive(partner) ? partner->RetrieveCuttingEdge() : nullptr;
    if (!cutting) continue;
    KyrSubdIntersectionEdge* inter = cutting->CastToIntersectionEdge();
    KyrSubdBoundingEdge* flattened = piece->CastToBoundingEdge();
    if (!IsLive(inter) || !flattened) KyrSubdBlockThrowInternalError();
    flattened->Flatten(inter, KyrSubdBooleanFalse);
    inter->Isolate();
    KyrSubdOccurence* collected = inter;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }
  return status;
}
