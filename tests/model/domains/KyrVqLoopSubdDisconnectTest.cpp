// The disconnection of a loop at the cuttings of its edges: the touched edges cut boundary first,
// then interior, a cut edge replaced by its pieces in the chain and in the model edge's upward
// links, the untouched edges marked for a new report; the full loop treated on its first edge;
// the class variant waiting for the model edge's disconnection; the adjacent variant's session
// requirements, frozen loop and clean-up on error.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestModel.h"
#include "KyrVqLoopSubdTest.h"
#include "KyrVqShell.h"

namespace {
using KyrTestModel::SubdCodeOf;

const std::vector<KyrMathPoint> kSquare = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                           KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0)};

std::vector<std::string> Names(const std::vector<KyrSubdBoundingEdge*>& chain) {
  std::vector<std::string> names;
  for (KyrSubdBoundingEdge* edge : chain) {
    auto* scripted = dynamic_cast<KyrTestScriptedEdge*>(edge);
    names.push_back(scripted ? scripted->Name() : "?");
  }
  return names;
}

struct CutRow {
  const char* name;
  std::vector<int> cutInto;  // per edge of the square: -1 untouched, else touched and its pieces
  std::vector<std::string> chain;  // the chain afterwards
  std::vector<std::string> log;    // the calls the edges received
};
void PrintTo(const CutRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopDisconnectTest : public KyrVqLoopSubdTest,
                                public ::testing::WithParamInterface<CutRow> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqLoopDisconnectTest,
    ::testing::Values(CutRow{"NothingTouched", {-1, -1, -1, -1}, {"e0", "e1", "e2", "e3"}, {}},
                      CutRow{"SecondCutInTwo",
                             {-1, 2, -1, -1},
                             {"e0", "e1.0", "e1.1", "e2", "e3"},
                             {"e1:boundary", "e1:interior"}},
                      CutRow{"FirstCutInThree",
                             {3, -1, -1, -1},
                             {"e0.0", "e0.1", "e0.2", "e1", "e2", "e3"},
                             {"e0:boundary", "e0:interior"}},
                      CutRow{"LastCutAndOneTouchedKept",
                             {-1, -1, 0, 2},
                             {"e0", "e1", "e2", "e3.0", "e3.1"},
                             {"e2:boundary", "e3:boundary", "e2:interior", "e3:interior"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every edge is met once in each pass, whichever edge is replaced, the first one included;
// the model edge of a cut edge is used by its pieces instead.
TEST_P(KyrVqLoopDisconnectTest, Disconnect_CutsTheTouchedEdgesAndMarksTheOthersForReport) {
  const CutRow& row = GetParam();
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop = ScriptedLoop(kSquare, edges);
  std::vector<KyrVqEdge*> models;
  std::vector<int> usages;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    models.push_back(edges[i]->GetVqEdge());
    usages.push_back(models[i]->GetTopologyUsage());
    models[i]->SetReportDone(1);
    edges[i]->touched = row.cutInto[i] < 0 ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
    edges[i]->cutInto = row.cutInto[i] < 0 ? 0 : row.cutInto[i];
    edges[i]->cutVertex = brep_.Vertex(KyrMathPoint(5, 5, static_cast<double>(i)));
  }
  EXPECT_EQ(SubdCodeOf([&] { InSession([&](KyrSubdParameters*) { loop->Disconnect(); }); }), 0u);
  EXPECT_EQ(Names(Chain(loop)), row.chain);
  EXPECT_EQ(log_, row.log);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const int pieces = row.cutInto[i];
    EXPECT_EQ(models[i]->GetReportDone(), pieces < 0 ? -1 : 1) << "edge " << i;
    EXPECT_EQ(models[i]->GetTopologyUsage(), usages[i] + (pieces > 0 ? pieces - 1 : 0))
        << "edge " << i;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqLoopSubdTest, Disconnect_OfAFullLoopCutsItsFirstEdgeOnly) {
  std::vector<KyrTestScriptedEdge*> edges;
  // The two uses of one model edge, there and back.
  KyrVqLoop* loop =
      ScriptedLoop({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)}, edges, "", KyrLocationFull);
  ASSERT_EQ(edges.size(), 2u);
  for (KyrTestScriptedEdge* edge : edges) {
    edge->touched = KyrSubdBooleanTrue;
    edge->cutVertex = brep_.Vertex(KyrMathPoint(0.5, 0, 0));
  }
  InSession([&](KyrSubdParameters*) { loop->Disconnect(); });
  EXPECT_EQ(log_, (std::vector<std::string>{"e0:boundary", "e1:boundary", "e0:interior"}));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqLoopSubdTest, AdjacentDisconnect_OfAFullLoopCutsItsFirstEdgeOnly) {
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop =
      ScriptedLoop({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)}, edges, "", KyrLocationFull);
  ASSERT_EQ(edges.size(), 2u);
  for (KyrTestScriptedEdge* edge : edges) {
    edge->touched = KyrSubdBooleanTrue;
    edge->cutVertex = brep_.Vertex(KyrMathPoint(0.5, 0, 0));
  }
  KyrVqShell* shell = brep_.MakeOpenShell();
  InSession([&](KyrSubdParameters* p) {
    p->_CurrentShell = shell;
    loop->AdjacentDisconnect();
    p->_CurrentShell = nullptr;
  });
  EXPECT_EQ(log_, (std::vector<std::string>{"e0:boundary", "e1:boundary", "e0:interior"}));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqLoopSubdTest, Disconnections_RefuseAHermeticLoopAnUnknownTouchedStateAndNoSession) {
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop = ScriptedLoop(kSquare, edges);
  // Outside any session there are no parameters to read.
  EXPECT_EQ(SubdCodeOf([&] { loop->Disconnect(); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { loop->AdjacentDisconnect(); }), 0x2000du);

  edges[1]->touched = static_cast<KyrSubdBoolean>(0);
  EXPECT_EQ(SubdCodeOf([&] { InSession([&](KyrSubdParameters*) { loop->Disconnect(); }); }),
            0x20006u);
  EXPECT_EQ(SubdCodeOf([&] { InSession([&](KyrSubdParameters*) { loop->DisconnectClass(); }); }),
            0x20006u);
  edges[1]->touched = KyrSubdBooleanFalse;

  loop->SetIsHermetic();
  for (auto step :
       {&KyrVqLoop::Disconnect, &KyrVqLoop::DisconnectClass, &KyrVqLoop::AdjacentDisconnect})
    EXPECT_EQ(SubdCodeOf([&] { InSession([&](KyrSubdParameters*) { (loop->*step)(); }); }),
              0x2000du);
  loop->UnsetIsHermetic();
  EXPECT_TRUE(log_.empty());
}

TEST_F(KyrVqLoopSubdTest, DisconnectClass_LooksForDegeneracyAloneAndCutsThroughTheModelEdge) {
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop = ScriptedLoop(kSquare, edges);
  EXPECT_EQ(SubdCodeOf([&] { InSession([&](KyrSubdParameters*) { loop->DisconnectClass(); }); }),
            0u);
  EXPECT_EQ(Names(Chain(loop)), (std::vector<std::string>{"e0", "e1", "e2", "e3"}));
  EXPECT_TRUE(NoOwedMemberMet());

  // A touched edge is cut with its leaders by its model edge: the edge disconnects its boundary,
  // then its interior, the edge curve's own, which cuts the whole class at its cuttings (the
  // session's disconnection mode by default) and refuses the scripted edge, whose class is no
  // model edge that can be cut; the edge curve shows that refusal as the impossible cut.
  edges[2]->touched = KyrSubdBooleanTrue;
  ForgetOwedMembersMet();
  std::string refusal;
  try {
    InSession([&](KyrSubdParameters*) { loop->DisconnectClass(); });
  } catch (const KyrError& error) {
    refusal = error.GetMessageId();
  }
  EXPECT_EQ(refusal, "TopObInBoolImpossibleCut_ERR_4512");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(log_, (std::vector<std::string>{"e2:boundary"}));
}

TEST_F(KyrVqLoopSubdTest, AdjacentDisconnect_NeedsTheCurrentShellAndLeavesAFrozenLoopAlone) {
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop = ScriptedLoop(kSquare, edges);
  edges[0]->touched = KyrSubdBooleanTrue;
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters* p) {
                p->_CurrentShell = nullptr;
                loop->AdjacentDisconnect();
              });
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* p) {
                p->_CurrentShell = brep_.MakeOpenShell();
                loop->AdjacentDisconnect();
              });
            }),
            0x2000du);
  loop->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(SubdCodeOf([&] { loop->AdjacentDisconnect(); }), 0u);
  loop->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_TRUE(log_.empty());
}

// Both the edge with an adjacent edge across the shell and the one without are cut; the
// adjacent edge of an untouched edge is looked at, not cut.
TEST_F(KyrVqLoopSubdTest, AdjacentDisconnect_CutsTheTouchedEdgesWithOrWithoutAdjacentEdge) {
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop = ScriptedLoop(kSquare, edges);
  std::vector<KyrTestScriptedEdge*> across;
  ScriptedLoop({KyrMathPoint(1, 0, 0), KyrMathPoint(0, 0, 0), KyrMathPoint(0, -1, 0)}, across, "a");
  edges[0]->adjacent = across[0];
  edges[1]->adjacent = across[0];
  edges[0]->touched = KyrSubdBooleanTrue;
  edges[0]->cutInto = 2;
  edges[0]->cutVertex = brep_.Vertex(KyrMathPoint(0.5, 0, 0));
  edges[2]->touched = KyrSubdBooleanTrue;
  edges[2]->cutInto = 2;
  edges[2]->cutVertex = brep_.Vertex(KyrMathPoint(0.5, 1, 0));
  KyrVqEdge* model = edges[1]->GetVqEdge();
  model->SetReportDone(1);
  KyrVqShell* shell = brep_.MakeOpenShell();
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters* p) {
                p->_CurrentShell = shell;
                loop->AdjacentDisconnect();
              });
            }),
            0u);
  EXPECT_EQ(Names(Chain(loop)),
            (std::vector<std::string>{"e0.0", "e0.1", "e1", "e2.0", "e2.1", "e3"}));
  EXPECT_EQ(log_,
            (std::vector<std::string>{"e0:boundary", "e2:boundary", "e0:interior", "e2:interior"}));
  EXPECT_EQ(model->GetReportDone(), -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge that left its loop while it was being cut belongs to nothing: the error collects it.
TEST_F(KyrVqLoopSubdTest, AdjacentDisconnect_CollectsTheEdgeBeingCutWhenAnErrorLeavesItOutside) {
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop = ScriptedLoop(kSquare, edges);
  KyrTestScriptedEdge* lost = edges[1];
  lost->touched = KyrSubdBooleanTrue;
  lost->onInterior = [&] {
    loop->RemoveEdge(lost);
    KyrSubdBlockThrowInternalError(0x20003);
  };
  KyrVqShell* shell = brep_.MakeOpenShell();
  KyrSubdGarbageCollector collector;
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters* p) {
                p->_CurrentShell = shell;
                p->_GarbageCollector = &collector;
                try {
                  loop->AdjacentDisconnect();
                } catch (...) {
                  p->_GarbageCollector = nullptr;
                  throw;
                }
                p->_GarbageCollector = nullptr;
              });
            }),
            0x20003u);
  EXPECT_EQ(collector.GetCount(), 3);  // the edge and its two limits
  EXPECT_FALSE(KyrSubdOccurence::IsLive(lost));
  EXPECT_EQ(Names(Chain(loop)), (std::vector<std::string>{"e0", "e2", "e3"}));
  collector.Flush();
}

namespace {
struct EndCuttingRow {
  const char* name;
  bool levelReached;
  std::vector<bool> dropped;  // at the start (linked), at the end (unlinked), elsewhere (linked)
};
void PrintTo(const EndCuttingRow& row, std::ostream* os) { *os << row.name; }
class KyrVqLoopDisconnectEndCuttingsTest : public KyrVqLoopSubdTest,
                                           public ::testing::WithParamInterface<EndCuttingRow> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqLoopDisconnectEndCuttingsTest,
    ::testing::Values(EndCuttingRow{"FromTheLevel", true, {true, false, false}},
                      EndCuttingRow{"BelowTheLevel", false, {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Before an edge is cut, a linked intersection vertex standing for one of its own end vertices
// would cut it where it ends: from the level on it is dropped. An unlinked one, or one of
// another vertex, stays.
TEST_P(KyrVqLoopDisconnectEndCuttingsTest, Disconnect_DropsTheLinkedCuttingsAtTheEdgesEnds) {
  const EndCuttingRow& row = GetParam();
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop = ScriptedLoop(kSquare, edges);
  KyrTestScriptedEdge* edge = edges[1];
  edge->touched = KyrSubdBooleanTrue;
  KyrVqVertex* elsewhere = brep_.Vertex(KyrMathPoint(1, 0.5, 0));
  std::vector<KyrSubdIntersectionVertex*> cuttings;
  std::vector<KyrSubdBoundingVertex*> anchors;
  for (KyrVqVertex* vertex :
       {edge->GetStart()->GetVqVertex(), edge->GetEnd()->GetVqVertex(), elsewhere}) {
    auto* cutting = new KyrSubdIntersectionVertex();
    cutting->SetClass(vertex);
    edge->LinkLowerDimContent(cutting, 0);
    cuttings.push_back(cutting);
  }
  for (int i : {0, 2}) {
    auto* anchor = new KyrSubdBoundingVertex();
    anchor->CreateTwinData();
    cuttings[i]->LinkBoundingVertex(anchor);
    anchors.push_back(anchor);
  }
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  if (!row.levelReached)
    configuration->SetOrxLevel("CutModelisableAndCuttingEdges",
                               KyrOrxVersionLevel_Boolean_MoveToBoundary - 1);
  KyrSubdGarbageCollector collector;
  EXPECT_EQ(SubdCodeOf([&] {
              InSession([&](KyrSubdParameters* p) {
                p->SetConfiguration(configuration);
                p->_GarbageCollector = &collector;
                try {
                  loop->Disconnect();
                } catch (...) {
                  p->_GarbageCollector = nullptr;
                  throw;
                }
                p->_GarbageCollector = nullptr;
              });
            }),
            0u);
  for (std::size_t i = 0; i < cuttings.size(); ++i)
    EXPECT_EQ(!KyrSubdOccurence::IsLive(cuttings[i]), row.dropped[i]) << "cutting " << i;
  EXPECT_EQ(log_, (std::vector<std::string>{"e1:boundary", "e1:interior"}));
  EXPECT_TRUE(NoOwedMemberMet());
  std::vector<KyrSubdIntersectionVertex*> kept;
  for (KyrSubdIntersectionVertex* cutting : cuttings)
    if (KyrSubdOccurence::IsLive(cutting)) kept.push_back(cutting);
  collector.Flush();
  for (KyrSubdIntersectionVertex* cutting : kept) {
    KyrSubdOccurence* left = cutting;
    left->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(left);
  }
  for (KyrSubdBoundingVertex* anchor : anchors) delete anchor;
  configuration->Release();
}

// From the level on, a touched edge and its adjacent edge first agree on their cuttings: with
// as many cuttings each, neither moves them and both are then cut as without the pass; from the
// later level the edge also suppresses the untracked duplicates against its adjacent edge (owed
// by the bounding edge).
TEST_F(KyrVqLoopSubdTest, AdjacentDisconnect_AgreementPassLeavesEdgesWithEqualCuttingsAsTheyAre) {
  // At the newest level the untracked duplicates are looked for first (there are none here);
  // below the level of that step the pass goes without it. Each row has a square of its own.
  struct Row {
    const char* name;
    int level;  // of "CutModelisableAndCuttingEdges", 0 for the newest
    double z;
    const char* prefix;
  };
  const Row rows[] = {{"newest level", 0, 0, ""},
                      {"below the untracked duplicates", KyrOrxVersionLevel_Boolean_SuppressNoTrackIV - 1,
                       10, "b"}};
  ASSERT_GE(KyrOrxVersionLevel_Boolean_SuppressNoTrackIV - 1,
            KyrOrxVersionLevel_Boolean_DisconnectMoveOn2);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log_.clear();
    ForgetOwedMembersMet();
    const KyrMathVector up(0, 0, row.z);
    std::vector<KyrMathPoint> square;
    for (const KyrMathPoint& corner : kSquare) square.push_back(corner + up);
    std::vector<KyrTestScriptedEdge*> edges;
    KyrVqLoop* loop = ScriptedLoop(square, edges, row.prefix);
    std::vector<KyrTestScriptedEdge*> across;
    ScriptedLoop({KyrMathPoint(1, 0, 0) + up, KyrMathPoint(0, 0, 0) + up,
                  KyrMathPoint(0, -1, 0) + up},
                 across, std::string(row.prefix) + "a");
    edges[0]->adjacent = across[0];
    edges[0]->touched = KyrSubdBooleanTrue;
    edges[0]->cutInto = 2;
    edges[0]->cutVertex = brep_.Vertex(KyrMathPoint(0.5, 0, row.z));
    KyrVqShell* shell = brep_.MakeOpenShell();
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    if (row.level) configuration->SetOrxLevel("CutModelisableAndCuttingEdges", row.level);
    EXPECT_EQ(KyrTestModel::CodeOf([&] {
                InSession([&](KyrSubdParameters* p) {
                  p->SetConfiguration(configuration);
                  p->_CurrentShell = shell;
                  loop->AdjacentDisconnect();
                });
              }),
              0);
    const std::string e = std::string(row.prefix) + "e";
    EXPECT_EQ(Names(Chain(loop)),
              (std::vector<std::string>{e + "0.0", e + "0.1", e + "1", e + "2", e + "3"}));
    EXPECT_EQ(log_, (std::vector<std::string>{e + "0:boundary", e + "0:interior"}));
    EXPECT_TRUE(NoOwedMemberMet());
    configuration->Release();
  }
}

namespace {

/// A confusion limit edge whose touched state is the test's, and whose boundary and interior
/// disconnections only write to the log (the interior keeps the edge whole).
class KyrTestScriptedLimitEdge : public KyrSubdConfusionLimitEdge {
 public:
  KyrTestScriptedLimitEdge(std::string name, std::vector<std::string>* log)
      : KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr), name_(std::move(name)), log_(log) {}
  KyrSubdBoolean touched = KyrSubdBooleanFalse;
  KyrSubdBoolean IsTouched() override { return touched; }
  void DisconnectBoundary(KyrSubdBoolean) override { log_->push_back(name_ + ":boundary"); }
  KyrSubdStatus EdgeDisconnectInterior(KyrSubdArrayOccurenceP& pieces, KyrSubdArrayConfusedEdgeP*,
                                       KyrSubdArrayArrayConfusedEdgePP*) override {
    log_->push_back(name_ + ":interior");
    pieces.Add(this);
    return KyrSubdStatusKept;
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

/// An intersection edge whose boundary disconnection only writes to the log: it shows which
/// edges of a model edge are cut with another edge of it.
class KyrTestLeaderEdge : public KyrSubdIntersectionEdge {
 public:
  KyrTestLeaderEdge(std::string name, std::vector<std::string>* log)
      : KyrSubdIntersectionEdge(nullptr, nullptr, nullptr), name_(std::move(name)), log_(log) {}
  void DisconnectBoundary(KyrSubdBoolean) override { log_->push_back(name_ + ":boundary"); }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

}  // namespace

// A confused loop runs over limit edges, which have no model edge of their own: each one is cut
// through the model edge of its limit (the intersection edge it stands on), with the other
// edges of that model edge that must follow it (a second intersection edge there leads; the
// limit itself does not). The untouched limits are only looked at for degeneracy.
TEST_F(KyrVqLoopSubdTest, DisconnectClass_CutsALimitEdgeThroughItsLimitsModelEdge) {
  struct Row {
    const char* name;
    std::vector<bool> touched;  // per limit edge of the triangle
    bool leader;                // the first side's model edge holds a second intersection edge
    std::vector<std::string> log;
  };
  const Row rows[] = {
      {"every limit touched",
       {true, true, true},
       false,
       {"l0:boundary", "l1:boundary", "l2:boundary", "l0:interior", "l1:interior", "l2:interior"}},
      {"one limit touched", {false, true, false}, false, {"l1:boundary", "l1:interior"}},
      {"a leader on the limit's model edge",
       {true, false, false},
       true,
       {"l0:boundary", "leader:boundary", "l0:interior"}},
  };
  double z = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log_.clear();
    ForgetOwedMembersMet();
    const KyrMathPoint corners[3] = {KyrMathPoint(0, 0, z), KyrMathPoint(1, 0, z),
                                     KyrMathPoint(0, 1, z)};
    z += 1;
    auto* loop = new KyrSubdConfusedLoop(&factory_);
    std::vector<KyrTestScriptedLimitEdge*> limits;
    std::vector<KyrSubdIntersectionEdge*> containers;
    KyrTestLeaderEdge* leader = nullptr;
    unsigned code = 1;
    KyrSubdGarbageCollector collector;
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_GarbageCollector = &collector;
      for (int i = 0; i < 3; ++i) {
        KyrVqEdge* model = brep_.Edge(corners[i], corners[(i + 1) % 3]);
        auto* container = new KyrTestLeaderEdge("c" + std::to_string(i), &log_);
        model->LinkOccurence(container);
        container->SetOriVsClass(KyrSubdBooleanTrue);
        auto* limit = new KyrTestScriptedLimitEdge("l" + std::to_string(i), &log_);
        limit->SetOriVsClass(KyrSubdBooleanTrue);
        limit->touched = row.touched[i] ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
        container->AttachConfusionLimit(0, limit, KyrSubdBooleanTrue);
        loop->LinkBoundary(limit, KyrSubdBooleanTrue);
        ASSERT_EQ(limit->GetVqEdge(), nullptr) << "a limit edge has no model edge of its own";
        ASSERT_EQ(limit->RetrieveClass(), model);
        limits.push_back(limit);
        containers.push_back(container);
        if (i == 0 && row.leader) {
          leader = new KyrTestLeaderEdge("leader", &log_);
          model->LinkOccurence(leader);
          leader->SetOriVsClass(KyrSubdBooleanTrue);
        }
      }
      loop->Close();
      code = SubdCodeOf([&] { loop->DisconnectClass(); });
      EXPECT_TRUE(NoOwedMemberMet());

      loop->IsolateConfused();
      for (KyrSubdEdge* edge : {static_cast<KyrSubdEdge*>(leader)}) {
        if (!edge) continue;
        edge->Isolate();
        KyrSubdOccurence* occurrence = edge;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      }
      collector.Flush();
      parameters->_GarbageCollector = nullptr;
    });
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(log_, row.log);
    EXPECT_EQ(loop->IsolateCleaner(), KyrSubdBooleanTrue);
  }
}
