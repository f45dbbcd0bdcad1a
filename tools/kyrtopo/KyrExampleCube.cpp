// The "cube" example of kyrtopo: a closed unit cube made through a body's creation members, as an
// operator would make it (lump, volume, outer shell, six faces on planes with loops of p-lines,
// twelve edges on lines, eight vertices on macro points), then a few of the body's answers.

#include "KyrExampleCube.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrSubdArrayVqShellP.h"

namespace {

using Key = std::tuple<long, long, long>;

// Builds the cube's cells in one body, sharing vertices and edges between the faces.
class CubeBuilder {
 public:
  CubeBuilder(KyrGeoFactory& factory, KyrVqBody* body, double side = 1)
      : factory_(factory), body_(body), side_(side) {}

  // The face on the plane through `origin` spanned by `u` and `v` (u x v points outwards), bounded
  // by the square of side `side` of its (u, v) plane run counter-clockwise.
  KyrVqFace* Face(const KyrMathPoint& origin, const KyrMathVector& u, const KyrMathVector& v) {
    KyrPlane* plane = factory_.CreatePlane(origin, u, v);
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body_->CreateFace());
    face->SetSurface(plane, 1);
    KyrLoop* loop = body_->CreateLoop(1);
    face->AddDomain(loop, 1);
    const double s = side_;
    const double corners[4][2] = {{0, 0}, {s, 0}, {s, s}, {0, s}};
    for (int i = 0; i < 4; ++i) {
      const double* a = corners[i];
      const double* b = corners[(i + 1) % 4];
      const KyrMathPoint from = origin + u * a[0] + v * a[1];
      const KyrMathPoint to = origin + u * b[0] + v * b[1];
      Edge& edge = EdgeBetween(from, to);
      const bool forwards = KeyOf(edge.from) == KeyOf(from);
      const KyrSurParam start = forwards ? KyrSurParam(a[0], a[1]) : KyrSurParam(b[0], b[1]);
      const KyrSurParam end = forwards ? KyrSurParam(b[0], b[1]) : KyrSurParam(a[0], a[1]);
      KyrPLine* pline = factory_.CreatePLine(plane, start, end);
      edge.curve->AddCurve(pline);
      face->AddBoundingCell(static_cast<KyrCell*>(edge.cell->GetInterface()), forwards ? 1 : -1,
                            loop, pline);
    }
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    return face;
  }

 private:
  struct Edge {
    KyrVqEdge* cell;
    KyrEdgeCurve* curve;
    KyrMathPoint from;
  };

  static Key KeyOf(const KyrMathPoint& p) {
    return {std::lround(p.GetX()), std::lround(p.GetY()), std::lround(p.GetZ())};
  }

  KyrVqVertex* Vertex(const KyrMathPoint& p) {
    KyrVqVertex*& vertex = vertices_[KeyOf(p)];
    if (!vertex) {
      vertex = KyrOrxTopologyImpl::GetImplementVqVertex(body_->CreateVertex());
      vertex->SetPoint(factory_.CreateMacroPoint(), 1);
    }
    return vertex;
  }

  // The edge between two corners, made the first time either way is asked; its curve runs from
  // the corner it was first asked from.
  Edge& EdgeBetween(const KyrMathPoint& from, const KyrMathPoint& to) {
    auto found = edges_.find({KeyOf(from), KeyOf(to)});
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
    static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
    return edges_.emplace(std::make_pair(KeyOf(from), KeyOf(to)), edge).first->second;
  }

  KyrGeoFactory& factory_;
  KyrVqBody* body_;
  double side_;
  std::map<Key, KyrVqVertex*> vertices_;
  std::map<std::pair<Key, Key>, Edge> edges_;
};

}  // namespace

KyrVqBody* BuildCube(KyrGeoFactory& factory) {
  return BuildBox(factory, KyrMathPoint(0, 0, 0), 1);
}

KyrVqBody* BuildBox(KyrGeoFactory& factory, const KyrMathPoint& o, double side) {
  KyrBody* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;

  CubeBuilder build(factory, body, side);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  std::vector<KyrVqFace*> faces = {build.Face(o, y, x), build.Face(o + z * side, x, y),
                                   build.Face(o, x, z), build.Face(o + y * side, z, x),
                                   build.Face(o, z, y), build.Face(o + x * side, y, z)};

  KyrVqShell* shell = body->CreateShellInContainer(1);
  for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  KyrVqLump* lump = body->CreateLumpInContainer();
  lump->AddCellImpl(volume, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
  return body;
}

// Prints the body's cells by dimension, its shells and, for each face, its tag, area and number
// of neighbours.
void PrintBody(KyrVqBody* body) {
  auto* bodyItf = static_cast<KyrBody*>(body->GetInterface());
  std::printf("body #%d: %d domain(s)\n", body->GetTag(), body->GetNbDomains());
  const char* kDimensions[] = {"vertices", "edges", "faces", "volumes"};
  for (short d = 0; d <= 3; ++d) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, d);
    std::printf("  %-8s %d\n", kDimensions[d], cells.Size());
  }
  KyrSubdArrayVqShellP shells;
  body->GetShellDomains(shells);
  for (int i = 0; i < shells.GetCount(); ++i) {
    KyrVqShell* shell = shells[i];
    std::printf("shell #%d: %d face(s), closed: %s\n", shell->GetTag(), shell->GetNbCellUses(),
                shell->IsClosed() ? "yes" : "no");
  }
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
    KyrListPtrKyrCell neighbours;
    face->CellNeighbours(bodyItf, neighbours);
    std::printf("face #%d: area %g, %d neighbour(s)\n", face->GetTag(), face->CalcArea(),
                neighbours.Size());
  }
}

int RunCube() {
  KyrGeoFactory factory;
  KyrVqBody* body = BuildCube(factory);
  if (!body) {
    std::fprintf(stderr, "kyrtopo: the body could not be made\n");
    return 1;
  }
  PrintBody(body);
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  KyrVqFace* bottom = KyrOrxTopologyImpl::GetImplementVqFace(faces[1]);
  KyrListPtrKyrCell common;
  bottom->GetCommonBorderCells(faces[3], 1, common, 1);
  std::printf("common edges of faces #%d and #%d: %d\n", bottom->GetTag(),
              KyrOrxTopologyImpl::GetImplementVqFace(faces[3])->GetTag(), common.Size());
  bottom->GetCommonBorderCells(faces[2], 1, common, 1);
  std::printf("common edges of faces #%d and #%d: %d\n", bottom->GetTag(),
              KyrOrxTopologyImpl::GetImplementVqFace(faces[2])->GetTag(), common.Size());
  return 0;
}
