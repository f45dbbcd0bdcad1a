// The tracks of bones and what they tell (pointed ends, lengths, crossing bones, the edge between
// two face sets at a vertex), vertex positions and face orientation, local radii read by the
// fillet utilities, and the cell manifolds around bones, on the closed unit cube and its live
// body.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrDistanceHVertex.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrJointFillet.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestLetteredCube.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldHValue.h"

namespace {

// The literal is larger than a 32-bit signed value can hold, so the cast spells out the conversion
// to long; where long has 32 bits the result is negative. Statuses are compared with it for
// equality, not just tested for being non-zero.
constexpr long kFailure = static_cast<long>(0x80004005);

// The cube's faces by letter: b z = 0, t z = 1, f y = 0, k y = 1, l x = 0, r x = 1, each with
// its cell manifold in the live body.
class KyrGMLiveFilletTracksTest : public kyr_test::LetteredCubeTest {
 protected:
  // The configuration has to exist before the utilities, which are built on it. The null-report
  // count and the list of owed members are cleared last, so that nothing met while the cube is
  // built counts against the test.
  void SetUp() override {
    configuration_ = new KyrSoftwareConfiguration();
    LetteredCubeTest::SetUp();
    utilities_ = new KyrGMLiveFilletUtilities(configuration_);
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  // The utilities go before the configuration they were built on. The configuration is given back
  // with Release and not deleted, since it is reference counted.
  void TearDown() override {
    LetteredCubeTest::TearDown();
    delete utilities_;
    configuration_->Release();
  }

  // Turns a word of face letters into a list in the same order: "fb" gives the front and then the
  // bottom, and an empty string gives an empty list, which the tests use for a missing support or
  // walk.
  KyrListPtrKyrFace Faces(const char* letters) {
    KyrListPtrKyrFace faces;
    for (const char* c = letters; *c; ++c) faces.Append(F(*c));
    return faces;
  }
  // The manifolds are stored under the same letter index as the faces, so M('l') belongs to the
  // face F('l').
  KyrCellManifold* M(char letter) { return cms_[static_cast<size_t>(Index(letter))]; }
  // The order of the two points does not fix the direction of the edge found; a test that depends
  // on the direction has to ask for it, with GetVertices or RunsFrom.
  KyrEdge* E(const KyrMathPoint& from, const KyrMathPoint& to) {
    return static_cast<KyrEdge*>(brep_.Edge(from, to)->GetInterface());
  }
  KyrVertex* V(double x, double y, double z) {
    return static_cast<KyrVertex*>(brep_.Vertex(KyrMathPoint(x, y, z))->GetInterface());
  }
  KyrBody* Body() { return brep_.BodyItf(); }

  // Some tests change the level of this configuration after utilities_ has been built on it, so
  // the two must keep sharing one object.
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGMLiveFilletUtilities* utilities_ = nullptr;
};

// The bottom front edge (track on b) and the verticals at its ends.
TEST_F(KyrGMLiveFilletTracksTest, IsBonePointed_TheVerticesTheTracksShareInTrackZeroOrder) {
  KyrEdge* bottom = E(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdge* left = E(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1));
  KyrEdge* right = E(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 1));
  KyrEdge* top = E(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
  KyrVertex *start = nullptr, *end = nullptr;
  // The expected order is read from the edge itself, because the edge may run either way between
  // its two corners.
  bottom->GetVertices(&start, &end);
  KyrVertex *v1 = nullptr, *v2 = nullptr;
  // Track 1 holds the two verticals, which meet the bottom edge at (0, 0, 0) and (1, 0, 0). Both
  // ends of track 0 are therefore shared, and they come out in the direction of the bottom edge.
  KyrListPtrKyrEdge both[2];
  both[0].Append(bottom);
  both[1].Append(left);
  both[1].Append(right);
  EXPECT_TRUE(utilities_->IsBonePointed(both, v1, v2));
  EXPECT_EQ(v1, start);
  EXPECT_EQ(v2, end);
  // With the left vertical alone only (0, 0, 0) is shared. One common vertex is enough for a
  // pointed bone, and the second output is set to null although the call before had filled it.
  KyrListPtrKyrEdge one[2];
  one[0].Append(bottom);
  one[1].Append(left);
  EXPECT_TRUE(utilities_->IsBonePointed(one, v1, v2));
  EXPECT_EQ(v1, V(0, 0, 0));
  EXPECT_EQ(v2, nullptr);
  // The bottom and top edges are parallel and share no vertex. The null entry in track 1 has to be
  // passed over without ending the search in a crash or a match.
  KyrListPtrKyrEdge apart[2];
  apart[0].Append(bottom);
  apart[1].Append(top);
  apart[1].Append(nullptr);
  EXPECT_FALSE(utilities_->IsBonePointed(apart, v1, v2));
  // The vertex left by the call before, (0, 0, 0), must be gone: a negative answer clears the
  // outputs.
  EXPECT_EQ(v1, nullptr);
  // A bone on f between b and t: its tracks are parallel edges that never meet.
  EXPECT_FALSE(utilities_->IsBonePointed(BoneOn("f", "b", "t", 1.0), v1, v2));
}

// One bone on the front face: the letters of its supports on each side, and the length expected.
// An empty string means no support on that side, hence no track there.
struct LengthRow {
  const char* name;
  const char* side0;
  const char* side1;
  double length;
};
void PrintTo(const LengthRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletLengthTest : public KyrGMLiveFilletTracksTest,
                                  public ::testing::WithParamInterface<LengthRow> {};

// The process runs at the newest level, where a bone with one track counts half of it.
TEST_P(KyrGMLiveFilletLengthTest, ComputeLength_HalfTheTracks) {
  const LengthRow& row = GetParam();
  EXPECT_DOUBLE_EQ(utilities_->ComputeLength(BoneOn("f", row.side0, row.side1, 1.0)), row.length);
}

// Each track edge is an edge of the unit cube and so 1 long, and the length is half of the sum: b
// and t give (1 + 1) / 2 = 1, b and l against t give (2 + 1) / 2 = 1.5, b alone gives 1 / 2 = 0.5.
INSTANTIATE_TEST_SUITE_P(Bones, KyrGMLiveFilletLengthTest,
                         ::testing::Values(LengthRow{"TwoTracks", "b", "t", 1.0},
                                           LengthRow{"TwoSupportsOnOneSide", "bl", "t", 1.5},
                                           LengthRow{"OneTrack", "b", "", 0.5},
                                           LengthRow{"NoTrack", "", "", 0.0}),
                         [](const ::testing::TestParamInfo<LengthRow>& info) {
                           return info.param.name;
                         });

TEST_F(KyrGMLiveFilletTracksTest, ComputeLastBoneDoneInStep_NoCrossingNoAnswer) {
  // The front and back faces are opposite each other and both lie between b and t, so neither bone
  // has the other one's face as a support: they do not cross, and the answer is 0.
  const KyrListPtrKyrFace s1[2] = {Faces("b"), Faces("t")};
  const KyrListPtrKyrFace s2[2] = {Faces("b"), Faces("t")};
  EXPECT_EQ(KyrGMLiveFilletUtilities::ComputeLastBoneDoneInStep(configuration_, Body(), Faces("f"),
                                                                s1, Faces("k"), s2, nullptr),
            0);
  // f and b support each other, but at the ends of their common edge the tracks of f do not
  // both pass: no vertex votes.
  const KyrListPtrKyrFace c1[2] = {Faces("b"), Faces("t")};
  const KyrListPtrKyrFace c2[2] = {Faces("f"), Faces("k")};
  EXPECT_EQ(KyrGMLiveFilletUtilities::ComputeLastBoneDoneInStep(configuration_, Body(), Faces("f"),
                                                                c1, Faces("b"), c2, nullptr),
            0);
}

TEST_F(KyrGMLiveFilletTracksTest, RetrieveTBEInformations_TheOneEdgeBetweenTheSetsAtTheVertex) {
  KyrEdge* frontLeft = E(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1));
  KyrListPtrKyrEdge listed, none;
  // At the origin the front and left faces meet in the vertical edge only, so listing this edge
  // makes the answer unique. The two faces come back in the order of the sets: a from the first, b
  // from the second.
  listed.Append(frontLeft);
  KyrEdge* edge = nullptr;
  KyrFace *a = nullptr, *b = nullptr;
  KyrGMLiveFilletUtilities::RetrieveTBEInformations(configuration_, Body(), V(0, 0, 0), Faces("f"),
                                                    Faces("l"), listed, edge, a, b);
  EXPECT_EQ(edge, frontLeft);
  EXPECT_EQ(a, F('f'));
  EXPECT_EQ(b, F('l'));
  // From the newer bone-versus-joint recognition on, the edge must be among the given ones.
  KyrGMLiveFilletUtilities::RetrieveTBEInformations(configuration_, Body(), V(0, 0, 0), Faces("f"),
                                                    Faces("l"), none, edge);
  EXPECT_EQ(edge, nullptr);
  // One level below the threshold the list of given edges no longer restricts the answer, so the
  // call that has just found nothing with an empty list now finds the edge.
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition - 1);
  KyrGMLiveFilletUtilities::RetrieveTBEInformations(configuration_, Body(), V(0, 0, 0), Faces("f"),
                                                    Faces("l"), none, edge);
  EXPECT_EQ(edge, frontLeft);
  // Two edges at the vertex border both sets: no answer.
  KyrGMLiveFilletUtilities::RetrieveTBEInformations(configuration_, Body(), V(0, 0, 0), Faces("fb"),
                                                    Faces("lfb"), none, edge);
  // The level is still the lowered one, so the null comes from the ambiguity and not from the
  // empty list; it also replaces the edge found by the call before.
  EXPECT_EQ(edge, nullptr);
}

TEST_F(KyrGMLiveFilletTracksTest, GetVertexPositionOnFace_TheParameterOfTheEdgeEnd) {
  KyrEdge* bottom = E(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  // Both ends are tried, so that a result which took the same end of the edge's curve for either
  // vertex would be noticed.
  for (KyrVertex* vertex : {V(0, 0, 0), V(1, 0, 0)}) {
    KyrSurParam parameter;
    ASSERT_EQ(KyrGMLiveFilletUtilities::GetVertexPositionOnFace(configuration_, vertex, bottom,
                                                                F('f'), parameter),
              0);
    // Evaluating the surface at the parameter has to lead back to the vertex. This checks the
    // result without assuming how the plane of the face is parametrised.
    const KyrMathPoint at = F('f')->GetSurface()->EvalPoint(parameter);
    EXPECT_LT(at.DistanceTo(vertex->GetPoint()->GetMathPoint()), 1e-9);
  }
  KyrSurParam parameter;
  EXPECT_NE(KyrGMLiveFilletUtilities::GetVertexPositionOnFace(configuration_, V(0, 0, 1), bottom,
                                                              F('f'), parameter),
            0)
      << "not an end of the edge";
  EXPECT_NE(KyrGMLiveFilletUtilities::GetVertexPositionOnFace(configuration_, V(0, 0, 0), bottom,
                                                              F('t'), parameter),
            0)
      << "the edge has no curve on that face";
}

TEST_F(KyrGMLiveFilletTracksTest, EvaluateOrientation_PlanarOrMissingIsTwo) {
  EXPECT_EQ(utilities_->EvaluateOrientation(F('f')), 2) << "parallel normals";
  EXPECT_EQ(utilities_->EvaluateOrientation(nullptr), 2);
}

TEST_F(KyrGMLiveFilletTracksTest, LocalRadii_ExtremesConstancyAndLinearity) {
  // With no local radius the bone's own radius, 2, is both extremes. GetRadius returns false when
  // the extremes agree and true when they differ.
  KyrBoneFillet* bone = BoneOn("f", "b", "t", 2.0);
  double minimum = -1, maximum = -1, shape = -1;
  KyrFilletRadiusType radiusType;
  KyrFilletSectionType sectionType;
  EXPECT_FALSE(
      KyrGMLiveFilletUtilities::GetRadius(*bone, minimum, maximum, radiusType, sectionType, shape));
  EXPECT_EQ(minimum, 2.0);
  EXPECT_EQ(maximum, 2.0);
  // A bone without local radii does not count as linear: there is no angle on it to read.
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsFilletBoneLinear(*bone));
  double angle = 0.5;
  // One local radius is enough to replace the bone's own: the extremes become 4 and 4, and the 2
  // no longer takes part.
  bone->CreateLocalRadius(live_->CreateIntersectionHVertex(), 4.0, &angle, 0);
  EXPECT_FALSE(
      KyrGMLiveFilletUtilities::GetRadius(*bone, minimum, maximum, radiusType, sectionType, shape));
  EXPECT_EQ(minimum, 4.0);
  EXPECT_EQ(maximum, 4.0);
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsFilletBoneConstant(*bone));
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsFilletBoneLinear(*bone));
  // A second local radius of 3 moves the extremes to 3 and 4, so the bone is not constant any
  // more. It stays linear, since linearity looks at the angles and both are 0.5.
  bone->CreateLocalRadius(live_->CreateIntersectionHVertex(), 3.0, &angle, 0);
  EXPECT_TRUE(
      KyrGMLiveFilletUtilities::GetRadius(*bone, minimum, maximum, radiusType, sectionType, shape));
  EXPECT_EQ(minimum, 3.0);
  EXPECT_EQ(maximum, 4.0);
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsFilletBoneConstant(*bone));
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsFilletBoneLinear(*bone));
  // The angle 0.7 differs from the 0.5 of the first two and ends the linearity. The radius 5 also
  // widens the extremes to 3 and 5, which the comparison of specifications further down relies on.
  double other = 0.7;
  bone->CreateLocalRadius(live_->CreateIntersectionHVertex(), 5.0, &other, 0);
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsFilletBoneLinear(*bone)) << "another angle";
  // Here one local radius has the angle 0.5 and the other has none. A missing angle is enough for
  // the bone not to be linear, although both radii are 4.
  KyrBoneFillet* unspecified = BoneOn("f", "b", "t", 2.0);
  unspecified->CreateLocalRadius(live_->CreateIntersectionHVertex(), 4.0, &angle, 0);
  unspecified->CreateLocalRadius(live_->CreateIntersectionHVertex(), 4.0, nullptr, 0);
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsFilletBoneLinear(*unspecified));
  // Two bones of the same extreme radii have the same specification.
  KyrBoneFillet* same = BoneOn("f", "b", "t", 9.0);
  // The first bone carries 4, 3 and 5 with angles, this one 5 and 3 without, and its own radius is
  // 9. Only the extremes 3 and 5 are compared, so the order, the number of local radii, the angles
  // and the 9 make no difference.
  same->CreateLocalRadius(live_->CreateIntersectionHVertex(), 5.0, nullptr, 0);
  same->CreateLocalRadius(live_->CreateIntersectionHVertex(), 3.0, nullptr, 0);
  EXPECT_TRUE(KyrGMLiveFilletUtilities::HasSameSpec(bone, same));
  // The extremes 4 and 4 of this bone differ from 3 and 5.
  EXPECT_FALSE(KyrGMLiveFilletUtilities::HasSameSpec(bone, unspecified));
}

// A level of the configuration at which the neighbours of the bone are searched; the expected
// result is the same in every row.
struct RelimitingRow {
  const char* name;
  int level;
};
void PrintTo(const RelimitingRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletRelimitingTest : public KyrGMLiveFilletTracksTest,
                                      public ::testing::WithParamInterface<RelimitingRow> {};

// The bone on f between b and t: its other neighbours l and r meet it at right angles.
TEST_P(KyrGMLiveFilletRelimitingTest, BoneRelimiting_TheSharpNeighboursOutsideTheSupports) {
  configuration_->SetOrxLevel("OffVers", GetParam().level);
  KyrBoneFillet* bone = BoneOn("f", "b", "t", 1.0);
  KyrListPtrKyrCellManifold adjacent, relimiting;
  // The front face has the four neighbours b, t, l and r. Taking away the supports b and t leaves
  // l and r.
  EXPECT_EQ(utilities_->GetFilletBoneAdjacentCellManifolds(live_, bone, adjacent), 0);
  EXPECT_EQ(adjacent.Size(), 2);
  EXPECT_TRUE(adjacent.Locate(M('l')) && adjacent.Locate(M('r')));
  // The back face k is no neighbour of f, so it could only remain in the result if the list were
  // not emptied; a size of 2 shows that it was.
  relimiting.Append(M('k'));
  EXPECT_EQ(utilities_->GetFilletBoneRelimitingCellManifolds(live_, bone, relimiting), 0);
  EXPECT_EQ(relimiting.Size(), 2) << "emptied first";
  EXPECT_TRUE(relimiting.Locate(M('l')) && relimiting.Locate(M('r')));
}

// The two rows lie directly below and at the threshold, so both ways of finding the neighbours are
// run and have to agree on the cube.
INSTANTIATE_TEST_SUITE_P(
    Levels, KyrGMLiveFilletRelimitingTest,
    ::testing::Values(RelimitingRow{"CellManifolds",
                                    KyrOrxVersionLevel_MatchG1EdgesToleranceWithRecog - 1},
                      RelimitingRow{"FacesWithTheBoneTolerance",
                                    KyrOrxVersionLevel_MatchG1EdgesToleranceWithRecog}),
    [](const ::testing::TestParamInfo<RelimitingRow>& info) { return info.param.name; });

TEST_F(KyrGMLiveFilletTracksTest, Contexts_ExtendedAndOfTheLocalSpecifications) {
  KyrBoneFillet* bone = BoneOn("f", "b", "t", 1.0);
  KyrListPtrKyrCellManifold contexts;
  // The back face is put in first to show that the call replaces the list instead of adding to it.
  contexts.Append(M('k'));
  utilities_->GetExtendedContext(live_, bone, contexts);
  EXPECT_EQ(contexts.Size(), 2) << "replaced by the bone's contexts";
  EXPECT_TRUE(contexts.Locate(M('b')) && contexts.Locate(M('t')));
  KyrIntersectionHVertex* corner = live_->CreateIntersectionHVertex();
  // The two corners share the context b: l and b here, r and b for the other one. The union is l,
  // r and b, so b must be counted once for the size to be 3.
  KyrListPtrKyrCellManifold lists[2] = {Ms("l"), Ms("b")};
  ASSERT_EQ(corner->SetContexts(2, lists), 0);
  bone->CreateLocalRadius(corner, 2.0, nullptr, 0);
  KyrIntersectionHVertex* other = live_->CreateIntersectionHVertex();
  KyrListPtrKyrCellManifold more[2] = {Ms("r"), Ms("b")};
  ASSERT_EQ(other->SetContexts(2, more), 0);
  bone->CreateLocalRadius(other, 2.5, nullptr, 0);
  // The list still holds b and t from the call before. No local specification names t, so a size
  // of 3 also shows that the old content was dropped.
  KyrGMLiveFilletUtilities::GetAllHGeometryContexts(bone, contexts);
  EXPECT_EQ(contexts.Size(), 3) << "each once";
  EXPECT_TRUE(contexts.Locate(M('l')) && contexts.Locate(M('r')) && contexts.Locate(M('b')));
}

// The lists are described by their sizes alone, and the flags are matched to them by position.
// There may be fewer flags than lists.
struct CheckerRow {
  const char* name;
  std::vector<int> sizes;  // the size of each list
  std::vector<int> flags;
  bool counted;
};
void PrintTo(const CheckerRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletCheckerTest : public KyrGMLiveFilletTracksTest,
                                   public ::testing::WithParamInterface<CheckerRow> {};

TEST_P(KyrGMLiveFilletCheckerTest, HGeometryContextChecker_ThreeListsCount) {
  const CheckerRow& row = GetParam();
  // One list more than the row asks for, so that data() points to an element even when the row has
  // no list; the count passed on stays the number of the row.
  std::vector<KyrListPtrKyrCellManifold> lists(row.sizes.size() + 1);
  for (size_t i = 0; i < row.sizes.size(); ++i)
    for (int k = 0; k < row.sizes[i]; ++k) lists[i].Append(M('b'));
  KyrRawCollint flags;
  for (int flag : row.flags) flags.Append(flag);
  EXPECT_EQ(KyrGMLiveFilletUtilities::HGeometryContextChecker(
                lists.data(), static_cast<int>(row.sizes.size()), flags),
            row.counted);
}

// An empty list counts if its own flag is set: with sizes 1, 0, 1 the flags 0, 1 mark the second
// list and the three are accepted, though the third has no flag. The flags 1, 0, 1 mark the filled
// lists only, and the empty one makes the check fail. Two filled lists are too few.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveFilletCheckerTest,
    ::testing::Values(CheckerRow{"TwoListsNoFlags", {1, 1}, {}, false},
                      CheckerRow{"ThreeLists", {1, 2, 1}, {}, true},
                      CheckerRow{"EmptyListFlagged", {1, 0, 1}, {0, 1}, true},
                      CheckerRow{"EmptyListNotFlagged", {1, 0, 1}, {1, 0, 1}, false},
                      CheckerRow{"NoList", {}, {}, false}),
    [](const ::testing::TestParamInfo<CheckerRow>& info) { return info.param.name; });

TEST_F(KyrGMLiveFilletTracksTest, AllowedDanglingCellManifolds_NeedAnAgent) {
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(M('b'));
  // Without an agent the call makes one null report and returns with the list as it was, still
  // holding b.
  KyrGMLiveFilletUtilities::GetAllowedDanglingCMList(nullptr, manifolds);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(manifolds.Size(), 1) << "nothing done";
  // The report was expected, so the count goes back to zero before the fixture is taken down.
  KyrOrxnullHooks::Reset();
}

}  // namespace

namespace {

// The walk letters name the faces handed over as the last face list, over which an end may be
// reached when no context touches it. On failure the end expected is 0.
struct ReferenceRow {
  const char* name;
  const char* context1;  // the faces of the H-vertex's two contexts
  const char* context2;
  const char* walk;
  long status;
  int end;
};
void PrintTo(const ReferenceRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletReferenceEndTest : public KyrGMLiveFilletTracksTest,
                                        public ::testing::WithParamInterface<ReferenceRow> {};

// The bone f between b and t ends at its left vertical edge (end 1) and its right one (end 2).
TEST_P(KyrGMLiveFilletReferenceEndTest, GetReferenceEnd_ByContactOrByWalk) {
  const ReferenceRow& row = GetParam();
  KyrListPtrKyrEdge end1, end2;
  end1.Append(E(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1)));
  end2.Append(E(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 1)));
  KyrIntersectionHVertex* corner = live_->CreateIntersectionHVertex();
  KyrListPtrKyrCellManifold lists[2] = {Ms(row.context1), Ms(row.context2)};
  ASSERT_EQ(corner->SetContexts(2, lists), 0);
  // The value -1 is neither an end nor the 0 of a failure, so the comparison below shows that the
  // call has written its answer.
  int end = -1;
  EXPECT_EQ(utilities_->GetReferenceEnd(Body(), Faces("f"), Faces("b"), Faces("t"), end1, end2,
                                        nullptr, nullptr, Faces(""), Faces(row.walk), corner, end),
            row.status);
  EXPECT_EQ(end, row.end);
}

// The left face l borders the edge of end 1 and r that of end 2. The supports b and t touch both
// ends and decide nothing, even with a walk given. The back face k touches neither end; the walk
// face l links it to end 1 and r to end 2, and without a walk the same corner fails.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveFilletReferenceEndTest,
    ::testing::Values(ReferenceRow{"TouchesEnd1", "l", "b", "", 0, 1},
                      ReferenceRow{"TouchesEnd2", "r", "t", "", 0, 2},
                      ReferenceRow{"OnlySupportContexts", "b", "t", "lr", kFailure, 0},
                      ReferenceRow{"WalkFromEnd1", "k", "b", "l", 0, 1},
                      ReferenceRow{"WalkFromEnd2", "k", "b", "r", 0, 2},
                      ReferenceRow{"NoWalk", "k", "b", "", kFailure, 0}),
    [](const ::testing::TestParamInfo<ReferenceRow>& info) { return info.param.name; });

TEST_F(KyrGMLiveFilletTracksTest, GetReferenceEnd_RefusesUnusableInput) {
  KyrListPtrKyrEdge end1, end2, none;
  end1.Append(E(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1)));
  end2.Append(E(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 1)));
  KyrIntersectionHVertex* corner = live_->CreateIntersectionHVertex();
  KyrListPtrKyrCellManifold lists[2] = {Ms("l"), Ms("b")};
  // This corner is a good one, since l touches end 1. Each refusal below that uses it therefore
  // comes from the one argument changed.
  ASSERT_EQ(corner->SetContexts(2, lists), 0);
  const KyrListPtrKyrFace noFaces;
  int end = -1;
  EXPECT_EQ(utilities_->GetReferenceEnd(Body(), noFaces, Faces("b"), Faces("t"), end1, end2,
                                        nullptr, nullptr, noFaces, noFaces, corner, end),
            kFailure);
  // A refused call still writes the end: the -1 has become 0.
  EXPECT_EQ(end, 0);
  EXPECT_EQ(utilities_->GetReferenceEnd(Body(), Faces("f"), Faces("b"), Faces("t"), end1, end2,
                                        nullptr, nullptr, noFaces, noFaces, nullptr, end),
            kFailure);
  EXPECT_EQ(utilities_->GetReferenceEnd(Body(), Faces("f"), Faces("b"), Faces("t"), end1, end2,
                                        V(0, 0, 0), nullptr, noFaces, noFaces, corner, end),
            kFailure)
      << "an end with both edges and a vertex";
  EXPECT_EQ(utilities_->GetReferenceEnd(Body(), Faces("f"), Faces("b"), Faces("t"), end1, none,
                                        nullptr, nullptr, noFaces, noFaces, corner, end),
            kFailure)
      << "an end with neither";
  EXPECT_EQ(utilities_->GetReferenceEnd(Body(), Faces("f"), noFaces, noFaces, end1, end2, nullptr,
                                        nullptr, noFaces, noFaces, corner, end),
            kFailure)
      << "no support";
  // An end given by its vertex matches a context whose faces hold it.
  EXPECT_EQ(utilities_->GetReferenceEnd(Body(), Faces("f"), Faces("b"), Faces("t"), none, end2,
                                        V(0, 0, 0), nullptr, noFaces, noFaces, corner, end),
            0);
  // The vertex (0, 0, 0) lies on the left face, a context of the corner, while the edge of end 2
  // at x = 1 does not touch that face.
  EXPECT_EQ(end, 1);
}

}  // namespace

namespace {

TEST_F(KyrGMLiveFilletTracksTest, GenerateHParameters_TheRadiusThenTheRatioOrDistance) {
  KyrBoneFillet* bone = BoneOn("f", "b", "t", 1.0);
  // The H-edge is left bare: it is only needed to give the ratio and distance H-vertices their
  // parameters.
  KyrHEdge* hedge = live_->CreateHEdge();
  KyrRatioHVertex* ratio = live_->CreateRatioHVertex();
  ASSERT_EQ(ratio->SetParameters(hedge, 0.25, 1, nullptr), 0);
  KyrDistanceHVertex* distance = live_->CreateDistanceHVertex();
  ASSERT_EQ(distance->SetParameters(hedge, 1.5, 1, nullptr), 0);
  // The keys are those of the parameters expected, in order; second is the value of the second
  // parameter and is not read when there is only one.
  struct Row {
    KyrHVertex* location;
    std::vector<int> keys;
    double second;
  };
  const double angle = 0.2;
  // The radius comes first with key 22 in each row. A ratio H-vertex adds its ratio with key 26, a
  // distance H-vertex its distance with key 27, and an intersection H-vertex has nothing to add.
  for (const Row& row : {Row{ratio, {22, 26}, 0.25}, Row{distance, {22, 27}, 1.5},
                         Row{live_->CreateIntersectionHVertex(), {22}, 0.0}}) {
    KyrListPtrKyrManifoldParameter parameters;
    // The 4 goes to the radius parameter as its description and the 5 to the parameter that
    // follows it. The angle becomes the first real of the radius, and the null after it leaves the
    // second real out.
    KyrGMLiveFilletUtilities::GenerateHParameters(bone, row.location, 4, 5, 2.5, &angle, nullptr,
                                                  false, parameters);
    ASSERT_EQ(parameters.Size(), static_cast<int>(row.keys.size()));
    auto* value = dynamic_cast<KyrManifoldHValue*>(parameters[1]);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetValue(), 2.5);
    EXPECT_EQ(value->GetHVertex(), row.location);
    ASSERT_NE(value->GetFirstReal(), nullptr);
    EXPECT_EQ(*value->GetFirstReal(), 0.2);
    EXPECT_EQ(value->GetSecondReal(), nullptr);
    EXPECT_EQ(value->GetDescription(), 4);
    EXPECT_FALSE(value->GetSecondFlag());
    EXPECT_EQ(value->GetDeclaration(), bone);
    // The library's list counts from 1 and the vector of keys from 0, hence the shift by one.
    for (int i = 1; i <= parameters.Size(); ++i)
      EXPECT_EQ(parameters[i]->GetKey(), row.keys[i - 1]);
    if (parameters.Size() == 2) {
      auto* along = dynamic_cast<KyrManifoldValue*>(parameters[2]);
      ASSERT_NE(along, nullptr);
      EXPECT_EQ(along->GetValue(), row.second);
      EXPECT_EQ(along->GetDescription(), 5);
    }
    // The generated parameters are handed over to the caller, who has to release each of them; the
    // list does not do it.
    for (KyrManifoldParameter* parameter : parameters) parameter->Release();
  }
}

}  // namespace

namespace {

// The cube's faces are planes, which the surface recognizer tells apart from fillets.
TEST_F(KyrGMLiveFilletTracksTest, LongitudinalAndTransversalBorders_NoneOnFacesThatAreNoFillet) {
  KyrListPtrKyrEdge borders[2];
  utilities_->GetLongitAndTransvBorders(BoneOn("f", "b", "t", 1.0), borders);
  EXPECT_EQ(borders[0].Size(), 0);
  EXPECT_EQ(borders[1].Size(), 0);
  // A null bone is accepted as well and gives no border on either side.
  utilities_->GetLongitAndTransvBorders(nullptr, borders);
  EXPECT_EQ(borders[0].Size() + borders[1].Size(), 0);
}

}  // namespace

namespace {

// One reading of the quarter circle. The radius type chooses the length returned: 0 gives the
// radius and 1 the chord between the two points.
struct NormalsRow {
  const char* name;
  double sign;  // the normals point towards the corner of the quarter circle (1) or away (-1)
  int radiusType;
  short convexity;
  double radius;
};
void PrintTo(const NormalsRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletNormalsTest : public ::testing::TestWithParam<NormalsRow> {};

// The quarter circle of radius 1 around the origin from (0, 1, 0) to (1, 0, 0).
TEST_P(KyrGMLiveFilletNormalsTest, ComputeConvexityAndRadius_WhereTheNormalsMeet) {
  const NormalsRow& row = GetParam();
  const KyrMathPoint points[2] = {KyrMathPoint(0, 1, 0), KyrMathPoint(1, 0, 0)};
  // With sign 1 the normals are (0, -1, 0) at (0, 1, 0) and (-1, 0, 0) at (1, 0, 0). Their lines
  // meet at the origin, at distance 1 from both points. With sign -1 the lines are the same, so
  // the radius stays 1 and only the convexity turns over.
  const KyrMathVector normals[2] = {KyrMathVector(0, -row.sign, 0), KyrMathVector(-row.sign, 0, 0)};
  double radius = -1.0;
  // The start value lies far from the expected (1, 1, 0), where the tangents y = 1 and x = 1
  // cross, so a centre left unwritten would fail the check.
  KyrMathPoint centre(9, 9, 9);
  EXPECT_EQ(KyrGMLiveFilletUtilities::ComputeConvexityAndRadius(points, normals, 1e-6, 1e6,
                                                                row.radiusType, radius, &centre),
            row.convexity);
  EXPECT_NEAR(radius, row.radius, 1e-9);
  // The centre asked for is the corner where the tangents of the section meet.
  EXPECT_LT(centre.DistanceTo(KyrMathPoint(1, 1, 0)), 1e-9);
}

// The chord from (0, 1, 0) to (1, 0, 0) is the square root of 1 + 1, about 1.414; the convexity is
// the same as for the radius.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveFilletNormalsTest,
    ::testing::Values(NormalsRow{"TowardsTheCentre", 1.0, 0, 1, 1.0},
                      NormalsRow{"AwayFromTheCentre", -1.0, 0, -1, 1.0},
                      NormalsRow{"ChordLength", 1.0, 1, 1, 1.4142135623730951}),
    [](const ::testing::TestParamInfo<NormalsRow>& info) { return info.param.name; });

TEST(KyrGMLiveFilletNormals, ParallelNormalsNeverMeet) {
  const KyrMathPoint points[2] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)};
  const KyrMathVector normals[2] = {KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 1)};
  // With parallel normals there is no meeting point: the convexity is 0 and the radius must keep
  // this start value. The centre is optional and is passed as null here.
  double radius = -1.0;
  EXPECT_EQ(KyrGMLiveFilletUtilities::ComputeConvexityAndRadius(points, normals, 1e-6, 1e6, 0,
                                                                radius, nullptr),
            0);
  EXPECT_EQ(radius, -1.0);
}

}  // namespace

namespace {

// On the cube every neighbour of the bone f meets it sharply and the neighbours form one
// connected group: each candidate at an end joins that group on all its lists and is refused,
// so nothing is found and no H-vertex is left behind.
TEST_F(KyrGMLiveFilletTracksTest, CompleteHVertex_RefusedCandidatesLeaveNothing) {
  const KyrListPtrKyrCellManifold supports[2] = {Ms("b"), Ms("t")};
  KyrListPtrOf<KyrHGeometry> before, after;
  // Candidates are H-geometries of the live body, so comparing their number before and after shows
  // whether a refused one was left in it.
  live_->GetHGeometries(before);
  KyrListPtrKyrHVertex given, found;
  // A null entry and a radius of 7 are put in first; the zero sizes after the call show that both
  // output lists are emptied even when nothing is found.
  found.Append(nullptr);
  KyrRawColldouble radii;
  radii.Append(7.0);
  EXPECT_EQ(utilities_->CompleteHVertex(live_, Ms("f"), supports, given, 0, found, radii), 0);
  EXPECT_EQ(found.Size(), 0);
  EXPECT_EQ(radii.Size(), 0);
  live_->GetHGeometries(after);
  EXPECT_EQ(after.Size(), before.Size());
  EXPECT_EQ(utilities_->CompleteHVertex(nullptr, Ms("f"), supports, given, 0, found, radii),
            kFailure);
}

TEST_F(KyrGMLiveFilletTracksTest, CompleteLocalSpecs_OnlyForBonesOfAtMostOneLocalRadius) {
  const KyrListPtrKyrCellManifold supports[2] = {Ms("b"), Ms("t")};
  KyrBoneFillet* bone = BoneOn("f", "b", "t", 1.0);
  // The bone has no local radius yet, so the completion does run. It succeeds without finding an
  // H-vertex, and the bone stays as it was.
  EXPECT_EQ(utilities_->CompleteLocalSpecs(live_, bone, Ms("f"), supports), 0);
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  bone->GetLocalRadii(radii);
  EXPECT_EQ(radii.Size(), 0) << "no end H-vertex on the cube";
  // From two local radii on the bone counts as complete. That test comes before the live body is
  // used, which is why the next call succeeds with a null one.
  bone->CreateLocalRadius(live_->CreateIntersectionHVertex(), 2.0, nullptr, 0);
  bone->CreateLocalRadius(live_->CreateIntersectionHVertex(), 3.0, nullptr, 0);
  EXPECT_EQ(utilities_->CompleteLocalSpecs(nullptr, bone, Ms("f"), supports), 0)
      << "two local radii: nothing to do, not even the live body is read";
  bone->GetLocalRadii(radii);
  EXPECT_EQ(radii.Size(), 2);
  EXPECT_EQ(utilities_->CompleteLocalSpecs(live_, nullptr, Ms("f"), supports), kFailure);
  // A new bone without local radii does not take the short way out, so here the null live body is
  // an error.
  EXPECT_EQ(utilities_->CompleteLocalSpecs(nullptr, BoneOn("f", "b", "t", 1.0), Ms("f"), supports),
            kFailure)
      << "the completion needs the live body's body";
}

}  // namespace

namespace {

TEST_F(KyrGMLiveFilletTracksTest, RibbonRelimiting_SharpNeighboursAndTheInsideTest) {
  const KyrListPtrKyrCellManifold supports[2] = {Ms("b"), Ms("t")};
  KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
  // The back face does not border the ribbon and must be gone after the call, which leaves l and
  // r.
  KyrListPtrKyrCellManifold relimiting = Ms("k");
  ASSERT_EQ(
      utilities_->GetRibbonRelimitingCellManifolds(live_, Ms("f"), supports, 2, groups, relimiting),
      0);
  EXPECT_EQ(relimiting.Size(), 2);
  EXPECT_TRUE(relimiting.Locate(M('l')) && relimiting.Locate(M('r')));
  EXPECT_EQ(utilities_->GetRibbonRelimitingCellManifolds(nullptr, Ms("f"), supports, 2, groups,
                                                         relimiting),
            kFailure);
  // The failed call empties the list too: l and r from the successful one are not kept.
  EXPECT_EQ(relimiting.Size(), 0);
  // An H-vertex at the ends of the ribbon lies inside; one on the back face k does not.
  KyrListPtrKyrCellManifold limits = Ms("lr");
  KyrIntersectionHVertex* inside = live_->CreateIntersectionHVertex();
  // Each context of this H-vertex is a support of the ribbon or one of its limits. The one below
  // has k, which is neither, and falls outside although its other context b is a support.
  KyrListPtrKyrCellManifold atEnd[3] = {Ms("b"), Ms("t"), Ms("l")};
  ASSERT_EQ(inside->SetContexts(3, atEnd), 0);
  KyrIntersectionHVertex* outside = live_->CreateIntersectionHVertex();
  KyrListPtrKyrCellManifold onBack[2] = {Ms("k"), Ms("b")};
  ASSERT_EQ(outside->SetContexts(2, onBack), 0);
  KyrListPtrKyrCellManifold sides[2] = {Ms("b"), Ms("t")};
  EXPECT_TRUE(utilities_->IsInside(live_, inside, Ms("f"), sides, 2, &limits, 1));
  EXPECT_FALSE(utilities_->IsInside(live_, outside, Ms("f"), sides, 2, &limits, 1));
  // A null H-vertex counts as outside and is not an error.
  EXPECT_FALSE(utilities_->IsInside(live_, nullptr, Ms("f"), sides, 2, &limits, 1));
}

}  // namespace

namespace {

TEST_F(KyrGMLiveFilletTracksTest, InsideTests_InABodyAndOnTheLimitsOfABone) {
  KyrIntersectionHVertex* corner = live_->CreateIntersectionHVertex();
  KyrListPtrKyrCellManifold lists[2] = {Ms("l"), Ms("b")};
  ASSERT_EQ(corner->SetContexts(2, lists), 0);
  // Its two contexts exist but hold no cell manifold, so nothing ties this H-vertex to the body.
  KyrIntersectionHVertex* empty = live_->CreateIntersectionHVertex();
  KyrListPtrKyrCellManifold none[2];
  empty->SetContexts(2, none);
  // The second cube has the same shape and position but cells of its own. The corner must not be
  // found in it, which shows that the test goes by the cells and not by the geometry.
  KyrGeoFactory otherFactory;
  KyrTestBrep other{otherFactory};
  other.MakeClosedCube();
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsInside(corner, Body()));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsInside(corner, other.BodyItf()));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsInside(empty, Body())) << "no context";
  // A ratio H-vertex follows its H-edge.
  KyrListPtrKyrCellManifold supports[2] = {Ms("b"), Ms("t")}, limits = Ms("l");
  KyrHEdge* hedge = KyrGMLiveFilletUtilities::CreateHEdge(live_, supports, limits, 1);
  ASSERT_NE(hedge, nullptr);
  KyrRatioHVertex* ratio =
      KyrGMLiveFilletUtilities::CreateRatioHVertex(live_, hedge, 0.5, 1, nullptr);
  ASSERT_NE(ratio, nullptr);
  // The H-vertex itself names no faces. Those of its H-edge, b and t with the limit l, belong to
  // the first cube and decide the answer for both bodies.
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsInside(ratio, Body()));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsInside(ratio, other.BodyItf()));
  // On the bone f between b and t, whose limits are l and r.
  KyrBoneFillet* bone = BoneOn("f", "b", "t", 1.0);
  int situation = -1;
  // The corner has the context l, which limits the bone, so the situation is 1. The H-vertex below
  // has only the supports b and t as contexts and no limit, which gives 0.
  EXPECT_EQ(utilities_->CheckBoundingStatus(live_, corner, bone, situation), 0);
  EXPECT_EQ(situation, 1);
  KyrIntersectionHVertex* between = live_->CreateIntersectionHVertex();
  KyrListPtrKyrCellManifold sides[2] = {Ms("b"), Ms("t")};
  ASSERT_EQ(between->SetContexts(2, sides), 0);
  EXPECT_EQ(utilities_->CheckBoundingStatus(live_, between, bone, situation), 0);
  EXPECT_EQ(situation, 0);
  // Started as true to show that a call without a bone resets the flag as well as answering false.
  bool onLimits = true;
  EXPECT_FALSE(utilities_->IsInside(live_, corner, nullptr, onLimits));
  EXPECT_FALSE(onLimits);
}

}  // namespace

namespace {

// Joint fillets on l and r, each with the bone on f as bone context, and a second bone on k.
TEST_F(KyrGMLiveFilletTracksTest, Joints_BonesOfJointsJointsOfBonesAndNeighbours) {
  KyrBoneFillet* bone = BoneOn("f", "b", "t", 1.0);
  // Makes a joint fillet on one face. The sides run parallel to the contexts and are numbered from
  // 1, so a single context gets side 1.
  auto joint = [&](char letter, const char* contexts) {
    KyrJointFillet* made = live_->CreateJointFillet();
    KyrListPtrKyrCellManifold rep = Ms(std::string(1, letter).c_str()), list = Ms(contexts);
    KyrRawCollint sides;
    for (int i = 1; i <= list.Size(); ++i) sides.Append(i);
    made->Init(rep, list, sides);
    return made;
  };
  // Both joints have the front face as their only context. It is the face of the bone above, and
  // that is how the joint and the bone find each other.
  KyrJointFillet* left = joint('l', "f");
  KyrJointFillet* right = joint('r', "f");
  KyrListPtrKyrBoneFillet bones;
  KyrGMLiveFilletUtilities::GetBones(left, bones);
  ASSERT_EQ(bones.Size(), 1);
  EXPECT_EQ(bones[1], bone);
  KyrListPtrKyrJointFillet ends[2];
  utilities_->GetJoints(live_, bone, ends);
  ASSERT_EQ(ends[0].Size() + ends[1].Size(), 2);
  // The bone has one joint at each end, but which end comes first is not fixed, so either order is
  // accepted as long as the two joints are at different ends.
  EXPECT_TRUE((ends[0].Locate(left) && ends[1].Locate(right)) ||
              (ends[0].Locate(right) && ends[1].Locate(left)));
  KyrListPtrKyrJointFillet all;
  // The bone is listed twice, so its two joints are met twice and must still be collected once
  // each.
  KyrListPtrKyrBoneFillet twice;
  twice.Append(bone);
  twice.Append(bone);
  utilities_->GetJoints(live_, twice, all);
  EXPECT_EQ(all.Size(), 2) << "each joint once";
  KyrListPtrKyrBoneFillet neighbours[2];
  // Both start as null, so the checks below show that a joint is reported at each end even when it
  // leads to no other bone.
  KyrJointFillet* atEnds[2] = {nullptr, nullptr};
  KyrGMLiveFilletUtilities::GetNeighborBones(live_, bone, neighbours, atEnds);
  EXPECT_EQ(neighbours[0].Size() + neighbours[1].Size(), 0) << "the joints hold no other bone";
  EXPECT_NE(atEnds[0], nullptr);
  EXPECT_NE(atEnds[1], nullptr);
  EXPECT_EQ(utilities_->JointHasTritangentFilletConnected(live_, left), 1);
  // The answer is a status: 0 says that the bones share one convexity, which holds here as the
  // joint has a single bone, and a missing live body gives a failure instead.
  EXPECT_EQ(utilities_->ConnectedBonesHaveSameConvexity(live_, left), 0);
  EXPECT_EQ(utilities_->ConnectedBonesHaveSameConvexity(nullptr, left), kFailure);
  // The selected joint face stays: the bones share one convexity, a bone is no joint, and a
  // failed convexity test keeps it too.
  EXPECT_EQ(utilities_->ShouldRemoveSelectedJointFace(live_, left), 1);
  EXPECT_EQ(utilities_->ShouldRemoveSelectedJointFace(live_, bone), 1);
  EXPECT_EQ(utilities_->ShouldRemoveSelectedJointFace(nullptr, left), 1);
  EXPECT_EQ(utilities_->ShouldRemoveSelectedJointFace(live_, nullptr), 1);
  EXPECT_FALSE(utilities_->IsSpecialJoint(left, live_, configuration_));
  // Without a configuration the answer is still false.
  EXPECT_FALSE(utilities_->IsSpecialJoint(left, live_, nullptr));
  // A bone, a joint and a null entry: only the joint may pass, and the null has to be skipped.
  KyrListPtrKyrDeclarativeManifold manifolds;
  manifolds.Append(bone);
  manifolds.Append(left);
  manifolds.Append(nullptr);
  KyrListPtrKyrJointFillet joints;
  KyrGMLiveFilletUtilities::GetJointFillets(manifolds, joints);
  ASSERT_EQ(joints.Size(), 1);
  EXPECT_EQ(joints[1], left);
}

// The edge (0,0,0) (1,0,0) where the bottom b and the front f meet: an intersection H-vertex of
// b, f and the left face l lies at its vertex at the origin, and a ratio or distance H-vertex on
// the H-edge of b and f lies along it; each H-vertex takes the point found.
TEST_F(KyrGMLiveFilletTracksTest, SolveHVertexOnEdges_AtTheCommonVertexOrAlongTheHEdge) {
  const KyrMathPoint origin(0, 0, 0), x(1, 0, 0);
  KyrEdge* edge = E(origin, x);
  KyrListPtrKyrEdge edges;
  edges.Append(edge);
  // The edge may run from the origin or towards it, and its parameter goes from 0 to 1
  // accordingly. The expected value is taken from this direction.
  const bool fromOrigin = brep_.RunsFrom(origin, x);

  KyrListPtrKyrCellManifold corner[3] = {Ms("b"), Ms("f"), Ms("l")};
  KyrIntersectionHVertex* at =
      KyrGMLiveFilletUtilities::CreateIntersectionHVertex(live_, 3, corner);
  ASSERT_NE(at, nullptr);
  KyrCell* cell = nullptr;
  double parameter = -1.0;
  ASSERT_TRUE(utilities_->SolveHVertexOnEdges(at, Body(), edges, cell, parameter));
  // The cell returned is the edge and not its vertex, although the point lies at the vertex; the
  // parameter tells which end it is.
  EXPECT_EQ(cell, static_cast<KyrCell*>(edge));
  EXPECT_EQ(parameter, fromOrigin ? 0.0 : 1.0);
  KyrMathPoint point;
  ASSERT_EQ(at->GetPosition(point), 0);
  EXPECT_LT(point.DistanceTo(origin), 1e-9);
  // Not on the given edges: nothing found.
  KyrListPtrKyrEdge far;
  // This edge, where k meets t, has its ends at (0, 1, 1) and (1, 1, 1), and neither lies on b or
  // f. The failure also clears the cell found by the call before.
  far.Append(E(KyrMathPoint(0, 1, 1), KyrMathPoint(1, 1, 1)));
  EXPECT_FALSE(utilities_->SolveHVertexOnEdges(at, Body(), far, cell, parameter));
  EXPECT_EQ(cell, nullptr);

  // The faces b and f meet in the edge tested, and l and r cut it off at x = 0 and x = 1, so the
  // H-edge covers its full length of 1.
  KyrListPtrKyrCellManifold supports[2] = {Ms("b"), Ms("f")}, limits = Ms("lr");
  KyrHEdge* hedge = KyrGMLiveFilletUtilities::CreateHEdge(live_, supports, limits, 1);
  ASSERT_NE(hedge, nullptr);
  KyrRatioHVertex* half =
      KyrGMLiveFilletUtilities::CreateRatioHVertex(live_, hedge, 0.5, 1, nullptr);
  ASSERT_NE(half, nullptr);
  ASSERT_TRUE(utilities_->SolveHVertexOnEdges(half, Body(), edges, cell, parameter));
  EXPECT_EQ(cell, static_cast<KyrCell*>(edge));
  // The middle is the same from either end, so a ratio of 0.5 needs no case for the direction of
  // the edge.
  EXPECT_NEAR(parameter, 0.5, 1e-9);
  ASSERT_EQ(half->GetPosition(point), 0);
  EXPECT_LT(point.DistanceTo(KyrMathPoint(0.5, 0, 0)), 1e-9);
  KyrDistanceHVertex* quarter =
      KyrGMLiveFilletUtilities::CreateDistanceHVertex(live_, hedge, 0.25, 1, nullptr);
  ASSERT_NE(quarter, nullptr);
  ASSERT_TRUE(utilities_->SolveHVertexOnEdges(quarter, Body(), edges, cell, parameter));
  EXPECT_EQ(cell, static_cast<KyrCell*>(edge));
  // The distance 0.25 may be counted from either end of the edge of length 1, so the parameter is
  // 0.25 or 0.75.
  EXPECT_TRUE(std::fabs(parameter - 0.25) < 1e-9 || std::fabs(parameter - 0.75) < 1e-9)
      << parameter;
  ASSERT_EQ(quarter->GetPosition(point), 0);
  // The point must agree with the parameter returned: x is the parameter itself if the edge runs
  // from the origin, otherwise 1 minus it. On a reversed edge the parameter 0.75 stands for x =
  // 0.25.
  EXPECT_LT(point.DistanceTo(brep_.RunsFrom(origin, x) ? KyrMathPoint(parameter, 0, 0)
                                                       : KyrMathPoint(1.0 - parameter, 0, 0)),
            1e-9);
  // Beyond the H-edge's edges: nothing found.
  KyrDistanceHVertex* beyond =
      KyrGMLiveFilletUtilities::CreateDistanceHVertex(live_, hedge, 2.0, 1, nullptr);
  // The distance of 2 is longer than the edge, which is 1 long, so the walk along it runs out
  // before the point is reached and the cell is set back to null.
  EXPECT_FALSE(utilities_->SolveHVertexOnEdges(beyond, Body(), edges, cell, parameter));
  EXPECT_EQ(cell, nullptr);
}

}  // namespace
