// Speed of the model stream on one body of N x N disjoint unit cubes (N = 8, 16, 32: 384 to 6,144
// faces): building the body, writing it at the level this build saves at, reading it into a new
// factory and discarding the loaded model (destroying that factory). Each benchmark reports the
// body's faces, objects and stream bytes, and the time per face (counter "per_face", seconds);
// the write also reports a hash of the bytes written ("hash"), the same from build to build as
// long as the files are.
//
// Memory while reading: this program counts the heap (operator new and delete are replaced
// below) and, while BM_ReadMemory runs, adds the pooled objects' bytes as the pools count them
// (they come from malloc, not operator new). BM_ReadMemory reads the body once per iteration,
// from a copy of the file's bytes that it hands over to the stream (the way a caller reads a
// file it has loaded), and reports the highest number of bytes live while BeginRead and
// ReadObjects run, above what was live before (the file's bytes not included), as "read_peak",
// with "model" the bytes still held by the loaded model after the read ("pooled" the part of
// it in pooled objects), "tables" the difference (what the read holds only while it runs: its
// tables) and "peak_per_byte" the peak over the file's size. The process's peak resident size
// (getrusage ru_maxrss) is printed as "maxrss" for reference. BM_Read reads from bytes the
// stream copies.
//
//   ./build/release/bench/KyrStreamBench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true   (one command line)

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "KyrBenchBoxes.h"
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
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxStream.h"
#include "KyrOrxPoolBytes.h"
#include "KyrOrxStreamVersion.h"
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
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqVolume.h"

// Heap accounting: the bytes live now through operator new, and the highest count since the last
// reset. Pooled objects do not come through operator new (the pools take their memory from
// malloc and count it themselves); while gWithPools is set, the peak is of both together, the
// pools' bytes read at every allocation and before every release through operator new. What
// this can miss is a pooled object made and released again between two of those moments.
namespace {
std::atomic<std::int64_t> gLive{0};
std::atomic<std::int64_t> gPeak{0};
bool gWithPools = false;

// The bytes live now: through operator new, plus the pools' while gWithPools is set.
std::int64_t InUse() {
  return gLive.load() + (gWithPools ? static_cast<std::int64_t>(KyrOrxPoolStats::LiveBytes()) : 0);
}

void NotePeak(std::int64_t live) {
  std::int64_t peak = gPeak.load(std::memory_order_relaxed);
  while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
  }
}

void* Allocate(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  std::int64_t live = gLive += static_cast<std::int64_t>(malloc_usable_size(p));
  if (gWithPools) live += KyrOrxPoolStats::LiveBytes();
  NotePeak(live);
  return p;
}

void Free(void* p) {
  if (!p) return;
  if (gWithPools) NotePeak(InUse());
  gLive -= static_cast<std::int64_t>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }

namespace {

// The body of n x n unit cubes two units apart in x and y.
KyrVqBody* BuildCubes(KyrGeoFactory& factory, int n) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  KyrBench::BoxesBuilder build(factory, body);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j)
      build.Box(KyrMathPoint(2.0 * i, 2.0 * j, 0), KyrMathPoint(2.0 * i + 1, 2.0 * j + 1, 1));
  }
  return body;
}

std::vector<uint8_t> Write(KyrVqBody* body) {
  KyrOrxStream out;
  out.BeginWrite(KyrOrxStreamVersionOfKyrPartSaved(), 0);
  out.WriteObjects({body});
  return out.EndWrite();
}

// Reads `bytes` into `factory`; answers the number of roots read.
std::size_t Read(const std::vector<uint8_t>& bytes, KyrGeoFactory& factory) {
  KyrOrxStream in;
  in.BeginRead(bytes);
  return in.ReadObjects(factory).size();
}

// The written body of n x n cubes, made once per size.
struct Sample {
  int faces = 0;
  int objects = 0;
  std::vector<uint8_t> bytes;
};

const Sample& SampleOf(int n) {
  static std::map<int, Sample> samples;
  Sample& sample = samples[n];
  if (sample.bytes.empty()) {
    KyrGeoFactory factory;
    KyrVqBody* body = BuildCubes(factory, n);
    sample.faces = 6 * n * n;
    sample.objects = factory.Size();
    sample.bytes = Write(body);
  }
  return sample;
}

void Report(benchmark::State& state, const Sample& sample) {
  state.counters["faces"] = sample.faces;
  state.counters["objects"] = sample.objects;
  state.counters["bytes"] = static_cast<double>(sample.bytes.size());
  state.counters["per_face"] = benchmark::Counter(
      static_cast<double>(sample.faces),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Build(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Sample& sample = SampleOf(n);
  for (auto _ : state) {
    auto factory = std::make_unique<KyrGeoFactory>();
    benchmark::DoNotOptimize(BuildCubes(*factory, n));
    state.PauseTiming();
    factory.reset();
    state.ResumeTiming();
  }
  Report(state, sample);
}

// A 32-bit FNV-1a hash of `bytes`: printed as "hash" by BM_Write, so that two builds can be seen
// to write the same file.
uint32_t HashOf(const std::vector<uint8_t>& bytes) {
  uint32_t h = 2166136261u;
  for (uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

void BM_Write(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Sample& sample = SampleOf(n);
  KyrGeoFactory factory;
  KyrVqBody* body = BuildCubes(factory, n);
  std::vector<uint8_t> last;
  for (auto _ : state) {
    std::vector<uint8_t> bytes = Write(body);
    if (bytes.size() != sample.bytes.size()) state.SkipWithError("the body wrote other bytes");
    benchmark::DoNotOptimize(bytes.data());
    last.swap(bytes);
  }
  // The body built again writes the bytes of the first body, byte for byte.
  if (last != sample.bytes) state.SkipWithError("the body wrote other bytes");
  Report(state, sample);
  state.counters["hash"] = HashOf(sample.bytes);
}

// BM_Write's model stays in the caches from one write to the next as long as they hold it (the
// model of N = 8 does, the one of N = 32 does not): BM_WriteCold writes the same body with the
// caches emptied before each write (a pass over 128 MiB, outside the timing), as a body written
// once after other work meets them, so that the time per face compares the writer at every size.
void BM_WriteCold(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Sample& sample = SampleOf(n);
  KyrGeoFactory factory;
  KyrVqBody* body = BuildCubes(factory, n);
  constexpr std::size_t kWordsPerLine = 64 / sizeof(std::uint64_t);
  std::vector<std::uint64_t> sweep((std::size_t{128} << 20) / sizeof(std::uint64_t), 0);
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < sweep.size(); i += kWordsPerLine) ++sweep[i];
    benchmark::DoNotOptimize(sweep.data());
    state.ResumeTiming();
    std::vector<uint8_t> bytes = Write(body);
    if (bytes.size() != sample.bytes.size()) state.SkipWithError("the body wrote other bytes");
    benchmark::DoNotOptimize(bytes.data());
  }
  Report(state, sample);
}

void BM_Read(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Sample& sample = SampleOf(n);
  for (auto _ : state) {
    auto factory = std::make_unique<KyrGeoFactory>();
    if (Read(sample.bytes, *factory) != 1) state.SkipWithError("the body was not read back");
    if (factory->Size() != sample.objects) state.SkipWithError("objects lost in the read");
    state.PauseTiming();
    factory.reset();
    state.ResumeTiming();
  }
  Report(state, sample);
}

void BM_Discard(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Sample& sample = SampleOf(n);
  for (auto _ : state) {
    state.PauseTiming();
    auto factory = std::make_unique<KyrGeoFactory>();
    Read(sample.bytes, *factory);
    state.ResumeTiming();
    factory.reset();
  }
  Report(state, sample);
}

void BM_ReadMemory(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Sample& sample = SampleOf(n);
  std::int64_t readPeak = 0;
  std::int64_t model = 0;
  std::int64_t pooled = 0;
  for (auto _ : state) {
    auto factory = std::make_unique<KyrGeoFactory>();
    std::vector<uint8_t> bytes = sample.bytes;
    const auto handed = static_cast<std::int64_t>(malloc_usable_size(bytes.data()));
    const long pooledBefore = KyrOrxPoolStats::LiveBytes();
    gWithPools = true;
    const std::int64_t before = InUse();
    gPeak.store(before);
    {
      KyrOrxStream in;
      in.BeginRead(std::move(bytes));
      in.ReadObjects(*factory);
      NotePeak(InUse());
    }
    readPeak = gPeak.load() - before;
    model = InUse() + handed - before;
    pooled = KyrOrxPoolStats::LiveBytes() - pooledBefore;
    gWithPools = false;
    state.PauseTiming();
    factory.reset();
    state.ResumeTiming();
  }
  Report(state, sample);
  state.counters["read_peak"] = static_cast<double>(readPeak);
  state.counters["model"] = static_cast<double>(model);
  state.counters["tables"] = static_cast<double>(readPeak - model);
  state.counters["pooled"] = static_cast<double>(pooled);
  state.counters["peak_per_byte"] =
      static_cast<double>(readPeak) / static_cast<double>(sample.bytes.size());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["maxrss"] = static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// The machine's memory as the stream meets it: one dependent load after another through a
// working set of `state.range(0)` MiB, one load per 64-byte line in a random cycle over all of
// them, so that the processor can neither fetch ahead nor overlap the loads. "per_load" is the
// time of one load (seconds): flat while the set fits the caches this thread gets, several times
// more once it is read from main memory. The models written above hold about 1.3 MiB (N = 8),
// 5 MiB (N = 16) and 21 MiB (N = 32), with the stream's buffers besides; run with the stream's
// benchmarks, it tells which of them the caches held in that run, whatever else the machine ran.
void BM_MemoryLatency(benchmark::State& state) {
  constexpr std::size_t kLine = 64;
  constexpr std::size_t kWordsPerLine = kLine / sizeof(std::size_t);
  const std::size_t lines =
      static_cast<std::size_t>(state.range(0)) * (std::size_t{1} << 20) / kLine;
  // next[line * kWordsPerLine] is the first word of the line that comes after `line`.
  std::vector<std::size_t> order(lines);
  for (std::size_t i = 0; i < lines; ++i) order[i] = i;
  std::mt19937_64 random(27);
  std::shuffle(order.begin() + 1, order.end(), random);
  std::vector<std::size_t> next(lines * kWordsPerLine, 0);
  for (std::size_t i = 0; i < lines; ++i)
    next[order[i] * kWordsPerLine] = order[(i + 1) % lines] * kWordsPerLine;
  constexpr std::size_t kLoads = std::size_t{1} << 20;
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines; ++i) at = next[at];
  for (auto _ : state) {
    for (std::size_t i = 0; i < kLoads; ++i) at = next[at];
    benchmark::DoNotOptimize(at);
  }
  state.counters["per_load"] = benchmark::Counter(
      static_cast<double>(kLoads),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// With --benchmark_repetitions, the minimum of the repetitions besides mean and median.
double Minimum(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

}  // namespace

BENCHMARK(BM_Build)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(BM_Write)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(BM_WriteCold)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(BM_Read)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(BM_Discard)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(BM_MemoryLatency)->Arg(1)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Arg(64)
    ->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Minimum);
BENCHMARK(BM_ReadMemory)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
