/*
 * Builds a block spanned by three vectors, or an axis-aligned box as its special case, as six
 * planar faces gathered into a shell, a volume and a lump of the given body. Each face asks for
 * its sides by their end points, and maps keyed on rounded coordinates return what a neighbouring
 * face already made, so the faces share twelve edges and eight vertices. KyrMakeBox checks the
 * corners before it creates the body.
 */
#include "KyrBoxesBuilder.h"

#include <cmath>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

KyrBoxesBuilder::KyrBoxesBuilder(KyrGeoFactory& factory, KyrVqBody* body)
    : factory_(factory), body_(body) {}

void KyrBoxesBuilder::Box(const KyrMathPoint& lo, const KyrMathPoint& hi) {
  const KyrMathVector x(hi.GetX() - lo.GetX(), 0, 0), y(0, hi.GetY() - lo.GetY(), 0),
      z(0, 0, hi.GetZ() - lo.GetZ());
  Block(lo, x, y, z);
}

void KyrBoxesBuilder::Block(const KyrMathPoint& lo, const KyrMathVector& x, const KyrMathVector& y,
                            const KyrMathVector& z) {
  // Sharing stays within one block: without the clearing, a second block touching the first would
  // pick up its edges and vertices.
  vertices_.clear();
  edges_.clear();
  // The order of each pair makes u x v point outwards, provided x, y, z are right-handed: the
  // bottom takes (y, x) because y x x is -z, the top takes (x, y).
  KyrVqFace* faces[6] = {Face(lo, y, x),     Face(lo + z, x, y), Face(lo, x, z),
                         Face(lo + y, z, x), Face(lo, z, y),     Face(lo + x, y, z)};
  KyrVqShell* shell = body_->CreateShellInContainer(1);
  for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body_->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  KyrVqLump* lump = body_->CreateLumpInContainer();
  lump->AddCellImpl(volume, 1);
  body_->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
}

KyrBoxesBuilder::Key KyrBoxesBuilder::KeyOf(const KyrMathPoint& p) {
  // Rounds to steps of 1/1024, so a corner reached from two different face origins gets one key
  // despite rounding noise: 0.5 gives 512, and so does 0.5001.
  return {std::lround(p.GetX() * 1024), std::lround(p.GetY() * 1024), std::lround(p.GetZ() * 1024)};
}

// The face on the plane through `origin` spanned by `u` and `v` (u x v outwards), bounded by the
// rectangle of its sides run counter-clockwise (the plane's parameters are lengths).
KyrVqFace* KyrBoxesBuilder::Face(const KyrMathPoint& origin, const KyrMathVector& u,
                                 const KyrMathVector& v) {
  KyrPlane* plane = factory_.CreatePlane(origin, u, v);
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body_->CreateFace());
  face->SetSurface(plane, 1);
  KyrLoop* loop = body_->CreateLoop(1);
  face->AddDomain(loop, 1);
  const double lu = u.Norm(), lv = v.Norm();
  const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    const double* a = corners[i];
    const double* b = corners[(i + 1) % 4];
    const KyrMathPoint from = origin + u * a[0] + v * a[1];
    const KyrMathPoint to = origin + u * b[0] + v * b[1];
    Edge& edge = EdgeBetween(from, to);
    // An edge keeps the direction of the face that asked first. The neighbour runs it the other
    // way, so its parameter line is swapped to follow the edge and the edge is bound with -1.
    const bool forwards = KeyOf(edge.from) == KeyOf(from);
    // Scales the unit corners to lengths: on a 2 by 3 rectangle corner (1, 1) lies at parameters
    // (2, 3).
    const KyrSurParam pa(a[0] * lu, a[1] * lv), pb(b[0] * lu, b[1] * lv);
    KyrPLine* pline = factory_.CreatePLine(plane, forwards ? pa : pb, forwards ? pb : pa);
    edge.curve->AddCurve(pline);
    face->AddBoundingCell(static_cast<KyrCell*>(edge.cell->GetInterface()), forwards ? 1 : -1, loop,
                          pline);
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  return face;
}

KyrVqVertex* KyrBoxesBuilder::Vertex(const KyrMathPoint& p) {
  // A new key inserts null, which marks the vertex as still to be made; assigning through the
  // reference stores it in the map.
  KyrVqVertex*& vertex = vertices_[KeyOf(p)];
  if (!vertex) {
    vertex = KyrOrxTopologyImpl::GetImplementVqVertex(body_->CreateVertex());
    vertex->SetPoint(factory_.CreateMacroPoint(), 1);
  }
  return vertex;
}

KyrBoxesBuilder::Edge& KyrBoxesBuilder::EdgeBetween(const KyrMathPoint& from,
                                                    const KyrMathPoint& to) {
  auto found = edges_.find({KeyOf(from), KeyOf(to)});
  // The side may have been stored from the other end, so both orders of the key are tried.
  if (found == edges_.end()) found = edges_.find({KeyOf(to), KeyOf(from)});
  if (found != edges_.end()) return found->second;
  KyrLine* line = factory_.CreateLine(from, to);
  Edge edge{KyrOrxTopologyImpl::GetImplementVqEdge(body_->CreateEdge()),
            factory_.CreateEdgeCurve(line), from};
  edge.cell->SetCurve(edge.curve, 1);
  KyrVqVertex* start = Vertex(from);
  KyrVqVertex* end = Vertex(to);
  edge.cell->SetStartVertex(start, 1);
  edge.cell->SetEndVertex(end, 1);
  KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0), edge.curve);
  KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1), edge.curve);
  edge.cell->SetVerticesPointsOnEdgeCurve(p0, p1);
  // Each edge adds its own end point to the vertex's macro point, which therefore holds three
  // points once the block is complete.
  static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
  return edges_.emplace(std::make_pair(KeyOf(from), KeyOf(to)), edge).first->second;
}

KyrBody* KyrMakeBox(KyrGeoFactory& factory, const KyrMathPoint& lo, const KyrMathPoint& hi) {
  const double largest = factory.GetTolerance().GetInfiniteLength();
  // Sides of at least 1/1024 keep the two ends of a side on different keys in KeyOf.
  const double smallest = std::fmax(factory.GetResolution(), 1.0 / 1024);
  const double los[3] = {lo.GetX(), lo.GetY(), lo.GetZ()};
  const double his[3] = {hi.GetX(), hi.GetY(), hi.GetZ()};
  for (int i = 0; i < 3; ++i) {
    // The comparisons are negated so that a NaN coordinate, for which each comparison is false, is
    // refused too.
    if (!(std::fabs(los[i]) < largest) || !(std::fabs(his[i]) < largest)) return nullptr;
    const double side = his[i] - los[i];
    // A corner hi below or equal to lo on some axis gives a side that is not positive, and the
    // answer is null.
    if (!(side > factory.GetResolution()) || !(side >= smallest) || !(side < largest))
      return nullptr;
  }
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return nullptr;
  KyrBoxesBuilder(factory, impl).Box(lo, hi);
  return body;
}
