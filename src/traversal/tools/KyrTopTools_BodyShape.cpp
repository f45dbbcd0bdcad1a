// Shape predicates of bodies: curved, straight (planar faces and straight edges), infinite
// lines and planes, straight wire bodies, polyhedral element counts.

#include <algorithm>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrCurveToCanonic.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPolyhedralEdgeCurve.h"
#include "KyrPolyhedralSurface.h"
#include "KyrSurface.h"
#include "KyrTopBodyTools.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// Whether the surface under `face` is a plane; `judged` false when the face has no underlying
// surface to judge. A face on a mesh is judged by the first surface the mesh carries.
bool IsPlanarFace(KyrVqFace* face, bool& judged) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (auto* mesh = dynamic_cast<KyrPolyhedralSurface*>(surface)) surface = mesh->GetFirstSurface();
  KyrSurface* underlying = surface ? surface->GetUnderlyingSurface() : nullptr;
  judged = underlying != nullptr;
  return underlying && dynamic_cast<KyrPlane*>(underlying);
}

// Whether the curve conversion makes a line of `edge` between its vertex points. An error of
// the platform's error class during the conversion counts as no line; the line made is removed
// from the factory at once, only its existence counts.
bool ConvertsToLine(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                    KyrVqEdge* edge) {
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  if (!curve || !start || !end) return false;
  KyrCurveToCanonic* canonic = nullptr;
  bool line = false;
  try {
    canonic = KyrCreateCurveToCanonic(factory, configuration, curve, start, end, nullptr, 1);
    if (canonic && canonic->Run() == 0) {
      KyrCurve* result = canonic->GetResult();
      line = result && dynamic_cast<KyrLine*>(result);
      if (result && result->GetContainer()) result->GetContainer()->Remove(result);
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      if (canonic) canonic->Remove();
      throw;
    }
    error.Flush();
    line = false;
  }
  if (canonic) canonic->Remove();
  return line;
}

// Whether every face of `body` is planar (faces not judged pass when `lenient`) and every edge
// converts to a line.
bool PlanarAndStraight(KyrSoftwareConfiguration* configuration, KyrVqBody* body, bool lenient) {
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]);
    if (!face) continue;
    bool judged = false;
    if (!IsPlanarFace(face, judged) && (judged || !lenient)) return false;
  }
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
    if (edge && !ConvertsToLine(body->GetFactory(), configuration, edge)) return false;
  }
  return true;
}

}  // namespace

bool KyrTopBodyTools::IsACurvedBody(KyrSoftwareConfiguration* configuration, KyrBody* body) {
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return false;
  // A face without surface to judge is curved here.
  return !PlanarAndStraight(configuration, impl, false);
}

bool KyrTopBodyTools::IsAStraightBody(KyrSoftwareConfiguration* configuration, KyrBody* body) {
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return false;
  int dimension = -1;
  unsigned char homogeneous = 0;
  impl->GetCellsHighestDimension(dimension, homogeneous);
  if (!homogeneous || dimension < 2) return false;
  return PlanarAndStraight(configuration, impl, true);
}

// The only cell use of the only domain of `body`, that domain of dimension `dimension` living
// in 3D, with the cell's orientation in it; null otherwise. The domains counted are the body's
// own: the loops of a face of the shell, or the shells of a lump, are not domains of the body.
KyrCell* OnlyCellOfOnlyDomain(KyrVqBody* body, short dimension, short& orientation) {
  if (body->GetNbDomains() != 1) return nullptr;
  KyrVqDomain* domain = body->GetDomainImpl(1);
  if (!domain || domain->GetDimension() != dimension || domain->GetHighDimension() != 3 ||
      domain->GetNbCellUses() != 1)
    return nullptr;
  return domain->GetCell(1, &orientation);
}

bool KyrTopBodyTools::IsAnInfiniteLinearBody(KyrBody* body, KyrMathLine* line) {
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return false;
  short inWire = 1;
  KyrCell* cell = OnlyCellOfOnlyDomain(impl, 1, inWire);
  KyrVqEdge* edge = cell ? KyrOrxTopologyImpl::GetImplementVqEdge(cell) : nullptr;
  short onCurve = 1;
  KyrEdgeCurve* curve = edge ? edge->GetCurve(&onCurve) : nullptr;
  auto* straight = curve ? dynamic_cast<KyrLine*>(curve->GetReferenceCurve()) : nullptr;
  if (!straight || !GetInfinite(body)) return false;
  if (line) {
    const KyrMathDirection direction = straight->GetDirection();
    line->Set(straight->GetOrigin(), inWire == onCurve ? direction : -direction);
  }
  return true;
}

bool KyrTopBodyTools::IsBodyPolyLinearCompliant(KyrSoftwareConfiguration* configuration,
                                                KyrBody* body, unsigned char* infiniteLine) {
  if (infiniteLine) *infiniteLine = 0;
  if (!body) return false;
  // The dimensions are asked through the interface: a polyhedral body of another library has no
  // implementation here, and is compliant once its cells are of dimension 1.
  int dimension = -1;
  unsigned char homogeneous = 0;
  body->GetCellsHighestDimension(dimension, homogeneous);
  if (!homogeneous || dimension != 1) return false;
  if (KyrTopTools::IsAOrxPolyhedralTopology(body)) return true;
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!impl) return false;
  if (IsAnInfiniteLinearBody(body)) {
    if (infiniteLine) *infiniteLine = 1;
    return true;
  }
  KyrGeoFactory* factory = impl->GetFactory();
  if (!factory) return false;
  KyrListPtrKyrDomain domains;
  impl->GetAllDomains(1, 3, domains);
  for (int i = 1; i <= domains.Size(); ++i) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(domains[i]);
    if (!domain) return false;
    for (int k = 1; k <= domain->GetNbCellUses(); ++k) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(domain->GetCell(k));
      if (!edge || !ConvertsToLine(factory, configuration, edge)) return false;
    }
  }
  return true;
}

KyrPlane* KyrTopBodyTools::GetInfinitePlanarBodySurface(KyrBody* body, short* orientation) {
  if (orientation) *orientation = 2;
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return nullptr;
  short inShell = 1;
  KyrCell* cell = OnlyCellOfOnlyDomain(impl, 2, inShell);
  KyrVqFace* face = cell ? KyrOrxTopologyImpl::GetImplementVqFace(cell) : nullptr;
  short onSurface = 1;
  KyrSurface* surface = face ? face->GetSurface(&onSurface) : nullptr;
  auto* plane = surface ? dynamic_cast<KyrPlane*>(surface) : nullptr;
  if (!plane || !GetInfinite(body)) return nullptr;
  if (orientation) *orientation = inShell == onSurface ? 1 : -1;
  return plane;
}

int KyrTopBodyTools::GetNbPolySubElementsFromBody(KyrBody* body, int& dimension) {
  dimension = 0;
  if (!body || !KyrTopTools::IsAOrxPolyhedralTopology(body)) return 0;
  // A polyhedral body of another library cannot be read here: it counts no element.
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!impl) return 0;
  for (int i = 1; i <= impl->GetNbDomains(); ++i) {
    KyrVqDomain* domain = impl->GetDomainImpl(i);
    if (domain) dimension = std::max<int>(dimension, domain->GetDimension());
  }
  dimension = std::min(dimension, 2);
  KyrListPtrKyrDomain domains;
  impl->GetAllDomains(static_cast<short>(dimension), 3, domains);
  if (dimension == 0) return domains.Size();
  int count = 0;
  for (int i = 1; i <= domains.Size(); ++i) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(domains[i]);
    const int uses = domain ? domain->GetNbCellUses() : 0;
    for (int k = 1; k <= uses; ++k) {
      // A polyline adds its segments, a mesh its triangles; other geometry adds nothing.
      KyrVqCell* cell = domain->GetCellImpl(k);
      if (dimension == 1) {
        auto* edge = dynamic_cast<KyrVqEdge*>(cell);
        auto* polyline = edge ? dynamic_cast<KyrPolyhedralEdgeCurve*>(edge->GetCurve()) : nullptr;
        if (polyline && polyline->GetNbPoints() >= 2) count += polyline->GetNbPoints() - 1;
        continue;
      }
      auto* face = dynamic_cast<KyrVqFace*>(cell);
      KyrSurface* surface = face ? face->GetSurface() : nullptr;
      if (auto* mesh = dynamic_cast<KyrPolyhedralSurface*>(surface)) count += mesh->GetNbElements();
    }
  }
  return count;
}
