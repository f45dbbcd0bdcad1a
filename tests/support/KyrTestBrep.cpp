/*
 * Builds small planar boundary models in one body, cell by cell, for tests to work on. The solid,
 * shell, wire and face makers all come down to MakeFaceOnPlane or Edge, which go through EdgeOf
 * and Vertex. Those two look in the fixture's tables by position before making a cell, and this is
 * how neighbouring faces come to share edges and vertices. An edge keeps the direction of its
 * first request, so later users ask RunsFrom for the orientation of their use. Solids collect
 * their faces in shells first, then Enclose hangs the shells under volumes, a lump and the body.
 */
#include "KyrTestBrep.h"

#include <gtest/gtest.h>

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
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrTestVertexInFace.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

KyrTestBrep::KyrTestBrep(KyrGeoFactory& factory) : factory_(factory) {
  body_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
}

KyrBody* KyrTestBrep::BodyItf() const { return static_cast<KyrBody*>(body_->GetInterface()); }

KyrVqVertex* KyrTestBrep::FindVertex(const KyrMathPoint& position) const {
  const double resolution = factory_.GetTolerance().GetResolution();
  // A linear scan in creation order: the first vertex within the resolution wins, measured to the
  // position it was first asked at. That position does not move when a nearby one reuses the
  // vertex, so matches cannot drift along a chain of close points.
  for (const auto& [at, vertex] : vertices_)
    if (at.DistanceTo(position) <= resolution) return vertex;
  return nullptr;
}

KyrVqVertex* KyrTestBrep::Vertex(const KyrMathPoint& position) {
  if (KyrVqVertex* vertex = FindVertex(position)) return vertex;
  KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(body_->CreateVertex());
  // The macro point starts empty; EdgeOf adds one point to it for each edge end that arrives here.
  vertex->SetPoint(factory_.CreateMacroPoint(), 1);
  vertices_.emplace_back(position, vertex);
  return vertex;
}

// Finds or makes the edge between two positions, whichever way round it was made. The reference
// points into a std::map, so it stays valid while further edges are inserted.
KyrTestBrep::EdgeData& KyrTestBrep::EdgeOf(const KyrMathPoint& from, const KyrMathPoint& to) {
  // FindVertex and not Vertex, because a mere lookup must not create vertices ahead of their edge.
  KyrVqVertex* start = FindVertex(from);
  KyrVqVertex* end = FindVertex(to);
  if (start && end) {
    auto found = edges_.find({start, end});
    // The key holds the vertices in the edge's own direction, so a request against that direction
    // is found at the second try.
    if (found == edges_.end()) found = edges_.find({end, start});
    if (found != edges_.end()) return found->second;
  }
  // The edge is made before its new vertices, so that the cells' tags follow the order of use.
  EdgeData data{};
  data.edge = KyrOrxTopologyImpl::GetImplementVqEdge(body_->CreateEdge());
  data.line = factory_.CreateLine(from, to);
  data.curve = factory_.CreateEdgeCurve(data.line);
  data.from = from;
  data.edge->SetCurve(data.curve, 1);
  start = Vertex(from);
  end = Vertex(to);
  data.edge->SetStartVertex(start, 1);
  data.edge->SetEndVertex(end, 1);
  // The line was created from the start to the end position, so its parameters 0 and 1 are the
  // edge's two ends.
  KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(data.line, KyrCrvParam(0), data.curve);
  KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(data.line, KyrCrvParam(1), data.curve);
  data.edge->SetVerticesPointsOnEdgeCurve(p0, p1);
  // The cast relies on Vertex having put a macro point on every vertex it makes.
  static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
  return edges_.emplace(std::make_pair(start, end), data).first->second;
}

KyrVqEdge* KyrTestBrep::Edge(const KyrMathPoint& from, const KyrMathPoint& to) {
  return EdgeOf(from, to).edge;
}

// Compares vertices and not coordinates, so positions that differ within the resolution still
// agree. When no edge joins the two positions, EdgeOf makes one from the first to the second and
// the answer is true.
bool KyrTestBrep::RunsFrom(const KyrMathPoint& from, const KyrMathPoint& to) {
  return Vertex(EdgeOf(from, to).from) == Vertex(from);
}

KyrVqFace* KyrTestBrep::MakeFace(const KyrMathPoint& origin, const KyrMathVector& u,
                                 const KyrMathVector& v,
                                 const std::vector<std::vector<std::pair<double, double>>>& loops,
                                 short orientation) {
  // Each call creates its own plane, so two faces made here do not share a support even when they
  // are coplanar.
  return MakeFaceOnPlane(factory_.CreatePlane(origin, u, v), origin, u, v, loops, orientation);
}

KyrVqFace* KyrTestBrep::MakeFaceOnPlane(
    KyrPlane* plane, const KyrMathPoint& origin, const KyrMathVector& u, const KyrMathVector& v,
    const std::vector<std::vector<std::pair<double, double>>>& loops, short orientation) {
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body_->CreateFace());
  face->SetSurface(plane, orientation);
  faces_.push_back(face);
  auto at = [&](const std::pair<double, double>& c) { return origin + u * c.first + v * c.second; };
  // The inverse of the corner mapping above. Plain dot products are enough because u and v are
  // orthogonal unit vectors; with a scaled or skewed pair the p-lines would miss the edges.
  auto uvOf = [&](const KyrMathPoint& p) {
    return KyrSurParam((p - origin).Dot(u), (p - origin).Dot(v));
  };
  // One p-line per edge for the whole face: when a seam comes round a second time it finds its
  // p-line here, and the edge curve is not given another one on the same plane.
  std::map<KyrVqEdge*, KyrPLine*> plines;
  for (std::size_t k = 0; k < loops.size(); ++k) {
    const short location = k == 0 ? 1 : -1;
    KyrLoop* loopItf = body_->CreateLoop(location);
    face->AddDomain(loopItf, location);
    const std::vector<std::pair<double, double>>& corners = loops[k];
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const KyrMathPoint a = at(corners[i]);
      // The modulo closes the loop: with four corners, the side at i = 3 runs from corner 3 back
      // to corner 0.
      const KyrMathPoint b = at(corners[(i + 1) % corners.size()]);
      EdgeData& data = EdgeOf(a, b);
      KyrPLine*& pline = plines[data.edge];
      if (!pline) {
        // The p-line follows the edge, not the loop. On the unit cube, face z = 0 makes the edge
        // from (1,0,0) to (0,0,0); face y = 0 then walks it from (0,0,0), so its p-line goes from
        // (1,0) to (0,0) in its own (u, v) and the use below gets orientation -1.
        const KyrMathPoint start = data.from;
        const KyrMathPoint end = Vertex(start) == Vertex(a) ? b : a;
        pline = factory_.CreatePLine(plane, uvOf(start), uvOf(end));
        // A refusal is recorded as a non-fatal failure, so the face is still completed and
        // returned.
        if (!data.curve->AddCurve(pline))
          ADD_FAILURE() << "the p-line of an edge does not run along its line: the face's plane "
                           "misses one of the edge's vertices";
      }
      // The direction of the edge's use in this loop; it hides the parameter of the same name,
      // which is the face's orientation against its plane.
      const short orientation = RunsFrom(a, b) ? 1 : -1;
      face->AddBoundingCell(static_cast<KyrCell*>(data.edge->GetInterface()), orientation, loopItf,
                            pline);
    }
    KyrOrxTopologyImpl::GetImplementVqLoop(loopItf)->Done();
  }
  return face;
}

// The index must lie in 0 to 5 and is not checked. Opposite faces take the same two axes in
// swapped order, which turns the normal round: y x x is -z for z = 0, x x y is +z for z = 1.
KyrVqFace* KyrTestBrep::CubeFace(const KyrMathPoint& corner, int index) {
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // Per face: the offset of its origin from the corner and its (u, v) axes, u x v outwards.
  const struct {
    KyrMathVector offset, u, v;
  } kFaces[6] = {{KyrMathVector(0, 0, 0), y, x}, {z, x, y}, {KyrMathVector(0, 0, 0), x, z},
                 {y, z, x},                      {KyrMathVector(0, 0, 0), z, y}, {x, y, z}};
  return MakeFace(corner + kFaces[index].offset, kFaces[index].u, kFaces[index].v, square);
}

KyrVqFace* KyrTestBrep::BoxFace(const KyrMathPoint& lo, const KyrMathPoint& hi, int index) {
  const KyrMathVector size = hi - lo;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), none(0, 0, 0);
  // Per face: the axis its origin is offset along (none: at lo) and its (u, v) axes, u x v
  // outwards, as on the unit cube.
  const struct {
    KyrMathVector offset, u, v;
  } kFaces[6] = {{none, y, x}, {z, x, y}, {none, x, z}, {y, z, x}, {none, z, y}, {x, y, z}};
  // The dot product with a unit axis picks the box's size along it, and gives 0 for none. For a
  // box of size (2, 3, 4), index 3 has u = z and v = x, so du = 4, dv = 2 and the origin moves by
  // (0, 3, 0).
  const auto along = [&](const KyrMathVector& axis) {
    return size.GetX() * axis.GetX() + size.GetY() * axis.GetY() + size.GetZ() * axis.GetZ();
  };
  const double du = along(kFaces[index].u), dv = along(kFaces[index].v);
  const std::vector<std::vector<std::pair<double, double>>> rectangle = {
      {{0, 0}, {du, 0}, {du, dv}, {0, dv}}};
  const KyrMathVector offset = kFaces[index].offset * along(kFaces[index].offset);
  return MakeFace(lo + offset, kFaces[index].u, kFaces[index].v, rectangle);
}

KyrTestBrep::Solid KyrTestBrep::MakeClosedBox(const KyrMathPoint& lo, const KyrMathPoint& hi) {
  Solid solid;
  KyrVqShell* shell = body_->CreateShellInContainer(1);
  for (int i = 0; i < 6; ++i) {
    KyrVqFace* face = BoxFace(lo, hi, i);
    shell->AddCellImpl(face, 1);
    solid.faces.push_back(face);
  }
  Enclose(solid, {shell});
  return solid;
}

KyrTestBrep::Solid KyrTestBrep::MakeClosedBoxInFrame(const KyrMathPoint& lo,
                                                     const KyrMathVector& a,
                                                     const KyrMathVector& b,
                                                     const KyrMathVector& c) {
  // The lengths are divided by, so none of the three vectors may be null. MakeFace needs unit
  // axes, hence the split: a = (0, 2, 0) becomes la = 2 and x = (0, 1, 0).
  const double la = a.Norm(), lb = b.Norm(), lc = c.Norm();
  const KyrMathVector x = a * (1.0 / la), y = b * (1.0 / lb), z = c * (1.0 / lc), none(0, 0, 0);
  // The faces of MakeClosedBox in the frame: origin offset (by the full edge, or none) and the
  // (u, v) axes with their lengths, u x v outwards.
  const struct {
    KyrMathVector offset, u, v;
    double du, dv;
  } kFaces[6] = {{none, y, x, lb, la}, {c, x, y, la, lb}, {none, x, z, la, lc},
                 {b, z, x, lc, la},    {none, z, y, lc, lb}, {a, y, z, lb, lc}};
  Solid solid;
  KyrVqShell* shell = body_->CreateShellInContainer(1);
  for (const auto& f : kFaces) {
    KyrVqFace* face =
        MakeFace(lo + f.offset, f.u, f.v, {{{0, 0}, {f.du, 0}, {f.du, f.dv}, {0, f.dv}}});
    shell->AddCellImpl(face, 1);
    solid.faces.push_back(face);
  }
  Enclose(solid, {shell});
  return solid;
}

// The faces are left outside any shell; the caller adds them. A second call makes six new faces on
// the same edges and vertices.
std::array<KyrVqFace*, 6> KyrTestBrep::MakeUnitCube() {
  std::array<KyrVqFace*, 6> faces{};
  for (int i = 0; i < 6; ++i) faces[i] = CubeFace(KyrMathPoint(0, 0, 0), i);
  return faces;
}

// Appends volumes and shells in step, so that volumes[i] is the one bounded by shells[i].
void KyrTestBrep::Enclose(Solid& solid, const std::vector<KyrVqShell*>& shells) {
  solid.lump = body_->CreateLumpInContainer();
  for (KyrVqShell* shell : shells) {
    KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body_->CreateVolume());
    volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
    solid.lump->AddCellImpl(volume, 1);
    solid.volumes.push_back(volume);
    solid.shells.push_back(shell);
  }
  body_->AddDomain(static_cast<KyrDomain*>(solid.lump->GetInterface()), 3);
}

KyrTestBrep::Solid KyrTestBrep::MakeClosedCube() {
  Solid solid;
  KyrVqShell* shell = body_->CreateShellInContainer(1);
  for (KyrVqFace* face : MakeUnitCube()) {
    shell->AddCellImpl(face, 1);
    solid.faces.push_back(face);
  }
  Enclose(solid, {shell});
  return solid;
}

KyrTestBrep::Solid KyrTestBrep::MakeTwoCubes() {
  Solid solid;
  KyrVqShell* first = body_->CreateShellInContainer(1);
  for (KyrVqFace* face : MakeUnitCube()) {
    first->AddCellImpl(face, 1);
    solid.faces.push_back(face);
  }
  KyrVqShell* second = body_->CreateShellInContainer(1);
  // The normal of this face points along +x, out of the first cube but into the second, so the
  // second shell uses it reversed.
  second->AddCellImpl(solid.faces[5], -1);
  // Index 4 is left out: the second cube's face at its low x would coincide with the shared face
  // at x = 1.
  for (int i : {0, 1, 2, 3, 5}) {
    KyrVqFace* face = CubeFace(KyrMathPoint(1, 0, 0), i);
    second->AddCellImpl(face, 1);
    solid.faces.push_back(face);
  }
  Enclose(solid, {first, second});
  return solid;
}

KyrVqShell* KyrTestBrep::MakeOpenShell() {
  KyrVqShell* shell = body_->CreateShellInContainer(3);
  // Indices 0 to 4 leave out x = 1. There is no volume or lump here, so the shell itself becomes
  // the body's domain.
  for (int i = 0; i < 5; ++i) shell->AddCellImpl(CubeFace(KyrMathPoint(0, 0, 0), i), 1);
  body_->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  return shell;
}

KyrVqWire* KyrTestBrep::MakeWire() {
  KyrVqWire* wire = body_->CreateWireInContainer();
  const KyrMathPoint corners[4] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                   KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1)};
  // An edge met already (one of a cube made before) may run against the wire: its use is then
  // reversed, so that the uses join end to start.
  for (int i = 0; i < 3; ++i) {
    // RunsFrom makes a missing edge in the wire's direction, so on a new fixture all three uses
    // are 1. After MakeUnitCube the three edges already run the other way and all three are -1.
    const short orientation = RunsFrom(corners[i], corners[i + 1]) ? 1 : -1;
    wire->AddCellImpl(Edge(corners[i], corners[i + 1]), orientation);
  }
  body_->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  return wire;
}

KyrTestBrep::FaceWithVertex KyrTestBrep::MakeVertexInFace() {
  FaceWithVertex made;
  made.face = MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  // The face must exist first, since PlaneOf reads the surface that MakeFace set on it.
  made.vertex = KyrTestAddVertexInFace(factory_, *this, made.face, PlaneOf(made.face),
                                       KyrSurParam(0.5, 0.5), &made.domain);
  return made;
}

KyrVqFace* KyrTestBrep::MakeFaceWithHole() {
  return MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                  {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}});
}

KyrVqFace* KyrTestBrep::MakeSeamFace() {
  // The fifth corner repeats the first. Side 4 makes the slit edge from (0,0) to (0.5,0.5), and
  // side 5 wraps round to (0,0), finds that edge again and uses it with orientation -1.
  KyrVqFace* face = MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                             {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0.5, 0.5}}});
  seam_ = Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0.5, 0.5, 0));
  return face;
}

// Null until MakeSeamFace has run.
KyrVqEdge* KyrTestBrep::SeamEdge() { return seam_; }

void KyrTestBrep::Reactivate() {
  // All faces go out before the first comes back in, so that no shared edge is still held by a
  // face waiting for its turn.
  for (KyrVqFace* face : faces_) face->Inactivate(1);
  for (KyrVqFace* face : faces_) face->EnsureInverseCache(body_, "KyrTestBrep", 0);
}

std::vector<KyrVqLoop*> KyrTestBrep::Loops(KyrVqFace* face) {
  std::vector<KyrVqLoop*> loops;
  const KyrVqLocatedDomains* domains = face->GetDomains();
  // A face without domains gives an empty list; null entries and domains that are not loops are
  // skipped.
  for (int i = 0; domains && i < domains->Size(); ++i)
    if (KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr)
      loops.push_back(loop);
  return loops;
}

KyrPLine* KyrTestBrep::PLineOf(KyrVqEdge* edge, KyrVqFace* face) {
  KyrEdgeCurve* curve = edge->GetCurve();
  // Curves are numbered from 1. The support is matched by surface pointer, so a p-line on another
  // plane object does not count even when the planes coincide.
  for (int i = 1; curve && i <= curve->GetNumberOfCurves(); ++i)
    if (auto* pline = dynamic_cast<KyrPLine*>(curve->GetCurve(i));
        pline && pline->GetSurface() == face->GetSurface())
      return pline;
  return nullptr;
}

KyrPlane* KyrTestBrep::PlaneOf(KyrVqFace* face) {
  // The cast is unchecked: the face must lie on a plane, as those of MakeFace do.
  return static_cast<KyrPlane*>(face->GetSurface());
}
