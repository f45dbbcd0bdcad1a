// The insertion of a missing vertex that falls inside a zone of a table: reported onto the
// zone's confused edge inside it, the zone is cut there and its pieces take its place in the
// table; reported onto one of its ends, nothing is cut and the vertex takes the model vertex of
// the limit that end stands for, unless the cut is forced.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "KyrError.h"
#include "KyrMacroPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"

namespace {

// Two limits stand for one place only when they lie at one parameter.
KyrSubdBoolean SameParameter(KyrSubdIntersectionVertex* x, KyrSubdIntersectionVertex* y) {
  KyrCrvParam px, py;
  x->GetCurveParameter(px);
  y->GetCurveParameter(py);
  return px.GetParam() == py.GetParam() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

class KyrSubdIVMissingInZoneTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubdHomogenizationTable::SetConfusionTest(&SameParameter);
    SetUpEdge();
  }
  void TearDown() override {
    KyrSubdHomogenizationTable::SetConfusionTest(nullptr);
    while (edge_->GetIsoDimContentsCount() > 0) {
      KyrSubdOccurence* zone = edge_->GetIsoDimContents()->Data()[0];
      if (KyrVqCell* model = zone->GetClass()) model->RemoveOccurence(zone, 0);
      edge_->UnlinkIsoDimContent(zone, 0);
      // No cell lists the zone any more: it goes here, with its limit vertices.
      try {
        zone->IsolateAndDelete();
      } catch (KyrError& error) {
        error.Flush();
        if (KyrSubdOccurence::IsLive(zone))
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(zone);
      }
    }
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A zone of the edge between its limits at `a` and `b` (parameters `from` and `to`): a
  // confused edge of the edge on a model edge over `geometry`, bounded by limit vertices whose
  // support points lie on `geometry`; the edge's table is filled with it.
  KyrSubdConfusedEdge* Zone(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b, double from,
                            double to, KyrEdgeCurve* geometry, KyrSubdHomogenizationTable& table) {
    auto* zone = new KyrSubdConfusedEdge();
    KyrVqEdge* model = ModelEdge();
    model->SetGeometry(geometry, 1);
    model->LinkOccurence(zone);
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    edge_->LinkIsoDimContent(zone, 0);
    zone->CreateLimitVertices(pline_, a, b, KyrSubdBooleanTrue);
    zone->GetStart()->SetSupportPoint(
        factory_.CreatePointOnEdgeCurve(pline_, KyrCrvParam(from), geometry));
    zone->GetEnd()->SetSupportPoint(
        factory_.CreatePointOnEdgeCurve(pline_, KyrCrvParam(to), geometry));
    table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(zone));
    return zone;
  }
  // A missing vertex at `t`, on a model vertex with a point of its own.
  KyrSubdIntersectionVertex* Missing(double t) {
    KyrSubdIntersectionVertex* missing = Linked(t);
    missing->GetVqVertex()->SetPoint(factory_.CreateMacroPoint(), 1);
    return missing;
  }
  // The report of `missing` into `table` in a union session, with `cut` as the forced cut; with
  // `garbage`, that collector, and with `container`, that container body, during the report.
  // `zoneLive`, when given, says whether `zone` still lived at the end of the report.
  int Report(KyrSubdIntersectionVertex* missing, KyrSubdHomogenizationTable& table, int cut,
             KyrSubdGarbageCollector* garbage = nullptr, KyrVqBody* container = nullptr,
             KyrSubdOccurence* zone = nullptr, bool* zoneLive = nullptr) {
    int answer = 0;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_OperationType = KyrSubdOperationUnion;
      if (container) parameters->_ContainerBody = container;
      if (garbage) parameters->_GarbageCollector = garbage;
      answer = KyrSubdIntersectionVertex::InsertMissing(missing, &table, -1, cut, -1);
      if (zoneLive) *zoneLive = KyrSubdOccurence::IsLive(zone);
      if (garbage) parameters->_GarbageCollector = nullptr;
      if (container) parameters->_ContainerBody = nullptr;
    });
    return answer;
  }
};

// A missing vertex a hair inside the zone [0.2, 0.8] from one of its ends.
struct ZoneEndRow {
  const char* name;
  double at;
  bool atStart;
};
const ZoneEndRow kZoneEndRows[] = {{"just after the start", 0.2 + 1e-9, true},
                                   {"just before the end", 0.8 - 1e-9, false}};

}  // namespace

// The zone [0.2, 0.8] lies on the edge as a confused edge bounded by its limit vertices, on a
// model edge of its own over the same line. A missing vertex just after the zone's start splits
// the zone by parameter, but reports onto the zone's start: the zone stays whole, and the vertex
// shares the model vertex of the start limit; likewise just before the end.
TEST_F(KyrSubdIVMissingInZoneTest, ReportOnAZoneEnd_SharesTheLimitsModelVertex) {
  for (const ZoneEndRow& row : kZoneEndRows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* a = Linked(0.2);
    KyrSubdIntersectionVertex* b = Linked(0.8);
    KyrSubdHomogenizationTable table(edge_, 1);
    KyrSubdConfusedEdge* zone = Zone(a, b, 0.2, 0.8, factory_.CreateEdgeCurve(pline_), table);
    KyrSubdIntersectionVertex* missing = Missing(row.at);
    const int answer = Report(missing, table, -1);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(missing->GetVqVertex(), (row.atStart ? a : b)->GetVqVertex());
    ASSERT_EQ(table.GetIntervals().GetCount(), 1) << "the zone is not cut";
    EXPECT_EQ(table.GetIntervals()[0]->Confusion, zone);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(zone));
    EXPECT_EQ(missing->GetContainer(), edge_) << "it stays inside the edge";
  }
}

// A missing vertex well inside the zone cuts the zone's confused edge there: the table holds
// the two pieces in its place, each between the vertex and one of the zone's limits.
TEST_F(KyrSubdIVMissingInZoneTest, ReportInsideAZone_CutsItInTwoPieces) {
  KyrTestBrep brep(factory_);
  KyrSubdIntersectionVertex* a = Linked(0.2);
  KyrSubdIntersectionVertex* b = Linked(0.8);
  KyrSubdHomogenizationTable table(edge_, 1);
  KyrSubdConfusedEdge* zone = Zone(a, b, 0.2, 0.8, curve_, table);
  KyrSubdIntersectionVertex* missing = Missing(0.5);
  bool zoneLive = true;
  KyrSubdGarbageCollector garbage;
  const int answer = Report(missing, table, -1, &garbage, brep.Body(), zone, &zoneLive);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(answer, 1);
  ASSERT_EQ(table.GetIntervals().GetCount(), 2);
  EXPECT_EQ(table.GetIntervals()[0]->InfLimit, a);
  EXPECT_EQ(table.GetIntervals()[1]->SupLimit, b);
  EXPECT_EQ(table.GetIntervals()[0]->SupLimit->GetVqVertex(), missing->GetVqVertex());
  EXPECT_EQ(table.GetIntervals()[1]->InfLimit->GetVqVertex(), missing->GetVqVertex());
  EXPECT_FALSE(zoneLive) << "the cut zone went to the collector";
}

// A zone over the whole edge, from a limit on its start vertex to one on its end vertex: a
// missing vertex reported onto one of the zone's ends leaves the inside of the edge for the
// bounding vertex there, with location 1 at the start and 2 at the end, takes the model vertex
// of the limit standing there, and nothing is cut.
TEST_F(KyrSubdIVMissingInZoneTest, ReportOnAnEndVertex_MovesTheVertexOntoItWithItsLocation) {
  struct Row {
    const char* name;
    double at;
    bool atStart;
  };
  const Row rows[] = {{"just after the start", 1e-9, true},
                      {"just before the end", 1 - 1e-9, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto onEnd = [&](double t, int kind) {
      KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(Point(t), pline_, kind);
      v->LinkOnEdgeByKind(edge_);
      ModelVertex()->LinkOccurence(v);
      Keep(v);
      return v;
    };
    KyrSubdIntersectionVertex* a = onEnd(0.0, 1);
    KyrSubdIntersectionVertex* b = onEnd(1.0, 2);
    ASSERT_EQ(a->GetContainer(), edge_->GetStart());
    ASSERT_EQ(b->GetContainer(), edge_->GetEnd());
    KyrSubdHomogenizationTable table(edge_, 1);
    KyrSubdConfusedEdge* zone = Zone(a, b, 0.0, 1.0, factory_.CreateEdgeCurve(pline_), table);
    KyrSubdIntersectionVertex* missing = Missing(row.at);
    KyrSubdGarbageCollector garbage;
    const int answer = Report(missing, table, -1, &garbage);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(missing->GetContainer(), row.atStart ? edge_->GetStart() : edge_->GetEnd());
    EXPECT_EQ(missing->GetCuttingKind(), row.atStart ? 1 : 2);
    EXPECT_EQ(missing->GetVqVertex(), (row.atStart ? a : b)->GetVqVertex());
    ASSERT_EQ(table.GetIntervals().GetCount(), 1) << "the zone is not cut";
    EXPECT_EQ(table.GetIntervals()[0]->Confusion, zone);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(zone));
  }
}

// With the cut forced, a report onto one of the zone's ends still cuts the zone there: the table
// holds the two pieces in its place, the vertex first takes the model vertex of the limit at
// that end, and the zone goes to the collector.
TEST_F(KyrSubdIVMissingInZoneTest, ReportOnAZoneEnd_WithTheCutForced_CutsTheZoneThere) {
  for (const ZoneEndRow& row : kZoneEndRows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrTestBrep brep(factory_);
    KyrSubdIntersectionVertex* a = Linked(0.2);
    KyrSubdIntersectionVertex* b = Linked(0.8);
    KyrSubdHomogenizationTable table(edge_, 1);
    KyrSubdConfusedEdge* zone = Zone(a, b, 0.2, 0.8, factory_.CreateEdgeCurve(pline_), table);
    KyrSubdIntersectionVertex* missing = Missing(row.at);
    bool zoneLive = true;
    KyrSubdGarbageCollector garbage;
    const int answer = Report(missing, table, 1, &garbage, brep.Body(), zone, &zoneLive);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(missing->GetVqVertex(), (row.atStart ? a : b)->GetVqVertex());
    ASSERT_EQ(table.GetIntervals().GetCount(), 2) << "the zone is cut all the same";
    EXPECT_EQ(table.GetIntervals()[0]->InfLimit, a);
    EXPECT_EQ(table.GetIntervals()[1]->SupLimit, b);
    EXPECT_EQ(table.GetIntervals()[0]->SupLimit->GetVqVertex(), missing->GetVqVertex());
    EXPECT_FALSE(zoneLive) << "the cut zone went to the collector";
  }
}

namespace {

// The zone [0.2, 0.8] of KyrSubdIVMissingInZoneTest with an intersection edge flattened onto
// it, linked to a twin: both intersection edges run along the zone's model edge between the
// model vertices of the zone's limits, and the zone's interval stands for the flattened one.
class KyrSubdIVMissingInFlattenedZoneTest : public KyrSubdIVMissingInZoneTest {
 protected:
  void TearDown() override {
    for (KyrSubdIntersectionEdge* made : made_)
      if (KyrSubdOccurence::IsLive(made)) {
        if (KyrSubdConfusedEdge* zone = made->GetFlattenedCE()) zone->SetFlattenedIE(nullptr);
        made->SetFlattenedCE(nullptr);
        if (KyrVqCell* model = made->GetClass()) model->RemoveOccurence(made, 0);
        KyrSubdOccurence* dead = made;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      }
    // What the insertions collected goes last: the edges above are read until then.
    garbage_.Flush();
    KyrSubdIVMissingInZoneTest::TearDown();
  }
  // An intersection edge from `a` to `b` (parameters `from` and `to`) on `model`.
  KyrSubdIntersectionEdge* Along(KyrVqEdge* model, KyrSubdIntersectionVertex* a,
                                 KyrSubdIntersectionVertex* b, double from, double to) {
    auto* made = new KyrSubdIntersectionEdge(pline_, Point(from), Point(to));
    made->GetStart()->SetClass(a->GetVqVertex());
    made->GetEnd()->SetClass(b->GetVqVertex());
    made->SetOriVsClass(KyrSubdBooleanTrue);
    made->SetPositions(0, 1, 0, 1);
    model->LinkOccurence(made);
    made_.push_back(made);
    return made;
  }
  // The zone [0.2, 0.8] on the fixture's curve between new limits at its ends, filled into
  // `table`.
  struct ZoneAndLimits {
    KyrSubdIntersectionVertex* a;
    KyrSubdIntersectionVertex* b;
    KyrSubdConfusedEdge* zone;
  };
  ZoneAndLimits ZoneOnTheCurve(KyrSubdHomogenizationTable& table) {
    KyrSubdIntersectionVertex* a = Linked(0.2);
    KyrSubdIntersectionVertex* b = Linked(0.8);
    return {a, b, Zone(a, b, 0.2, 0.8, curve_, table)};
  }
  // The flattened intersection edge of `zone` and its twin.
  std::pair<KyrSubdIntersectionEdge*, KyrSubdIntersectionEdge*> Flatten(
      KyrSubdConfusedEdge* zone, KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
    auto* model = zone->GetClass()->CastToEdge();
    KyrSubdIntersectionEdge* flattened = Along(model, a, b, 0.2, 0.8);
    KyrSubdIntersectionEdge* twin = Along(model, a, b, 0.2, 0.8);
    flattened->SetInter(twin);
    twin->SetInter(flattened);
    flattened->SetFlattenedCE(zone);
    zone->SetFlattenedIE(flattened);
    return {flattened, twin};
  }

  // The insertion of `missing` into `table` in a union session over `container`, with
  // `cuttings` as the session's list of cutting edges and, when given, `configuration` instead
  // of the fixture's.
  int Insert(KyrSubdIntersectionVertex* missing, KyrSubdHomogenizationTable& table,
             KyrSubdArrayOccurenceP* cuttings, KyrVqBody* container,
             KyrSoftwareConfiguration* configuration = nullptr) {
    int answer = 0;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      if (configuration) parameters->SetConfiguration(configuration);
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_ContainerBody = container;
      parameters->_GarbageCollector = &garbage_;
      parameters->_CurrentOccurences = cuttings;
      answer = KyrSubdIntersectionVertex::InsertMissing(missing, &table, -1, -1, -1);
      parameters->_CurrentOccurences = nullptr;
      parameters->_GarbageCollector = nullptr;
      parameters->_ContainerBody = nullptr;
    });
    return answer;
  }
  // The flattened intersection edges of the table's zones, in order; they and their twins are
  // released at the end.
  std::vector<KyrSubdIntersectionEdge*> FlattenedPieces(KyrSubdHomogenizationTable& table) {
    std::vector<KyrSubdIntersectionEdge*> pieces;
    for (int i = 0; i < table.GetIntervals().GetCount(); ++i) {
      KyrSubdConfusedEdge* zone = table.GetIntervals()[i]->Confusion;
      KyrSubdIntersectionEdge* piece = zone ? zone->GetFlattenedIE() : nullptr;
      if (!piece) continue;
      pieces.push_back(piece);
      made_.push_back(piece);
      if (piece->GetInter()) made_.push_back(piece->GetInter());
    }
    return pieces;
  }

  std::vector<KyrSubdIntersectionEdge*> made_;
  KyrSubdGarbageCollector garbage_;
};

}  // namespace

// A missing vertex inside a zone whose flattened intersection edge stands for it cuts that
// edge: when the session's list of cutting edges held the edge, the two pieces take its place
// there; when it held the twin only, the pieces' twins do; when it held neither, nothing is
// added. The pieces made during the cut are in the list only as the upkeep puts them there.
TEST_F(KyrSubdIVMissingInFlattenedZoneTest, CutFlattenedEdge_ThePiecesTakeItsPlaceInTheCuttings) {
  struct Row {
    const char* name;
    bool edgeListed;
    bool twinListed;
  };
  const Row rows[] = {{"the edge listed", true, false},
                      {"the twin listed", false, true},
                      {"neither listed", false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrTestBrep brep(factory_);
    KyrSubdHomogenizationTable table(edge_, 1);
    auto [a, b, zone] = ZoneOnTheCurve(table);
    auto [flattened, twin] = Flatten(zone, a, b);
    KyrSubdIntersectionVertex* missing = Missing(0.5);
    KyrSubdArrayOccurenceP cuttings;
    KyrSubdOccurence* other = a;  // a cutting that stays where it was
    cuttings.Add(other);
    if (row.edgeListed) cuttings.Add(flattened);
    if (row.twinListed) cuttings.Add(twin);
    const int answer = Insert(missing, table, &cuttings, brep.Body());
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, 1);
    ASSERT_EQ(table.GetIntervals().GetCount(), 2) << "one interval per piece";
    std::vector<KyrSubdIntersectionEdge*> pieces = FlattenedPieces(table);
    ASSERT_EQ(pieces.size(), 2u) << "each zone piece has its flattened piece";
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(pieces[i]->GetFlattenedCE(), table.GetIntervals()[i]->Confusion)
          << "and that piece its zone";
    std::vector<KyrSubdOccurence*> expected{other};
    for (KyrSubdIntersectionEdge* piece : pieces) {
      if (row.edgeListed) {
        expected.push_back(piece);
      } else if (row.twinListed) {
        expected.push_back(piece->GetInter());
      }
    }
    std::vector<KyrSubdOccurence*> listed;
    for (int i = 0; i < cuttings.GetCount(); ++i) listed.push_back(cuttings[i]);
    EXPECT_EQ(listed, expected);
  }
}

// The flattened edge and its twin stand positioned (POSITIVE, NEGATIVE on each side) when the
// missing vertex cuts them. From the level at which an intersection edge cut by a vertex forgets
// its positions on, both pieces and their twins have all four side positions UNKNOWN; below it
// they keep what the cut gave them, the positions of the edges they were cut from.
TEST_F(KyrSubdIVMissingInFlattenedZoneTest,
       CutFlattenedEdge_ThePiecesForgetTheirPositionsFromTheLevelOn) {
  struct Row {
    const char* name;
    int level;
    int32_t positions[4];
  };
  const Row rows[] = {
      {"at the level", KyrOrxVersionLevel_Boolean_IEcutByIV_RI658583, {4, 4, 4, 4}},
      {"below it", KyrOrxVersionLevel_Boolean_IEcutByIV_RI658583 - 1, {0, 1, 0, 1}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrTestBrep brep(factory_);
    KyrSubdHomogenizationTable table(edge_, 1);
    auto [a, b, zone] = ZoneOnTheCurve(table);
    Flatten(zone, a, b);
    KyrSubdIntersectionVertex* missing = Missing(0.5);
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    const int answer = Insert(missing, table, nullptr, brep.Body(), configuration);
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, 1);
    std::vector<KyrSubdIntersectionEdge*> pieces = FlattenedPieces(table);
    ASSERT_EQ(pieces.size(), 2u);
    for (KyrSubdIntersectionEdge* piece : pieces) {
      for (KyrSubdIntersectionEdge* edge : {piece, piece->GetInter()}) {
        ASSERT_NE(edge, nullptr);
        const int32_t got[4] = {edge->GetBeforVsBefor(), edge->GetBeforVsAfter(),
                                edge->GetAfterVsBefor(), edge->GetAfterVsAfter()};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(got[k], row.positions[k]) << "position " << k;
      }
    }
  }
}

// The zone [0.2, 0.8] paired with an intersection edge along it (the edge that an intersection
// laid on the edge's curve), with or without a twin of that edge: the zone's own disconnection
// takes only a confused partner, so a missing vertex inside the zone cuts the intersection edge,
// whose disconnection cuts the zone with it. The table then holds the two zone pieces, each the
// partner of one piece of the intersection edge, and the twin is cut with it.
TEST_F(KyrSubdIVMissingInFlattenedZoneTest, CutZonePairedWithAnIntersectionEdge_CutsThroughIt) {
  for (const bool withTwin : {false, true}) {
    SCOPED_TRACE(withTwin ? "with a twin" : "without twin");
    ForgetOwedMembersMet();
    KyrTestBrep brep(factory_);
    KyrSubdHomogenizationTable table(edge_, 1);
    auto [a, b, zone] = ZoneOnTheCurve(table);
    auto* model = zone->GetClass()->CastToEdge();
    KyrSubdIntersectionEdge* partner = Along(model, a, b, 0.2, 0.8);
    partner->LinkConfusedEdge(zone, KyrSubdBooleanTrue);
    KyrSubdIntersectionEdge* twin = nullptr;
    if (withTwin) {
      twin = Along(model, a, b, 0.2, 0.8);
      partner->SetInter(twin);
      twin->SetInter(partner);
    }
    KyrSubdIntersectionVertex* missing = Missing(0.5);
    int answer = 0;
    const unsigned code = KyrTestModel::SubdCodeOf(
        [&] { answer = Insert(missing, table, nullptr, brep.Body()); });
    EXPECT_EQ(code, 0u) << "the cut goes through";
    EXPECT_TRUE(NoOwedMemberMet());
    if (code != 0) continue;
    EXPECT_EQ(answer, 1);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(zone)) << "the cut zone went to the collector";
    EXPECT_FALSE(KyrSubdOccurence::IsLive(partner)) << "and so did the cut intersection edge";
    ASSERT_EQ(table.GetIntervals().GetCount(), 2) << "one interval per piece";
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      KyrSubdConfusedEdge* piece = table.GetIntervals()[i]->Confusion;
      ASSERT_TRUE(KyrSubdOccurence::IsLive(piece));
      KyrSubdEdge* paired = piece->GetConfusedEdge();
      KyrSubdIntersectionEdge* ie = paired ? paired->CastToIntersectionEdge() : nullptr;
      ASSERT_NE(ie, nullptr) << "each zone piece is paired with a piece of the intersection edge";
      EXPECT_EQ(ie->GetConfusedEdge(), piece);
      made_.push_back(ie);
      KyrSubdIntersectionEdge* inter = ie->GetInter();
      EXPECT_EQ(inter != nullptr, withTwin) << "a twin is cut along";
      if (inter) {
        EXPECT_TRUE(KyrSubdOccurence::IsLive(inter));
        made_.push_back(inter);
      }
    }
    EXPECT_EQ(table.GetIntervals()[0]->InfLimit, a);
    EXPECT_EQ(table.GetIntervals()[1]->SupLimit, b);
  }
}
