// Whether the two faces of a one-shell body are one piece of surface: the same border, edge for
// edge, and surfaces that coincide over it.

#include "KyrBody.h"
#include "KyrConfusionSurSur.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSurLimits.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// The line is passed in because __LINE__ expands where it is written, so the error carries the
// line of the failed check and not of this helper.
[[noreturn]] void Abort(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdBooleanOperators", line);
}

// The pieces of the common border, one per edge of the first face's loops in ring order: the
// p-curve of the edge on each face, its edge curve and the stretch of it between its vertices.
struct Border {
  int edges = 0;
  KyrListPtrKyrPCurve first;
  KyrListPtrKyrPCurve second;
  KyrListPtrKyrEdgeCurve curves;
  KyrListPtrKyrCrvLimits limits;

  // The border owns only the limits, which AddPiece allocates; the p-curves and edge curves are
  // borrowed from the model. Deleting here covers the early returns and the exceptions of the
  // caller as well, and keeps the limits alive while the confusion operator runs on them.
  ~Border() {
    for (int i = 1; i <= limits.Size(); ++i) delete limits[i];
  }
};

// Adds the piece of `model` to `border`: false when the edge is not used exactly once by each
// face (the border is then not common).
bool AddPiece(KyrVqEdge* model, KyrSubdFaceSurface* face1, KyrSubdFaceSurface* face2,
              Border& border) {
  // The count covers loops of any face, not just the two given. An edge used by face1, face2 and a
  // third face ends with 3 and is refused.
  int uses = 0;
  KyrPCurve* pcurve1 = nullptr;
  KyrPCurve* pcurve2 = nullptr;
  KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
  for (int k = 0; k < occurrences.GetCount(); ++k) {
    KyrSubdEdge* occurrence = occurrences[k];
    // Dead occurrences and those that are not edge curves are no use of the edge by a face border,
    // so they are passed over before the count.
    if (!KyrSubdOccurence::IsLive(occurrence) || !occurrence->CastToEdgeCurve()) continue;
    KyrVqEdgeDomain* domain = occurrence->RetrieveEdgeDomain();
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    ++uses;
    KyrSubdBoundingFace* face = loop->GetFace();
    if (face == face1)
      pcurve1 = occurrence->RetrievePCurve();
    else if (face == face2)
      pcurve2 = occurrence->RetrievePCurve();
  }
  // Two uses are not enough alone: an edge used twice by face1 also counts 2, but leaves pcurve2
  // null and is refused here.
  if (uses != 2 || !pcurve1 || !pcurve2) return false;
  KyrEdgeCurve* curve = model->GetCurve();
  if (!curve) Abort(__LINE__);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  model->GetVerticesImpl(&start, &end);
  if (!start || !end) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrCrvParam from;
  KyrCrvParam to;
  model->GetVerticesParamsOnEdgeCurve(&from, &to);
  // The four lists grow together and only after the last check that can refuse the edge, so entry
  // i of each list describes the same edge.
  border.first.Append(pcurve1);
  border.second.Append(pcurve2);
  border.curves.Append(curve);
  border.limits.Append(new KyrCrvLimits(from, to));
  return true;
}

// Fills `border` from the loops of `face1`; false as soon as one edge is not common.
bool CollectBorder(KyrSubdFaceSurface* face1, KyrSubdFaceSurface* face2, Border& border) {
  KyrVqLocatedDomains* domains = face1->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    // A loop whose first edge is held in compact form is expanded first, since the walk below
    // needs real edges to follow.
    if (loop->IsCompactFirstEdge()) loop->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      if (!KyrSubdOccurence::IsLive(edge)) Abort(__LINE__);
      KyrVqEdge* model = edge->GetVqEdge();
      if (!model) Abort(__LINE__);
      // The edge is counted before AddPiece, so that a finished walk has as many edges as entries
      // in each list; the caller compares the two.
      ++border.edges;
      if (!AddPiece(model, face1, face2, border)) return false;
      edge = edge->GetNextInEdgeDomainBis();
      // The edges form a ring, so coming back to the first one ends the walk; an open chain ends
      // on the null next edge instead.
      if (edge == first) break;
    }
  }
  return true;
}

}  // namespace

// Cheap topological tests come first and answer 0 for all but one shell of two faces with one
// domain each. Only then is the border collected and the geometry compared. Missing arguments or
// geometry are reported through KyrOrxnull and answer 0, while a broken model throws.
unsigned char KyrSubdBooleanOperators::FacesHaveCommonBorderAndAreCoincident(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* body,
    double tolerance) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!factory || !configuration || !vqBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (vqBody->GetUpwardLinksBody() != vqBody)
    vqBody->EnsureInverseCache(vqBody,
                               "KyrSubdBooleanOperators::FacesHaveCommonBorderAndAreCoincident", 0);
  if (vqBody->GetNbDomains() != 1) return 0;
  KyrVqDomain* domain = vqBody->GetDomainImpl(1);
  KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
  if (!shell) return 0;
  const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
  if (faces.Size() != 2) return 0;
  KyrVqFace* f1 = faces[0];
  KyrVqFace* f2 = faces[1];
  if (!f1 || !f2 || f1->GetNbDomains() != 1 || f2->GetNbDomains() != 1) return 0;
  KyrVqLocatedDomains* domains1 = f1->GetDomains();
  KyrVqLocatedDomains* domains2 = f2->GetDomains();
  KyrVqDomain* loop1 = domains1 ? domains1->FirstLoopFound() : nullptr;
  KyrVqDomain* loop2 = domains2 ? domains2->FirstLoopFound() : nullptr;
  // Two faces bounded by the very same loop object are accepted at once, without comparing their
  // surfaces. The null test keeps two faces without a loop from matching each other.
  if (loop1 && loop1 == loop2) return 1;

  KyrSubdFaceSurface* face1 = f1->GetSubdFace();
  if (!KyrSubdOccurence::IsLive(face1)) Abort(__LINE__);
  KyrSubdFaceSurface* face2 = f2->GetSubdFace();
  Border border;
  if (!CollectBorder(face1, face2, border)) return 0;
  const int n = border.edges;
  if (border.first.Size() != n || border.second.Size() != n || border.curves.Size() != n ||
      border.limits.Size() != n) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrSurface* surface1 = f1->GetSurface();
  KyrSurface* surface2 = f2->GetSurface();
  const KyrSurLimits* box1 = f1->Get2DBoundingBox();
  const KyrSurLimits* box2 = f2->Get2DBoundingBox();
  if (!surface1 || !surface2 || !box1 || !box2) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // The sizes list has a single entry because the pieces form one group: a border of four edges
  // gives one entry of 4, with four items in each list passed beside it.
  KyrRawCollint sizes;
  sizes.Append(n);
  double given = tolerance;
  KyrConfusionSurSur* confusion =
      KyrCreateConfusion(factory, configuration, surface1, surface2, sizes, border.first,
                         border.second, border.curves, border.limits, given, 1);
  if (!confusion) return 0;
  unsigned char answer = 0;
  try {
    confusion->SetDomains(box1, box2);
    confusion->Run();
    const int diagnosis = confusion->GetDiagnosis();
    // Diagnoses 2 and 3 both count as coincident; any other value answers 0.
    answer = diagnosis == 2 || diagnosis == 3 ? 1 : 0;
  } catch (...) {
    // The operator is given up through Remove on both paths, so a failure in the run must do it
    // here before the exception goes on.
    confusion->Remove();
    throw;
  }
  confusion->Remove();
  return answer;
}
