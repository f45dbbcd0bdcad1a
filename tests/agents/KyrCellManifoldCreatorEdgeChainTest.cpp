// The creator's chaining of edges: a ring of three tangent arcs is walked once around, a cutting
// vertex on it turns the walk the other way, a vertex where a third edge of the output body
// meets the chain stops it in cutting mode, and an edge whose propagation fails (an edge of a
// closed solid, where the propagation asks for a reference face) gives nothing from the general
// level Alder_02 on and an empty cell manifold below it. For the creator itself, faces grown
// from a start face that already belong to an output cell manifold are dropped, and when that
// splits the grown set only the part around the start face stays. In the expected-cells
// reporting mode 1 of a live infrastructure no edge gets a cell manifold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "KyrCellManifoldCreator.h"
#include "KyrCellManifoldsManagerFixture.h"
#include "KyrCircle.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrMathDirection.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRawColl.h"
#include "KyrTestEdges.h"
#include "KyrTestPrism.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqWire.h"

namespace {

// The creator's connexity steps opened to the test.
class ChainingCreator : public KyrCellManifoldCreator {
 public:
  using KyrCellManifoldCreator::CreateCellManifoldsAccordingToConnexity;
  using KyrCellManifoldCreator::PropagateEdge;
  using KyrCellManifoldCreator::PropagateFace;
  void PerDomain(KyrDomain* domain, KyrListPtrKyrCell& cells, int dimension,
                 KyrListPtrKyrCellManifold& created) {
    CreateCellManifolds(this, domain, cells, dimension, created);
  }
};

constexpr double kPi = 3.14159265358979323846;

// A body of two wires in a factory of its own: the ring of arcs 0, 1, 2 on the unit circle
// about the origin in z = 0 (arc i from angle 2 pi i / 3 to 2 pi (i + 1) / 3, so that arc i ends
// where arc i + 1 starts), and a straight spur from the end of arc 0 along x, in a wire of its
// own; the manager of a run onto that body.
class KyrCellManifoldCreatorEdgeChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrCircle* circle =
        factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
    ASSERT_NE(circle, nullptr);
    ring_ = brep_.Body()->CreateWireInContainer();
    for (int i = 0; i < 3; ++i) {
      KyrVqEdge* arc = KyrTestEdgeOn(brep_, factory_, circle, 2 * kPi * i / 3,
                                     2 * kPi * (i + 1) / 3);
      ring_->AddCellImpl(arc, 1);
      arcs_.push_back(static_cast<KyrEdge*>(arc->GetInterface()));
    }
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(ring_->GetInterface()), 3);
    KyrVqWire* spurWire = brep_.Body()->CreateWireInContainer();
    const KyrMathPoint at = circle->EvalPoint(KyrCrvParam(2 * kPi / 3));
    spurWire->AddCellImpl(KyrTestLooseEdge(brep_, factory_, at,
                                           KyrMathPoint(at.GetX() - 1, at.GetY(), 0)),
                          1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(spurWire->GetInterface()), 3);
    manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, KyrListPtrKyrBody(),
                                               brep_.BodyItf(), &journal_));
    creator_.SetCellManifoldsManager(manager_.get());
  }
  void TearDown() override {
    DropManagerAndLiveBody();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  void DropManagerAndLiveBody() {
    manager_.reset();
    if (auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(brep_.BodyItf())))
      live->RemoveLiveBody();
  }
  // A new manager onto the body and the body's live body, as the run makes it before the agents.
  void RemakeManagerAndLiveBody() {
    DropManagerAndLiveBody();
    manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, KyrListPtrKyrBody(),
                                               brep_.BodyItf(), &journal_));
    creator_.SetCellManifoldsManager(manager_.get());
    ASSERT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
  }
  KyrDomain* Ring() const { return static_cast<KyrDomain*>(ring_->GetInterface()); }
  KyrListPtrKyrCell Arcs(std::initializer_list<int> indices) const {
    KyrListPtrKyrCell cells;
    for (int i : indices) cells.Append(arcs_[static_cast<size_t>(i)]);
    return cells;
  }
  // The chain as arc numbers (-1 for an edge that is not an arc).
  std::vector<int> Numbers(const KyrListPtrKyrEdge& chain) const {
    std::vector<int> numbers;
    for (int i = 1; i <= chain.Size(); ++i) {
      int number = -1;
      for (size_t a = 0; a < arcs_.size(); ++a)
        if (arcs_[a] == chain[i]) number = static_cast<int>(a);
      numbers.push_back(number);
    }
    return numbers;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTestBrep brep_{factory_};
  KyrVqWire* ring_ = nullptr;
  std::vector<KyrEdge*> arcs_;
  KyrOrxJournalList journal_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  ChainingCreator creator_;
};

// The chain from arc 0 over the given arcs: around the ring the first walk (from the start of
// arc 0) goes over arc 2 then arc 1 and closes, so no second walk runs; a cutting vertex at the
// start of arc 0 ends the first walk at once and the second one goes the other way; the spur
// meeting the ring at the end of arc 0 stops the chain there in cutting mode only, although it
// is not given.
TEST_F(KyrCellManifoldCreatorEdgeChainTest, PropagateEdge_RingCuttingVertexAndCuttingMode) {
  KyrVertex* ringStart = nullptr;
  KyrVertex* ignored = nullptr;
  arcs_[0]->GetVertices(&ringStart, &ignored);
  struct Row {
    const char* name;
    std::vector<int> given;
    bool cuttingVertex;
    bool cuttingMode;
    std::vector<int> chain;
  };
  const std::vector<Row> rows = {
      {"ring", {0, 1, 2}, false, false, {0, 2, 1}},
      {"ring cut at the start of arc 0", {0, 1, 2}, true, false, {0, 1, 2}},
      {"two arcs past the spur", {0, 1}, false, false, {0, 1}},
      {"two arcs, cutting mode", {0, 1}, false, true, {0}},
      {"ring, cutting mode", {0, 1, 2}, false, true, {0, 2, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCell given;
    for (int i : row.given) given.Append(arcs_[static_cast<size_t>(i)]);
    KyrListPtrKyrVertex cutting;
    if (row.cuttingVertex) cutting.Append(ringStart);
    creator_.SetCellManifoldsCuttingMode(row.cuttingMode);
    KyrListPtrKyrEdge chain;
    chain.Append(arcs_[2]);
    creator_.PropagateEdge(arcs_[0], Ring(), given, false, cutting, chain);
    EXPECT_EQ(Numbers(chain), row.chain);
  }
  creator_.SetCellManifoldsCuttingMode(false);
}

// The grouping of edge records on the ring: one given edge goes through the chaining even when
// propagation is not allowed and yields itself; two given edges without propagation stay alone;
// with it the ring is one cell manifold.
TEST_F(KyrCellManifoldCreatorEdgeChainTest, Connexity_EdgeRecordsOnTheRing) {
  struct Row {
    const char* name;
    std::vector<int> given;
    bool allowed;
    std::vector<int> sizes;
  };
  const std::vector<Row> rows = {
      {"one edge, not allowed", {1}, false, {1}},
      {"two edges, not allowed", {0, 1}, false, {1, 1}},
      {"three edges, allowed", {0, 1, 2}, true, {3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RemakeManagerAndLiveBody();
    KyrListPtrKyrCell cells;
    for (int i : row.given) cells.Append(arcs_[static_cast<size_t>(i)]);
    KyrListPtrKyrCellManifold created;
    KyrRawCollint infos;
    const int info = 4;
    creator_.CreateCellManifoldsAccordingToConnexity(Ring(), cells, 1, true, &info,
                                                     KyrListPtrKyrEdge(), KyrListPtrKyrVertex(),
                                                     created, infos, row.allowed);
    ASSERT_EQ(static_cast<size_t>(created.Size()), row.sizes.size());
    ASSERT_EQ(infos.Size(), created.Size());
    for (int i = 1; i <= created.Size(); ++i) {
      ASSERT_NE(created[i], nullptr) << i;
      KyrListPtrKyrCell held;
      created[i]->GetCells(held);
      EXPECT_EQ(static_cast<size_t>(held.Size()), row.sizes[static_cast<size_t>(i - 1)]) << i;
      EXPECT_EQ(infos[i], info) << i;
    }
    if (row.given.size() == 1 && created.Size() == 1 && created[1] != nullptr) {
      KyrListPtrKyrCell held;
      created[1]->GetCells(held);
      EXPECT_EQ(held.Size() == 1 ? held[1] : nullptr, arcs_[1]);
    }
  }
}

// The per-domain creation of the ring's arcs for the creator itself: they become cell manifolds,
// unless the manager's live infrastructure reports expected cells in mode 1, in which no edge
// gets a cell manifold.
TEST_F(KyrCellManifoldCreatorEdgeChainTest, PerDomain_NoEdgeCellManifoldInReportingMode1) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    RemakeManagerAndLiveBody();
    KyrPersistentCellInfra infra(factory_, &configuration_, nullptr);
    infra.SetExpectedCellsReportingMode(static_cast<KyrExpectedCellsReportingMode>(mode));
    manager_->SetLiveInfra(&infra);
    KyrListPtrKyrCell cells = Arcs({0, 1, 2});
    KyrListPtrKyrCellManifold created;
    creator_.PerDomain(Ring(), cells, 1, created);
    KyrLiveBody* live = KyrLiveBody::GetLiveBody(brep_.BodyItf());
    ASSERT_NE(live, nullptr);
    if (mode == 1) {
      EXPECT_EQ(created.Size(), 0);
      for (KyrEdge* arc : arcs_) EXPECT_EQ(live->GetCellManifoldFromCell(arc), nullptr);
    } else {
      EXPECT_GE(created.Size(), 1);
      for (KyrEdge* arc : arcs_) EXPECT_NE(live->GetCellManifoldFromCell(arc), nullptr);
    }
    manager_->SetLiveInfra(nullptr);
    DropManagerAndLiveBody();
  }
}

// Edges of the closed output box: the edge propagation fails on them (each bounds two faces and
// no reference face is given), the failure is written out and the group is empty. From
// Alder_02 on nothing is made; below it each edge of the record gets an empty cell manifold.
class KyrCellManifoldCreatorFailedChainTest : public KyrCellManifoldsManagerTest {};

TEST_F(KyrCellManifoldCreatorFailedChainTest, Connexity_FailedPropagationMakesNothingFromAlder) {
  for (bool atAlder : {true, false}) {
    SCOPED_TRACE(atAlder ? "at Alder_02" : "below Alder_02");
    KyrSoftwareConfiguration configuration(atAlder ? KyrOrxVersionLevel_GMTessform_Alder_02
                                                   : KyrOrxVersionLevel_GMTessform_Alder_02 - 1);
    manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration, KyrListPtrKyrBody(),
                                               output_.BodyItf(), &operatorJournal_));
    ASSERT_NE(Impl()->CreateLiveBodyWithDRepOptions(), nullptr);
    ChainingCreator creator;
    creator.SetCellManifoldsManager(manager_.get());
    KyrListPtrKyrCell edges;
    output_.BodyItf()->GetAllCells(edges, 1);
    ASSERT_GE(edges.Size(), 2);
    KyrListPtrKyrCell cells;
    cells.Append(edges[1]);
    cells.Append(edges[2]);
    KyrDomain* domain = output_.BodyItf()->GetDomain(1);
    ASSERT_NE(domain, nullptr);

    KyrListPtrKyrEdge chain;
    testing::internal::CaptureStdout();
    creator.PropagateEdge(static_cast<KyrEdge*>(edges[1]), domain, cells, false,
                          KyrListPtrKyrVertex(), chain);
    const std::string written = testing::internal::GetCapturedStdout();
    EXPECT_EQ(chain.Size(), 0);
    EXPECT_EQ(written, "KyrCellManifoldCreator : Throw in PropagateEdge method\n");

    KyrListPtrKyrCellManifold created;
    KyrRawCollint infos;
    testing::internal::CaptureStdout();
    creator.CreateCellManifoldsAccordingToConnexity(domain, cells, 1, true, nullptr,
                                                    KyrListPtrKyrEdge(), KyrListPtrKyrVertex(),
                                                    created, infos, true);
    testing::internal::GetCapturedStdout();
    if (atAlder) {
      EXPECT_EQ(created.Size(), 0);
    } else {
      ASSERT_EQ(created.Size(), 2) << "one empty cell manifold per edge";
      for (int i = 1; i <= created.Size(); ++i) {
        ASSERT_NE(created[i], nullptr) << i;
        KyrListPtrKyrCell held;
        created[i]->GetCells(held);
        EXPECT_EQ(held.Size(), 0) << i;
        EXPECT_EQ(infos[i], 0) << i;
      }
    }
    DropManagerAndOutputLive();
  }
}

// A prism whose first three side faces lie side by side in the plane z = 0 (one shell), grown
// by the creator from side 0: the three coplanar faces grow together; a face already held by a
// cell manifold of the output live body is dropped; when the dropped one is the middle face, the
// far face no longer touches the start face and only the start face stays. From the canonic
// level on (the project being on by default) a planar face does not grow.
TEST(KyrCellManifoldCreatorGrownFacesTest, PropagateFace_HeldFacesDroppedAndTheStartPartKept) {
  struct Row {
    const char* name;
    int held;  // the side face given a cell manifold first, or -1
    bool canonic;
    std::vector<int> faces;
  };
  const std::vector<Row> rows = {
      {"nothing held", -1, false, {0, 1, 2}},
      {"far face held", 2, false, {0, 1}},
      {"middle face held", 1, false, {0}},
      {"canonic level: a plane stays alone", -1, true, {0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrTestPrism prism({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}});
    // Below the canonic level a planar face may grow (from it, planes stay alone).
    KyrSoftwareConfiguration configuration;
    if (!row.canonic)
      configuration.SetOrxLevel("NewCanonicDRep", KyrOrxVersionLevel_NewCanonicDRep - 1);
    KyrOrxJournalList journal;
    auto manager = std::make_unique<KyrCellManifoldsManager>(
        &prism.Factory(), &configuration, KyrListPtrKyrBody(), prism.Body(), &journal);
    ASSERT_NE(manager->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    KyrLiveBody* live = KyrLiveBody::GetLiveBody(prism.Body());
    ASSERT_NE(live, nullptr);
    if (row.held >= 0) {
      KyrListPtrKyrCell one;
      one.Append(prism.Face(static_cast<size_t>(row.held)));
      ASSERT_NE(live->CreateCellManifold(one), nullptr);
    }
    ChainingCreator creator;
    creator.SetCellManifoldsManager(manager.get());
    KyrShell* shell = KyrTopTools::GetShell(prism.Body(), prism.Face(0));
    ASSERT_NE(shell, nullptr);
    KyrListPtrKyrCell cells;
    for (int i = 0; i < 3; ++i) cells.Append(prism.Face(static_cast<size_t>(i)));
    KyrListPtrKyrFace grown;
    creator.PropagateFace(prism.Face(0), shell, cells, false, KyrListPtrKyrEdge(), grown);
    std::vector<int> numbers;
    for (int i = 1; i <= grown.Size(); ++i) {
      int number = -1;
      for (int f = 0; f < prism.Count(); ++f)
        if (prism.Face(static_cast<size_t>(f)) == grown[i]) number = f;
      numbers.push_back(number);
    }
    std::vector<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, row.faces);
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers[0], 0) << "the start face first";
    manager.reset();
    if (auto* made = dynamic_cast<KyrLiveBodyOrx*>(live)) made->RemoveLiveBody();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
