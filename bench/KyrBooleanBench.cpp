// Speed of the boolean operator on planar boxes: the four operations of A = [0,2]^3 and
// B = [1,3]^3, and the union, intersection and difference of the slab [0,100] x [0,100] x [0,10]
// with one body of N x N boxes, each of side c/2 centred in its cell of side c = 100/N and
// running from z = 7.5 to z = 12.5 (N = 2 to 32). Each case gives the time per operation and the
// faces of its result (`faces`); an operation that fails is reported with its error.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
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

namespace {

// Coordinates are multiples of 1/1024 in every case: they are shared through keys in those units.
using Key = std::tuple<long, long, long>;

// Builds boxes in one body through the body's creation members, each box with its own lump,
// volume and outer shell, six faces on planes with loops of p-lines, twelve edges on lines and
// eight vertices on macro points.
class BoxesBuilder {
 public:
  BoxesBuilder(KyrGeoFactory& factory, KyrVqBody* body) : factory_(factory), body_(body) {}

  void Box(const KyrMathPoint& lo, const KyrMathPoint& hi) {
    vertices_.clear();
    edges_.clear();
    const KyrMathVector x(hi.GetX() - lo.GetX(), 0, 0), y(0, hi.GetY() - lo.GetY(), 0),
        z(0, 0, hi.GetZ() - lo.GetZ());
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

 private:
  struct Edge {
    KyrVqEdge* cell;
    KyrEdgeCurve* curve;
    KyrMathPoint from;
  };

  static Key KeyOf(const KyrMathPoint& p) {
    return {std::lround(p.GetX() * 1024), std::lround(p.GetY() * 1024),
            std::lround(p.GetZ() * 1024)};
  }

  // The face on the plane through `origin` spanned by `u` and `v` (u x v outwards), bounded by
  // the rectangle of its sides run counter-clockwise (the plane's parameters are lengths).
  KyrVqFace* Face(const KyrMathPoint& origin, const KyrMathVector& u, const KyrMathVector& v) {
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
      const bool forwards = KeyOf(edge.from) == KeyOf(from);
      const KyrSurParam pa(a[0] * lu, a[1] * lv), pb(b[0] * lu, b[1] * lv);
      KyrPLine* pline = factory_.CreatePLine(plane, forwards ? pa : pb, forwards ? pb : pa);
      edge.curve->AddCurve(pline);
      face->AddBoundingCell(static_cast<KyrCell*>(edge.cell->GetInterface()), forwards ? 1 : -1,
                            loop, pline);
    }
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    return face;
  }

  KyrVqVertex* Vertex(const KyrMathPoint& p) {
    KyrVqVertex*& vertex = vertices_[KeyOf(p)];
    if (!vertex) {
      vertex = KyrOrxTopologyImpl::GetImplementVqVertex(body_->CreateVertex());
      vertex->SetPoint(factory_.CreateMacroPoint(), 1);
    }
    return vertex;
  }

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
  std::map<Key, KyrVqVertex*> vertices_;
  std::map<std::pair<Key, Key>, Edge> edges_;
};

// A frozen body of the boxes [lo, hi] of `boxes`.
KyrBody* BuildBoxes(KyrGeoFactory& factory,
                    const std::vector<std::pair<KyrMathPoint, KyrMathPoint>>& boxes) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  BoxesBuilder build(factory, body);
  for (const auto& box : boxes) build.Box(box.first, box.second);
  body->Freeze();
  return bodyItf;
}

using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);
const Entry kEntries[] = {&KyrTopologicalOperator::Union, &KyrTopologicalOperator::Inter,
                          &KyrTopologicalOperator::Diff};

int FacesOf(KyrBody* result) {
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!body) return -1;
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  return faces.Size();
}

// Runs `entry` on the two bodies once per iteration, each time with an operator and a journal
// of its own, and takes the result out of the factory afterwards so that the factory keeps its
// size. A failure stops the case with the error's text.
void RunBoolean(benchmark::State& state, KyrGeoFactory& factory, Entry entry, KyrBody* first,
                KyrBody* second) {
  int faces = -1;
  for (auto _ : state) {
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    KyrTopBooleanOperator* op = KyrCreateTopBooleanOperator(&factory, &data, nullptr);
    KyrBody* result = nullptr;
    try {
      result = (op->*entry)(first, second, nullptr);
    } catch (const KyrError& error) {
      delete op;
      state.SkipWithError(error.GetText().c_str());
      return;
    }
    delete op;
    state.PauseTiming();
    faces = FacesOf(result);
    if (KyrOrxObject* impl = result ? result->GetImpl() : nullptr)
      if (KyrOrxContainer* container = impl->GetContainer()) container->Remove(impl);
    state.ResumeTiming();
  }
  state.counters["faces"] = faces;
}

// The four operations of the two boxes: 0 union, 1 intersection, 2 A-B, 3 B-A.
void BM_TwoBoxes(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  KyrGeoFactory factory;
  KyrBody* a = BuildBoxes(factory, {{KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2)}});
  KyrBody* b = BuildBoxes(factory, {{KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3)}});
  const char* names[] = {"union", "intersection", "A-B", "B-A"};
  state.SetLabel(names[which]);
  RunBoolean(state, factory, kEntries[which < 3 ? which : 2], which == 3 ? b : a,
             which == 3 ? a : b);
}
BENCHMARK(BM_TwoBoxes)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The slab against the N x N boxes: 0 union, 1 intersection, 2 difference (slab minus boxes).
// Expected faces for N = 32: 5,126 for the union and the difference, 6,144 for the intersection.
void BM_SlabAndGrid(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  KyrGeoFactory factory;
  KyrBody* slab = BuildBoxes(factory, {{KyrMathPoint(0, 0, 0), KyrMathPoint(100, 100, 10)}});
  const double c = 100.0 / n;
  std::vector<std::pair<KyrMathPoint, KyrMathPoint>> boxes;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      boxes.push_back({KyrMathPoint(c * i + c / 4, c * j + c / 4, 7.5),
                       KyrMathPoint(c * i + 3 * c / 4, c * j + 3 * c / 4, 12.5)});
  KyrBody* grid = BuildBoxes(factory, boxes);
  const char* names[] = {"union", "intersection", "difference"};
  state.SetLabel(names[which]);
  RunBoolean(state, factory, kEntries[which], slab, grid);
}
BENCHMARK(BM_SlabAndGrid)
    ->ArgsProduct({{0, 1, 2}, {2, 4, 8, 16, 32}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
