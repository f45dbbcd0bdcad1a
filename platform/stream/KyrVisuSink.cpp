/*
 * Collects debug edges, faces and points in one process-wide KyrSvgSink and saves them as a
 * picture on request. The adding functions first ask IsOn, which finds the output path through
 * GetOutput, and then take the state's lock to store the shape. AddObject and AddCurve turn a
 * curve into points and pass them to AddEdge. SetOutput starts a fresh sink, so it has to come
 * before the shapes meant for that output.
 */
#include "KyrVisuSink.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "KyrCartesianPoint.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrEnvironment.h"
#include "KyrOrxObject.h"
#include "KyrReadOnce.h"
#include "KyrSvgSink.h"

namespace {

// Curves whose limits reach beyond this are unbounded (a line's maximal limits) and not drawn.
constexpr double kUnbounded = 1e6;
constexpr int kSegments = 32;

struct State {
  // Guards the other members. It is not recursive, and GetOutput and IsOn take it themselves, so
  // they must be called before a function locks it.
  std::mutex lock;
  bool set = false;  // SetOutput gave the output
  std::string output;
  KyrSvgSink sink;
};

// The state is built on the first call, and the language makes that construction thread-safe.
State& TheState() {
  static State state;
  return state;
}

KyrReadOnce<std::string> sEnvironmentOutput;

std::string EnvironmentOutput() {
  return sEnvironmentOutput.Get([] {
    const char* value = KyrGetEnv("KYR_VISU_SVG");
    return std::string(value ? value : "");
  });
}

// Code 8 gives 136; code 16 would give 272 and is cut to 255, and a negative code gives 0.
int Level(int code) { return std::clamp(code * 17, 0, 255); }

// The points of `curve` between `low` and `high`: its two ends when its middle lies on their
// chord, else kSegments equal steps of the parameter.
std::vector<KyrMathPoint> Sample(const KyrCurve& curve, double low, double high) {
  const KyrMathPoint a = curve.EvalPoint(KyrCrvParam(low));
  const KyrMathPoint b = curve.EvalPoint(KyrCrvParam(high));
  const KyrMathPoint m = curve.EvalPoint(KyrCrvParam((low + high) / 2));
  const KyrMathPoint chord((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2,
                           (a.GetZ() + b.GetZ()) / 2);
  // The tolerance grows with the chord: a length of 500 allows 5e-7, while chords shorter than 1
  // use 1e-9. A full circle has equal ends, so its middle lies a diameter away from the chord
  // point and the circle is sampled in steps.
  if (m.DistanceTo(chord) <= 1e-9 * std::max(1.0, a.DistanceTo(b))) return {a, b};
  std::vector<KyrMathPoint> points;
  // The bound is inclusive: 32 steps need 33 points, so that both ends are present.
  for (int i = 0; i <= kSegments; ++i)
    points.push_back(curve.EvalPoint(KyrCrvParam(low + (high - low) * i / kSegments)));
  return points;
}

}  // namespace

void KyrVisuSink::SetOutput(const char* path) {
  State& state = TheState();
  std::lock_guard<std::mutex> hold(state.lock);
  state.set = path && *path;
  state.output = state.set ? path : "";
  // Without this, the value kept from the first read of the environment would go on answering.
  if (!state.set) sEnvironmentOutput.Forget();
  state.sink = KyrSvgSink();
}

std::string KyrVisuSink::GetOutput() {
  State& state = TheState();
  {
    std::lock_guard<std::mutex> hold(state.lock);
    // The path is copied while the lock is held, so a concurrent SetOutput cannot change it
    // midway.
    if (state.set) return state.output;
  }
  return EnvironmentOutput();
}

void KyrVisuSink::AddEdge(const std::vector<KyrMathPoint>& points, int red, int green, int blue,
                          int tag) {
  if (!IsOn()) return;
  State& state = TheState();
  std::lock_guard<std::mutex> hold(state.lock);
  // This sink call takes the tag before the colour levels, whereas its AddFace and AddPoint take
  // it last.
  state.sink.AddEdge(points, tag, Level(red), Level(green), Level(blue));
}

void KyrVisuSink::AddFace(const std::vector<std::vector<KyrMathPoint>>& loops, int red, int green,
                          int blue, int tag) {
  if (!IsOn()) return;
  State& state = TheState();
  std::lock_guard<std::mutex> hold(state.lock);
  state.sink.AddFace(loops, Level(red), Level(green), Level(blue), tag);
}

void KyrVisuSink::AddPoint(const KyrMathPoint& point, int red, int green, int blue, int tag) {
  if (!IsOn()) return;
  State& state = TheState();
  std::lock_guard<std::mutex> hold(state.lock);
  state.sink.AddPoint(point, Level(red), Level(green), Level(blue), tag);
}

void KyrVisuSink::AddObject(const KyrOrxObject* object) {
  if (!object || !IsOn()) return;
  if (const auto* point = dynamic_cast<const KyrCartesianPoint*>(object)) {
    int red = 0, green = 0, blue = 0;
    point->GetColor(red, green, blue);
    AddPoint(point->GetMathPoint(), red, green, blue, point->GetTag());
    return;
  }
  const auto* curve = dynamic_cast<const KyrCurve*>(object);
  if (!curve) return;
  KyrCrvLimits limits;
  curve->GetLimits(limits);
  const double low = limits.GetLow().GetParam(), high = limits.GetHigh().GetParam();
  // NaN would pass the magnitude tests, because comparisons with it are false, so finiteness is
  // tested first. Equal limits leave no length to draw; reversed limits are accepted.
  if (!std::isfinite(low) || !std::isfinite(high) || std::fabs(low) >= kUnbounded ||
      std::fabs(high) >= kUnbounded || low == high)
    return;
  int red = 0, green = 0, blue = 0;
  curve->GetColor(red, green, blue);
  AddEdge(Sample(*curve, low, high), red, green, blue, curve->GetTag());
}

void KyrVisuSink::AddCurve(const KyrCurve& curve, double low, double high, int red, int green,
                           int blue, int tag) {
  if (IsOn()) AddEdge(Sample(curve, low, high), red, green, blue, tag);
}

void KyrVisuSink::Write() {
  const std::string output = GetOutput();
  if (output.empty()) return;
  State& state = TheState();
  std::lock_guard<std::mutex> hold(state.lock);
  // Write does not reset the sink itself; Clear and SetOutput do that.
  state.sink.Save(output.c_str());
}

int KyrVisuSink::GetEdgeCount() {
  State& state = TheState();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.sink.GetEdgeCount();
}

int KyrVisuSink::GetFaceCount() {
  State& state = TheState();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.sink.GetFaceCount();
}

int KyrVisuSink::GetPointCount() {
  State& state = TheState();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.sink.GetPointCount();
}

void KyrVisuSink::Clear() {
  State& state = TheState();
  std::lock_guard<std::mutex> hold(state.lock);
  state.sink = KyrSvgSink();
}
