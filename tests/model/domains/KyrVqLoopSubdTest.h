#pragma once

// The fixture of the tests of the loop's boolean steps: loops of engine edge curves whose engine
// answers (touched state, disconnection, homogenisation, adjacent edge, box on the surface,
// geometric intersection) are set by the test, on the model edges and vertices of a small model,
// and a way to run a step inside a subdivision session.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

/// An engine edge curve whose engine answers are the test's. Every call it receives is written
/// to the log as "<name>:<what>".
class KyrTestScriptedEdge : public KyrSubdEdgeCurve {
 public:
  KyrTestScriptedEdge(std::string name, std::vector<std::string>* log)
      : name_(std::move(name)), log_(log) {}

  const std::string& Name() const { return name_; }

  KyrSubdBoolean touched = KyrSubdBooleanFalse;
  /// The pieces DisconnectInterior replaces the edge by in its loop (none: the edge stays).
  int cutInto = 0;
  /// The model vertex at the cuts.
  KyrVqVertex* cutVertex = nullptr;
  /// Made by DisconnectInterior, in order.
  std::vector<KyrTestScriptedEdge*> pieces;
  /// What GetAdjacentEdge answers.
  KyrSubdEdge* adjacent = nullptr;
  /// What HasParametricSupport answers (a gap answers null).
  KyrCurve* support = nullptr;
  /// The box on the surface, null for none.
  std::unique_ptr<KyrSubdBoundingBoxUV> box;
  /// Run when another edge is intersected with this one (IntersectGeometry).
  std::function<void(KyrSubdOccurence*)> onIntersect;
  /// What IntersectGeometry finds (the raw results of an intersection with this edge).
  std::vector<KyrSubdOccurence*> rawResults;
  /// Run by DisconnectInterior before it cuts (may throw).
  std::function<void()> onInterior;

  KyrSubdBoolean IsTouched() override { return touched; }
  void DisconnectBoundary(KyrSubdBoolean) override { Log("boundary"); }
  KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& results) override;
  void HomogenizeCuttings() override { Log("homogenize"); }
  void HomogenizeCuttings(KyrSubdBoolean) override { Log("homogenize"); }
  KyrSubdEdge* GetAdjacentEdge(KyrVqTopology*, int) override { return adjacent; }
  KyrCurve* HasParametricSupport() override { return support; }
  KyrSubdBoundingBox* CalculateBoxOnSupport() override { return box.get(); }
  void IntersectGeometry(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& results) override {
    auto* scripted = dynamic_cast<KyrTestScriptedEdge*>(other);
    Log(std::string("meets ") + (scripted ? scripted->Name() : "?"));
    if (onIntersect) onIntersect(other);
    for (KyrSubdOccurence* found : rawResults) results.Add(found);
  }
  /// Every result is its own single piece, and lies in the edge.
  KyrSubdStatus Separate(KyrSubdOccurence*& treated, KyrSubdArrayOccurenceP& pieces) override {
    pieces.Add(treated);
    return KyrSubdStatusKept;
  }
  KyrSubdPosition Position(KyrSubdOccurence*, KyrSubdPosition& position) override {
    position = KyrSubdPositionIn;
    return position;
  }

  void Log(const std::string& what) {
    if (log_) log_->push_back(name_ + ":" + what);
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

/// One side of a point found by an intersection: kept where it lies, paired with its partner on
/// the other side.
class KyrTestFoundPoint : public KyrSubdOccurence {
 public:
  KyrSubdOccurence* partner = nullptr;
  KyrSubdOccurence* RetrieveIntersector() override { return partner; }
  KyrSubdStatus RedressGeomVsTopo() override { return KyrSubdStatusKept; }
  KyrSubdBoolean NeedToBePositionned() override { return KyrSubdBooleanFalse; }
  KyrSubdOccurence* GetContainer() const override { return nullptr; }
  int GetContainerDimension() const override { return -1; }
  void SetContainer(KyrSubdOccurence*) override {}
  void SetContainerAndDimension(KyrSubdOccurence*, int) override {}
  void GetBoundaries(KyrSubdArrayOccurenceP&, int, KyrSubdBoolean, KyrSubdArrayBoolean*) override {}
  KyrVqCell* GetClass() const override { return nullptr; }
  int GetDimension() const override { return 0; }
};

class KyrVqLoopSubdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  /// A new engine edge of `model` from the vertex at `from` to the vertex at `to` (the model's
  /// own vertices), on the model's class with orientation 1, with a support.
  KyrTestScriptedEdge* NewEdge(const std::string& name, KyrVqEdge* model, KyrVqVertex* from,
                               KyrVqVertex* to);
  /// A loop of the body (location `location`) of scripted edges along the model edges between
  /// consecutive points of `corners` (the last back to the first), each appended with 1; the
  /// edges are named "e0", "e1"... (with `prefix` before) and kept in `edges`.
  KyrVqLoop* ScriptedLoop(const std::vector<KyrMathPoint>& corners,
                          std::vector<KyrTestScriptedEdge*>& edges, const std::string& prefix = "",
                          short location = 1);
  /// Gives `edge` the box [u0, u1] x [v0, v1] on no surface.
  static void SetBox(KyrTestScriptedEdge* edge, double u0, double v0, double u1, double v1);
  /// Gives `loop` the cached box [u0, u1] x [v0, v1] on no surface.
  static void SetBox(KyrVqLoop* loop, double u0, double v0, double u1, double v1);
  /// The bounding edges of the loop's chain from its first edge (stored links, gaps included).
  static std::vector<KyrSubdBoundingEdge*> Chain(KyrVqLoop* loop);
  /// Isolates `edge`, an edge in no loop, and deletes it with its two limits (the limits hold
  /// their model vertices).
  static void Discard(KyrSubdEdge* edge) {
    edge->Isolate();
    KyrSubdOccurence* occurrence = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  /// Runs `work` in a TRUE subdivision session of its own.
  static void InSession(const std::function<void(KyrSubdParameters*)>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, work);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<std::string> log_;
};
