// The toolbox's splits of faces: a face of a box disconnected at the cuttings that the
// intersection with another box left on it gives way in its shell to its pieces, an uncut face is
// its own single piece, and two faces lying on each other are cut into their own parts and the
// part they share.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrShell.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "boolean/KyrToolboxTestFixture.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

// Faces of a closed box, in the order the test bodies make them.
enum BoxFace { kZLo = 0, kZHi, kYLo, kYHi, kXLo, kXHi };

class TopFaceSplitsTest : public KyrToolboxTestFixture<KyrTopologicalOperator> {
 protected:
  void SetUp() override {
    KyrToolboxTestFixture::SetUp();
    toolbox_ = new KyrTopologicalOperator(&factory_, data_, a_.BodyItf(), nullptr);
  }
  static KyrFace* FaceOf(const KyrTestBrep::Solid& solid, int i) {
    return static_cast<KyrFace*>(solid.faces[i]->GetInterface());
  }
  static KyrShell* ShellOf(const KyrTestBrep::Solid& solid) {
    return static_cast<KyrShell*>(solid.shells[0]->GetInterface());
  }
  // The unit box whose bottom face is cut along the square [0.25, 0.75]^2 that a face of the
  // same plane bounds: set lying in the bottom face, the square's first `sides` edges (all four
  // by default) are its cuttings.
  void CutTheBottomFace(int sides = 4) {
    box_ = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    // The bottom face's frame: origin (0, 0, 0), u along y, v along x.
    const KyrMathPoint o(0, 0, 0);
    const KyrMathVector u(0, 1, 0), v(1, 0, 0);
    KyrVqFace* square =
        c_.MakeFaceOnPlane(KyrTestBrep::PlaneOf(box_.faces[kZLo]), o, u, v,
                           {{{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}}});
    const KyrMathPoint corners[4] = {
        {0.25, 0.25, 0}, {0.25, 0.75, 0}, {0.75, 0.75, 0}, {0.75, 0.25, 0}};
    for (int i = 0; i < sides; ++i) {
      KyrVqEdge* edge = c_.Edge(corners[i], corners[(i + 1) % 4]);
      ASSERT_NE(edge, nullptr);
      KyrPLine* pline = KyrTestBrep::PLineOf(edge, square);
      ASSERT_NE(pline, nullptr);
      toolbox_->SetCutting(FaceOf(box_, kZLo), static_cast<KyrEdge*>(edge->GetInterface()), pline);
    }
  }
  int FacesOfTheShell() const { return box_.shells[0]->GetNbFaces(); }

  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep c_{factory_};
  KyrTestBrep::Solid box_;
  KyrTestBrep::Solid other_;
};

TEST_F(TopFaceSplitsTest, DisconnectFace_UncutFaceIsItsOwnPiece) {
  box_ = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrFace* face = FaceOf(box_, kZLo);
  int count = 0;
  std::unique_ptr<KyrFace*[]> pieces(
      toolbox_->DisconnectFace(face, count, a_.BodyItf(), nullptr, 1, nullptr));
  ASSERT_NE(pieces, nullptr);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(pieces[0], face);
  EXPECT_EQ(FacesOfTheShell(), 6);
  EXPECT_FALSE(box_.faces[kZLo]->IsTouched());
}

// The cut face gives way in the shell to its two pieces, the square and the face holed by it,
// each with the face's outward orientation; an uncut face stays whole. With or without the shell
// given, and with the loops' twins cleaned or kept.
struct CutRow {
  const char* name;
  bool shellGiven;
  int twinClean;
};
void PrintTo(const CutRow& row, std::ostream* os) { *os << row.name; }

class TopFaceSplitsRows : public TopFaceSplitsTest, public ::testing::WithParamInterface<CutRow> {};

TEST_P(TopFaceSplitsRows, DisconnectFace_CutFaceGivesWayToItsPieces) {
  CutTheBottomFace();
  const CutRow& row = GetParam();
  KyrShell* shell = row.shellGiven ? ShellOf(box_) : nullptr;
  KyrFace* face = FaceOf(box_, kZLo);
  int count = 0;
  std::unique_ptr<KyrFace*[]> pieces(
      toolbox_->DisconnectFace(face, count, a_.BodyItf(), shell, row.twinClean, nullptr));
  ASSERT_NE(pieces, nullptr);
  ASSERT_EQ(count, 2);
  EXPECT_NE(pieces[0], pieces[1]);
  EXPECT_EQ(FacesOfTheShell(), 7) << "the face gives way to its two pieces";
  std::multiset<double> areas;
  for (int i = 0; i < count; ++i) {
    KyrVqFace* piece = KyrOrxTopologyImpl::GetImplementVqFace(pieces[i]);
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(pieces[i], face) << "the cut face leaves the shell";
    short orientation = 0;
    EXPECT_TRUE(box_.shells[0]->GetCellOrientation(pieces[i], orientation, a_.BodyItf()));
    EXPECT_EQ(orientation, 1) << "each piece keeps the face's outward orientation";
    areas.insert(pieces[i]->CalcArea());
  }
  // The square, and the face with the square as its hole.
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_NEAR(*areas.begin(), 0.25, 1e-9);
  EXPECT_NEAR(*areas.rbegin(), 0.75, 1e-9);
  int whole = 0;
  std::unique_ptr<KyrFace*[]> same(
      toolbox_->DisconnectFace(FaceOf(box_, kXLo), whole, a_.BodyItf(), shell, 1, nullptr));
  ASSERT_EQ(whole, 1);
  EXPECT_EQ(same[0], FaceOf(box_, kXLo));
  EXPECT_EQ(FacesOfTheShell(), 7);
}

INSTANTIATE_TEST_SUITE_P(Cuts, TopFaceSplitsRows,
                         ::testing::Values(CutRow{"ShellFoundTwinsCleaned", false, 0},
                                           CutRow{"ShellFoundTwinsKept", false, 1},
                                           CutRow{"ShellGiven", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopFaceSplitsTest, DisconnectFace_NewEdgesAreTheCuttingsThatStand) {
  CutTheBottomFace();
  KyrListPtrKyrEdge edges;
  int count = 0;
  std::unique_ptr<KyrFace*[]> pieces(
      toolbox_->DisconnectFace(FaceOf(box_, kZLo), count, a_.BodyItf(), ShellOf(box_), 1, &edges));
  ASSERT_EQ(count, 2);
  // The square is cut off along its four sides.
  EXPECT_EQ(edges.Size(), 4);
  for (int i = 1; i <= edges.Size(); ++i) EXPECT_NE(edges[i], nullptr);
}

TEST_F(TopFaceSplitsTest, DisconnectFace_Refusals) {
  CutTheBottomFace();
  int count = 7;
  const long nulls = KyrOrxnullHooks::Count();
  EXPECT_EQ(toolbox_->DisconnectFace(nullptr, count, a_.BodyItf(), nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1) << "a missing face is a null report";
  EXPECT_EQ(count, 7);
  // A twin-clean flag other than 0 or 1 is refused once the face is split.
  EXPECT_EQ(SubdCodeOf([&] {
              toolbox_->DisconnectFace(FaceOf(box_, kZLo), count, a_.BodyItf(), nullptr, 2,
                                       nullptr);
            }),
            0x2000du);
}

// The face two cubes share bounds a shell on each side: without a shell given there is no
// telling which one the pieces would go to.
TEST_F(TopFaceSplitsTest, DisconnectFace_FaceBetweenTwoShellsNeedsItsShell) {
  KyrTestBrep::Solid cubes = a_.MakeTwoCubes();
  KyrFace* shared = FaceOf(cubes, 5);
  int count = 0;
  EXPECT_EQ(SubdCodeOf([&] {
              toolbox_->DisconnectFace(shared, count, a_.BodyItf(), nullptr, 1, nullptr);
            }),
            0x2000du);
  std::unique_ptr<KyrFace*[]> pieces(
      toolbox_->DisconnectFace(shared, count, a_.BodyItf(), ShellOf(cubes), 1, nullptr));
  ASSERT_EQ(count, 1);
  EXPECT_EQ(pieces[0], shared) << "given its shell, the uncut face is its own piece";
}

// The cube's shell disconnected along the chain of the square's first sides laid on its bottom
// face. The closed square cuts the face into the square and the face holed by it. An open chain
// (three sides, or one) ends inside the face: the compatible form takes it away as a dead end
// first, so the face stays whole, of area 1, and the shell keeps its six faces; the plain form
// is told that the face cannot be cut along it ("Impasse") and the shell is left as it was.
struct ChainRow {
  const char* name;
  int sides;
  int compatible;
  const char* stop;                   // where the disconnection stops, "" when it runs through
  std::multiset<double> bottomAreas;  // the faces of the shell on the plane z = 0
};
void PrintTo(const ChainRow& row, std::ostream* os) { *os << row.name; }

class TopDisconnectChainRows : public TopFaceSplitsTest,
                               public ::testing::WithParamInterface<ChainRow> {};

TEST_P(TopDisconnectChainRows, DisconnectShell_ChainOnAFace_SplitsOnlyWhenClosed) {
  const ChainRow& row = GetParam();
  CutTheBottomFace(row.sides);
  ForgetOwedMembersMet();
  EXPECT_EQ(RunStopOf([&] {
              toolbox_->DisconnectShell(ShellOf(box_), 1, a_.BodyItf(), nullptr, row.compatible);
            }),
            row.stop);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  EXPECT_EQ(FacesOfTheShell(), 5 + static_cast<int>(row.bottomAreas.size()));
  std::multiset<double> bottom;
  double total = 0;
  KyrVqShell* shell = box_.shells[0];
  for (int i = 0; i < shell->GetOrientedFaces().Size(); ++i) {
    KyrVqFace* face = shell->GetOrientedFaces()[i];
    ASSERT_NE(face, nullptr);
    const double area = face->CalcArea();
    total += area;
    KyrMathBox box;
    face->GetBoundingBox(box);
    if (box.GetHigh().GetZ() < 0.5) bottom.insert(std::round(area * 1e9) / 1e9);
  }
  EXPECT_EQ(bottom, row.bottomAreas);
  EXPECT_NEAR(total, 6, 1e-9) << "the faces of the shell still cover the cube";
  // The composite shell a disconnection leaves on the shell is its caller's to dissolve.
  toolbox_->CleanDisconnectInfo(ShellOf(box_), 1, 0);
  EXPECT_EQ(shell->GetComposite(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Chains, TopDisconnectChainRows,
                         ::testing::Values(ChainRow{"ClosedSquare", 4, 0, "", {0.25, 0.75}},
                                           ChainRow{"ThreeSides", 3, 0, "Impasse", {1}},
                                           ChainRow{"ThreeSidesCompatible", 3, 1, "", {1}},
                                           ChainRow{"OneSide", 1, 0, "Impasse", {1}},
                                           ChainRow{"OneSideCompatible", 1, 1, "", {1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two faces of boxes cut against each other: the top face of the unit box and the low-x face of
// a second box. Crossing, the second box's face x = 0.5 spans y in [0, 1] and z in [0.5, 1.5]:
// the faces meet along the segment x = 0.5, z = 1 that runs from edge to edge of both, and each
// face gives way to its two halves, with nothing in common. Where the segment ends inside a face
// (at one end or both) it separates nothing there: that face stays whole while a face the
// segment crosses from edge to edge gives way to its halves. Apart, each face is its one piece.
// The pieces are told by their boxes (each widened by the resolution), in any order.
struct MutualSplitRow {
  const char* name;
  KyrMathPoint low, high;  // the second box
  std::vector<std::pair<KyrMathPoint, KyrMathPoint>> first, second;
};

void PrintTo(const MutualSplitRow& row, std::ostream* os) { *os << row.name; }

class TopMutualSplitRows : public TopFaceSplitsTest,
                           public ::testing::WithParamInterface<MutualSplitRow> {
 protected:
  // The boxes of `faces`, each matched once against `expected`.
  static void ExpectBoxes(KyrListPtrKyrFace& faces,
                          const std::vector<std::pair<KyrMathPoint, KyrMathPoint>>& expected,
                          const char* which) {
    ASSERT_EQ(faces.Size(), static_cast<int>(expected.size())) << which;
    std::vector<bool> used(expected.size(), false);
    for (int i = 1; i <= faces.Size(); ++i) {
      KyrVqFace* face = faces[i] ? KyrOrxTopologyImpl::GetImplementVqFace(faces[i]) : nullptr;
      ASSERT_NE(face, nullptr) << which << " " << i;
      KyrMathBox box;
      face->GetBoundingBox(box);
      bool matched = false;
      for (std::size_t k = 0; k < expected.size() && !matched; ++k) {
        if (used[k] || box.GetLow().DistanceTo(expected[k].first) > 1e-3 ||
            box.GetHigh().DistanceTo(expected[k].second) > 1e-3)
          continue;
        used[k] = matched = true;
      }
      EXPECT_TRUE(matched) << which << " piece " << i << " from (" << box.GetLow().GetX() << ", "
                           << box.GetLow().GetY() << ", " << box.GetLow().GetZ() << ") to ("
                           << box.GetHigh().GetX() << ", " << box.GetHigh().GetY() << ", "
                           << box.GetHigh().GetZ() << ")";
    }
  }
};

TEST_P(TopMutualSplitRows, MutuallySplitFaces_EachFaceGivesWayToItsPieces) {
  const MutualSplitRow& row = GetParam();
  box_ = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  other_ = b_.MakeClosedBox(row.low, row.high);
  KyrListPtrKyrFace first, second, common;
  ForgetOwedMembersMet();
  EXPECT_EQ(RunStopOf([&] {
              toolbox_->MutuallySplitFaces(FaceOf(box_, kZHi), FaceOf(other_, kXLo), first, second,
                                           common);
            }),
            "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  ExpectBoxes(first, row.first, "first");
  ExpectBoxes(second, row.second, "second");
  EXPECT_EQ(common.Size(), 0);
  // The pieces of each face cover it: the unit top face, the second box's low-x face.
  auto areaOf = [](KyrListPtrKyrFace& faces) {
    double area = 0;
    for (int i = 1; i <= faces.Size(); ++i)
      if (KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]))
        area += face->CalcArea();
    return area;
  };
  EXPECT_NEAR(areaOf(first), 1, 1e-9);
  EXPECT_NEAR(areaOf(second),
              (row.high.GetY() - row.low.GetY()) * (row.high.GetZ() - row.low.GetZ()), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TopMutualSplitRows,
    ::testing::Values(
        MutualSplitRow{"Crossing",
                       {0.5, 0, 0.5},
                       {1.5, 1, 1.5},
                       {{{0, 0, 1}, {0.5, 1, 1}}, {{0.5, 0, 1}, {1, 1, 1}}},
                       {{{0.5, 0, 0.5}, {0.5, 1, 1}}, {{0.5, 0, 1}, {0.5, 1, 1.5}}}},
        MutualSplitRow{"EndsInsideFirst",
                       {0.5, 0.25, 0.5},
                       {1.5, 0.75, 1.5},
                       {{{0, 0, 1}, {1, 1, 1}}},
                       {{{0.5, 0.25, 0.5}, {0.5, 0.75, 1}}, {{0.5, 0.25, 1}, {0.5, 0.75, 1.5}}}},
        MutualSplitRow{"EndsInsideFirstAtOneEnd",
                       {0.5, 0, 0.5},
                       {1.5, 0.5, 1.5},
                       {{{0, 0, 1}, {1, 1, 1}}},
                       {{{0.5, 0, 0.5}, {0.5, 0.5, 1}}, {{0.5, 0, 1}, {0.5, 0.5, 1.5}}}},
        MutualSplitRow{"EndsInsideSecond",
                       {0.5, -0.5, 0.5},
                       {1.5, 1.5, 1.5},
                       {{{0, 0, 1}, {0.5, 1, 1}}, {{0.5, 0, 1}, {1, 1, 1}}},
                       {{{0.5, -0.5, 0.5}, {0.5, 1.5, 1.5}}}},
        MutualSplitRow{"EndsInsideSecondAtOneEnd",
                       {0.5, -0.5, 0.5},
                       {1.5, 1, 1.5},
                       {{{0, 0, 1}, {0.5, 1, 1}}, {{0.5, 0, 1}, {1, 1, 1}}},
                       {{{0.5, -0.5, 0.5}, {0.5, 1, 1.5}}}},
        MutualSplitRow{"EndsInsideBoth",
                       {0.5, 0.25, 0.5},
                       {1.5, 1.5, 1.5},
                       {{{0, 0, 1}, {1, 1, 1}}},
                       {{{0.5, 0.25, 0.5}, {0.5, 1.5, 1.5}}}},
        MutualSplitRow{
            "Apart", {3, 3, 3}, {4, 4, 4}, {{{0, 0, 1}, {1, 1, 1}}}, {{{3, 3, 3}, {3, 4, 4}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopFaceSplitsTest, MutuallySplitFaces_Refusals) {
  box_ = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrListPtrKyrFace first, second, common;
  EXPECT_EQ(SubdCodeOf([&] {
              toolbox_->MutuallySplitFaces(nullptr, FaceOf(box_, kZHi), first, second, common);
            }),
            0x2000du);
  KyrTopologicalOperator noCreationBody(&factory_, data_, nullptr, nullptr);
  EXPECT_EQ(SubdCodeOf([&] {
              noCreationBody.MutuallySplitFaces(FaceOf(box_, kZLo), FaceOf(box_, kZHi), first,
                                                second, common);
            }),
            0x2000du);
  EXPECT_EQ(first.Size() + second.Size() + common.Size(), 0);
}

}  // namespace
