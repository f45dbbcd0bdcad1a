// The relimitation of wires by the volumes of a trimming body: the pieces on the side asked
// for make new wires; the other pieces are journalled deleted with their free ends.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

struct WireRow {
  const char* name;
  std::vector<KyrMathPoint> corners;  // the polyline wire, against the unit cube
  int mode;
  int wires;  // of the result (0: no result)
  int edges;
  int deleted;         // deletion items
  int deletedObjects;  // cells they name: the piece's edges and its free ends, no cut vertex
};

void PrintTo(const WireRow& row, std::ostream* os) { *os << row.name; }

class KyrRelimitWiresTest : public ::testing::TestWithParam<WireRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  void Polyline(const std::vector<KyrMathPoint>& corners) {
    KyrVqWire* wire = line_.Body()->CreateWireInContainer();
    for (std::size_t i = 1; i < corners.size(); ++i)
      wire->AddCellImpl(line_.Edge(corners[i - 1], corners[i]), 1);
    line_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  }
  // The number of items of `type` and the number of objects they name before the operation.
  std::pair<int, int> Items(int type) const {
    std::vector<KyrOrxJournalItem*> items;
    journal_.CollectItems(items);
    std::pair<int, int> count{0, 0};
    for (KyrOrxJournalItem* item : items) {
      if (item->GetType() != type) continue;
      ++count.first;
      count.second += item->GetFirstObjs().Size();
    }
    return count;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep box_{factory_};
  KyrTestBrep line_{factory_};
};

TEST_P(KyrRelimitWiresTest, KeepsThePiecesOfTheSideAskedFor) {
  const WireRow& row = GetParam();
  box_.MakeClosedCube();
  Polyline(row.corners);
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrBody* result = t.RelimitWires(box_.BodyItf(), line_.BodyItf(), row.mode);
  EXPECT_EQ(line_.BodyItf()->GetNbDomains(), 1) << "the input keeps its wire";
  if (row.wires == 0) {
    EXPECT_EQ(result, nullptr);
  } else {
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetNbDomains(), row.wires);
    KyrListPtrKyrCell edges;
    KyrOrxTopologyImpl::GetImplementVqBody(result)->GetAllCells(edges, 1);
    EXPECT_EQ(edges.Size(), row.edges);
    EXPECT_TRUE(KyrOrxTopologyImpl::GetImplementVqBody(result)->IsFrozen());
  }
  EXPECT_EQ(Items(26), std::make_pair(row.deleted, row.deletedObjects));
}

INSTANTIATE_TEST_SUITE_P(
    Wires, KyrRelimitWiresTest,
    ::testing::Values(
        WireRow{"apart, keeping the outside", {{5, 0, 0}, {6, 0, 0}}, -1, 1, 1, 0, 0},
        WireRow{"apart, keeping the inside", {{5, 0, 0}, {6, 0, 0}}, 1, 0, 0, 1, 3},
        WireRow{"through, keeping the inside", {{-1, 0.5, 0.5}, {2, 0.5, 0.5}}, 1, 1, 1, 2, 4},
        WireRow{"through, keeping the outside", {{-1, 0.5, 0.5}, {2, 0.5, 0.5}}, -1, 2, 2, 1, 1},
        WireRow{"inside, keeping the inside", {{0.25, 0.5, 0.5}, {0.75, 0.5, 0.5}}, 1, 1, 1, 0, 0},
        // The wire ends on a face: it is cut at its own end vertex, so that it makes one piece,
        // outside, whose cut end is not journalled with it.
        WireRow{
            "touching a face, keeping the inside", {{0.5, -1, 0.5}, {0.5, 0, 0.5}}, 1, 0, 0, 1, 2},
        WireRow{"touching a face, keeping the outside",
                {{0.5, -1, 0.5}, {0.5, 0, 0.5}},
                -1,
                1,
                1,
                0,
                0},
        // A wire lying on a face is confused with it from one end to the other: one piece on the
        // boundary, kept with either mode.
        WireRow{"on a face, keeping the inside", {{0.25, 0, 0.5}, {0.75, 0, 0.5}}, 1, 1, 1, 0, 0},
        WireRow{"on a face, keeping the outside", {{0.25, 0, 0.5}, {0.75, 0, 0.5}}, -1, 1, 1, 0, 0},
        // Along a face, then into the cube: the boundary piece and the inside piece make one new
        // wire; keeping the outside, the inside piece goes with its free end.
        WireRow{"along a face then in, keeping the inside",
                {{0.25, 0, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0.5}},
                1,
                1,
                2,
                0,
                0},
        WireRow{"along a face then in, keeping the outside",
                {{0.25, 0, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0.5}},
                -1,
                1,
                1,
                1,
                2},
        // In the plane of a face, across one of its edges onto it: cut at the edge, the
        // boundary piece stays with either mode and the piece outside only when asked for.
        WireRow{"across an edge onto a face, keeping the inside",
                {{-1, 0, 0.5}, {0.5, 0, 0.5}},
                1,
                1,
                1,
                1,
                2},
        WireRow{"across an edge onto a face, keeping the outside",
                {{-1, 0, 0.5}, {0.5, 0, 0.5}},
                -1,
                1,
                2,
                0,
                0},
        // Closed wires (the last corner is the first). A triangle laid on a face is cut at its
        // corners, which the intersection matched with the face, but its pieces are all on the
        // boundary and make one closed wire again.
        WireRow{"a triangle on a face, keeping the inside",
                {{0.25, 0, 0.25}, {0.75, 0, 0.25}, {0.5, 0, 0.75}, {0.25, 0, 0.25}},
                1,
                1,
                3,
                0,
                0},
        WireRow{"a triangle on a face, keeping the outside",
                {{0.25, 0, 0.25}, {0.75, 0, 0.25}, {0.5, 0, 0.75}, {0.25, 0, 0.25}},
                -1,
                1,
                3,
                0,
                0},
        // In the plane of a face, across one of its edges: the stretch on the face is one wire
        // of three edges, whichever corner the wire starts at; keeping the outside, the whole
        // triangle stays, closed.
        WireRow{"a triangle across an edge of a face, from a corner on it, keeping the inside",
                {{0.5, 0, 0.25}, {0.25, 0, 0.75}, {-0.25, 0, 0.25}, {0.5, 0, 0.25}},
                1,
                1,
                3,
                1,
                2},
        WireRow{"a triangle across an edge of a face, from a corner on it, keeping the outside",
                {{0.5, 0, 0.25}, {0.25, 0, 0.75}, {-0.25, 0, 0.25}, {0.5, 0, 0.25}},
                -1,
                1,
                5,
                0,
                0},
        WireRow{"a triangle across an edge of a face, from its corner off it, keeping the inside",
                {{-0.25, 0, 0.25}, {0.5, 0, 0.25}, {0.25, 0, 0.75}, {-0.25, 0, 0.25}},
                1,
                1,
                3,
                1,
                2},
        // Across two edges of the face: two stretches on the face, two wires.
        WireRow{"a triangle across two edges of a face, from its corner on it, keeping the inside",
                {{0.5, 0, 0.75}, {-0.25, 0, 0.25}, {1.25, 0, 0.25}, {0.5, 0, 0.75}},
                1,
                2,
                3,
                2,
                4},
        // Along a face, out of the cube and back in through the same face: the piece inside and
        // the one on the face meet where the walk starts and make one wire.
        WireRow{"closed, along a face, out and back in, keeping the inside",
                {{0.25, 0, 0.5}, {0.5, 0, 0.5}, {0.5, -0.5, 0.5}, {0.75, 0.5, 0.5}, {0.25, 0, 0.5}},
                1,
                1,
                3,
                1,
                2},
        WireRow{"closed, along a face, out and back in, keeping the outside",
                {{0.25, 0, 0.5}, {0.5, 0, 0.5}, {0.5, -0.5, 0.5}, {0.75, 0.5, 0.5}, {0.25, 0, 0.5}},
                -1,
                1,
                3,
                1,
                2},
        WireRow{"closed, out of a face, back in and along it, keeping the outside",
                {{0.5, 0, 0.5}, {0.5, -0.5, 0.5}, {0.75, 0.5, 0.5}, {0.25, 0, 0.5}, {0.5, 0, 0.5}},
                -1,
                1,
                3,
                1,
                2}));

// A trimming body without volumes (an open shell) cuts nothing and positions nothing: the one
// piece of a wire running through it is ambiguous. The error is located on a body built from
// the origin of the piece's edge, for a frozen input and for a modifiable one; the factory then
// closes cleanly.
class KyrRelimitWiresWithoutVolumesTest : public ::testing::TestWithParam<bool> {
 protected:
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  }
};

TEST_P(KyrRelimitWiresWithoutVolumesTest, AnAmbiguousPieceIsTheInputErrorLocatedOnItsEdge) {
  ForgetOwedMembersMet();
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrGeoFactory factory;
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    KyrTestBrep box(factory);
    KyrTestBrep line(factory);
    box.MakeOpenShell();
    KyrVqWire* wire = line.Body()->CreateWireInContainer();
    KyrVqEdge* input = line.Edge({-1, 0.5, 0.5}, {2, 0.5, 0.5});
    wire->AddCellImpl(input, 1);
    line.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    if (GetParam()) {
      box.Body()->Freeze();
      line.Body()->Freeze();
    }
    KyrTopologicalOperator t(&factory, &data, nullptr, nullptr);
    bool raised = false;
    try {
      t.RelimitWires(box.BodyItf(), line.BodyItf(), 1);
    } catch (KyrTopOpInError& error) {
      raised = true;
      EXPECT_EQ(error.GetMessageId(), "TopOpInRelimitByVolumeAmbiguousWirePositionning_ERR_6269");
      ASSERT_EQ(error.GetDiagnosisCount(), 1);
      KyrListPtrKyrBody locations, inputs, contexts;
      error.GetDiagnosisList()[1]->GetLocationWithInputBodies(locations, inputs, contexts);
      ASSERT_EQ(locations.Size(), 1);
      KyrListPtrKyrCell edges;
      KyrOrxTopologyImpl::GetImplementVqBody(locations[1])->GetAllCells(edges, 1);
      ASSERT_EQ(edges.Size(), 1);
      // A frozen input keeps its edge, which the error then shows.
      if (GetParam()) {
        EXPECT_EQ(edges[1], input->GetInterface());
      }
    }
    EXPECT_TRUE(raised);
    ::SetFactory(nullptr);
  }
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(Inputs, KyrRelimitWiresWithoutVolumesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Frozen" : "Modifiable");
                         });

TEST(KyrRelimitWiresArgumentsTest, ABodyOfOtherDomainsIsTheInternalError) {
  KyrGeoFactory factory;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  KyrTestBrep box(factory);
  box.MakeClosedCube();
  KyrTopologicalOperator t(&factory, &data, nullptr, nullptr);
  EXPECT_TRUE(
      EndsInTheEngineInternalError([&] { t.RelimitWires(box.BodyItf(), box.BodyItf(), 1); }));
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { t.RelimitWires(nullptr, box.BodyItf(), 1); }));
  configuration->Release();
  ::SetFactory(nullptr);
}

}  // namespace
