// The relimitation of a face/face pair: drivers with nothing to relimit, the side from which the
// one confused face of two faces on identical surfaces is relimited, and the session's own
// working lists, which a relimitation uses and leaves in place.

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "KyrSubdPlanarPairTest.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdParameters.h"
#include "KyrSurface.h"
#include "KyrTestOwedMembers.h"
#include "KyrDomain.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

class KyrSubdInterFaceFaceRelimitTest : public KyrSubdPlanarPairTest {
 protected:
  /// A face of the plane z = 0 with the given corners, alone in an open shell of the body.
  KyrSubdFaceSurface* OnFloor(std::vector<std::pair<double, double>> corners) {
    KyrSubdFaceSurface* face = Triangle(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0), std::move(corners));
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face->GetVqFace(), 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    return face;
  }
};

}  // namespace

// A driver whose status was never asked has no results array; one whose supports do not meet
// has an empty one. Neither relimits anything nor touches the pieces or the session's lists.
TEST_F(KyrSubdInterFaceFaceRelimitTest, NothingToRelimit_LeavesThePiecesAsTheyAre) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdInterFaceFace* unasked = Driver(floor, Wall());
  KyrSubdInterFaceFace* apart = Driver(floor, Wall(5.0));
  KyrSubdOccurence* before = floor;  // any entry the caller had already
  InSession([&](KyrSubdParameters* parameters) {
    for (KyrSubdInterFaceFace* driver : {unasked, apart}) {
      SCOPED_TRACE(driver == unasked ? "no results array" : "no result");
      if (driver == apart) {
        driver->Compute();
        ASSERT_NE(driver->GetResults(), nullptr);
        ASSERT_EQ(driver->GetResults()->GetCount(), 0);
      } else {
        ASSERT_EQ(driver->GetResults(), nullptr);
      }
      KyrSubdArrayOccurenceP pieces;
      pieces.Add(before);
      driver->Relimit(&pieces, nullptr);
      ASSERT_EQ(pieces.GetCount(), 1);
      EXPECT_EQ(pieces[0], before);
      EXPECT_EQ(parameters->_GarbageCollector, nullptr) << "a collector of the call's own";
      EXPECT_EQ(parameters->_CurrentOccurences, nullptr) << "a pending array of the call's own";
    }
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

struct SideRow {
  const char* name;
  int corners1, corners2;  // edges of face 1 and of face 2
  bool infinite2;          // face 2's class is infinite
};

void PrintTo(const SideRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdInterFaceFaceSideTest : public KyrSubdInterFaceFaceRelimitTest,
                                     public ::testing::WithParamInterface<SideRow> {};

std::vector<std::pair<double, double>> Corners(int count) {
  if (count == 3) return {{0, 0}, {2, 0}, {0, 2}};
  return {{0, 0}, {2, 0}, {2.5, 1}, {1, 2.5}, {0, 2}};
}

}  // namespace

// The one confused face of two faces on identical surfaces: whichever side the relimitation runs
// from (face 2 when it has more edges than a finite face 1, or when it is infinite against a
// finite face 1; face 1 otherwise), the pieces are the confused faces on face 1's side. The
// session's collector and pending array stay in place and the pending array grows.
TEST_P(KyrSubdInterFaceFaceSideTest, OneConfusedFace_PiecesAreOnFace1sSideFromEitherSide) {
  const SideRow& row = GetParam();
  KyrSubdFaceSurface* face1 = OnFloor(Corners(row.corners1));
  KyrSubdFaceSurface* face2 = OnFloor(Corners(row.corners2));
  ASSERT_NE(face1->GetSupportSurface(), face2->GetSupportSurface());
  if (row.infinite2) face2->GetVqFace()->SetInfinite(1);
  KyrSubdInterFaceFace* driver = Driver(face1, face2);
  KyrSubdArrayOccurenceP pieces, pending;
  KyrSubdGarbageCollector collector;
  InSession([&](KyrSubdParameters* parameters) {
    driver->Compute();
    ASSERT_EQ(driver->GetResults()->GetCount(), 1);
    auto* confused = dynamic_cast<KyrSubdConfusedFace*>((*driver->GetResults())[0]);
    ASSERT_NE(confused, nullptr);
    ASSERT_EQ(confused->GetIdentical(), KyrSubdBooleanFalse);
    ASSERT_EQ(confused->GetComplete(), KyrSubdBooleanTrue);
    parameters->_GarbageCollector = &collector;
    parameters->_CurrentOccurences = &pending;
    driver->Relimit(&pieces, nullptr);
    EXPECT_EQ(parameters->_GarbageCollector, &collector);
    EXPECT_EQ(parameters->_CurrentOccurences, &pending);
    EXPECT_GE(pending.GetCount(), 2) << "the result and its link at least";
    parameters->_GarbageCollector = nullptr;
    parameters->_CurrentOccurences = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_GE(pieces.GetCount(), 1);
  for (int i = 0; i < pieces.GetCount(); ++i) {
    SCOPED_TRACE(i);
    auto* piece = dynamic_cast<KyrSubdFace*>(pieces[i]);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->IsCF(), KyrSubdBooleanTrue);
    EXPECT_EQ(piece->GetSupportSurface(), face1->GetSupportSurface()) << "face 1's side";
  }
  collector.Flush();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdInterFaceFaceSideTest,
    ::testing::Values(SideRow{"Face2WithMoreEdges", 3, 5, false},
                      SideRow{"Face2WithFewerEdges", 5, 3, false},
                      SideRow{"EqualEdges", 3, 3, false},
                      SideRow{"InfiniteFace2WithFewerEdges", 5, 3, true}),
    [](const ::testing::TestParamInfo<SideRow>& info) { return info.param.name; });

namespace {

struct InfiniteRow {
  const char* name;
  bool infinite1, infinite2;  // the faces' classes are infinite
  bool marked;                // the class of the one piece is marked infinite
};

void PrintTo(const InfiniteRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdInterFaceFaceInfiniteTest : public KyrSubdInterFaceFaceRelimitTest,
                                         public ::testing::WithParamInterface<InfiniteRow> {};

}  // namespace

// Two crossing infinite planes give one intersection edge whose model edge is marked infinite; a
// finite face on either side marks nothing.
TEST_P(KyrSubdInterFaceFaceInfiniteTest, CrossingPlanes_TheEdgeIsMarkedWhenBothAreInfinite) {
  const InfiniteRow& row = GetParam();
  KyrSubdFaceSurface* face1 = Floor();
  KyrSubdFaceSurface* face2 = Wall();
  if (row.infinite1) face1->GetVqFace()->SetInfinite(1);
  if (row.infinite2) face2->GetVqFace()->SetInfinite(1);
  KyrSubdInterFaceFace* driver = Driver(face1, face2);
  KyrSubdArrayOccurenceP pieces;
  InSession([&](KyrSubdParameters*) {
    driver->Compute();
    ASSERT_EQ(driver->GetResults()->GetCount(), 1);
    driver->Relimit(&pieces, nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(pieces.GetCount(), 1);
  KyrVqCell* model = pieces[0]->GetClass();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->CastToEdge(), nullptr);
  EXPECT_EQ(model->GetInfinite() != 0, row.marked);
  EXPECT_EQ(model->HasInfiniteGeometry() != 0, row.marked);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdInterFaceFaceInfiniteTest,
                         ::testing::Values(InfiniteRow{"InfinitePlanes", true, true, true},
                                           InfiniteRow{"FiniteFloor", false, true, false},
                                           InfiniteRow{"FiniteWall", true, false, false},
                                           InfiniteRow{"BothFinite", false, false, false}),
                         [](const ::testing::TestParamInfo<InfiniteRow>& info) {
                           return info.param.name;
                         });
