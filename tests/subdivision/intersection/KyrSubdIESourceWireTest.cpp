// The wires an intersection edge's sources come from: the one wire of all its projection
// records' containers, and the wire of the edge curve its linked edge was laid down from.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqWire.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// Edge curves on two wires of one body and on none, the confused edges that hold their
// projected parts, and the intersection edges those confused edges were projected onto.
class KyrSubdIESourceWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    wire_ = brep_.MakeWire();
    other_ = brep_.Body()->CreateWireInContainer();
    onWire_ = Curve(wire_);
    alsoOnWire_ = Curve(wire_);
    onOther_ = Curve(other_);
    onNone_ = Curve(nullptr);
  }
  void TearDown() override {
    for (auto& edge : edges_) {
      edge->SetProjectionSources(nullptr);
      edge->SetInter(nullptr);
      edge->SetConfusedEdge(nullptr);
      edge->SetContainer(nullptr);
    }
    for (auto& confused : confused_) confused->ResetContainer();
    for (auto& curve : curves_) curve->SetEdgeDomain(nullptr);
    plain_.SetEdgeDomain(nullptr);
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSubdEdgeCurve* Curve(KyrVqWire* wire) {
    curves_.push_back(std::make_unique<KyrSubdEdgeCurve>());
    curves_.back()->SetEdgeDomain(wire);
    return curves_.back().get();
  }
  // A confused edge contained in `container` (none when null).
  KyrSubdConfusedEdge* HeldBy(KyrSubdOccurence* container) {
    confused_.push_back(std::make_unique<KyrSubdConfusedEdge>());
    if (container) confused_.back()->SetContainer(container);
    return confused_.back().get();
  }
  KyrSubdIntersectionEdge* IE() {
    edges_.push_back(std::make_unique<KyrSubdIntersectionEdge>());
    return edges_.back().get();
  }
  // An edge with one projection record per source in `sources` (a null entry: a missing
  // record); without records at all when `records` is false.
  KyrSubdIntersectionEdge* ProjectedFrom(const std::vector<KyrSubdOccurence*>& sources,
                                         bool records = true) {
    KyrSubdIntersectionEdge* edge = IE();
    if (!records) return edge;
    auto* array = new KyrSubdArrayProjectionDataP();
    for (KyrSubdOccurence* source : sources)
      array->Add(source ? new KyrSubdProjectionData(nullptr, source) : nullptr);
    edge->SetProjectionSources(array);
    return edge;
  }
  // Links `edge` to a new intersection edge lying in `confused`.
  void LaidIn(KyrSubdIntersectionEdge* edge, KyrSubdEdge* confused) {
    KyrSubdIntersectionEdge* inter = IE();
    inter->SetConfusedEdge(confused);
    edge->SetInter(inter);
    inter->SetInter(edge);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqWire* wire_ = nullptr;
  KyrVqWire* other_ = nullptr;
  KyrSubdEdgeCurve* onWire_ = nullptr;
  KyrSubdEdgeCurve* alsoOnWire_ = nullptr;
  KyrSubdEdgeCurve* onOther_ = nullptr;
  KyrSubdEdgeCurve* onNone_ = nullptr;
  KyrSubdBoundingEdge plain_;  // a bounding edge that is no edge curve, put on a wire
  std::vector<std::unique_ptr<KyrSubdEdgeCurve>> curves_;
  std::vector<std::unique_ptr<KyrSubdConfusedEdge>> confused_;
  std::vector<std::unique_ptr<KyrSubdIntersectionEdge>> edges_;
};

}  // namespace

// The projection wire is the one wire of every source's container; no records, a container on
// no wire (wherever it stands) and containers on two wires give none. The source wire answers
// the projection wire when there is one.
TEST_F(KyrSubdIESourceWireTest, ProjectionWire_OnlyWhenEverySourceAgrees) {
  struct Row {
    const char* name;
    std::vector<KyrSubdEdgeCurve*> containers;
    bool records;
    KyrVqWire* expected;
  };
  const Row rows[] = {
      {"no records", {}, false, nullptr},
      {"empty records", {}, true, nullptr},
      {"one source", {onWire_}, true, wire_},
      {"two sources on one wire", {onWire_, alsoOnWire_}, true, wire_},
      {"two wires", {onWire_, onOther_}, true, nullptr},
      {"the second on no wire", {onWire_, onNone_}, true, nullptr},
      {"the first on no wire", {onNone_, onWire_}, true, nullptr},
      {"the other wire alone", {onOther_}, true, other_},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<KyrSubdOccurence*> sources;
    for (KyrSubdEdgeCurve* container : row.containers) sources.push_back(HeldBy(container));
    KyrSubdIntersectionEdge* edge = ProjectedFrom(sources, row.records);
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(edge->RetrieveProjectionWire(), row.expected); }),
              "");
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(edge->RetrieveSourceWire(), row.expected); }), "");
  }
}

// A missing record, a dead source, a source without container or with a dead one are broken
// records, even behind a first record that already names a wire.
TEST_F(KyrSubdIESourceWireTest, ProjectionWire_BrokenRecordsAreRefused) {
  KyrSubdEdgeCurve* dead = Curve(wire_);
  dead->SetCollectorMark(1);
  KyrSubdConfusedEdge* deadSource = HeldBy(onWire_);
  deadSource->SetCollectorMark(1);
  struct Row {
    const char* name;
    KyrSubdOccurence* second;  // null: a missing record
  };
  const Row rows[] = {{"missing record", nullptr},
                      {"dead source", deadSource},
                      {"source without container", HeldBy(nullptr)},
                      {"dead container", HeldBy(dead)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionEdge* edge = ProjectedFrom({HeldBy(onWire_), row.second});
    EXPECT_EQ(SubdCodeOf([&] { edge->RetrieveProjectionWire(); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { edge->RetrieveSourceWire(); }), kAbort);
    if (!row.second) edge->GetProjectionSources()->RemoveByIndex(1);  // the edge's release refuses it
  }
  deadSource->SetCollectorMark(0);
  dead->SetCollectorMark(0);
}

// Without a projection wire, the source wire is that of the edge curve holding the confused
// edge the linked edge lies in; any other link gives none.
TEST_F(KyrSubdIESourceWireTest, SourceWire_FromTheLinkedEdgesEdgeCurve) {
  plain_.SetEdgeDomain(other_);
  KyrSubdIntersectionEdge* inCurve = IE();  // an engine edge in an edge curve, no confused edge
  inCurve->SetContainer(onOther_);
  struct Row {
    const char* name;
    bool linked;
    KyrSubdEdge* confused;  // the linked edge's confused edge
    std::vector<KyrSubdEdgeCurve*> projected;  // containers of the edge's own sources
    KyrVqWire* expected;
  };
  const Row rows[] = {
      {"no linked edge", false, nullptr, {}, nullptr},
      {"linked edge in no confused edge", true, nullptr, {}, nullptr},
      {"confused edge in an edge curve on a wire", true, HeldBy(onOther_), {}, other_},
      {"edge curve on no wire", true, HeldBy(onNone_), {}, nullptr},
      {"confused edge without container", true, HeldBy(nullptr), {}, nullptr},
      {"container on a wire, no edge curve", true, HeldBy(&plain_), {}, nullptr},
      {"linked edge in an edge held by an edge curve", true, inCurve, {}, nullptr},
      {"the projection wire first", true, HeldBy(onOther_), {onWire_}, wire_},
      {"sources on two wires", true, HeldBy(onOther_), {onWire_, onOther_}, other_},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<KyrSubdOccurence*> sources;
    for (KyrSubdEdgeCurve* container : row.projected) sources.push_back(HeldBy(container));
    KyrSubdIntersectionEdge* edge = ProjectedFrom(sources, !sources.empty());
    if (row.linked) LaidIn(edge, row.confused);
    EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(edge->RetrieveSourceWire(), row.expected); }), "");
  }
}
