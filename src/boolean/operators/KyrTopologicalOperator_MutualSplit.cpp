// Services of the toolbox on faces taking part in a subdivision: their mutual splitting, the
// intersection skin that holds a face, and the fold of two faces of a shell along an edge curve.

#include <cstdint>
#include <memory>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSurface.h"
#include "KyrTopToolboxSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// The model face of the engine occurrence `occurrence`, null when it has none.
KyrFace* ModelFaceOf(KyrSubdOccurence* occurrence) {
  KyrVqCell* model = occurrence ? occurrence->GetClass() : nullptr;
  return model ? dynamic_cast<KyrFace*>(model->GetInterface()) : nullptr;
}

// The position code of a skin's position: inside and outside swap their signs (the side of the
// other operand seen from the face), the boundary is 0, anything else 10.
short PropagationCode(int position) {
  switch (position) {
    case KyrSubdPositionIn:
      return -1;
    case KyrSubdPositionOut:
      return 1;
    case KyrSubdPositionBoundary:
      return 0;
    default:
      return 10;
  }
}

}  // namespace

// Cuts the engine faces of `first` and `second` by each other with the simplified compatible
// treatment, in a session of its own under the toolbox's settings: the pieces of the first face
// only, of the second only and those both share go to the three lists, in the engine's order.
void KyrTopologicalOperator::MutuallySplitFaces(KyrFace* first, KyrFace* second,
                                                KyrListPtrKyrFace& firstResults,
                                                KyrListPtrKyrFace& secondResults,
                                                KyrListPtrKyrFace& commonResults) {
  KyrBody* creation = GetCreationBody();
  if (!creation || !first || !second) KyrSubdBlockThrowInternalError();
  KyrTopRunInToolboxSession(KyrSubdBooleanTrue, nullptr, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = KyrOrxTopologyImpl::GetImplementVqBody(creation);
    parameters->_Journal = GetJournal();
    if (GetEdgeReporting()) parameters->_EdgeReportingMode = 1;
    if (!GetFaceReporting()) parameters->_FaceReportingMode = -1;
    if (GetVertexReporting()) parameters->_VertexReportingMode = 1;
    parameters->SetConfiguration(GetSoftwareConfiguration());
    // The split is the compatible fusion of the two faces: a cutting that ends inside a face
    // separates nothing of it and goes as a dead end, as in any compatible operation.
    parameters->_OperationType = KyrSubdOperationCompatible;
    // The removal of such a dead end hands the intersection edges it leaves without container
    // to the session's array of dropped intersection edges, which it requires; the array is
    // the split's, for the run only, and nothing here reads it further.
    KyrSubdArrayOccurenceP dropped(4);
    parameters->_DroppedIntersectionEdges = &dropped;
    struct ForgetDropped {
      KyrSubdParameters* parameters;
      ~ForgetDropped() { parameters->_DroppedIntersectionEdges = nullptr; }
    } forgetDropped{parameters};
    KyrVqFace* vqFirst = KyrOrxTopologyImpl::GetImplementVqFace(first);
    KyrVqFace* vqSecond = KyrOrxTopologyImpl::GetImplementVqFace(second);
    if (!vqFirst || !vqSecond) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* occurrence = vqFirst->GetSubdFace();
    KyrSubdOccurence* other = vqSecond->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP onlyFirst(4), onlySecond(4), common(4);
    const KyrSubdStatus status = occurrence->SimplifiedCompatible(&other, &onlyFirst, &onlySecond,
                                                                  &common, KyrSubdBooleanUnset);
    // A first face cut into pieces comes back isolated, replaced by them: collecting it is ours.
    if (status == KyrSubdStatusReplaced)
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    for (int i = 0; i < onlyFirst.GetCount(); ++i) firstResults.Append(ModelFaceOf(onlyFirst[i]));
    for (int i = 0; i < onlySecond.GetCount(); ++i)
      secondResults.Append(ModelFaceOf(onlySecond[i]));
    for (int i = 0; i < common.GetCount(); ++i) {
      KyrFace* face = KyrSubdOccurence::IsLive(common[i]) ? ModelFaceOf(common[i]) : nullptr;
      if (!face) KyrSubdBlockThrowInternalError();
      commonResults.Append(face);
    }
  });
}

// Reads the skin of the face's engine face: its faces' model interfaces and, when asked, the
// model edges of its scar. The arrays are only handed over once complete, so that an internal
// error met on the way leaks nothing.
KyrFace** KyrTopologicalOperator::GetPropagationResult(KyrFace* face, int& nbFaces, short* position,
                                                       int* nbEdges, KyrEdge*** edges) {
  if (nbEdges) *nbEdges = 0;
  if (edges) *edges = nullptr;
  int value = KyrSubdPositionUnset;
  std::unique_ptr<KyrFace*[]> faces;
  KyrSubdBoundingFace* engineFace = face ? KyrSubdBoundingFace::RetrieveFromFace(face) : nullptr;
  KyrSubdIntersectionSkin* skin =
      KyrSubdOccurence::IsLive(engineFace) ? engineFace->GetShared() : nullptr;
  if (KyrSubdOccurence::IsLive(skin)) {
    value = skin->GetPosition();
    KyrSubdArrayBoundingFaceP& skinFaces = skin->GetSharedFaces();
    const int count = skinFaces.GetCount();
    faces.reset(new KyrFace*[count > 0 ? count : 1]);
    for (int i = 0; i < count; ++i) {
      KyrSubdBoundingFace* member = skinFaces[i];
      if (!member) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqCell* model = member->GetClass();
      auto* itf = model ? dynamic_cast<KyrFace*>(model->GetInterface()) : nullptr;
      if (!itf) KyrSubdBlockThrowInternalError(0x2000d);
      faces[i] = itf;
    }
    std::unique_ptr<KyrEdge*[]> scarEdges;
    int edgeCount = 0;
    if (nbEdges) {
      KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
      edgeCount = scar.GetCount();
      if (edgeCount > 0 && edges) {
        scarEdges.reset(new KyrEdge*[edgeCount]);
        for (int i = 0; i < edgeCount; ++i) {
          KyrSubdEdgeCurve* curve = scar[i];
          if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
          KyrVqCell* model = curve->GetClass();
          scarEdges[i] = model ? dynamic_cast<KyrEdge*>(model->GetInterface()) : nullptr;
        }
      }
    }
    nbFaces = count;
    if (nbEdges) *nbEdges = edgeCount;
    if (edges) *edges = scarEdges.release();
  }
  if (position) *position = PropagationCode(value);
  return faces.release();
}

namespace {

// The next bounding edge of a loop's walk: the stored successor, unless it is missing or a
// virtual edge whose loop chains its gap edges without closing naturally (or has no loop), when
// the walk that skips gaps answers.
KyrSubdBoundingEdge* NextInLoop(KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingEdge* next = edge->GetNextLink();
  if (next && next->GetSubdType() == KyrSubdOccurence::kVirtualEdgeType) {
    KyrVqEdgeDomain* domain = edge->ReturnEdgeDomain();
    if (!domain || (domain->IsHermetic() == KyrSubdBooleanTrue &&
                    domain->IsFrozenAndNaturalyHermetic() != KyrSubdBooleanTrue))
      next = nullptr;
  }
  return next ? next : edge->GetNextInEdgeDomainBis();
}

// The verdict on the bounding edge `edge` of a loop against its counterpart `other` across the
// shell, both on the edge curve `curve`: the side of `edge`'s face on which the counterpart's
// p-curve runs at `edge`'s start, against the face's material. -1 says the counterpart runs on
// the material side: the faces overlap there. Two p-curves that meet at that point (closer than
// a millionth of `resolution`, the rounding of their evaluations) give no verdict (0): the faces
// touch along the edge without overlapping.
int OverlapVerdict(KyrSubdBoundingEdge* edge, KyrSubdEdge* other, KyrEdgeCurve* curve,
                   double resolution) {
  KyrPCurve* own = edge->ReturnPCurve();
  KyrPCurve* theirs = other->ReturnPCurve();
  if (!own || !theirs) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdBoolean material = edge->RetrieveOriVsMaterial();
  KyrCurve* support = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetGeometry(support, start, end);
  if (!support || !start || !end) KyrSubdBlockThrowInternalError(0x2000d);
  KyrCrvParam t;
  KyrCrvParam carried;
  if (!start->GetParam(own, t) || !curve->ConvertParam(own, t, theirs, carried))
    KyrSubdBlockThrowInternalError(0x2000d);
  const KyrMathPoint p1 = own->EvalPoint(t);
  const KyrMathPoint p2 = theirs->EvalPoint(carried);
  const KyrMathVector gap = p2 - p1;
  if (gap.Norm() < resolution * 1e-6) return 0;
  KyrSurface* surface = own->GetSurface();
  KyrMathVector normal;
  if (!surface || !surface->EvalNormal(own->EvalParam(t), normal))
    KyrSubdBlockThrowInternalError(0x2000d);
  const KyrMathVector tangent = own->EvalFirstDerivative(t);
  const double side = (gap ^ tangent).Dot(normal);
  const int sign = side > 0 ? 1 : -1;
  // A material code outside the three states (0: no orientation recorded) gives no verdict.
  switch (static_cast<int>(material)) {
    case KyrSubdBooleanTrue:
      return sign;
    case KyrSubdBooleanFalse:
      return -sign;
    case 0:
      return 0;
    default:
      return 2;
  }
}

}  // namespace

// Walks the loops of the faces of every shell of `body` and judges, for each pair of loops
// meeting along `curve` (once, from the loop of the smaller tag), whether the neighbouring face
// runs onto the face's material there.
unsigned char KyrTopologicalOperator::CheckOverlapInEdgeCurve(KyrGeoFactory* factory, KyrBody* body,
                                                              KyrEdgeCurve* curve) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!factory || !vqBody || !curve) KyrSubdBlockThrowInternalError();
  if (vqBody->GetUpwardLinksBody() != vqBody)
    vqBody->EnsureInverseCache(vqBody, "CheckOverlapInEdgeCurve", 0);
  const double resolution = factory->GetResolution();
  bool overlap = false;
  KyrVqLocatedDomains* domains = vqBody->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    if (!domain) KyrSubdBlockThrowInternalError();
    KyrVqShell* shell = domain->CastToShell();
    if (!shell) continue;
    KyrSubdArrayBoundingFaceP faces(5);
    shell->GetCopyOfFaces(faces);
    KyrTopRunInToolboxSession(KyrSubdBooleanTrue, nullptr, [&](KyrSubdParameters*) {
      for (int f = 0; f < faces.GetCount(); ++f) {
        KyrSubdBoundingFace* face = faces[f];
        if (!face) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqShell* reference = face->GetLeftShell() ? face->GetLeftShell() : face->GetRightShell();
        if (!reference) KyrSubdBlockThrowInternalError();
        KyrVqLocatedDomains* loops = face->GetDomains();
        for (int l = 0; loops && l < loops->Size(); ++l) {
          auto* loop = dynamic_cast<KyrVqLoop*>((*loops)[l]);
          if (!loop) continue;
          const int tag = loop->GetTag();
          if (loop->IsCompactFirstEdge()) loop->ExpandDefinition();
          KyrSubdBoundingEdge* first = loop->GetFirstEdge();
          for (KyrSubdBoundingEdge* edge = first; edge;) {
            KyrSubdEdge* other = edge->GetAdjacentEdge(reference, 0);
            if (other) {
              KyrVqLoop* otherLoop = other->ReturnLoop();
              if (!otherLoop || !edge->GetVqEdge()) KyrSubdBlockThrowInternalError();
              if (tag < otherLoop->GetTag() && edge->GetVqEdge()->GetCurve() == curve) {
                if (OverlapVerdict(edge, other, curve, resolution) == -1) overlap = true;
                break;
              }
            }
            edge = NextInLoop(edge);
            if (edge == first) break;
          }
        }
      }
    });
  }
  return overlap ? 1 : 0;
}
