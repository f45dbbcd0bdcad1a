// The image of a confused face in a body: a model face on the confused face's support, bounded
// by the model edges of its confusion limits, made for the face confusion body of the boolean
// operator; and the input face that the confused face stands for, with its orientation on it.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrLoop.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

constexpr short kLocationFull = 2;

// The orientation factor of a loop of the confused face: 0 for a full loop (which no model face
// may hold), -1 for a loop that runs against its face, 1 otherwise.
int LoopFactor(KyrVqLoop* loop, short location) {
  if (location == kLocationFull) return 0;
  return loop->IsReversedInFace() ? -1 : 1;
}

}  // namespace

KyrSubdFace* KyrSubdConfusedFace::RetrieveReferenceFace() {
  KyrSubdOccurence* container = GetContainer();
  return container ? dynamic_cast<KyrSubdFace*>(container) : nullptr;
}

KyrSubdBoolean KyrSubdConfusedFace::GetOriVsReferenceFace() {
  if (!RetrieveReferenceFace()) return KyrSubdBooleanTrue;
  return GetOriVsClass();
}

KyrSubdFace* KyrSubdConfusedFace::CreateImageInBody(KyrBody* body) {
  KyrSubdFace* image = BuildVqFace(body);
  if (!IsLive(image) || !image->GetVqFace()) KyrSubdBlockThrowInternalError(0x2000d);
  return image;
}

// Each limit edge is used in the new loop with the orientation that its model edge has along
// the confused face: the limit's orientations against its model edge and its loop, the model
// edge's orientation on its curve and the loop's own factor. The p-curve is the limit's own
// when it lies on the face's support, else the model edge's p-curve on the container face.
KyrSubdFace* KyrSubdConfusedFace::BuildVqFace(KyrBody* body) {
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  KyrFace* faceItf = body->CreateFace();
  KyrVqFace* face = faceItf ? KyrOrxTopologyImpl::GetImplementVqFace(faceItf) : nullptr;
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFaceSurface* image = face->GetSubdFace();
  KyrSurface* support = GetSupportSurface();
  if (!IsLive(image) || !support) KyrSubdBlockThrowInternalError(0x2000d);
  face->SetSurface(support, 1);

  KyrVqLocatedDomains* domains = GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrVqLoop* confused = loop->GetConfusedLoop();
    if (!confused) KyrSubdBlockThrowInternalError(0x2000d);
    short location = 1;
    domains->Locate(domain, location);
    const int factor = LoopFactor(confused, location);
    KyrLoop* newLoop = body->CreateLoop(location);
    if (!newLoop) KyrSubdBlockThrowInternalError(0x2000d);
    face->AddDomain(newLoop, location);

    KyrSubdBoundingEdge* first = confused->GetFirstEdge();
    for (KyrSubdBoundingEdge* limit = first; limit;) {
      KyrVqEdge* edge = limit->GetVqEdge();
      KyrCell* edgeItf = edge ? dynamic_cast<KyrCell*>(edge->GetInterface()) : nullptr;
      if (!edgeItf) KyrSubdBlockThrowInternalError(0x2000d);
      const short geometry = edge->GetGeometryOrientation();
      if (geometry != 1 && geometry != -1) KyrSubdBlockThrowInternalError(0x2000d);
      const int orientation = static_cast<int>(limit->GetOriVsClass()) *
                              static_cast<int>(limit->GetOriVsEdgeDomain()) * geometry * factor;
      if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError(0x2000d);
      KyrPCurve* pcurve = limit->RetrievePCurve();
      if (!pcurve || pcurve->GetSurface() != support) {
        KyrSubdOccurence* container = GetContainer();
        KyrVqCell* containerCell = container ? container->RetrieveClass() : nullptr;
        auto* containerFace =
            containerCell ? dynamic_cast<KyrFace*>(containerCell->GetInterface()) : nullptr;
        pcurve = containerFace ? edge->GetGeometryOnFace(containerFace, 2) : nullptr;
        if (!pcurve || pcurve->GetSurface() != support) KyrSubdBlockThrowInternalError(0x2000d);
      }
      face->AddBoundingCell(edgeItf, static_cast<short>(orientation), newLoop, pcurve);
      limit = confused->GetNextEdgeInDomain(limit);
      if (limit == first) break;
    }
    KyrVqLoop* built = KyrOrxTopologyImpl::GetImplementVqLoop(newLoop);
    if (!built) KyrSubdBlockThrowInternalError(0x2000d);
    built->VqDone();
  }
  return image;
}
