// Speed of the boolean operator on planar boxes: the four operations of A = [0,2]^3 and
// B = [1,3]^3, and the union, intersection and difference of the slab [0,100] x [0,100] x [0,10]
// with one body of N x N boxes, each of side c/2 centred in its cell of side c = 100/N and
// running from z = 7.5 to z = 12.5 (N = 2 to 32), the same slab and boxes united one box at a
// time (N = 8, 16), the union of an N x N grid of overlapping unit boxes taken one box at a time
// (N = 4, 8, 16), and the second run of the union of a slab with a grid of boxes through the fast
// run after one box moved (N = 8, 16, 32), and the union of two perpendicular cylinders of radii
// 2 and 1.5 (a T of pipes). Each case gives the time per operation and the faces of its result
// (`faces`); an operation that fails is reported with its error.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Under callgrind the fast-run bench writes one profile per union (first run, then second run),
// so that the two runs are counted apart; outside valgrind the requests do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KYR_BENCH_PROFILE_DUMP(label) CALLGRIND_DUMP_STATS_AT(label)
#else
#define KYR_BENCH_PROFILE_DUMP(label) ((void)0)
#endif

#include "KyrBenchBoxes.h"
#include "KyrBenchFastRunContext.h"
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
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxBodyAndCells.h"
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
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

// A frozen body of the boxes [lo, hi] of `boxes`.
KyrBody* BuildBoxes(KyrGeoFactory& factory,
                    const std::vector<std::pair<KyrMathPoint, KyrMathPoint>>& boxes) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  KyrBench::BoxesBuilder build(factory, body);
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

// Takes out of `factory` every object made after the tag `mark`: the result of a run with all
// its cells and geometry (taking out the result body alone leaves its cells in the factory, which
// then grows from one iteration to the next and slows every later run down).
void RemoveMadeAfter(KyrGeoFactory& factory, int mark) {
  std::vector<KyrOrxObject*> made;
  for (KyrOrxObject* object = factory.First(); object; object = factory.Next(object))
    if (object->GetTag() > mark) made.push_back(object);
  factory.RemoveGroup(made);
}

// Runs `entry` on the two bodies once per iteration, each time with an operator and a journal
// of its own, and takes everything the run made out of the factory afterwards so that the
// factory keeps its size. A failure stops the case with the error's text.
void RunBoolean(benchmark::State& state, KyrGeoFactory& factory, Entry entry, KyrBody* first,
                KyrBody* second) {
  int faces = -1;
  for (auto _ : state) {
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    const int mark = factory.GetTagCount() - 1;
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
    RemoveMadeAfter(factory, mark);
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

// A frozen closed cylinder of radius `r` about the z axis (about x when `alongX`), from -4 to 4.
KyrBody* BuildCylinder(KyrGeoFactory& factory, bool alongX, double r) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  const KyrMathVector x = alongX ? KyrMathVector(0, 1, 0) : KyrMathVector(1, 0, 0);
  const KyrMathVector y = alongX ? KyrMathVector(0, 0, 1) : KyrMathVector(0, 1, 0);
  const KyrMathVector z = alongX ? KyrMathVector(1, 0, 0) : KyrMathVector(0, 0, 1);
  if (!KyrBuildClosedCylinder(factory, body, KyrMathPoint(0, 0, 0), x, y, z, r, -4, 4))
    return nullptr;
  body->Freeze();
  return bodyItf;
}

// A T of pipes: the union of the cylinder of radius 2 about z and the one of radius 1.5 about x,
// whose faces meet along marched curves.
void BM_TPipes(benchmark::State& state) {
  KyrGeoFactory factory;
  KyrBody* a = BuildCylinder(factory, false, 2.0);
  KyrBody* b = BuildCylinder(factory, true, 1.5);
  if (!a || !b) {
    state.SkipWithError("the cylinders could not be made");
    return;
  }
  state.SetLabel("union");
  RunBoolean(state, factory, kEntries[0], a, b);
}
BENCHMARK(BM_TPipes)->Unit(benchmark::kMillisecond);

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

// Unites boxes[first], boxes[first + 1], ... one boolean at a time into `running`, each result
// the first operand of the next union. A union that fails leaves `error` naming the box (its
// column and row in a grid of `n` boxes a row) and the error it met, and answers false.
bool UniteOneAtATime(KyrGeoFactory& factory, const std::vector<KyrBody*>& boxes, size_t first,
                     int n, KyrBody*& running, std::string& error) {
  for (size_t b = first; b < boxes.size(); ++b) {
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    KyrTopBooleanOperator* op = KyrCreateTopBooleanOperator(&factory, &data, nullptr);
    try {
      running = op->Union(running, boxes[b], nullptr);
    } catch (const KyrError& failure) {
      delete op;
      error =
          "box (" + std::to_string(b % n) + "," + std::to_string(b / n) + "): " + failure.GetText();
      return false;
    }
    delete op;
  }
  return true;
}

// The union of an N x N grid of unit boxes [0.9 i, 0.9 i + 1] x [0.9 j, 0.9 j + 1] x [0,1]
// taken one box at a time, each result the first operand of the next (the boxes overlap their
// neighbours and share their top and bottom planes). The bodies are made outside the timing, and
// taken out of the factory with all the unions made after each iteration; a failing union stops
// the case with its error and the box it met.
void BM_SequentialUnion(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const double pitch = 0.9;
  int faces = -1;
  KyrGeoFactory factory;
  for (auto _ : state) {
    state.PauseTiming();
    const int mark = factory.GetTagCount() - 1;
    std::vector<KyrBody*> boxes;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        boxes.push_back(BuildBoxes(factory, {{KyrMathPoint(pitch * i, pitch * j, 0),
                                              KyrMathPoint(pitch * i + 1, pitch * j + 1, 1)}}));
    state.ResumeTiming();
    KyrBody* running = boxes[0];
    std::string error;
    if (!UniteOneAtATime(factory, boxes, 1, n, running, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.PauseTiming();
    faces = FacesOf(running);
    RemoveMadeAfter(factory, mark);
    state.ResumeTiming();
  }
  state.counters["faces"] = faces;
}
BENCHMARK(BM_SequentialUnion)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// The slab and the N x N boxes of BM_SlabAndGrid united one boolean at a time: the slab first,
// then each box (in rows of i), each result the first operand of the next union. The bodies are
// made outside the timing, and taken out of the factory with all the unions made after each
// iteration; a failing union stops the case with its error and the box it met.
// Expected faces: 6 + 5 N^2.
void BM_SequentialSlab(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const double c = 100.0 / n;
  int faces = -1;
  KyrGeoFactory factory;
  for (auto _ : state) {
    state.PauseTiming();
    const int mark = factory.GetTagCount() - 1;
    KyrBody* running = BuildBoxes(factory, {{KyrMathPoint(0, 0, 0), KyrMathPoint(100, 100, 10)}});
    std::vector<KyrBody*> boxes;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        boxes.push_back(
            BuildBoxes(factory, {{KyrMathPoint(c * i + c / 4, c * j + c / 4, 7.5),
                                  KyrMathPoint(c * i + 3 * c / 4, c * j + 3 * c / 4, 12.5)}}));
    state.ResumeTiming();
    std::string error;
    if (!UniteOneAtATime(factory, boxes, 0, n, running, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.PauseTiming();
    faces = FacesOf(running);
    RemoveMadeAfter(factory, mark);
    state.ResumeTiming();
  }
  state.counters["faces"] = faces;
}
BENCHMARK(BM_SequentialSlab)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
// The fast run of the union of the slab [0, 4N]^2 x [0, 1] with an N x N grid of boxes
// [4i + 1, 4i + 3] x [4j + 1, 4j + 3] x [0.5, 2.5] (N = 8, 16, 32): the union run once with its
// result and journal kept, then the grid edited (box (1, 1) moved by a quarter of its side: a new
// body holding the other boxes' lumps and the moved box) and the union run again with the fast-run
// context of the first run. The timing is the second run's; `first_ms` is the first run's, and
// `fast_run` is 1 when the second run reused the old result, 0 when it fell back to the whole
// intersection.
void BM_FastRunGrid(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  KyrGeoFactory factory;
  double firstMs = 0;
  int faces = -1, reused = -1;
  for (auto _ : state) {
    state.PauseTiming();
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrBody* slab = KyrBench::FastRunGridSlab(factory, n);
    KyrBody* grid = KyrBench::FastRunGridBoxes(factory, n);
    KyrOrxJournalList firstJournal(configuration);
    KyrTopData firstData(configuration, &firstJournal);
    KyrTopologicalOperator first(&factory, &firstData, nullptr, nullptr);
    KyrBody* old = nullptr;
    const auto start = std::chrono::steady_clock::now();
    try {
      old = first.Union(slab, grid, nullptr);
      KYR_BENCH_PROFILE_DUMP("first run");
    } catch (const KyrError& error) {
      configuration->Release();
      state.SkipWithError(("first run: " + error.GetText()).c_str());
      return;
    }
    firstMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    KyrOrxBodyAndCells oldSlab = KyrBench::WithAllCells(slab);
    KyrOrxBodyAndCells oldGrid = KyrBench::WithAllCells(grid);
    KyrBody* editedItf = KyrBench::FastRunGridWithABoxMoved(factory, grid, n);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    KyrTopologicalOperator second(&factory, &data, nullptr, nullptr);
    auto* context =
        KyrBench::AttachFastRunContext(second, oldSlab, oldGrid, editedItf, old, &firstJournal);
    state.ResumeTiming();
    KyrBody* result = nullptr;
    try {
      result = second.Union(slab, editedItf, nullptr);
      KYR_BENCH_PROFILE_DUMP("second run");
    } catch (const KyrError& error) {
      second.SetSubdContextForFastRunExt(nullptr);
      context->Release();
      configuration->Release();
      state.SkipWithError(("second run: " + error.GetText()).c_str());
      return;
    }
    state.PauseTiming();
    second.SetSubdContextForFastRunExt(nullptr);
    faces = FacesOf(result);
    reused =
        context->GetStatus() != KyrFastRunImpossible && context->FastJournalContainsSomething();
    context->Release();
    configuration->Release();
    state.ResumeTiming();
  }
  state.counters["first_ms"] = firstMs;
  state.counters["fast_run"] = reused;
  state.counters["faces"] = faces;
}
BENCHMARK(BM_FastRunGrid)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
