// The orientation of the chains of a projection or an intersection of wires, and the wires
// that the chains become: which way each edge runs, which way the wire walks the chain, where a
// closed wire starts, and the refusals.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectedChains.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kOrientation = 0x20006;

const KyrMathPoint kO{0, 0, 0}, kX{1, 0, 0}, kXY{1, 1, 0}, kY{0, 1, 0}, kZ{1, 1, 1};

// An intersection edge on a model edge that answers that edge as its own and counts the
// refreshes of its macro points.
class ChainIE : public KyrSubdIntersectionEdge {
 public:
  explicit ChainIE(KyrVqEdge* edge) { edge->LinkOccurence(this); }
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  void Destroy(KyrSubdArrayOccurenceP*) override {}
  KyrVqEdge* ComputeAdequatEdge() override { return GetVqEdge(); }
  void UpdateMacroPoints() override { ++macroPointsUpdated; }
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP*) override { return face; }
  int macroPointsUpdated = 0;
  KyrSubdFace* face = nullptr;
};

// An edge curve of a model edge, with its wire and its orientation in that wire as given.
class ChainEC : public KyrSubdEdge {
 public:
  explicit ChainEC(KyrVqEdge* edge) { edge->LinkOccurence(this); }
  KyrSubdBoolean IsEC() const override { return KyrSubdBooleanTrue; }
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  KyrSubdBoolean GetOriVsEdgeDomain() override { return domainOrientation; }
  KyrVqWire* ReturnWire() override { return wire; }
  KyrVqWire* RetrieveWire() override { return wire; }
  void Destroy(KyrSubdArrayOccurenceP*) override {}
  KyrVqEdge* ComputeAdequatEdge() override { return GetVqEdge(); }
  void UpdateMacroPoints() override {}
  KyrSubdBoolean domainOrientation = KyrSubdBooleanTrue;
  KyrVqWire* wire = nullptr;
};

// The uses of a wire: model edge and orientation, from its first use.
std::vector<std::pair<KyrVqEdge*, int>> UsesOf(KyrVqWire* wire) {
  std::vector<std::pair<KyrVqEdge*, int>> uses;
  KyrSubdBoundingEdge* first = wire ? wire->GetFirstEdge() : nullptr;
  for (KyrSubdBoundingEdge* use = first; use;) {
    KyrVqCell* cell = use->GetClass();
    uses.emplace_back(cell ? cell->CastToEdge() : nullptr, use->GetOriVsEdgeDomain());
    use = wire->GetNextEdgeInDomain(use);
    if (use == first) break;
  }
  return uses;
}

// A brep, a session with a configuration, and engine edges on the brep's edges that run from
// the first point given to the second (their orientation against the model edge follows).
class Chains : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    Fresh();
    session_ = std::make_unique<KyrSubdSession>(KyrSubdBooleanTrue, 1);
    configuration_ = new KyrSoftwareConfiguration();
    KyrSubdSession::GetParameters()->SetConfiguration(configuration_);
    configuration_->Release();
  }
  void TearDown() override {
    for (auto& edge : edges_) {
      if (edge->IsIE() == KyrSubdBooleanTrue)
        static_cast<KyrSubdIntersectionEdge*>(edge.get())->SetProjectionSources(nullptr);
      edge->SetStart(nullptr);
      edge->SetEnd(nullptr);
      if (KyrVqEdge* model = edge->GetVqEdge()) model->RemoveOccurence(edge.get(), 0);
    }
    for (auto& confused : confused_) {
      confused->ResetContainer();
      confused->SetProjectionResult(nullptr);
    }
    for (auto& vertex : vertices_) vertex->SetClass(nullptr);
    session_->SubdCleaner(nullptr);
    session_.reset();
    SetFactory(nullptr);
  }
  template <class E>
  E* Make(const KyrMathPoint& a, const KyrMathPoint& b) {
    KyrVqEdge* model = brep_->Edge(a, b);
    EXPECT_NE(model, nullptr);
    auto edge = std::make_unique<E>(model);
    E* made = edge.get();
    made->SetStart(Vertex(a, KyrSubdBooleanTrue));
    made->SetEnd(Vertex(b, KyrSubdBooleanFalse));
    made->SetOriVsClass(brep_->RunsFrom(a, b) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    made->SetMultiConfused(KyrSubdBooleanFalse);
    edges_.push_back(std::move(edge));
    return made;
  }
  ChainIE* IE(const KyrMathPoint& a, const KyrMathPoint& b) { return Make<ChainIE>(a, b); }
  ChainEC* EC(const KyrMathPoint& a, const KyrMathPoint& b) { return Make<ChainEC>(a, b); }
  KyrSubdBoundingVertex* Vertex(const KyrMathPoint& p, KyrSubdBoolean atStart) {
    vertices_.push_back(std::make_unique<KyrSubdBoundingVertex>());
    KyrSubdBoundingVertex* vertex = vertices_.back().get();
    vertex->SetClass(brep_->Vertex(p));
    vertex->SetOriVsEdge(atStart);
    return vertex;
  }
  // Gives `edge` one projection record whose confused edge lies on `source` and runs against
  // its projection as `sense` says; the confused edge projects onto `edge`.
  KyrSubdConfusedEdge* ProjectFrom(ChainIE* edge, KyrSubdEdge* source, KyrSubdBoolean sense) {
    confused_.push_back(std::make_unique<KyrSubdConfusedEdge>());
    KyrSubdConfusedEdge* confused = confused_.back().get();
    confused->SetContainer(source);
    confused->SetThisVsProjection(sense);
    confused->SetProjectionResult(edge);
    KyrSubdArrayProjectionDataP* records = edge->GetProjectionSources();
    if (!records) {
      records = new KyrSubdArrayProjectionDataP;
      edge->SetProjectionSources(records);
    }
    records->Add(new KyrSubdProjectionData(nullptr, confused));
    return confused;
  }
  // The direction in which the model edge between the two points is walked from `a` to `b`.
  int Along(const KyrMathPoint& a, const KyrMathPoint& b) { return brep_->RunsFrom(a, b) ? 1 : -1; }
  // Builds the wires of `chain` in mode TRUE and answers the wire made.
  KyrVqWire* Build(KyrSubdArrayEdgeP& chain, KyrSubdBoolean orientation = KyrSubdBooleanFalse,
                   KyrSubdArrayOccurenceP* results = nullptr) {
    KyrSubdArrayArrayEdgePP chains;
    chains.Add(&chain);
    KyrSubdBuildProjectedWires(brep_->Body(), KyrSubdBooleanTrue, orientation, &chains, results);
    return LastWire();
  }
  KyrSubdParameters* Parameters() { return KyrSubdSession::GetParameters(); }

  // A new brep for the edges made from now on; the former ones stay alive until the end.
  KyrTestBrep& Fresh() {
    breps_.push_back(std::make_unique<KyrTestBrep>(factory_));
    brep_ = breps_.back().get();
    return *brep_;
  }
  // The domain last added to the current brep's body.
  KyrVqWire* LastWire() {
    KyrVqLocatedDomains* domains = brep_->Body()->GetDomains();
    return dynamic_cast<KyrVqWire*>((*domains)[domains->Size() - 1]);
  }

  KyrGeoFactory factory_;
  std::vector<std::unique_ptr<KyrTestBrep>> breps_;
  KyrTestBrep* brep_ = nullptr;
  std::unique_ptr<KyrSubdSession> session_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<std::unique_ptr<KyrSubdEdge>> edges_;
  std::vector<std::unique_ptr<KyrSubdBoundingVertex>> vertices_;
  std::vector<std::unique_ptr<KyrSubdConfusedEdge>> confused_;
};

// The engine's arrays are not copied: a chain is made on the heap.
std::unique_ptr<KyrSubdArrayEdgeP> ChainOf(std::initializer_list<KyrSubdEdge*> edges) {
  auto chain = std::make_unique<KyrSubdArrayEdgeP>();
  for (KyrSubdEdge* edge : edges) chain->Add(edge);
  return chain;
}

// ---- Orientations along a chain ----------------------------------------------------------------

// One edge is 1 whatever its model says; two edges take both orientations from one cycle; longer
// chains orient each edge against its neighbour. Each orientation is that of the model edge
// along the walk.
TEST_F(Chains, ComputeOrientations_FollowTheWalkOfTheModelEdges) {
  brep_->MakeClosedCube();
  ChainIE* single = IE(kX, kO);
  ChainIE* a = IE(kO, kX);
  ChainIE* b = IE(kX, kO);
  ChainIE* p = IE(kO, kX);
  ChainIE* q = IE(kX, kXY);
  ChainIE* r = IE(kXY, kY);
  auto one = ChainOf({single}), two = ChainOf({a, b}), three = ChainOf({p, q, r});
  struct Row {
    const char* name;
    KyrSubdArrayEdgeP* chain;
    std::vector<int> expected;
  };
  const Row rows[] = {
      {"OneEdge", one.get(), {1}},
      {"TwoEdgeCycle", two.get(), {Along(kO, kX), Along(kX, kO)}},
      {"ThreeEdges", three.get(), {Along(kO, kX), Along(kX, kXY), Along(kXY, kY)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayBoolean orientations;
    int status = -7;
    KyrSubdComputeChainOrientations(row.chain, 1, 1, KyrSubdBooleanTrue, &orientations, status);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(orientations.GetCount(), static_cast<int>(row.expected.size()));
    for (int i = 0; i < orientations.GetCount(); ++i) EXPECT_EQ(orientations[i], row.expected[i]);
  }
}

// The status by kind, sources and orientation flag; only intersection edges without sources
// under the orientation flag ask the edge's side positions.
TEST_F(Chains, ComputeOrientations_StatusByKindSourcesAndFlag) {
  brep_->MakeClosedCube();
  ChainIE* ie = IE(kO, kX);
  ChainEC* ec = EC(kO, kX);
  auto iesChain = ChainOf({ie}), ecsChain = ChainOf({ec});
  KyrSubdArrayEdgeP* ies = iesChain.get();
  KyrSubdArrayEdgeP* ecs = ecsChain.get();
  struct Row {
    const char* name;
    KyrSubdArrayEdgeP* chain;
    int kind, sources;
    KyrSubdBoolean flag;
    int status;        // expected when nothing is raised
    unsigned code;     // expected engine error, 0 for none
    const char* owed;  // expected marker, "" for none
  };
  const Row rows[] = {
      {"EdgeCurves", ecs, -1, -1, KyrSubdBooleanTrue, 1, 0, ""},
      {"WithSources", ies, 1, 1, KyrSubdBooleanTrue, 1, 0, ""},
      {"NoSourcesNoFlag", ies, 1, -1, KyrSubdBooleanFalse, 1, 0, ""},
      // The edge's side positions are asked; they are unset here.
      {"NoSourcesWithFlag", ies, 1, -1, KyrSubdBooleanTrue, 0, kAbort, ""},
      {"UnknownKind", ies, 0, 1, KyrSubdBooleanTrue, 0, kAbort, ""},
      {"UnknownSources", ies, 1, 0, KyrSubdBooleanTrue, 0, kAbort, ""},
      {"EdgeCurveWithoutSidePositions", ecs, 1, -1, KyrSubdBooleanTrue, 0, kAbort, ""},
      {"EdgeCurveFirstWithSources", ecs, 1, 1, KyrSubdBooleanTrue, 1, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayBoolean orientations;
    int status = -7;
    unsigned code = 0;
    const std::string owed = OwedMemberMetBy([&] {
      code = CodeOf([&] {
        KyrSubdComputeChainOrientations(row.chain, row.kind, row.sources, row.flag,
                                        &orientations, status);
      });
    });
    EXPECT_EQ(owed, row.owed);
    EXPECT_EQ(code, row.code);
    if (!row.code && !*row.owed) {
      EXPECT_EQ(status, row.status);
    }
  }
  auto withNull = ChainOf({nullptr});
  KyrSubdArrayBoolean orientations;
  int status = 0;
  int line = 0;
  EXPECT_EQ(CodeOf([&] {
              try {
                KyrSubdComputeChainOrientations(withNull.get(), 1, 1, KyrSubdBooleanTrue,
                                                &orientations, status);
              } catch (const KyrSubdInternalError& error) {
                line = error.GetSourceLine();
                throw;
              }
            }),
            kAbort);
  EXPECT_EQ(line, 7730);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdComputeChainOrientations(nullptr, 1, 1, KyrSubdBooleanTrue, &orientations,
                                              status);
            }),
            kAbort);
}

// A chain of edge curves on one wire: multi-confused edges never decide; the first other edge
// compares its walk with its orientation in its wire. A one-edge chain is rewritten.
TEST_F(Chains, WireChain_FirstEdgeNotMultiConfusedDecides) {
  KyrVqWire* wire = brep_->MakeWire();
  ChainEC* against = EC(kX, kO);  // runs against its model edge and its wire
  against->domainOrientation = KyrSubdBooleanFalse;
  ChainEC* along = EC(kX, kXY);
  against->wire = along->wire = wire;
  {
    auto chain = ChainOf({against});
    KyrSubdArrayBoolean orientations;
    orientations.Add(KyrSubdBooleanTrue);
    int status = 0;
    KyrSubdStabilizeWireChainOrientation(chain.get(), &orientations, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(orientations[0], KyrSubdBooleanTrue);  // u (-1) x s (-1) x t (1)
  }
  struct Row {
    const char* name;
    KyrSubdBoolean multiFirst;
    KyrSubdBoolean orientationFirst;
    int status;
  };
  // The first edge (u = s = -1) decides unless it is multi-confused: the chain follows its
  // wire when t·O·u equals s. The second runs with its wire (t·O·u = 1 = s) and gives 1.
  const Row rows[] = {
      {"FirstOrientedAsInItsWire", KyrSubdBooleanFalse, KyrSubdBooleanTrue, 1},
      {"FirstOrientedAgainstItsWire", KyrSubdBooleanFalse, KyrSubdBooleanFalse, -1},
      {"FirstMultiConfusedSkipped", KyrSubdBooleanTrue, KyrSubdBooleanFalse, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    against->SetMultiConfused(row.multiFirst);
    auto chain = ChainOf({against, along});
    KyrSubdArrayBoolean orientations;
    orientations.Add(row.orientationFirst);
    orientations.Add(KyrSubdBooleanTrue);
    int status = 0;
    KyrSubdStabilizeWireChainOrientation(chain.get(), &orientations, status);
    EXPECT_EQ(status, row.status);
  }
  // Nothing decides: every edge multi-confused, or a one-edge chain of a multi-confused edge.
  against->SetMultiConfused(KyrSubdBooleanTrue);
  along->SetMultiConfused(KyrSubdBooleanTrue);
  for (auto* chain : {ChainOf({against, along}).release(), ChainOf({along}).release()}) {
    KyrSubdArrayBoolean orientations;
    orientations.Add(KyrSubdBooleanTrue);
    orientations.Add(KyrSubdBooleanTrue);
    int status = 0;
    EXPECT_EQ(CodeOf([&] { KyrSubdStabilizeWireChainOrientation(chain, &orientations, status); }),
              kAbort);
    delete chain;
  }
}

// A chain projected from wires: every source of every edge votes; the first vote decides in mode
// 1, two edges that disagree give 1, and an undecided mode -1 gives 1. An edge without sources
// is refused after the walk.
TEST_F(Chains, MultiWire_VotesOfTheProjectionSources) {
  brep_->MakeClosedCube();
  ChainIE* first = IE(kO, kX);
  ChainIE* second = IE(kX, kXY);
  // Sources on edges whose orientation in their wire is 1: an edge agrees with its source when
  // t·O·u·w = s, i.e. when the confused edge runs with the projection (w = 1).
  ChainEC* source = EC(kO, kX);
  struct Row {
    const char* name;
    KyrSubdBoolean firstSense, secondSense;
    int mode;
    int status;
  };
  const Row rows[] = {
      {"BothAgreeModeOne", KyrSubdBooleanTrue, KyrSubdBooleanTrue, 1, 1},
      {"FirstReversedModeOneStopsThere", KyrSubdBooleanFalse, KyrSubdBooleanTrue, 1, -1},
      {"BothReversed", KyrSubdBooleanFalse, KyrSubdBooleanFalse, -1, -1},
      {"EdgesDisagreeGiveOne", KyrSubdBooleanFalse, KyrSubdBooleanTrue, -1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    first->SetProjectionSources(nullptr);
    second->SetProjectionSources(nullptr);
    ProjectFrom(first, source, row.firstSense);
    ProjectFrom(second, source, row.secondSense);
    auto chain = ChainOf({first, second});
    KyrSubdArrayBoolean orientations;
    orientations.Add(static_cast<KyrSubdBoolean>(Along(kO, kX)));
    orientations.Add(static_cast<KyrSubdBoolean>(Along(kX, kXY)));
    int status = 0;
    EXPECT_EQ(OwedMemberMetBy([&] {
                KyrSubdStabilizeMultiWireOrientation(chain.get(), &orientations, &status,
                                                     row.mode);
              }),
              "");
    EXPECT_EQ(status, row.status);
  }
  second->SetProjectionSources(nullptr);
  auto chain = ChainOf({first, second});
  KyrSubdArrayBoolean orientations;
  orientations.Add(KyrSubdBooleanTrue);
  orientations.Add(KyrSubdBooleanTrue);
  int status = 0;
  int line = 0;
  EXPECT_EQ(CodeOf([&] {
              try {
                KyrSubdStabilizeMultiWireOrientation(chain.get(), &orientations, &status, -1);
              } catch (const KyrSubdInternalError& error) {
                line = error.GetSourceLine();
                throw;
              }
            }),
            kAbort);
  EXPECT_EQ(line, 8787);
}

// The wire an intersection edge was projected from: the one wire of all its records' confused
// edges, none when they disagree, when one record has no confused edge or no wire, or without
// records.
TEST_F(Chains, ProjectedWire_OnlyWhenEveryRecordAgrees) {
  brep_->MakeClosedCube();
  KyrVqWire* wire = brep_->MakeWire();
  KyrVqWire* other = brep_->Body()->CreateWireInContainer();
  ChainEC* onWire = EC(kO, kX);
  ChainEC* alsoOnWire = EC(kX, kXY);
  ChainEC* onOther = EC(kXY, kZ);
  ChainEC* onNone = EC(kXY, kZ);
  onWire->wire = alsoOnWire->wire = wire;
  onOther->wire = other;
  struct Row {
    const char* name;
    std::vector<KyrSubdEdge*> sources;  // null: a record without confused edge
    bool noRecords;
    KyrVqWire* expected;
  };
  const Row rows[] = {
      {"NoRecords", {}, true, nullptr},
      {"EmptyRecords", {}, false, nullptr},
      {"OneRecord", {onWire}, false, wire},
      {"RecordsOnOneWire", {onWire, alsoOnWire}, false, wire},
      {"RecordsOnTwoWires", {onWire, onOther}, false, nullptr},
      {"RecordOnNoWire", {onWire, onNone}, false, nullptr},
      {"RecordWithoutConfusedEdge", {onWire, nullptr}, false, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ChainIE* edge = IE(kY, kO);
    if (!row.noRecords) edge->SetProjectionSources(new KyrSubdArrayProjectionDataP);
    for (KyrSubdEdge* source : row.sources) {
      if (source)
        ProjectFrom(edge, source, KyrSubdBooleanTrue);
      else
        edge->GetProjectionSources()->Add(new KyrSubdProjectionData(nullptr, nullptr));
    }
    EXPECT_EQ(edge->GetProjectedWire(), row.expected);
  }
}

// ---- Wires from chains -------------------------------------------------------------------------

// Without the orientation flag a chain of intersection edges is walked from first to last: the
// wire uses each model edge in the direction of the walk, and every edge is refreshed.
TEST_F(Chains, BuildWires_IntersectionEdgesWalkedFirstToLast) {
  brep_->MakeClosedCube();
  ChainIE* a = IE(kO, kX);
  ChainIE* b = IE(kXY, kX);  // runs against the walk
  ChainIE* c = IE(kXY, kY);
  auto chain = ChainOf({a, b, c});
  const int domains = brep_->Body()->GetDomains()->Size();
  KyrVqWire* wire = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { wire = Build(*chain); }), "");
  EXPECT_EQ(brep_->Body()->GetDomains()->Size(), domains + 1);
  ASSERT_NE(wire, nullptr);
  const std::vector<std::pair<KyrVqEdge*, int>> expected = {
      {a->GetVqEdge(), Along(kO, kX)}, {b->GetVqEdge(), Along(kX, kXY)},
      {c->GetVqEdge(), Along(kXY, kY)}};
  EXPECT_EQ(UsesOf(wire), expected);
  for (ChainIE* edge : {a, b, c}) EXPECT_EQ(edge->macroPointsUpdated, 1);
}

// A closed wire whose chain runs against its first edge starts at that edge's end; a chain that
// runs with its first edge keeps its first edge first.
TEST_F(Chains, BuildWires_ClosedWireStartsWhereTheFirstEdgeEnds) {
  // Walk the bottom square so that its first edge runs against its model edge, or with it.
  brep_->MakeClosedCube();
  const bool forward = brep_->RunsFrom(kO, kX);
  const std::vector<KyrMathPoint> against =
      forward ? std::vector<KyrMathPoint>{kX, kO, kY, kXY, kX}
              : std::vector<KyrMathPoint>{kO, kX, kXY, kY, kO};
  const std::vector<KyrMathPoint> with =
      forward ? std::vector<KyrMathPoint>{kO, kX, kXY, kY, kO}
              : std::vector<KyrMathPoint>{kX, kO, kY, kXY, kX};
  for (const auto* walk : {&against, &with}) {
    SCOPED_TRACE(walk == &against ? "against" : "with");
    Fresh().MakeClosedCube();
    std::vector<KyrSubdEdge*> edges;
    for (size_t i = 0; i + 1 < walk->size(); ++i) edges.push_back(IE((*walk)[i], (*walk)[i + 1]));
    auto chain = ChainOf({edges[0], edges[1], edges[2], edges[3]});
    KyrVqWire* wire = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] { wire = Build(*chain); }), "");
    ASSERT_NE(wire, nullptr);
    const auto uses = UsesOf(wire);
    ASSERT_EQ(uses.size(), 4u);
    EXPECT_EQ(uses[0].first, edges[walk == &against ? 1 : 0]->GetVqEdge());
  }
}

// Edge curves on one wire: the new wire follows the wire they lie on, whichever way the chain
// lists them; when every edge is multi-confused nothing is stabilised and the chain's order
// stands.
TEST_F(Chains, BuildWires_EdgeCurvesFollowTheirWire) {
  struct Row {
    const char* name;
    bool reversed;
    KyrSubdBoolean multiConfused;
    bool followsWire;
  };
  const Row rows[] = {
      {"ListedAlongTheWire", false, KyrSubdBooleanFalse, true},
      {"ListedBackwards", true, KyrSubdBooleanFalse, true},
      {"ListedBackwardsAllMultiConfused", true, KyrSubdBooleanTrue, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqWire* wire = Fresh().MakeWire();
    const std::vector<KyrMathPoint> points = {kO, kX, kXY, kZ};
    std::vector<KyrSubdEdge*> edges;
    for (int i = 0; i < 3; ++i) {
      ChainEC* edge = row.reversed ? EC(points[3 - i], points[2 - i]) : EC(points[i], points[i + 1]);
      edge->domainOrientation = row.reversed ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
      edge->SetMultiConfused(row.multiConfused);
      edge->wire = wire;
      edges.push_back(edge);
    }
    auto chain = ChainOf({edges[0], edges[1], edges[2]});
    KyrSubdArrayArrayEdgePP chains;
    chains.Add(chain.get());
    const int domains = brep_->Body()->GetDomains()->Size();
    EXPECT_EQ(OwedMemberMetBy([&] {
                KyrSubdBuildProjectedWires(brep_->Body(), KyrSubdBooleanTrue, KyrSubdBooleanTrue,
                                           &chains, nullptr);
              }),
              "");
    EXPECT_EQ(brep_->Body()->GetDomains()->Size(), domains + 1);
    KyrVqEdge* firstModel = brep_->Edge(kO, kX);
    KyrVqEdge* lastModel = brep_->Edge(kXY, kZ);
    const auto uses = UsesOf(LastWire());
    ASSERT_EQ(uses.size(), 3u);
    if (row.followsWire) {
      EXPECT_EQ(uses[0], std::make_pair(firstModel, 1));
      EXPECT_EQ(uses[2], std::make_pair(lastModel, 1));
    } else {
      EXPECT_EQ(uses[0], std::make_pair(lastModel, -1));
      EXPECT_EQ(uses[2], std::make_pair(firstModel, -1));
    }
  }
}

// A lay-down: the chain's direction is voted by the sources of its edges when they come from one
// wire (mode 1) or from several (mode -1, from its level on; below it the chain stays forward).
TEST_F(Chains, BuildWires_LayDownFollowsTheVotesOfItsSources) {
  struct Row {
    const char* name;
    KyrSubdBoolean sense;  // of both confused edges against their projection
    bool twoWires;
    int level;  // of "Orx_Versionning_Intersect_StabilizeOrientation2", 0 for the default
    bool forward;
  };
  const Row rows[] = {
      {"OneWireAlong", KyrSubdBooleanTrue, false, 0, true},
      {"OneWireAgainst", KyrSubdBooleanFalse, false, 0, false},
      {"TwoWiresAgainst", KyrSubdBooleanFalse, true, 0, false},
      {"TwoWiresBeforeTheirLevel", KyrSubdBooleanFalse, true,
       KyrOrxVersionLevel_Posage_MultiWire - 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.level)
      configuration_->SetOrxLevel("Orx_Versionning_Intersect_StabilizeOrientation2", row.level);
    else
      configuration_->ResetOrxLevel("Orx_Versionning_Intersect_StabilizeOrientation2");
    Fresh().MakeClosedCube();
    KyrVqWire* wire = brep_->MakeWire();
    KyrVqWire* other = brep_->Body()->CreateWireInContainer();
    ChainIE* first = IE(kO, kX);
    ChainIE* second = IE(kX, kXY);
    ChainEC* source = EC(kXY, kZ);
    source->wire = wire;
    ChainEC* otherSource = EC(kXY, kZ);
    otherSource->wire = row.twoWires ? other : wire;
    ProjectFrom(first, source, row.sense);
    ProjectFrom(second, otherSource, row.sense);
    auto chain = ChainOf({first, second});
    Parameters()->_OperationType = KyrSubdOperationPosage;
    KyrVqWire* built = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] { built = Build(*chain, KyrSubdBooleanTrue); }), "");
    Parameters()->_OperationType = KyrSubdOperationUnset;
    const int a = Along(kO, kX), b = Along(kX, kXY);
    const std::vector<std::pair<KyrVqEdge*, int>> expected =
        row.forward ? std::vector<std::pair<KyrVqEdge*, int>>{{first->GetVqEdge(), a},
                                                             {second->GetVqEdge(), b}}
                    : std::vector<std::pair<KyrVqEdge*, int>>{{second->GetVqEdge(), -b},
                                                             {first->GetVqEdge(), -a}};
    EXPECT_EQ(UsesOf(built), expected);
  }
  configuration_->ResetOrxLevel("Orx_Versionning_Intersect_StabilizeOrientation2");
}

// ---- Join of the confused edges of a projection ------------------------------------------------

// The intersection vertex bound to an end of a confused edge, lying on an engine vertex or (without
// one) in an edge.
class Limit : public KyrSubdIntersectionVertex {
 public:
  explicit Limit(KyrSubdOccurence* vertex = nullptr) : vertex_(vertex) {}
  KyrSubdBoolean GetIsoDimContainer() override {
    return vertex_ ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }
  KyrSubdOccurence* GetContainer() const override { return vertex_; }

 private:
  KyrSubdOccurence* vertex_;
};

// The two ends of a confused edge, bound to their intersection vertices.
struct Ends {
  Ends(KyrSubdIntersectionVertex* first, KyrSubdIntersectionVertex* second) {
    start.SetLimit(first);
    end.SetLimit(second);
  }
  void Bind(KyrSubdConfusedEdge* edge) {
    edge->SetStart(&start);
    edge->SetEnd(&end);
  }
  KyrSubdConfusionLimitVertex start, end;
};

// The preparation collects the confused edges of the chain's records, leaving out those that
// close on one vertex unless the chain is one edge with one record.
TEST_F(Chains, PrepareJoin_CollectsTheConfusedEdgesOfTheRecords) {
  configuration_->SetOrxLevel("Orx_Versionning_Projection_JoinCE",
                              KyrOrxVersionLevel_Projection_JoinCE - 1);
  KyrTestBrep::Solid cube = brep_->MakeClosedCube();
  KyrSubdTest::Occurrence vertex("v", 0), otherVertex("w", 0);
  Limit onV1(&vertex), onV2(&vertex), onW(&otherVertex), inEdge1, inEdge2;
  Ends openEnds(&inEdge1, &inEdge2), closingEnds(&onV1, &onV2), betweenEnds(&onV1, &onW);
  ChainIE* first = IE(kO, kX);
  ChainIE* second = IE(kX, kXY);
  ChainEC* source = EC(kXY, kZ);
  for (ChainIE* edge : {first, second}) edge->face = cube.faces[0]->GetSubdFace();
  KyrSubdConfusedEdge* open = ProjectFrom(first, source, KyrSubdBooleanTrue);
  KyrSubdConfusedEdge* closing = ProjectFrom(second, source, KyrSubdBooleanTrue);
  KyrSubdConfusedEdge* betweenTwo = ProjectFrom(second, source, KyrSubdBooleanTrue);
  openEnds.Bind(open);
  closingEnds.Bind(closing);
  betweenEnds.Bind(betweenTwo);
  struct Row {
    const char* name;
    std::vector<KyrSubdEdge*> chain;
    std::vector<KyrSubdEdge*> expected;
  };
  const Row rows[] = {
      {"TwoEdges", {first, second}, {open, betweenTwo}},
      {"OneEdgeOneRecord", {first}, {open}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayEdgeP chain, confused;
    KyrSubdArrayBoolean orientations;
    for (KyrSubdEdge* edge : row.chain) {
      chain.Add(edge);
      orientations.Add(KyrSubdBooleanTrue);
    }
    KyrSurface* reference = nullptr;
    int sign = 0;
    KyrSubdPrepareProjectionJoin(&chain, &orientations, &confused, reference, sign);
    ASSERT_EQ(confused.GetCount(), static_cast<int>(row.expected.size()));
    for (int i = 0; i < confused.GetCount(); ++i) EXPECT_EQ(confused[i], row.expected[i]);
  }
  // One edge with one record keeps even a confused edge closing on one vertex.
  {
    KyrSubdArrayEdgeP chain, confused;
    KyrSubdArrayBoolean orientations;
    second->SetProjectionSources(nullptr);
    closingEnds.Bind(ProjectFrom(second, source, KyrSubdBooleanTrue));
    chain.Add(second);
    orientations.Add(KyrSubdBooleanTrue);
    KyrSurface* reference = nullptr;
    int sign = 0;
    KyrSubdPrepareProjectionJoin(&chain, &orientations, &confused, reference, sign);
    EXPECT_EQ(confused.GetCount(), 1);
  }
  for (auto& confused : confused_) {  // their ends on the vertices of this test go first
    confused->SetStart(nullptr);
    confused->SetEnd(nullptr);
  }
}

// The reference surface is the plane of the faces that carry the chain, with the face's
// orientation in its shell: the last one below the level of the joined projections, and none
// from that level on when the chain runs on two planes.
TEST_F(Chains, PrepareJoin_ReferenceSurfaceOfTheChain) {
  KyrTestBrep::Solid cube = brep_->MakeClosedCube();
  KyrSubdFaceSurface* bottom = cube.faces[0]->GetSubdFace();
  KyrSubdFaceSurface* side = cube.faces[2]->GetSubdFace();
  ChainIE* first = IE(kO, kX);
  ChainIE* second = IE(kX, kXY);
  ChainEC* source = EC(kXY, kZ);
  Limit a, b;
  Ends ends[2] = {Ends(&a, &b), Ends(&a, &b)};
  for (int i = 0; i < 2; ++i) ends[i].Bind(ProjectFrom(i ? second : first, source, KyrSubdBooleanTrue));
  struct Row {
    const char* name;
    int level;
    KyrSubdFaceSurface* faces[2];
    KyrSubdFaceSurface* expected;
  };
  const Row rows[] = {
      {"OnePlane", KyrOrxVersionLevel_Projection_JoinCE, {bottom, bottom}, bottom},
      {"TwoPlanes", KyrOrxVersionLevel_Projection_JoinCE, {bottom, side}, nullptr},
      {"TwoPlanesBeforeTheLevel", KyrOrxVersionLevel_Projection_JoinCE - 1, {bottom, side}, side},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    configuration_->SetOrxLevel("Orx_Versionning_Projection_JoinCE", row.level);
    first->face = row.faces[0];
    second->face = row.faces[1];
    auto chain = ChainOf({first, second});
    KyrSubdArrayEdgeP confused;
    KyrSubdArrayBoolean orientations;
    orientations.Add(static_cast<KyrSubdBoolean>(Along(kO, kX)));
    orientations.Add(static_cast<KyrSubdBoolean>(Along(kX, kXY)));
    KyrSurface* reference = nullptr;
    int sign = 0;
    EXPECT_EQ(OwedMemberMetBy([&] {
                KyrSubdPrepareProjectionJoin(chain.get(), &orientations, &confused, reference,
                                             sign);
              }),
              "");
    EXPECT_EQ(confused.GetCount(), 2);
    if (row.expected) {
      EXPECT_EQ(reference, row.expected->RetrieveSurface());
      EXPECT_EQ(sign, row.expected->GetOriVsShell(row.expected->RetrieveShell()));
    } else {
      EXPECT_EQ(reference, nullptr);
      EXPECT_EQ(sign, 1);
    }
  }
  for (auto& confused : confused_) {  // their ends belong to this test
    confused->SetStart(nullptr);
    confused->SetEnd(nullptr);
  }
}

// A projection whose one confused edge carries the chain's one edge: the edge's orientation in
// the wire is that of the wire it was projected from, through the confused edge's sense and the
// edge's own orientation against its model edge; the status is 1. Under the projection
// operation the wire building takes that orientation.
TEST_F(Chains, Join_OneConfusedEdgeOrientsTheProjectedEdge) {
  configuration_->SetOrxLevel("Orx_Versionning_Projection_JoinCE",
                              KyrOrxVersionLevel_Projection_JoinCE - 1);
  struct Row {
    const char* name;
    KyrSubdBoolean inWire, sense;
    int factor;  // of the orientation of the edge against its model edge
  };
  const Row rows[] = {
      {"SourceForwardSameSense", KyrSubdBooleanTrue, KyrSubdBooleanTrue, 1},
      {"SourceReversed", KyrSubdBooleanFalse, KyrSubdBooleanTrue, -1},
      {"ConfusedEdgeAgainstItsProjection", KyrSubdBooleanTrue, KyrSubdBooleanFalse, -1},
  };
  for (const Row& row : rows) {
    for (bool throughTheWires : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (throughTheWires ? " wires" : " join"));
      KyrTestBrep::Solid cube = Fresh().MakeClosedCube();
      KyrVqWire* wire = brep_->MakeWire();
      ChainIE* projected = IE(kX, kO);
      projected->face = cube.faces[0]->GetSubdFace();
      ChainEC* source = EC(kXY, kZ);
      source->wire = wire;
      source->domainOrientation = row.inWire;
      ProjectFrom(projected, source, row.sense);
      auto chain = ChainOf({projected});
      const int expected = row.factor * projected->GetOriVsClass();
      if (!throughTheWires) {
        KyrSubdArrayBoolean orientations;
        orientations.Add(KyrSubdBooleanTrue);
        int status = 0;
        EXPECT_EQ(OwedMemberMetBy([&] {
                    KyrSubdJoinConfusedEdgesOfProjection(brep_->Body(), chain.get(),
                                                         &orientations, status);
                  }),
                  "");
        EXPECT_EQ(status, 1);
        EXPECT_EQ(orientations[0], expected);
        continue;
      }
      Parameters()->_OperationType = KyrSubdOperationProjection;
      KyrVqWire* built = nullptr;
      EXPECT_EQ(OwedMemberMetBy([&] { built = Build(*chain, KyrSubdBooleanTrue); }), "");
      Parameters()->_OperationType = KyrSubdOperationUnset;
      ASSERT_NE(built, wire);
      const auto uses = UsesOf(built);
      ASSERT_EQ(uses.size(), 1u);
      EXPECT_EQ(uses[0], std::make_pair(projected->GetVqEdge(), expected));
    }
  }
}

// A confused edge of a projection on a model edge, with the scar completion's bars and
// connectors and the model edge as its own.
class ChainCF : public KyrSubdConfusedEdge {
 public:
  explicit ChainCF(KyrVqEdge* edge) { edge->LinkOccurence(this); }
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  void Destroy(KyrSubdArrayOccurenceP*) override {}
  KyrVqEdge* ComputeAdequatEdge() override { return GetVqEdge(); }
  void UpdateMacroPoints() override {}
};

// Two connected confused edges carry the projection of one edge: the scar completion chains them
// into one curve, whose first confused edge orients the projected edge. (Chains apart are pruned
// by their degeneracy, which needs their curves: not set up here.)
TEST_F(Chains, Join_TwoConfusedEdgesRechainedIntoOneCurve) {
  configuration_->SetOrxLevel("Orx_Versionning_Projection_JoinCE",
                              KyrOrxVersionLevel_Projection_ConcatenDegenerated - 1);
  struct Row {
    const char* name;
    KyrMathPoint from[2], to[2];
    KyrSubdBoolean sense[2];
    double distance[2];
    int sign;  // of the expected orientation against the projected edge's own
  };
  const Row rows[] = {
      {"Connected", {kO, kX}, {kX, kXY}, {KyrSubdBooleanTrue, KyrSubdBooleanTrue}, {0, 0}, -1},
      {"ConnectedAgainstTheProjection", {kO, kX}, {kX, kXY},
       {KyrSubdBooleanFalse, KyrSubdBooleanFalse}, {0, 0}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep::Solid cube = Fresh().MakeClosedCube();
    KyrVqWire* wire = brep_->MakeWire();
    ChainIE* projected = IE(kY, kO);
    projected->face = cube.faces[0]->GetSubdFace();
    ChainEC* source = EC(kXY, kZ);
    source->wire = wire;
    source->domainOrientation = KyrSubdBooleanFalse;
    Limit limits[4];
    std::vector<std::unique_ptr<KyrSubdConfusionLimitVertex>> ends;
    auto end = [&](const KyrMathPoint& p, KyrSubdBoolean atStart, Limit* limit) {
      ends.push_back(std::make_unique<KyrSubdConfusionLimitVertex>());
      ends.back()->SetClass(brep_->Vertex(p));
      ends.back()->SetOriVsEdge(atStart);
      ends.back()->SetLimit(limit);
      return ends.back().get();
    };
    std::vector<ChainCF*> segments;
    for (int i = 0; i < 2; ++i) {
      confused_.push_back(std::make_unique<ChainCF>(brep_->Edge(row.from[i], row.to[i])));
      auto* segment = static_cast<ChainCF*>(confused_.back().get());
      segment->SetStart(end(row.from[i], KyrSubdBooleanTrue, &limits[2 * i]));
      segment->SetEnd(end(row.to[i], KyrSubdBooleanFalse, &limits[2 * i + 1]));
      segment->SetOriVsClass(brep_->RunsFrom(row.from[i], row.to[i]) ? KyrSubdBooleanTrue
                                                                   : KyrSubdBooleanFalse);
      segment->SetContainer(source);
      segment->SetThisVsProjection(row.sense[i]);
      segment->SetDistance(row.distance[i]);
      segment->SetProjectionResult(projected);
      segments.push_back(segment);
    }
    auto* records = new KyrSubdArrayProjectionDataP;
    for (ChainCF* segment : segments) records->Add(new KyrSubdProjectionData(nullptr, segment));
    projected->SetProjectionSources(records);
    auto chain = ChainOf({projected});
    KyrSubdArrayBoolean orientations;
    orientations.Add(KyrSubdBooleanTrue);
    int status = 0;
    EXPECT_EQ(OwedMemberMetBy([&] {
                KyrSubdJoinConfusedEdgesOfProjection(brep_->Body(), chain.get(), &orientations,
                                                     status);
              }),
              "");
    EXPECT_EQ(status, 1);
    // w (-1) x d x g (1) x a: the sense of the chosen confused edge decides.
    EXPECT_EQ(orientations[0], row.sign * projected->GetOriVsClass());
    for (ChainCF* segment : segments) {
      segment->SetStart(nullptr);
      segment->SetEnd(nullptr);
      segment->GetVqEdge()->RemoveOccurence(segment, 0);
    }
    for (auto& vertex : ends) vertex->SetClass(nullptr);
  }
}

// The first confused edge must project onto an edge; when it projected to a point the join
// fails, after its clean-up has handed that point, which nothing cuts, to the collector: below
// the level of the reports on extremities for lack of a confusion limit, from it for lack of
// cutting edges at its model vertex.
TEST_F(Chains, Join_PointProjectionCleanedUpBeforeTheFailure) {
  KyrTestBrep::Solid cube = brep_->MakeClosedCube();
  KyrVqWire* wire = brep_->MakeWire();
  for (int level : {KyrOrxVersionLevel_Projection_JoinCE - 1,
                    KyrOrxVersionLevel_Project_ReportOnExtremities - 1}) {
    SCOPED_TRACE(level);
    configuration_->SetOrxLevel("Orx_Versionning_Projection_JoinCE", level);
    ChainIE* projected = IE(kO, kX);
    projected->face = cube.faces[0]->GetSubdFace();
    ChainEC* source = EC(kXY, kZ);
    source->wire = wire;
    KyrSubdConfusedEdge* confused = ProjectFrom(projected, source, KyrSubdBooleanTrue);
    auto* point = new Limit;
    point->SetClass(brep_->Vertex(kO));
    confused->SetProjectionResult(point);
    auto chain = ChainOf({projected});
    KyrSubdArrayBoolean orientations;
    orientations.Add(KyrSubdBooleanTrue);
    int status = 7;
    int line = 0;
    KyrSubdGarbageCollector collector;
    KyrSubdGarbageCollector* before = Parameters()->_GarbageCollector;
    Parameters()->_GarbageCollector = &collector;
    EXPECT_EQ(OwedMemberMetBy([&] {
                EXPECT_EQ(CodeOf([&] {
                            try {
                              KyrSubdJoinConfusedEdgesOfProjection(
                                  brep_->Body(), chain.get(), &orientations, status);
                            } catch (const KyrSubdInternalError& error) {
                              line = error.GetSourceLine();
                              throw;
                            }
                          }),
                          kAbort);
              }),
              "");
    EXPECT_EQ(line, 10066);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(orientations[0], KyrSubdBooleanTrue);
    EXPECT_EQ(point->GetCollectorMark(), 1);
    EXPECT_EQ(collector.GetCount(), 1);
    confused->SetProjectionResult(nullptr);
    point->SetClass(nullptr);
    Parameters()->_GarbageCollector = before;
  }
}

// Without any confused edge to join, the projection has no oriented result: the user error
// from its level on, the engine error below.
TEST_F(Chains, Join_NoConfusedEdgeHasNoOrientedResult) {
  KyrTestBrep::Solid cube = brep_->MakeClosedCube();
  ChainIE* projected = IE(kO, kX);
  projected->face = cube.faces[0]->GetSubdFace();
  auto chain = ChainOf({projected});
  for (int level : {KyrOrxVersionLevel_Projection_JoinCE - 1,
                    KyrOrxVersionLevel_Project_NoOrientedResult - 1}) {
    SCOPED_TRACE(level);
    configuration_->SetOrxLevel("Orx_Versionning_Projection_JoinCE", level);
    KyrSubdArrayBoolean orientations;
    orientations.Add(KyrSubdBooleanTrue);
    int status = 7;
    std::string key;
    unsigned code = 0;
    EXPECT_EQ(OwedMemberMetBy([&] {
                code = CodeOf([&] {
                  try {
                    KyrSubdJoinConfusedEdgesOfProjection(brep_->Body(), chain.get(),
                                                         &orientations, status);
                  } catch (const KyrTopOpInError& error) {
                    key = error.GetMessageId();
                  }
                });
              }),
              "");
    EXPECT_EQ(status, 0);
    if (level >= KyrOrxVersionLevel_Project_NoOrientedResult) {
      EXPECT_EQ(key, "TopObInProjNoOrientedResult_ERR_4525");
      EXPECT_EQ(code, 0u);
    } else {
      EXPECT_EQ(key, "");
      EXPECT_EQ(code, kAbort);
    }
  }
}

// The refusals of mode TRUE, and the members not built yet that its branches reach.
TEST_F(Chains, BuildWires_Refusals) {
  brep_->MakeClosedCube();
  ChainIE* ie = IE(kO, kX);
  ChainEC* ec = EC(kX, kXY);
  ChainIE* unset = IE(kX, kXY);
  unset->SetOriVsClass(KyrSubdBooleanUnset);
  auto mixed = ChainOf({ie, ec}), withNull = ChainOf({ie, nullptr}), empty = ChainOf({}),
       undetermined = ChainOf({ie, unset}), plain = ChainOf({ie});
  struct Row {
    const char* name;
    KyrSubdArrayEdgeP* chain;  // null: a null chain
    KyrSubdBoolean orientation;
    unsigned code;
    int line;          // 0: any; the wire building throws its errors again from its own line
    const char* owed;  // "" for none
  };
  const Row rows[] = {
      {"NullChain", nullptr, KyrSubdBooleanFalse, kAbort, 4267, ""},
      {"NullEdge", withNull.get(), KyrSubdBooleanFalse, kAbort, 4267, ""},
      {"MixedKinds", mixed.get(), KyrSubdBooleanFalse, kAbort, 0, ""},
      {"EmptyChain", empty.get(), KyrSubdBooleanFalse, kAbort, 0, ""},
      {"UndeterminedOrientation", undetermined.get(), KyrSubdBooleanFalse, kOrientation, 0, ""},
      // The edges' side positions are asked; they are unset here.
      {"OrientationWithoutSources", plain.get(), KyrSubdBooleanTrue, kAbort, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayArrayEdgePP chains;
    chains.Add(row.chain);
    unsigned code = 0;
    int line = -1;
    const std::string owed = OwedMemberMetBy([&] {
      code = CodeOf([&] {
        try {
          KyrSubdBuildProjectedWires(brep_->Body(), KyrSubdBooleanTrue, row.orientation, &chains,
                                     nullptr);
        } catch (const KyrSubdInternalError& error) {
          line = error.GetSourceLine();
          throw;
        }
      });
    });
    EXPECT_EQ(owed, row.owed);
    EXPECT_EQ(code, row.code);
    if (row.line) {
      EXPECT_EQ(line, row.line);
    }
  }
  // Mixed kinds are allowed under the compatible operation: the edge curve makes the chain one
  // of edge curves.
  Parameters()->_OperationType = KyrSubdOperationCompatible;
  KyrSubdArrayArrayEdgePP chains;
  chains.Add(mixed.get());
  EXPECT_EQ(OwedMemberMetBy([&] {
              EXPECT_EQ(CodeOf([&] {
                          KyrSubdBuildProjectedWires(brep_->Body(), KyrSubdBooleanTrue,
                                                     KyrSubdBooleanFalse, &chains, nullptr);
                        }),
                        0u);
            }),
            "");
  Parameters()->_OperationType = KyrSubdOperationUnset;
  // Without configuration the level cannot be read.
  Parameters()->_SoftwareConfiguration = nullptr;
  EXPECT_EQ(CodeOf([&] {
              KyrSubdBuildProjectedWires(brep_->Body(), KyrSubdBooleanTrue, KyrSubdBooleanFalse,
                                         &chains, nullptr);
            }),
            kAbort);
  Parameters()->_SoftwareConfiguration = configuration_;
}

}  // namespace
