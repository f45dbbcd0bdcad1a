#pragma once

// The layouts of two axis-aligned solids that touch, or whose faces lie near each other's, and
// one run of a boolean on them through the public operator, as kyrtopo and the benchmarks call
// it: the table test checks the runs, the differential program prints a hash of each result's
// stream so that two builds can be compared. A run can go in a child process, so that a crash
// or a run that never ends is one failed run among the others.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"
#include "boolean/KyrTestBoxGrid.h"

namespace KyrTouchingTable {

using KyrTestBoxGrid::Box;
using KyrTestBoxGrid::Solid;

/// Two solids placed against each other; each is a union of boxes that do not touch.
struct Layout {
  std::string name;
  Solid a, b;
};

inline Box MakeBox(double x0, double y0, double z0, double x1, double y1, double z1) {
  return {{x0, y0, z0}, {x1, y1, z1}};
}

/// The offsets of a face from another's plane in the near layouts, with the word naming each
/// in a row's name (the sign is said by the layout: a gap or an overlap, out or in).
struct Offset {
  double value;
  const char* word;
};
inline const std::array<Offset, 2> kOffsets = {{{1e-2, "1em2"}, {1e-3, "1em3"}}};

/// The layouts, A = [0,1]^3 but where said.
inline std::vector<Layout> Layouts() {
  const Box unit = MakeBox(0, 0, 0, 1, 1, 1);
  std::vector<Layout> layouts = {
      // B against A's face x = 1, the two faces equal.
      {"FullFace", {unit}, {MakeBox(1, 0, 0, 2, 1, 1)}},
      // B's face x = 1 inside A's.
      {"PartOfFace", {unit}, {MakeBox(1, 0.25, 0.25, 2, 0.75, 0.75)}},
      // A's face x = 1 inside B's.
      {"LargerFace", {unit}, {MakeBox(1, -0.5, -0.5, 2, 1.5, 1.5)}},
      // B's face x = 1 across A's edge y = 1 of that face: part of each face, with an edge of
      // each inside the other's face.
      {"FaceAcrossEdge", {unit}, {MakeBox(1, 0.5, 0.25, 2, 1.5, 0.75)}},
      // The boxes share A's whole edge x = y = 1.
      {"AlongEdge", {unit}, {MakeBox(1, 1, 0, 2, 2, 1)}},
      // They share the middle of A's edge x = y = 1.
      {"AlongPartOfEdge", {unit}, {MakeBox(1, 1, 0.25, 2, 2, 0.75)}},
      // They share the vertex (1,1,1).
      {"AtVertex", {unit}, {MakeBox(1, 1, 1, 2, 2, 2)}},
      // B stands on A's top over A's edge x = 1: that edge runs along B's bottom face, B's edge
      // x = 1/2 along A's top.
      {"EdgeAlongFace", {unit}, {MakeBox(0.5, 0.25, 1, 1.5, 0.75, 2)}},
      // B on A = [0,2]^2 x [0,1], shifted along x: their sides y = 0 and y = 2 lie on one plane.
      {"StackedShiftedX", {MakeBox(0, 0, 0, 2, 2, 1)}, {MakeBox(0.5, 0, 1, 2.5, 2, 2)}},
      // The same shifted along x and y: no side on one plane.
      {"StackedShiftedXY", {MakeBox(0, 0, 0, 2, 2, 1)}, {MakeBox(0.5, 0.5, 1, 2.5, 2.5, 2)}},
      // B inside A, its top in A's top face: touching from inside.
      {"InsideUnderTop", {unit}, {MakeBox(0.25, 0.25, 0.5, 0.75, 0.75, 1)}},
      // B inside A in A's corner (1,1,1), three of its faces in A's.
      {"InsideCorner", {unit}, {MakeBox(0.5, 0.5, 0.5, 1, 1, 1)}},
      // A's top touched by two boxes apart from each other (B one body of two boxes).
      {"TwoOnTop",
       {unit},
       {MakeBox(0.125, 0.25, 1, 0.375, 0.75, 2), MakeBox(0.625, 0.25, 1, 0.875, 0.75, 2)}},
  };
  for (const Offset& d : kOffsets) {
    const double e = d.value;
    const std::string w = d.word;
    // B's face near A's face x = 1, the two faces equal: apart by e, or overlapping by e.
    layouts.push_back({"FaceGap" + w, {unit}, {MakeBox(1 + e, 0, 0, 2, 1, 1)}});
    layouts.push_back({"FaceOverlap" + w, {unit}, {MakeBox(1 - e, 0, 0, 2, 1, 1)}});
    // B on A's top, its side near the plane of A's side x = 1: past it, or short of it.
    layouts.push_back({"FlushSideOut" + w, {unit}, {MakeBox(0.5, 0.25, 1, 1 + e, 0.75, 2)}});
    layouts.push_back({"FlushSideIn" + w, {unit}, {MakeBox(0.5, 0.25, 1, 1 - e, 0.75, 2)}});
    // B through A's side x = 1, its top near the plane of A's top: above it, or below it.
    layouts.push_back({"OverlapTopAbove" + w, {unit}, {MakeBox(0.5, 0.25, 0.5, 1.5, 0.75, 1 + e)}});
    layouts.push_back({"OverlapTopBelow" + w, {unit}, {MakeBox(0.5, 0.25, 0.5, 1.5, 0.75, 1 - e)}});
  }
  return layouts;
}

/// The operations of a row: the union and the intersection run in both orders, each
/// difference in its own.
enum class Op { kUnion, kInter, kAMinusB, kBMinusA };
inline const std::array<Op, 4> kOps = {Op::kUnion, Op::kInter, Op::kAMinusB, Op::kBMinusA};

inline const char* NameOf(Op op) {
  switch (op) {
    case Op::kUnion:
      return "Union";
    case Op::kInter:
      return "Inter";
    case Op::kAMinusB:
      return "AMinusB";
    case Op::kBMinusA:
      return "BMinusA";
  }
  return "";
}

using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

inline Entry EntryOf(Op op) {
  switch (op) {
    case Op::kUnion:
      return &KyrTopologicalOperator::Union;
    case Op::kInter:
      return &KyrTopologicalOperator::Inter;
    default:
      return &KyrTopologicalOperator::Diff;
  }
}

inline KyrTestBoxGrid::Operation GridOperationOf(Op op) {
  switch (op) {
    case Op::kUnion:
      return KyrTestBoxGrid::Operation::kUnion;
    case Op::kInter:
      return KyrTestBoxGrid::Operation::kIntersection;
    default:
      return KyrTestBoxGrid::Operation::kDifference;
  }
}

/// The orders a row runs: true when B goes first.
inline std::vector<bool> OrdersOf(Op op) {
  switch (op) {
    case Op::kUnion:
    case Op::kInter:
      return {false, true};
    case Op::kAMinusB:
      return {false};
    case Op::kBMinusA:
      return {true};
  }
  return {};
}

/// A frozen body of `solid`'s boxes, made as the benchmarks make them; null when no body can be
/// made.
inline KyrBody* BuildSolid(KyrGeoFactory& factory, const Solid& solid) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  KyrBench::BoxesBuilder build(factory, body);
  for (const Box& box : solid)
    build.Box(KyrMathPoint(box.lo[0], box.lo[1], box.lo[2]),
              KyrMathPoint(box.hi[0], box.hi[1], box.hi[2]));
  body->Freeze();
  return bodyItf;
}

/// The bytes of `body` and everything it refers to, written through the model stream at the
/// level parts are saved at.
inline std::vector<uint8_t> BytesOf(KyrVqBody* body) {
  KyrOrxStream out;
  out.BeginWrite(KyrOrxStreamVersionOfKyrPartSaved(), 0);
  out.WriteObjects({body});
  return out.EndWrite();
}

/// A 64-bit FNV-1a hash of `bytes`.
inline uint64_t HashOf(const std::vector<uint8_t>& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

/// The sorted positions of `body`'s vertices.
inline std::vector<std::array<double, 3>> VertexPositions(KyrVqBody* body) {
  std::vector<std::array<double, 3>> points;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 0);
  for (int i = 1; i <= cells.Size(); ++i) {
    auto* vertex = dynamic_cast<KyrVqVertex*>(KyrOrxTopologyImpl::GetImplementVqCell(cells[i]));
    if (!vertex || !vertex->GetPoint()) continue;
    const KyrMathPoint p = vertex->GetPoint()->GetMathPoint();
    points.push_back({p.GetX(), p.GetY(), p.GetZ()});
  }
  std::sort(points.begin(), points.end());
  return points;
}

/// The text of an error a run raises: its message identifier and first parameter when it has
/// them, its text otherwise.
inline std::string TextOf(const KyrError& error) {
  std::string text = error.GetMessageId().empty() ? error.ClassName() : error.GetMessageId();
  if (!error.GetParameters().empty()) text += " " + error.GetParameters().front();
  return text;
}

/// Runs `entry` on `first` and `second` with an operator and a journal of its own at the
/// build's level, as kyrtopo does. Answers the result (null for an empty one); `error` is the
/// text of what the run raised ("" when it ran through).
inline KyrBody* RunBoolean(KyrGeoFactory& factory, Entry entry, KyrBody* first, KyrBody* second,
                           std::string& error) {
  error.clear();
  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  KyrTopBooleanOperator* op = KyrCreateTopBooleanOperator(&factory, &data, nullptr);
  if (!op) {
    error = "no operator";
    return nullptr;
  }
  KyrBody* result = nullptr;
  try {
    result = (op->*entry)(first, second, nullptr);
  } catch (const KyrError& raised) {
    error = TextOf(raised);
  } catch (const std::exception& raised) {
    error = std::string("std::exception ") + raised.what();
  }
  delete op;
  return result;
}

/// Runs `work` in a child process, which writes what it answers on a pipe, and answers it;
/// a child that ends on a signal (a crash, or the alarm after `seconds`) answers "crash: signal
/// N" or "time out after S s". Without a child (fork refused), `work` runs here.
inline std::string Isolated(const std::function<std::string()>& work, unsigned seconds = 120) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return work();
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return work();
  }
  if (child == 0) {
    close(pipeEnds[0]);
    // The child dies of its crash, as it does without a runtime that handles these signals (the
    // address sanitizer's handler would end it with an exit status instead).
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, SIG_DFL);
    alarm(seconds);
    const std::string answer = work();
    const char* p = answer.data();
    std::size_t left = answer.size();
    while (left > 0) {
      const ssize_t written = write(pipeEnds[1], p, left);
      if (written <= 0) break;
      p += written;
      left -= static_cast<std::size_t>(written);
    }
    close(pipeEnds[1]);
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string answer;
  char buffer[4096];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) {
    if (WTERMSIG(status) == SIGALRM) return "time out after " + std::to_string(seconds) + " s";
    return "crash: signal " + std::to_string(WTERMSIG(status)) + " (" +
           strsignal(WTERMSIG(status)) + ")";
  }
  return answer;
}

}  // namespace KyrTouchingTable
