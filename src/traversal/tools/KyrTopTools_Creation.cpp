// Small bodies and edges for other operators, points on edges and shells, parameter boxes of
// faces, and the locks of the geometry under a topology.

#include <memory>
#include <utility>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeometry.h"
#include "KyrMacroPoint.h"
#include "KyrVqLoop.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBox.h"
#include "KyrMathBox.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSimCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrError.h"
#include "KyrTopOpInError.h"
#include "KyrTopTools.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqDomainBrdrIter.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrVertex.h"

namespace {
// The first leaf curve of `curve` (nested edge curves walked into), leaving out p-curves when
// `noPCurve` is set.
KyrCurve* FirstLeafCurve(KyrEdgeCurve* curve, bool noPCurve) {
  // The walk is depth first in list order, with indices starting at 1. A nested edge curve that
  // yields no leaf does not end the search, which goes on with the next member. With members
  // {p-curve, nested {p-curve, line}}, the line is returned when `noPCurve` is set and the first
  // p-curve when it is not. Null means no acceptable leaf at any depth.
  for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
    KyrCurve* member = curve->GetCurve(i);
    if (!member) continue;
    if (auto* nested = dynamic_cast<KyrEdgeCurve*>(member)) {
      if (KyrCurve* leaf = FirstLeafCurve(nested, noPCurve)) return leaf;
      continue;
    }
    if (noPCurve && dynamic_cast<KyrPCurve*>(member)) continue;
    return member;
  }
  return nullptr;
}
}  // namespace

// Puts one edge in a new wire of `body`, or of a body made by `factory` when `body` is null.
// Without `copy` the wire uses the given edge itself, which is then shared with whatever already
// uses it. With `copy` it gets a new edge with its own cloned curve, points and vertices.
// `factory` may be null when a body is given: the body's own factory then serves the copy.
KyrBody* KyrTopTools::CreateBodyMonoWireMonoEdge(KyrEdge* edge, KyrGeoFactory* factory,
                                                 KyrBody* body, unsigned char copy) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqEdge) return nullptr;
  if (!body) {
    // A polyhedral edge would take its body from the polyhedral factory, which this platform
    // does not have: every edge here is exact.
    if (!factory) return nullptr;
    body = factory->CreateBody(1, "");
  }
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqBody) return nullptr;
  KyrVqWire* wire = vqBody->CreateWireInContainer();
  if (!wire) return body;
  // The wire joins the body before its edge exists, so an exit further down leaves the wire there,
  // empty if no edge was added by then.
  vqBody->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  if (!copy) {
    wire->AddCellImpl(vqEdge, 1);
    return body;
  }
  // A new edge on a clone of the first curve of the edge curve that is not a p-curve, else of
  // its first curve.
  KyrEdgeCurve* edgeCurve = vqEdge->GetCurve();
  KyrCurve* chosen = nullptr;
  if (edgeCurve) chosen = FirstLeafCurve(edgeCurve, true);
  if (edgeCurve && !chosen) chosen = FirstLeafCurve(edgeCurve, false);
  if (!chosen) return body;
  KyrCrvParam params[2];
  vqEdge->GetVerticesParamsOnEdgeCurve(&params[0], &params[1]);
  KyrCrvParam onChosen[2];
  // The vertex parameters belong to the edge curve, while the chosen leaf has its own
  // parametrization, so they are converted first. The converted values are later used on the clone
  // of the leaf, which relies on the clone keeping that parametrization.
  for (int k = 0; k < 2; ++k) edgeCurve->ConvertParam(edgeCurve, params[k], chosen, onChosen[k]);
  // A leaf running against the edge curve gives falling parameters, such as 8 then 3, swapped here
  // to 3 and 8. The new edge therefore follows its leaf curve and can run opposite to `edge`.
  if (onChosen[1].GetParam() < onChosen[0].GetParam()) std::swap(onChosen[0], onChosen[1]);
  if (!factory) factory = body->GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrCloneManager cloner(factory, 1, nullptr);
  cloner.Add(static_cast<KyrOrxObject*>(chosen));
  cloner.Run();
  // The image can be read only after Run, and under the same object that was added.
  auto* image = dynamic_cast<KyrCurve*>(cloner.ReadImage(static_cast<KyrOrxObject*>(chosen)));
  if (!image) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrGeoFactoryProtected services(factory);
  KyrSimCurve* simple = services.CreateSimCurve(image);
  if (!simple) {
    // Without an edge curve on the clone no new edge can be bounded, so the wire falls back to the
    // given edge, as when `copy` is 0.
    wire->AddCellImpl(vqEdge, 1);
    return body;
  }
  KyrVqVertex* ends[2] = {nullptr, nullptr};
  KyrPointOnEdgeCurve* points[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    // The point refers to both the cloned curve and the edge curve made on it, so both must exist
    // by now. It is then wrapped in a macro point, which is what the vertex takes as its geometry.
    points[k] = factory->CreatePointOnEdgeCurve(image, onChosen[k], simple);
    KyrMacroPoint* macro = factory->CreateMacroPoint();
    ends[k] = KyrOrxTopologyImpl::GetImplementVqVertex(vqBody->CreateVertex());
    if (!points[k] || !macro || !ends[k]) {
      KyrOrxnull(__FILE__, __LINE__);
      return body;
    }
    macro->AddPoint(points[k]);
    ends[k]->SetPoint(macro, 1);
  }
  KyrVqEdge* made = KyrOrxTopologyImpl::GetImplementVqEdge(vqBody->CreateEdge());
  if (!made) {
    KyrOrxnull(__FILE__, __LINE__);
    return body;
  }
  made->SetCurve(simple, 1);
  // Orientation 1 marks the start and -1 the end. Index 0 holds the lower parameter thanks to the
  // swap above, so vertex, point and orientation must keep the same pairing.
  made->AddBoundingCellImpl(ends[0], 1, nullptr, points[0]);
  made->AddBoundingCellImpl(ends[1], -1, nullptr, points[1]);
  wire->AddCellImpl(made, 1);
  return body;
}

// Makes an edge covering the full limits of `curve`, from low to high. The edge curve is built on
// `curve` itself, not on a clone. The edge is created in `body` but put in no wire or other
// domain, which is left to the caller. A closed curve also gets two distinct vertices, at the same
// place.
KyrEdge* KyrTopTools::CreateEdgeFromCurve(KyrGeoFactory* factory, KyrCurve* curve,
                                          KyrBody* body) {
  if (!factory || !curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (!body) body = factory->CreateBody(1, "");
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrGeoFactoryProtected services(factory);
  KyrSimCurve* edgeCurve = services.CreateSimCurve(curve);
  if (!edgeCurve) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrCrvLimits limits;
  curve->GetLimits(limits);
  KyrPointOnEdgeCurve* points[2] = {
      factory->CreatePointOnEdgeCurve(curve, limits.GetLow(), edgeCurve),
      factory->CreatePointOnEdgeCurve(curve, limits.GetHigh(), edgeCurve)};
  KyrVqVertex* vertices[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    KyrMacroPoint* macro = factory->CreateMacroPoint();
    if (!macro || !points[k]) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    macro->AddPoint(points[k]);
    vertices[k] = KyrOrxTopologyImpl::GetImplementVqVertex(vqBody->CreateVertex());
    if (!vertices[k]) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    vertices[k]->SetPoint(macro, 1);
  }
  KyrEdge* edge = vqBody->CreateEdge();
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqEdge) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  vqEdge->SetCurve(edgeCurve, 1);
  vqEdge->SetStartVertex(vertices[0], 1);
  vqEdge->SetEndVertex(vertices[1], 1);
  // The points are handed over in the order of the vertices, low limit first; exchanging one pair
  // alone would put a vertex at the other end of the curve.
  vqEdge->SetVerticesPointsOnEdgeCurve(points[0], points[1]);
  return edge;
}

namespace {
// The parameters of the edge's vertices on its edge curve, after a null report false.
KyrEdgeCurve* EndParams(KyrEdge* edge, KyrCrvParam& start, KyrCrvParam& end) {
  // Returning the curve gives callers a single thing to test: on null, `start` and `end` have not
  // been written.
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqEdge) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrEdgeCurve* curve = vqEdge->GetCurve();
  if (!curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  vqEdge->GetVerticesParamsOnEdgeCurve(&start, &end);
  return curve;
}
}  // namespace

// When the edge or its curve is missing, both points keep the values the caller gave them.
void KyrTopTools::EvalExtremities(KyrEdge* edge, KyrMathPoint& start, KyrMathPoint& end) {
  KyrCrvParam from;
  KyrCrvParam to;
  KyrEdgeCurve* curve = EndParams(edge, from, to);
  if (!curve) return;
  start = curve->EvalPoint(from);
  end = curve->EvalPoint(to);
}

void KyrTopTools::EvalMiddle(KyrEdge* edge, KyrMathPoint& point) {
  KyrCrvParam from;
  KyrCrvParam to;
  KyrEdgeCurve* curve = EndParams(edge, from, to);
  if (!curve) return;
  // This is the middle in parameter, not in length: 2 and 6 give 4, and so do 6 and 2. On an
  // unevenly parametrized curve the point can be nearer to one end.
  point = curve->EvalPoint(KyrCrvParam(from.GetParam() + 0.5 * (to.GetParam() - from.GetParam())));
}

// Gives a point and normal at the middle of the face's parameter box, with the normal turned to
// the shell's side. The middle is not tested against the loops, so on a face with a hole it can
// fall in the hole.
void KyrTopTools::EvalNormalOnShell(KyrShell* shell, KyrMathPoint& point, KyrMathVector& normal,
                                    KyrFace* face) {
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!vqShell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  short orientation = 2;
  // A null face or one outside the shell is an operand error and throws, whereas a missing shell,
  // surface or box is reported and leaves the outputs unchanged. Owns also fills the orientation
  // needed for the sign below.
  if (!face || !vqShell->Owns(face, &orientation)) {
    KYR_THROW(KyrTopOpInError(9, "TopOpInInvalidShellOperand", "KyrTopologicalOperators"));
  }
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  KyrSurface* surface = vqFace ? vqFace->GetSurface() : nullptr;
  if (!surface) {
    // Only a polyhedral face goes without surface, and this platform has none.
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrSurLimits* box = vqFace->Get2DBoundingBox();
  if (!box) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrSurParam middle = box->GetParamAt(0.5, 0.5);
  point = surface->EvalPoint(middle);
  vqFace->EvalNormal(middle, normal, 1);
  if (orientation == -1) normal = -normal;
}

// Gives the parameter box of a loop, cut to the limits of its surface, and on request its 3D box.
// `box` is emptied first, so false comes with an empty box, while `box3D` is then left unwritten.
bool KyrTopTools::Get2DBoundingBox(KyrLoop* loop, KyrSurLimits& box, KyrMathBox* box3D,
                                   unsigned char keep) {
  box.SetToEmpty();
  KyrVqLoop* vqLoop = loop ? KyrOrxTopologyImpl::GetImplementVqLoop(loop) : nullptr;
  if (!vqLoop) return false;
  KyrSubdBoundingBox* stored = vqLoop->HasAlreadyBox();
  // Remembered because a box that was already on the loop must stay there, whatever `keep` says.
  const bool computedHere = !stored;
  if (!stored) stored = vqLoop->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* uv = stored ? stored->GetBoxUV() : nullptr;
  if (!uv) return false;
  KyrSurface* surface = vqLoop->RetrieveSurface();
  if (!surface) return false;
  KyrSurLimits limits;
  surface->GetLimits(limits);
  if (!limits.IsContaining(uv->GetLimits())) {
    KyrSurLimits cut = uv->GetLimits();
    cut.SetToIntersection(limits);
    // The cut is written back into the stored box, so a box kept on the loop is cut too. A loop
    // box with U from -0.1 to 10 on a surface limited to 0 and 10 becomes 0 to 10.
    uv->SetLimits(cut);
  }
  box = uv->GetLimits();
  if (box3D) vqLoop->_GetBoundingBox(*box3D);
  // The reset comes last, after the limits have been copied out of the stored box and the 3D box
  // has been asked for.
  if (computedHere && !keep) vqLoop->ResetCachedBox();
  return true;
}

// Unites the parameter boxes of the p-curves bounding the face, each taken between its edge's
// vertices. `box` stays as it was if no p-curve contributes.
void KyrTopTools::Get2DExactBoundingBox(KyrFace* face, KyrSurLimits& box) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) return;
  const KyrVqLocatedDomains* domains = vqFace->GetDomains();
  if (!domains) return;
  bool outerReached = false;
  bool first = true;
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* loop = nullptr;
    short location = 0;
    domains->Access(i, loop, location);
    if (!loop) continue;
    if (location == 1) {
      outerReached = true;
    } else if (outerReached) {
      // Loops inside the outer one cannot enlarge the box, so the walk ends at the first other
      // location after location 1. Loops met before it are still counted, which also covers a face
      // with no loop at location 1.
      break;
    }
    std::unique_ptr<KyrVqDomainBrdrIter> walk(loop->CreateBrdrIter());
    short side = 2;
    while (KyrCell* cell = walk ? walk->Next(&side) : nullptr) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
      // The side given by the walk selects the p-curve, since an edge met twice on one face, such
      // as a seam, has a different p-curve on each side.
      KyrPCurve* pcurve = edge ? edge->GetGeometryOnFace(face, side) : nullptr;
      KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
      if (!pcurve || !curve) continue;
      KyrCrvParam from;
      KyrCrvParam to;
      edge->GetVerticesParamsOnEdgeCurve(&from, &to);
      KyrCrvParam low;
      KyrCrvParam high;
      if (!curve->ConvertParam(curve, from, pcurve, low) ||
          !curve->ConvertParam(curve, to, pcurve, high)) {
        continue;
      }
      // A p-curve running against the edge curve gives the parameters in falling order, and the
      // limits built below take the low one first.
      if (high.GetParam() < low.GetParam()) std::swap(low, high);
      KyrSurLimits covered;
      pcurve->GetSurLimits(KyrCrvLimits(low, high), covered);
      if (first) {
        // The first box replaces the caller's content instead of being united with it, so old
        // values cannot widen the result.
        box = covered;
        first = false;
      } else {
        box.SetToUnion(covered);
      }
    }
  }
}

namespace {
void LockSurface(int lock, KyrSurface* surface) {
  if (!surface) return;
  lock ? surface->Lock() : surface->Unlock();
}

// A curve's lock is its equation lock: a locked curve keeps its geometry as it is.
void LockCurve(int lock, KyrCurve* curve) {
  if (curve) curve->LockEquation(lock ? 1 : 0);
}
}  // namespace

void KyrTopTools::LockOrUnlockUnderLyingGeometry(int lock,
                                                 const KyrListPtrKyrOrxObject& geometries) {
  // The list may mix surfaces, curves and topologies; other objects are skipped. A topology passes
  // the request to the curves of its edges and the surfaces of its faces. Geometry shared by
  // several cells gets the call once per cell.
  for (int i = 1; i <= geometries.Size(); ++i) {
    KyrOrxObject* geometry = geometries[i];
    if (!geometry) continue;
    if (auto* surface = dynamic_cast<KyrSurface*>(geometry)) {
      LockSurface(lock, surface);
    } else if (auto* curve = dynamic_cast<KyrCurve*>(geometry)) {
      LockCurve(lock, curve);
    } else if (auto* topology = dynamic_cast<KyrVqTopology*>(geometry)) {
      KyrListPtrKyrCell edges;
      topology->GetAllCells(edges, 1);
      for (KyrCell* cell : edges)
        if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell))
          LockCurve(lock, edge->GetCurve());
      KyrListPtrKyrCell faces;
      topology->GetAllCells(faces, 2);
      for (KyrCell* cell : faces)
        if (KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell))
          LockSurface(lock, face->GetSurface());
    }
  }
}
