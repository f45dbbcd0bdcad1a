// The exported boolean utilities' own bodies.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "NewTopoProtectedUtilities.h"

namespace {

// A body is volumic when all its domains are of dimension 3: a closed cube is; a body without
// domain is not, nor one that holds a wire beside its lump.
TEST(NewTopoProtectedUtilitiesTest, IsVolumic_OnlyWhenEveryDomainIsAVolume) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep empty(factory);
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrTestBrep mixed(factory);
  mixed.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  mixed.MakeWire();
  struct Row {
    const char* name;
    KyrBody* body;
    unsigned char volumic;
  };
  for (const Row& row :
       {Row{"no domain", empty.BodyItf(), 0}, Row{"closed cube", cube.BodyItf(), 1},
        Row{"lump and wire", mixed.BodyItf(), 0}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(NewTopoProtectedUtilities::IsVolumic(row.body), row.volumic);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A body is without full cell unless a face of it holds a vertex in face or a full edge domain:
// the closed cube is, a shell whose face holds a vertex in face is not; no body is a null report.
TEST(NewTopoProtectedUtilitiesTest, IsBodyWithoutFull_FalseWithAVertexInAFace) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrTestBrep vertex(factory);
  KyrVqShell* shell = vertex.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(vertex.MakeVertexInFace().face, 1);
  vertex.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  struct Row {
    const char* name;
    KyrBody* body;
    int without;
  };
  for (const Row& row :
       {Row{"closed cube", cube.BodyItf(), 1}, Row{"vertex in face", vertex.BodyItf(), 0}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(NewTopoProtectedUtilities::IsBodyWithoutFull(row.body), row.without);
  }
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(NewTopoProtectedUtilities::IsBodyWithoutFull(nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

// The body mapping, the create-domains call, the relimitation by a volume and the splitting
// checks.
namespace {

class NewTopoProtectedUtilitiesBodies : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    configuration_->Release();
    ForgetOwedMembersMet();
  }
  // The number of bodies of the factory.
  int Bodies() const {
    int n = 0;
    for (KyrOrxObject* o = factory_.First(); o; o = factory_.Next(o))
      if (o->IsATypeOf(0x8000004u)) ++n;
    return n;
  }
  KyrListPtrKyrCell FacesOf(const KyrTestBrep::Solid& solid) const {
    KyrListPtrKyrCell cells;
    for (KyrVqFace* face : solid.faces) cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
    return cells;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

// Two faces of a one-shell body are one piece of surface when they share their whole border and
// their surfaces coincide inside it: two unit squares of the plane z = 0 on the same four edges
// are; a triangle on three of the square's edges, or a shell of one face or of two shells, are
// not (no confusion run); missing arguments are null reports.
TEST_F(NewTopoProtectedUtilitiesBodies, FacesHaveCommonBorderAndAreCoincident_Table) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  const std::vector<std::pair<double, double>> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<std::pair<double, double>> back = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const std::vector<std::pair<double, double>> triangle = {{0, 0}, {1, 0}, {1, 1}};
  auto shellOf = [](KyrTestBrep& brep, std::vector<KyrVqFace*> faces) {
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    short orientation = 1;
    for (KyrVqFace* face : faces) {
      shell->AddCellImpl(face, orientation);
      orientation = -orientation;
    }
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  };
  KyrTestBrep twin(factory_);
  shellOf(twin, {twin.MakeFace(origin, u, v, {square}), twin.MakeFace(origin, u, v, {back})});
  KyrTestBrep partial(factory_);
  shellOf(partial,
          {partial.MakeFace(origin, u, v, {square}), partial.MakeFace(origin, u, v, {triangle})});
  KyrTestBrep single(factory_);
  shellOf(single, {single.MakeFace(origin, u, v, {square})});
  KyrTestBrep cubes(factory_);
  cubes.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  cubes.MakeClosedBox({3, 0, 0}, {4, 1, 1});
  struct Row {
    const char* name;
    KyrBody* body;
    unsigned char answer;
  };
  for (const Row& row :
       {Row{"two squares on one border", twin.BodyItf(), 1},
        Row{"an edge of the first face not on the second", partial.BodyItf(), 0},
        Row{"a shell of one face", single.BodyItf(), 0}, Row{"two shells", cubes.BodyItf(), 0}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(NewTopoProtectedUtilities::FacesHaveCommonBorderAndAreCoincident(
                  &factory_, configuration_, row.body, 1e-6),
              row.answer);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(NewTopoProtectedUtilities::FacesHaveCommonBorderAndAreCoincident(&factory_, nullptr,
                                                                             twin.BodyItf(), 1e-6),
            0);
  EXPECT_EQ(NewTopoProtectedUtilities::FacesHaveCommonBorderAndAreCoincident(
                &factory_, configuration_, nullptr, 1e-6),
            0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// Two squares on one border, the second on the plane z = 0 turned about the x axis by less than
// the factory's resolution: their border is common, and the tolerance alone says whether the
// surfaces are one inside it (their interiors part by up to the sine of the turn).
TEST_F(NewTopoProtectedUtilitiesBodies, FacesHaveCommonBorderAndAreCoincident_ToleranceDecides) {
  const double turn = 0.4 * factory_.GetResolution();
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0), tilted(0, std::cos(turn), std::sin(turn));
  const std::vector<std::pair<double, double>> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<std::pair<double, double>> back = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  KyrTestBrep brep(factory_);
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  KyrVqFace* flat = brep.MakeFace(origin, u, v, {square});
  KyrVqFace* turned = brep.MakeFace(origin, u, tilted, {back});
  shell->AddCellImpl(flat, 1);
  shell->AddCellImpl(turned, -1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  ASSERT_EQ(brep.Body()->GetNbDomains(), 1);
  ASSERT_EQ(flat->GetSurface() == turned->GetSurface(), false);
  struct Row {
    double tolerance;
    unsigned char answer;
  };
  for (const Row& row : {Row{0.01 * turn, 0}, Row{10 * turn, 1}}) {
    SCOPED_TRACE(row.tolerance);
    EXPECT_EQ(NewTopoProtectedUtilities::FacesHaveCommonBorderAndAreCoincident(
                  &factory_, configuration_, brep.BodyItf(), row.tolerance),
              row.answer);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A copy maps onto its original, another box does not, one body given twice is an internal
// error written to the output; a missing body is a null report. Each answer is FALSE but the
// first.
TEST_F(NewTopoProtectedUtilitiesBodies, BodyMapping_CopyMapsOthersDoNot) {
  KyrTestBrep cube(factory_), copy(factory_), other(factory_);
  cube.MakeClosedCube();
  copy.MakeClosedCube();
  other.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 1));
  const double tolerance = factory_.GetResolution();
  KyrOrxOutput out;
  EXPECT_EQ(
      NewTopoProtectedUtilities::BodyMapping(copy.BodyItf(), cube.BodyItf(), tolerance, &out, 0),
      1);
  EXPECT_EQ(
      NewTopoProtectedUtilities::BodyMapping(other.BodyItf(), cube.BodyItf(), tolerance, &out, 0),
      0);
  EXPECT_EQ(out.GetText(), "");
  EXPECT_EQ(
      NewTopoProtectedUtilities::BodyMapping(cube.BodyItf(), cube.BodyItf(), tolerance, &out, 0),
      0);
  EXPECT_EQ(out.GetText(), "<** Internal Error result and computed are the same object !!\n");
  EXPECT_EQ(NewTopoProtectedUtilities::BodyMapping(nullptr, cube.BodyItf(), tolerance, &out, 0), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// No cell: no body. Cells in a new body or in the body given; the local journal copied into the
// journal given and handed to the journal of the data.
TEST_F(NewTopoProtectedUtilitiesBodies, CallCreateTopDomains_BodyAndJournals) {
  KyrTestBrep source(factory_);
  const KyrTestBrep::Solid solid = source.MakeClosedCube();
  KyrOrxJournalList dataJournal(configuration_);
  KyrTopData data(configuration_, &dataJournal);
  EXPECT_EQ(NewTopoProtectedUtilities::CallCreateTopDomains(
                &factory_, &data, KyrListPtrKyrCell(), KyrRawCollint(), nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(dataJournal.GetNumberOfChildren(), 0);

  const int before = Bodies();
  KyrOrxJournalList given(configuration_);
  KyrListPtrKyrDomain domains;
  KyrBody* made = NewTopoProtectedUtilities::CallCreateTopDomains(
      &factory_, &data, FacesOf(solid), KyrRawCollint(), &domains, &given, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, source.BodyItf());
  EXPECT_EQ(Bodies(), before + 1);
  EXPECT_GE(made->GetNbDomains(), 1);
  EXPECT_EQ(domains.Size(), made->GetNbDomains());
  ASSERT_EQ(dataJournal.GetNumberOfChildren(), 1) << "the local journal, nested";
  KyrOrxJournalList* local = dataJournal.Next()->CastToReportList();
  ASSERT_NE(local, nullptr);
  std::vector<KyrOrxJournalItem*> localItems, givenItems;
  local->CollectItems(localItems, true);
  given.CollectItems(givenItems, true);
  EXPECT_EQ(localItems.size(), givenItems.size());

  KyrTestBrep target(factory_);
  KyrTopData noJournal(configuration_, nullptr);
  EXPECT_EQ(
      NewTopoProtectedUtilities::CallCreateTopDomains(
          nullptr, &noJournal, FacesOf(solid), KyrRawCollint(), nullptr, nullptr, target.BodyItf()),
      target.BodyItf());
  EXPECT_GE(target.BodyItf()->GetNbDomains(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A segment inside the box is kept; one outside leaves an empty result, which is removed; a
// missing argument is a null report.
TEST_F(NewTopoProtectedUtilitiesBodies, RelimitByVolume_InsideKeptEmptyRemoved) {
  KyrTestBrep box(factory_);
  box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  struct Row {
    const char* name;
    KyrMathPoint from, to;
    bool kept;
  } rows[] = {{"Inside", KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 0.5, 0.5), true},
              {"Outside", KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5), false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep line(factory_);
    KyrVqWire* wire = line.Body()->CreateWireInContainer();
    wire->AddCellImpl(line.Edge(row.from, row.to), 1);
    line.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    const int before = Bodies();
    KyrOrxJournalList journal(configuration_);
    KyrBody* result = nullptr;
    const std::string stop = RunStopOf([&] {
      result = NewTopoProtectedUtilities::RelimitByVolume(&factory_, configuration_, box.BodyItf(),
                                                          line.BodyItf(), &journal);
    });
    ASSERT_EQ(stop, "");
    EXPECT_EQ(result != nullptr, row.kept);
    EXPECT_EQ(Bodies(), before + (row.kept ? 1 : 0)) << "no empty body stays";
  }
  EXPECT_EQ(NewTopoProtectedUtilities::RelimitByVolume(&factory_, configuration_, nullptr,
                                                       box.BodyItf(), nullptr),
            nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// The relimitation reports on its own journal; the caller's journal receives one nested copy of
// it, in which every edge cut for the result goes back to the segment it was cut from. A segment
// inside the box is kept whole, one that leaves it is cut at the face x = 2; without a journal
// the result is the same.
struct RelimitJournalRow {
  const char* name;
  KyrMathPoint from, to;
  double keptLength;
};

void PrintTo(const RelimitJournalRow& row, std::ostream* os) { *os << row.name; }

class NewTopoRelimitByVolumeJournal : public NewTopoProtectedUtilitiesBodies,
                                      public ::testing::WithParamInterface<RelimitJournalRow> {};

TEST_P(NewTopoRelimitByVolumeJournal, CallersJournal_HoldsOneNestedCopyOfTheOperatorsJournal) {
  const RelimitJournalRow& row = GetParam();
  KyrTestBrep box(factory_);
  box.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  for (const bool withJournal : {true, false}) {
    SCOPED_TRACE(withJournal ? "journal" : "no journal");
    KyrTestBrep line(factory_);
    KyrVqEdge* segment = line.Edge(row.from, row.to);
    KyrVqWire* wire = line.Body()->CreateWireInContainer();
    wire->AddCellImpl(segment, 1);
    line.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    KyrOrxJournalList journal(configuration_);
    KyrBody* result = nullptr;
    const std::string stop = RunStopOf([&] {
      result = NewTopoProtectedUtilities::RelimitByVolume(&factory_, configuration_, box.BodyItf(),
                                                          line.BodyItf(),
                                                          withJournal ? &journal : nullptr);
    });
    ASSERT_EQ(stop, "");
    ASSERT_NE(result, nullptr);
    KyrVqBody* vqResult = KyrOrxTopologyImpl::GetImplementVqBody(result);
    ASSERT_NE(vqResult, nullptr);
    KyrListPtrKyrCell edges;
    vqResult->GetAllCells(edges, 1);
    ASSERT_EQ(edges.Size(), 1);
    auto* edge = dynamic_cast<KyrVqEdge*>(KyrOrxTopologyImpl::GetImplementVqCell(edges[1]));
    ASSERT_NE(edge, nullptr);
    KyrVqVertex *start = nullptr, *end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    ASSERT_TRUE(start && end);
    const KyrMathPoint a = start->GetPoint()->GetMathPoint();
    EXPECT_NEAR(a.DistanceTo(end->GetPoint()->GetMathPoint()), row.keptLength, 1e-9);
    if (!withJournal) continue;
    ASSERT_EQ(journal.GetNumberOfChildren(), 1) << "one nested journal, nothing beside it";
    KyrOrxJournalList* nested = journal.Next()->CastToReportList();
    ASSERT_NE(nested, nullptr) << "the child is a journal, not an item";
    // A segment left whole stays the result's own edge, with nothing to report.
    if (edges[1] == segment->GetInterface()) continue;
    KyrListPtrKyrIOrxObject firsts;
    nested->FindFirsts(edges[1], firsts);
    EXPECT_EQ(firsts.Size(), 1);
    EXPECT_NE(firsts.Locate(segment->GetInterface()), 0)
        << "the result's edge comes from the segment";
  }
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, NewTopoRelimitByVolumeJournal,
    ::testing::Values(
        RelimitJournalRow{"Inside", KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 0.5, 0.5), 1.0},
        RelimitJournalRow{"Leaving", KyrMathPoint(1, 0.5, 0.5), KyrMathPoint(5, 0.5, 0.5), 1.0},
        RelimitJournalRow{"Across", KyrMathPoint(-1, 1, 1), KyrMathPoint(3, 1, 1), 2.0}),
    [](const ::testing::TestParamInfo<RelimitJournalRow>& info) { return info.param.name; });

// Shells: a closed one has no free edge and splits; an open shell whose free edges cross the
// inside of a box does not; no shell body splits. Every body made for the check goes again.
TEST_F(NewTopoProtectedUtilitiesBodies, VerifyShellsAreCompletelySplitting_FreeEdgesInside) {
  KyrTestBrep box(factory_), closed(factory_), open(factory_);
  box.MakeClosedBox(KyrMathPoint(-1, -1, -1), KyrMathPoint(3, 3, 3));
  closed.MakeClosedCube();
  open.MakeOpenShell();
  const int before = Bodies();
  struct Row {
    const char* name;
    KyrBody* shells;
    unsigned char splitting;
  } rows[] = {{"Closed", closed.BodyItf(), 1}, {"Open", open.BodyItf(), 0}, {"None", nullptr, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    unsigned char answer = 9;
    const std::string stop = RunStopOf([&] {
      answer = NewTopoProtectedUtilities::VerifyShellsAreCompletelySplitting(
          &factory_, configuration_, row.shells, box.BodyItf());
    });
    ASSERT_EQ(stop, "");
    EXPECT_EQ(answer, row.splitting);
    EXPECT_EQ(Bodies(), before);
  }
  EXPECT_EQ(NewTopoProtectedUtilities::VerifyShellsAreCompletelySplitting(&factory_, configuration_,
                                                                          open.BodyItf(), nullptr),
            0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Wires: a closed wire has no free end; an open wire whose ends lie on nothing of the other
// body does not split it; no wire body does. A domain that is not a wire is reported.
TEST_F(NewTopoProtectedUtilitiesBodies, VerifyWiresAreCompletelySplitting_FreeEnds) {
  KyrTestBrep other(factory_), loop(factory_), open(factory_), mixed(factory_);
  other.MakeClosedCube();
  KyrVqWire* ring = loop.Body()->CreateWireInContainer();
  const KyrMathPoint corners[3] = {KyrMathPoint(5, 0, 0), KyrMathPoint(6, 0, 0),
                                   KyrMathPoint(6, 1, 0)};
  for (int i = 0; i < 3; ++i) ring->AddCellImpl(loop.Edge(corners[i], corners[(i + 1) % 3]), 1);
  loop.Body()->AddDomain(static_cast<KyrDomain*>(ring->GetInterface()), 3);
  open.MakeWire();
  mixed.MakeClosedBox(KyrMathPoint(8, 0, 0), KyrMathPoint(9, 1, 1));
  struct Row {
    const char* name;
    KyrBody* wires;
    unsigned char splitting;
    int nullReports;
  } rows[] = {{"Closed", loop.BodyItf(), 1, 0},
              {"Open", open.BodyItf(), 0, 0},
              {"None", nullptr, 1, 0},
              {"NoWire", mixed.BodyItf(), 1, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(
        NewTopoProtectedUtilities::VerifyWiresAreCompletelySplitting(row.wires, other.BodyItf()),
        row.splitting);
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The relimitation through a temporary toolbox: two overlapping boxes give their common part
// (mode 1) or what the second keeps outside the first (mode -1); the toolbox leaves nothing in
// the factory but the result, and the inputs keep their domains. The first body relimits the
// second, as the toolbox's relimitation takes them.
TEST_F(NewTopoProtectedUtilitiesBodies, RelimitBody_ThroughATemporaryToolbox) {
  for (int mode : {1, -1}) {
    SCOPED_TRACE(mode);
    // A factory of the row's own: the toolbox makes it the engine-wide one while it lives.
    KyrGeoFactory factory;
    KyrTestBrep relimiting(factory), relimited(factory);
    relimiting.MakeClosedBox({0.5, 0, 0}, {1.5, 1, 1});
    relimited.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    KyrOrxJournalList journal(configuration_);
    KyrTopData data(configuration_, &journal);
    auto bodies = [&factory] {
      int n = 0;
      for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o))
        if (o->IsATypeOf(0x8000004u)) ++n;
      return n;
    };
    const int before = bodies();
    KyrBody* result = nullptr;
    const std::string stop = RunStopOf([&] {
      result = NewTopoProtectedUtilities::RelimitBody(&factory, &data, relimiting.BodyItf(),
                                                      relimited.BodyItf(), nullptr, mode, 1);
    });
    ASSERT_EQ(stop, "");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(bodies(), before + 1);
    EXPECT_EQ(relimiting.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(relimited.BodyItf()->GetNbDomains(), 1);
    KyrMathBox box;
    KyrOrxTopologyImpl::GetImplementVqBody(result)->GetBoundingBox(box);
    EXPECT_NEAR(box.GetLow().GetX(), mode == 1 ? 0.5 : 0.0, 1e-2);
    EXPECT_NEAR(box.GetHigh().GetX(), mode == 1 ? 1.0 : 0.5, 1e-2);
  }
  // The toolbox made the rows' factories the engine-wide one: the next test must not meet it.
  ::SetFactory(nullptr);
}

// The tag compaction of a factory: six points of which the second and fifth are removed and the
// last one carries a tag restored far above the others, so that the tags are neither dense nor
// all in the table's dense part. A compaction gives the four points left the tags 1 to 4 in their
// old order and the next point made the tag 5; a limit above the tag count, or a factory whose
// container is not ready, leaves every tag as it was.
TEST(NewTopoProtectedUtilitiesTest, TassTagsForWuz_CompactsOnlyFromTheLimitOn) {
  struct Row {
    const char* name;
    bool ready;      // the factory's container is made ready
    bool zeroLimit;  // the limit is 0; otherwise the tag count plus `offset`
    int offset;
    bool compacted;
  };
  const Row rows[] = {
      {"limit 0", true, true, 0, true},
      {"limit at the tag count", true, false, 0, true},
      {"limit below the tag count", true, false, -5, true},
      {"limit above the tag count", true, false, 1, false},
      {"container not ready", false, true, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    if (row.ready) KyrGeoFactoryProtected::InitRootContainer(&factory);
    std::vector<KyrCartesianPoint*> points;
    for (int i = 0; i < 6; ++i)
      points.push_back(factory.CreateCartesianPoint(KyrMathPoint(i, 0, 0)));
    ASSERT_TRUE(factory.RestoreTag(points[5], 100000));
    for (int i : {1, 4}) points[static_cast<std::size_t>(i)]->AddRef();
    factory.Remove(points[1]);
    factory.Remove(points[4]);
    const std::vector<KyrCartesianPoint*> kept = {points[0], points[2], points[3], points[5]};
    std::vector<int> before;
    for (KyrCartesianPoint* p : kept) before.push_back(p->GetTag());
    const int top = factory.GetTagCount();
    ASSERT_EQ(top, 100001);
    const unsigned int limit = row.zeroLimit ? 0u : static_cast<unsigned int>(top + row.offset);
    NewTopoProtectedUtilities::TassTagsForWuz(&factory, limit);
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const int expected = row.compacted ? static_cast<int>(i) + 1 : before[i];
      EXPECT_EQ(kept[i]->GetTag(), expected) << "point " << i;
      EXPECT_EQ(factory.FindObjectFromTag(expected), kept[i]) << "point " << i;
    }
    KyrCartesianPoint* next = factory.CreateCartesianPoint(KyrMathPoint(9, 9, 9));
    EXPECT_EQ(next->GetTag(), row.compacted ? 5 : 100001);
    EXPECT_EQ(factory.FindObjectFromTag(100000), row.compacted ? nullptr : kept[3]);
    points[1]->Release();
    points[4]->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  NewTopoProtectedUtilities::TassTagsForWuz(nullptr, 0);
}

}  // namespace

namespace {

// The first-level cells of a solid body are the faces of its shells, reached through the
// volumes of its lump: no volume, and none of the edges and vertices that bound the faces.
TEST(NewTopoProtectedUtilitiesTest, RetrieveFirstLevelCellsNoVolumes_FacesOfASolid) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  KyrTestBrep::Solid solid = cube.MakeClosedCube();
  KyrAdaptiveHashTable cells;
  NewTopoProtectedUtilities::RetrieveFirstLevelCellsNoVolumes(cells, cube.BodyItf());
  ASSERT_EQ(cells.Size(), static_cast<int>(solid.faces.size()));
  for (KyrVqFace* face : solid.faces) {
    EXPECT_TRUE(cells.Locate(face->GetInterface())) << face->GetTag();
  }
  for (KyrVqVolume* volume : solid.volumes) {
    EXPECT_FALSE(cells.Locate(volume->GetInterface()));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
