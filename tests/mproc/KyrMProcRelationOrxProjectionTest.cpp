// The projection of wire edges onto a face in worker processes: the pairs' results that come back
// from the workers are those the pairs compute here, on the caller's own face surface; with
// post-processing the solutions are those of the chain run here, made in list order; results
// already known get no task; the output record's error and empty lists; the container refuses
// what it must.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMProcManager.h"
#include "KyrMProcRelationOrxProjection.h"
#include "KyrMProcUtilities.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrOrxStream.h"
#include "KyrPCurve.h"
#include "KyrProjectionResult.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectEdgeOnFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectEdgeOnFace.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqWire.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005);

// What a pair's result list holds, for comparison across runs.
using ResultKey = std::tuple<int, int, int, long, long, long, int, long, long, bool>;

long Rounded(double value) { return std::lround(value * 1e6); }

// A missing result list yields no keys, just like an empty one, so the two compare equal. Keys
// stay in list order, which makes the comparison sensitive to the order of the results.
std::vector<ResultKey> KeysOf(KyrSubdProjectEdgeOnFace& pair, KyrSurface* surface) {
  std::vector<ResultKey> keys;
  KyrProjectionResultList* list = pair.GetProjectionResults();
  if (!list) return keys;
  for (KyrProjectionResult* r : list->results) {
    const KyrMapX* map = r->GetMapping();
    auto* pcurve = dynamic_cast<KyrPCurve*>(r->GetCurve());
    // A result without a mapping gets 0 for both scale and offset. The last field is a bool rather
    // than the surface address, because the compared runs use separate scenes whose surfaces
    // differ. A result of kind 0 whose curve is no KyrPCurve yields false; any other kind yields
    // true.
    keys.emplace_back(r->GetKind(), r->GetFirstIndex(), r->GetSecondIndex(),
                      Rounded(r->GetDistance()), Rounded(r->GetLimits().GetLow().GetParam()),
                      Rounded(r->GetLimits().GetHigh().GetParam()), r->GetOrientation(),
                      map ? Rounded(map->GetScale()) : 0, map ? Rounded(map->GetOffset()) : 0,
                      // a curve lies on the caller's own surface
                      r->GetKind() != 0 || (pcurve && pcurve->GetSurface() == surface));
  }
  return keys;
}

// The top face z = 1 of a unit cube and three wire edges above it.
struct Scene {
  // Declared first because both breps are built from it; members are destroyed in reverse order,
  // so it also outlives them.
  KyrGeoFactory factory;
  KyrTestBrep shell{factory};
  KyrTestBrep wires{factory};
  KyrSubdBoundingFace* top = nullptr;
  std::vector<KyrSubdBoundingEdge*> edges;
  std::vector<std::unique_ptr<KyrSubdProjectEdgeOnFace>> pairs;
  std::vector<std::unique_ptr<KyrSubdArrayOccurenceP>> outputs;
  // Holds plain pointers to the objects owned by pairs; declared after them, it is destroyed
  // first.
  KyrSubdArrayProjectEdgeOnFaceP list;

  Scene() {
    SetFactory(&factory);
    top = shell.MakeClosedCube().faces[1]->GetSubdFace();
    // Level edge one unit above the face; dropped onto z = 1 it runs from x 0.25 to 0.75 at y 0.5,
    // well inside the face.
    edges.push_back(WireEdge(KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2)));
    // Slanted edge: its height above the face goes from 0.5 to 2, so its distance to the face is
    // not constant.
    edges.push_back(WireEdge(KyrMathPoint(0.5, 0.2, 1.5), KyrMathPoint(0.5, 0.8, 3)));
    edges.push_back(WireEdge(KyrMathPoint(0.1, 0.1, 4), KyrMathPoint(0.9, 0.9, 4)));
  }
  // Sets the factory back to null, so scenes must follow one another and not overlap. Sequential's
  // scene is gone before a test builds its own.
  ~Scene() { SetFactory(nullptr); }
  // Each edge gets a wire of its own in the wires body, and the edge returned is the one read back
  // from that wire, not the cell that was added to it.
  KyrSubdBoundingEdge* WireEdge(const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqWire* wire = wires.Body()->CreateWireInContainer();
    wire->AddCellImpl(wires.Edge(from, to), 1);
    wires.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return static_cast<KyrSubdBoundingEdge*>(wire->GetFirstEdge());
  }
  // Inside a session: one pair per edge, in the list.
  void MakePairs(KyrSoftwareConfiguration* configuration, int mode) {
    // The objects are allocated one by one, so the raw pointers given to the pairs and to the list
    // stay valid while the vectors grow. Each pair has its own output array, which lets the tests
    // count solutions per pair.
    for (KyrSubdBoundingEdge* edge : edges) {
      pairs.push_back(std::make_unique<KyrSubdProjectEdgeOnFace>(configuration));
      outputs.push_back(std::make_unique<KyrSubdArrayOccurenceP>());
      KyrSubdProjectEdgeOnFace& pair = *pairs.back();
      pair.SetEdge(edge);
      pair.SetFace(top);
      pair.SetMode(mode);
      pair.SetOutputSolutions(outputs.back().get());
      list.Add(&pair);
    }
  }
  template <class Work>
  void InSession(Work&& work) {
    // The container body is set only while work runs. A failed ASSERT inside work returns from
    // work alone, so the reset to null after it still happens.
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = wires.Body();
      parameters->_OperationType = KyrSubdOperationProjection;
      work(parameters->_SoftwareConfiguration);
      parameters->_ContainerBody = nullptr;
    });
  }
  KyrSurface* TopSurface() const { return top->GetSupportSurface(); }
};

// Both vectors have one entry per pair, in list order. Solutions are compared by their count only.
struct Outcome {
  std::vector<std::vector<ResultKey>> results;
  std::vector<int> solutions;
};

// The chain of each pair run here.
Outcome Sequential(bool postProcess) {
  Scene scene;
  Outcome outcome;
  scene.InSession([&](KyrSoftwareConfiguration* configuration) {
    scene.MakePairs(configuration, 5);
    // These values, the last edge and the limits are declared outside the loop because each pair's
    // GetResult and CreateSolutions receive what the pairs before it left. That is why the
    // solutions depend on the list order.
    double values[3] = {-1.0, -1.0, -1.0};
    KyrSubdBoundingEdge* last = nullptr;
    KyrListPtrKyrCrvLimits* limits = nullptr;
    uint8_t stop = 0, covered = 0;
    for (auto& pair : scene.pairs) {
      pair->ComputeLimits(0);
      pair->ProjectCurve(configuration);
      if (!postProcess) continue;
      pair->StoreResult();
      pair->GetResult(values[0], values[1], covered, &limits, stop, last);
      // A stopped pair makes no solutions, but the pairs after it are still handled.
      if (stop) continue;
      pair->PrepareSolutions();
      pair->ComputeSolutions();
      pair->CreateSolutions(values[0], values[1], values[2], covered, &limits);
    }
    // The limits list is shared by the whole loop, so it is cleared once, after the last pair.
    KyrSubdProjectEdgeOnFace::ClearLimits(&limits);
    // The keys are plain numbers copied out while the scene is alive, so the outcome can be
    // returned after the scene is destroyed.
    for (std::size_t i = 0; i < scene.pairs.size(); ++i) {
      outcome.results.push_back(KeysOf(*scene.pairs[i], scene.TopSurface()));
      outcome.solutions.push_back(scene.outputs[i]->GetCount());
    }
  });
  return outcome;
}

class KyrMProcRelationOrxProjectionTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  // Also runs when an ASSERT has left the test early, so no manager carries over into the next
  // test.
  void TearDown() override { KyrMProcManager::StopMProcManager(); }
};

TEST_F(KyrMProcRelationOrxProjectionTest, TasksGiveTheResultsAndSolutionsOfTheChainRunHere) {
  struct Case {
    const char* name;
    int workers;  // 0: no manager, every task runs here
    bool postProcess;
    int crashAt;
    int sent;
  };
  // The crash case still expects 3 sent tasks: the one whose worker dies counts as sent, and its
  // result must be the same as in the other runs.
  const Case cases[] = {
      {"one worker, results only", 1, false, 0, 3},
      {"two workers, solutions made as the pairs finish", 2, true, 0, 3},
      {"a worker dies at the second task", 2, false, 2, 3},
      {"no manager: every task here", 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome expected = Sequential(c.postProcess);
    ASSERT_EQ(expected.results.size(), 3u);
    // Guards against a comparison that would succeed merely because both runs found nothing.
    EXPECT_EQ(expected.results[0].size(), 1u) << "the first edge projects onto the face";
    ForgetOwedMembersMet();
    Scene scene;
    Outcome outcome;
    // Neither starting value is an expected one, so the checks below fail if the session never
    // runs the work.
    long status = -1;
    int sent = -1;
    scene.InSession([&](KyrSoftwareConfiguration* configuration) {
      scene.MakePairs(configuration, 5);
      KyrMProcManager* framework =
          c.workers > 0 ? KyrMProcManager::StartMProcManager(c.workers) : nullptr;
      if (framework) framework->CrashWorkerAtTask(c.crashAt);
      // Without post-processing the limits are computed here before the manager runs, as
      // Sequential does before projecting. With it, the test leaves that step out and still
      // expects equal results.
      if (!c.postProcess)
        for (auto& pair : scene.pairs) pair->ComputeLimits(0);
      KyrMProcRelationOrxProjectionManager manager(&scene.factory, &scene.list, c.postProcess);
      manager.SetSoftwareConfiguration(configuration);
      status = manager.Run();
      EXPECT_TRUE(manager.WasTaskCreated());
      // The index counts the pairs post-processed so far: all 3, or 0 when post-processing is off.
      EXPECT_EQ(manager.GetPostProcessedIndex(), c.postProcess ? 3 : 0);
      // Read before the manager is stopped further down, since the pointer is not to be used after
      // that.
      sent = framework ? framework->GetNbTasksSentToWorkers() : 0;
      for (std::size_t i = 0; i < scene.pairs.size(); ++i) {
        outcome.results.push_back(KeysOf(*scene.pairs[i], scene.TopSurface()));
        outcome.solutions.push_back(scene.outputs[i]->GetCount());
      }
      KyrMProcManager::StopMProcManager();
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(outcome.results, expected.results);
    EXPECT_EQ(outcome.solutions, expected.solutions);
  }
}

// Pairs whose results are known get no container; the solutions of a pair wait for every pair
// before it.
TEST_F(KyrMProcRelationOrxProjectionTest, KnownResultsGetNoTaskAndSolutionsFollowTheListOrder) {
  Scene scene;
  scene.InSession([&](KyrSoftwareConfiguration* configuration) {
    scene.MakePairs(configuration, 5);
    for (auto& pair : scene.pairs) pair->ComputeLimits(0);
    // The second pair projected already.
    scene.pairs[1]->ProjectCurve(configuration);
    scene.pairs[1]->StoreResult();
    // Post-processing is off in the manager, so the test decides when PostProcessInOrder is
    // called.
    KyrMProcRelationOrxProjectionManager manager(&scene.factory, &scene.list, false);
    KyrMProcTaskContainerOrx* first = manager.NextTask();
    KyrMProcTaskContainerOrx* second = manager.NextTask();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto* a = dynamic_cast<KyrMProcRelationOrxProjectionContainer*>(first);
    auto* b = dynamic_cast<KyrMProcRelationOrxProjectionContainer*>(second);
    // Indices start at 1 and give the place in the list, not the number of the task: the two tasks
    // carry 1 and 3.
    EXPECT_EQ(a->GetIndex(), 1);
    EXPECT_EQ(b->GetIndex(), 3) << "the second pair's results are stored";
    EXPECT_EQ(manager.NextTask(), nullptr);
    // The first pair has no result yet: nothing is post-processed.
    manager.PostProcessInOrder();
    EXPECT_EQ(manager.GetPostProcessedIndex(), 0);
    EXPECT_EQ(scene.outputs[1]->GetCount(), 0) << "the second pair waits for the first";
    // The third pair finishes before the first, so the index must stay at 0 although pairs two and
    // three now have results.
    EXPECT_EQ(b->Run(), 0);
    manager.PostProcessInOrder();
    EXPECT_EQ(manager.GetPostProcessedIndex(), 0);
    // With the first result present, a single call moves the index from 0 to 3, taking in the two
    // pairs that were waiting.
    EXPECT_EQ(a->Run(), 0);
    manager.PostProcessInOrder();
    EXPECT_EQ(manager.GetPostProcessedIndex(), 3);
    EXPECT_GT(scene.outputs[0]->GetCount(), 0);
    EXPECT_GT(scene.outputs[1]->GetCount(), 0);
    EXPECT_EQ(manager.EndTask(first), 0);
    EXPECT_EQ(manager.EndTask(second), 0);
    EXPECT_EQ(manager.EndTask(nullptr), kFail);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The output record read on the master: an empty list; the error of the worker's pair is
// rebuilt for a pair of mode 6 or one that keeps its errors, not for the others.
TEST_F(KyrMProcRelationOrxProjectionTest, OutputRecord_EmptyListsAndTheTravellingError) {
  struct Case {
    const char* name;
    int mode;
    uint8_t keep;
    bool withError;
    bool errorKept;
  };
  const Case cases[] = {
      {"no result, no error", 5, 0, false, false},
      {"error, mode 6", 6, 0, true, true},
      {"error, errors kept", 5, 1, true, true},
      {"error, mode 5: not rebuilt", 5, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdProjectEdgeOnFace item(nullptr);
    item.SetMode(c.mode);
    item.SetKeepErrors(c.keep);
    KyrMProcRelationOrxProjectionContainer container(&item, 1);
    KyrOrxStream out;
    // The record is written by hand in the order the reader takes it: a long, a short, a boolean
    // telling whether an error follows, then the error's code only if it does.
    KyrMProcUtilities::BeginBuffer(out);
    out.WriteLong(0, "");
    out.WriteShort(0, "");
    out.WriteBoolean(c.withError, "");
    if (c.withError) out.WriteLong(0x2000d, "");
    const std::vector<uint8_t> bytes = out.GetImpl()->GetBytes();
    KyrOrxStream in;
    KyrMProcUtilities::BeginReadBuffer(in, bytes.data(), static_cast<unsigned>(bytes.size()));
    EXPECT_EQ(container.UnstreamOutput(in), 0);
    // Reading an empty record still leaves the pair with a list, of count 0, rather than with
    // none.
    ASSERT_NE(item.GetProjectionResults(), nullptr);
    EXPECT_EQ(item.GetProjectionResults()->GetCount(), 0);
    auto* error = dynamic_cast<KyrTopObjInternalError*>(item.GetKeptError());
    EXPECT_EQ(error != nullptr, c.errorKept);
    if (error) {
      EXPECT_EQ(error->GetCode(), 0x2000d);
    }
  }
}

TEST_F(KyrMProcRelationOrxProjectionTest, Container_RefusesWithoutPairAndKeepsModelerErrors) {
  // Running and all three streaming calls tried here need the pair, so each must fail when it is
  // null.
  KyrMProcRelationOrxProjectionContainer empty(nullptr, 1);
  KyrOrxStream stream;
  KyrMProcUtilities::BeginBuffer(stream);
  EXPECT_EQ(empty.Run(), kFail);
  EXPECT_EQ(empty.StreamInput(stream), kFail);
  EXPECT_EQ(empty.StreamOutput(stream), kFail);
  EXPECT_EQ(empty.UnstreamOutput(stream), kFail);
  // A worker container reading a record that is not one keeps the stream's error.
  KyrMProcTaskContainerOrx* worker = KyrMProcRelationOrxProjectionOperatorFactoryQel();
  ASSERT_NE(worker, nullptr);
  auto* projection = dynamic_cast<KyrMProcRelationOrxProjectionContainer*>(worker);
  // A container made by the worker's factory function has no place in a list yet, hence -1 instead
  // of an index from 1 up.
  EXPECT_EQ(projection->GetIndex(), -1);
  KyrGeoFactory factory;
  worker->SetFactory(&factory);
  EXPECT_EQ(worker->UnstreamInput(stream), kFail);
  // TakeError hands the error over to the caller, which is why it is deleted here.
  KyrError* kept = projection->TakeError();
  EXPECT_NE(kept, nullptr);
  delete kept;
  // The worker's container owns its item even after the failed read, unlike a container built
  // around a caller's pair.
  EXPECT_TRUE(projection->OwnsItem());
  worker->Release();
  stream.GetImpl()->TakeBytes();
}

}  // namespace
