// The relimitation of isolated vertices by a trimming body: a vertex on the trimming body's
// boundary or on one of its open shells stays whatever the side asked for; inside or outside
// its volumes it stays on the side asked for and is journalled deleted on the other.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"

namespace {

// Each row puts one isolated vertex against the unit cube, closed or open, and runs RelimitVIV on
// it. The outcome is read from three places that must agree: the returned body, the number of
// objects in the factory and the items in the journal. The fixture owns all three sources, so its
// operator, journal and both breps work on the same factory and configuration. The last test
// builds its own set without the fixture, to try arguments the operator refuses.
struct VIVRow {
  const char* name;
  bool lump;  // the trimming body is the closed unit cube, else the open shell of the cube
  KyrMathPoint at;
  // 1 asks for the inside of the trimming body, -1 for the outside.
  int mode;
  bool kept;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of VIVRow;
// it makes a failure show the row's name.
void PrintTo(const VIVRow& row, std::ostream* os) { *os << row.name; }

class KyrRelimitVIVTest : public ::testing::TestWithParam<VIVRow> {
 protected:
  // The record is kept outside the fixture, so it is emptied first for the check in TearDown to
  // speak of this row alone.
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    configuration_->Release();
  }

  // A vertex-in-volume domain of `brep` on a new vertex at `at`.
  KyrVqVertex* AddIsolated(KyrTestBrep& brep, const KyrMathPoint& at) {
    KyrVqVertex* vertex = brep.Vertex(at);
    // The cast is unchecked: it relies on Vertex giving its vertices a macro point.
    static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(factory_.CreateCartesianPoint(at));
    KyrVqVertexInVolume* domain = brep.Body()->CreateVertexInVolumeInContainer();
    domain->AddCellImpl(vertex, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), 3);
    return vertex;
  }

  // Members are built in the order declared: the journal takes the configuration, the data take
  // both, and the breps take the factory.
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep trimming_{factory_};
  KyrTestBrep vertices_{factory_};
};

TEST_P(KyrRelimitVIVTest, KeepsTheVertexOnItsSideOrOnTheBoundary) {
  const VIVRow& row = GetParam();
  if (row.lump)
    trimming_.MakeClosedCube();
  else
    trimming_.MakeOpenShell();
  KyrVqVertex* vertex = AddIsolated(vertices_, row.at);
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  // Counted once the input is complete, so the difference is what RelimitVIV alone leaves behind:
  // one object when the vertex is kept, none when it is dropped.
  const int before = factory_.Size();
  KyrBody* result = t.RelimitVIV(trimming_.BodyItf(), vertices_.BodyItf(), row.mode);
  std::vector<KyrOrxJournalItem*> items;
  journal_.CollectItems(items);
  if (row.kept) {
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetNbDomains(), 1);
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(result->GetDomain(1));
    ASSERT_NE(domain, nullptr);
    // The same pointer is expected: the result holds the input's own vertex, not a copy at the
    // same place.
    EXPECT_EQ(domain->GetCellImpl(1), vertex);
    EXPECT_TRUE(KyrOrxTopologyImpl::GetImplementVqBody(result)->IsFrozen());
    EXPECT_EQ(factory_.Size(), before + 1);
    EXPECT_TRUE(items.empty());
  } else {
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(factory_.Size(), before) << "the empty result leaves the factory";
    // Fatal on a mismatch, because items[0] is read next.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), 26);
    ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
    // The engine's lists count from 1, and the journal names the vertex by its interface object.
    EXPECT_EQ(items[0]->GetFirstObjs()[1], vertex->GetInterface());
  }
  // The input keeps its domain.
  EXPECT_EQ(vertices_.BodyItf()->GetNbDomains(), 1);
}

// The point (0.5, 0.5, 0) lies in the plane z = 0 of the cube's bottom, so both modes keep it. An
// open shell encloses nothing, so (3, 3, 3) is dropped with mode 1. No name generator is passed,
// since these names have spaces and commas, which test names may not contain.
INSTANTIATE_TEST_SUITE_P(
    Vertices, KyrRelimitVIVTest,
    ::testing::Values(
        VIVRow{"inside, keeping the inside", true, KyrMathPoint(0.5, 0.5, 0.5), 1, true},
        VIVRow{"inside, keeping the outside", true, KyrMathPoint(0.5, 0.5, 0.5), -1, false},
        VIVRow{"outside, keeping the outside", true, KyrMathPoint(3, 3, 3), -1, true},
        VIVRow{"outside, keeping the inside", true, KyrMathPoint(3, 3, 3), 1, false},
        VIVRow{"on a face, keeping the inside", true, KyrMathPoint(0.5, 0.5, 0), 1, true},
        VIVRow{"on a face, keeping the outside", true, KyrMathPoint(0.5, 0.5, 0), -1, true},
        VIVRow{"on an open shell without volume", false, KyrMathPoint(0.5, 0.5, 0), 1, true},
        VIVRow{"off an open shell without volume", false, KyrMathPoint(3, 3, 3), 1, false}));

TEST(KyrRelimitVIVArgumentsTest, MissingBodyOrJournalIsTheInternalError) {
  KyrGeoFactory factory;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  {
    KyrTopData bare(configuration, nullptr);
    KyrTopologicalOperator t(&factory, &bare, nullptr, nullptr);
    EXPECT_TRUE(
        EndsInTheEngineInternalError([&] { t.RelimitVIV(brep.BodyItf(), brep.BodyItf(), 1); }));
  }
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  KyrTopologicalOperator t(&factory, &data, nullptr, nullptr);
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { t.RelimitVIV(nullptr, brep.BodyItf(), 1); }));
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { t.RelimitVIV(brep.BodyItf(), nullptr, 1); }));
  // A domain that is no isolated vertex.
  EXPECT_TRUE(
      EndsInTheEngineInternalError([&] { t.RelimitVIV(brep.BodyItf(), brep.BodyItf(), 1); }));
  // The checks above are all non-fatal, so a failing one still reaches this release.
  configuration->Release();
}

}  // namespace
