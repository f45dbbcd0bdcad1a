// The maximal isotopological move calculator on a box with a second box above it, through a
// helper that reads every body as the boxes of its cells: a face of the lower box moved along or
// against the axis up to the body part that stops it, a neutral face, the neighbour distance of
// a box face, the distance of lists of bodies, and the errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopMaxIsoMoveCalculator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMoveSimulatorHelper.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopData.h"
#include "KyrTopMaxIsoMoveCalculator.h"
#include "KyrTopOperItf.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {
KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

constexpr double kTol = 1e-9;

// A helper that stands each body for the boxes of its cells of the highest dimension (faces,
// else edges, else vertices) and answers on boxes: exact for the planar, axis-aligned bodies of
// these tests and for axes along a coordinate. The bodies it makes hold a small wire (one
// domain) and are known to it by their tags.
class BoxHelper : public KyrMoveSimulatorHelper {
 public:
  explicit BoxHelper(KyrGeoFactory& factory)
      : KyrMoveSimulatorHelper(&factory, nullptr), factory_(factory) {}

  KyrBody* IntersectSolids(KyrGeoFactory*, KyrTopData*, KyrBody* a, KyrBody* b) override {
    return Meet(a, b, false);
  }
  KyrBody* UniteBodies(KyrGeoFactory*, KyrTopData*, KyrBody* a, KyrBody* b) override {
    std::vector<KyrMathBox> all = Boxes(a);
    const std::vector<KyrMathBox> more = Boxes(b);
    all.insert(all.end(), more.begin(), more.end());
    return Make(all);
  }
  KyrBody* IntersectWithMode(KyrGeoFactory*, KyrTopData*, KyrBody* a, KyrBody* b, int) override {
    return Meet(a, b, true);
  }
  double GetDistanceAlongAxis(KyrGeoFactory*, KyrTopData*, KyrBody* a, KyrBody* b,
                              const KyrMathDirection& axis) override {
    const int k = Axis(axis);
    double best = DBL_MAX;
    for (const KyrMathBox& p : Boxes(a))
      for (const KyrMathBox& q : Boxes(b)) {
        bool facing = true;
        for (int j = 0; j < 3; ++j)
          if (j != k && (Hi(p, j) < Lo(q, j) - kTol || Hi(q, j) < Lo(p, j) - kTol)) facing = false;
        if (!facing) continue;
        best = std::min(best, std::max({0.0, Lo(q, k) - Hi(p, k), Lo(p, k) - Hi(q, k)}));
      }
    return best;
  }
  KyrBody* ComputeReflectLines(KyrGeoFactory*, KyrTopData*, KyrBody*, const KyrMathDirection&,
                               double) override {
    ADD_FAILURE() << "planar faces are sorted through their normals";
    return nullptr;
  }
  KyrBody* ExtrudeBody(KyrGeoFactory*, KyrTopData*, KyrBody* body, const KyrMathDirection& d,
                       double start, double end) override {
    ++extrusions;
    std::vector<KyrMathBox> swept;
    for (const KyrMathBox& box : Boxes(body)) {
      KyrMathBox s(box.GetLow() + d.GetVector() * start, box.GetHigh() + d.GetVector() * start);
      s.AddInside(
          KyrMathBox(box.GetLow() + d.GetVector() * end, box.GetHigh() + d.GetVector() * end));
      swept.push_back(s);
    }
    return Make(swept);
  }
  KyrBody* IntersectHybrid(KyrGeoFactory*, KyrTopData*, KyrBody* a, KyrBody* b) override {
    return Meet(a, b, true);
  }
  KyrBody* CreateFaceBody(KyrGeoFactory*, KyrTopData*, KyrSurface*, int, KyrPCurve**,
                          const KyrCrvLimits*, const short*) override {
    ADD_FAILURE() << "planar faces are sorted through their normals";
    return nullptr;
  }
  KyrBody* SplitBodyBySide(KyrGeoFactory*, KyrTopData*, KyrBody*, short, KyrBody*,
                           KyrBody*) override {
    return nullptr;
  }
  KyrBody* DeriveBody(KyrGeoFactory*, KyrTopData*, KyrBody* body) override {
    return Make(Boxes(body));
  }
  KyrBody* DuplicateBody(KyrGeoFactory*, KyrTopData*, KyrBody* body) override {
    return Make(Boxes(body));
  }
  double GetExtremumDistance(KyrGeoFactory*, KyrTopData*, KyrBody* whole, KyrBody* part,
                             const KyrMathDirection& d, void*, void*) override {
    const int k = Axis(d);
    const double sign = Component(d, k) > 0 ? 1.0 : -1.0;
    double extremum = -DBL_MAX, reached = -DBL_MAX;
    for (const KyrMathBox& box : Boxes(whole))
      extremum = std::max(extremum, sign > 0 ? Hi(box, k) : -Lo(box, k));
    for (const KyrMathBox& box : Boxes(part))
      reached = std::max(reached, sign > 0 ? Hi(box, k) : -Lo(box, k));
    return extremum - reached;
  }

  int extrusions = 0;

 private:
  static double Lo(const KyrMathBox& b, int k) {
    return k == 0 ? b.GetLow().GetX() : k == 1 ? b.GetLow().GetY() : b.GetLow().GetZ();
  }
  static double Hi(const KyrMathBox& b, int k) {
    return k == 0 ? b.GetHigh().GetX() : k == 1 ? b.GetHigh().GetY() : b.GetHigh().GetZ();
  }
  static double Component(const KyrMathDirection& d, int k) {
    return k == 0 ? d.GetX() : k == 1 ? d.GetY() : d.GetZ();
  }
  static int Axis(const KyrMathDirection& d) {
    int k = 0;
    for (int j = 1; j < 3; ++j)
      if (std::fabs(Component(d, j)) > std::fabs(Component(d, k))) k = j;
    return k;
  }
  static int Tag(KyrBody* body) {
    KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
    return impl ? impl->GetTag() : 0;
  }
  KyrBody* Make(const std::vector<KyrMathBox>& boxes) {
    breps_.push_back(std::make_unique<KyrTestBrep>(factory_));
    breps_.back()->MakeWire();
    KyrBody* body = breps_.back()->BodyItf();
    made_[Tag(body)] = boxes;
    return body;
  }
  // The pairwise meetings of the boxes of `a` and `b`: touching ones too when `touching`, else
  // only those of positive volume; null when none.
  KyrBody* Meet(KyrBody* a, KyrBody* b, bool touching) {
    if (!a || !b) return nullptr;
    std::vector<KyrMathBox> meets;
    for (const KyrMathBox& p : Boxes(a))
      for (const KyrMathBox& q : Boxes(b)) {
        bool meet = true;
        double low[3], high[3];
        for (int k = 0; k < 3; ++k) {
          low[k] = std::max(Lo(p, k), Lo(q, k));
          high[k] = std::min(Hi(p, k), Hi(q, k));
          if (touching ? high[k] < low[k] - kTol : high[k] <= low[k] + kTol) meet = false;
          high[k] = std::max(high[k], low[k]);
        }
        if (meet)
          meets.emplace_back(KyrMathPoint(low[0], low[1], low[2]),
                             KyrMathPoint(high[0], high[1], high[2]));
      }
    return meets.empty() ? nullptr : Make(meets);
  }
  std::vector<KyrMathBox> Boxes(KyrBody* body) {
    std::vector<KyrMathBox> boxes;
    if (!body) return boxes;
    auto found = made_.find(Tag(body));
    if (found != made_.end()) return found->second;
    for (short dimension = 2; dimension >= 0 && boxes.empty(); --dimension) {
      KyrListPtrKyrCell cells;
      body->GetAllCells(cells, dimension);
      for (int i = 1; i <= cells.Size(); ++i) {
        if (auto* face = dynamic_cast<KyrFace*>(cells[i])) {
          boxes.push_back(*face->Get3DBoundingBox());
        } else if (auto* edge = dynamic_cast<KyrEdge*>(cells[i])) {
          KyrPointOnEdgeCurve* start = nullptr;
          KyrPointOnEdgeCurve* end = nullptr;
          edge->GetVerticesPointsOnEdgeCurve(&start, &end);
          boxes.emplace_back(start->GetMathPoint(), end->GetMathPoint());
        }
      }
    }
    return boxes;
  }

  KyrGeoFactory& factory_;
  std::vector<std::unique_ptr<KyrTestBrep>> breps_;
  std::map<int, std::vector<KyrMathBox>> made_;
};

// The lower box [0, 10]^2 x [0, 4] and the upper box [0, 10]^2 x [6, 9] of one body.
class KyrTopMaxIsoMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    nullReports_ = KyrOrxnullHooks::Count();
    configuration_ = new KyrSoftwareConfiguration();
    lower_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 4));
    upper_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 6), KyrMathPoint(10, 10, 9));
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), nullReports_) << "no impossible null was met";
  }
  long nullReports_ = 0;
  KyrTopMaxIsoMoveCalculator* Make(KyrFace* face, const KyrMathDirection& axis) {
    KyrListPtrKyrFace faces;
    faces.Append(face);
    helper_ = new BoxHelper(factory_);
    return new KyrTopMaxIsoMoveCalculator(helper_, nullptr, &factory_, &data_, faces,
                                          brep_.BodyItf(), axis);
  }
  // A calculator of the second face of the lower box moved along +z, run with the configuration.
  void RunUpFromTheLowerTop(KyrTopMaxIsoMoveCalculator*& calculator) {
    data_.SetSoftwareConfiguration(configuration_);
    calculator = Make(FaceItf(lower_.faces[1]), KyrMathDirection(0, 0, 1));
    ASSERT_EQ(calculator->Run(), 0);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopData data_{nullptr};
  KyrTestBrep::Solid lower_;
  KyrTestBrep::Solid upper_;
  BoxHelper* helper_ = nullptr;
};

struct MoveCase {
  const char* name;
  int face;  // of the lower box: z = 0, z = 4, y = 0, y = 10, x = 0, x = 10
  KyrMathDirection axis;
  int outward, inward, neutral;
  double along, against;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class KyrTopMaxIsoMoveCaseTest : public KyrTopMaxIsoMoveTest,
                                 public ::testing::WithParamInterface<MoveCase> {};

// The top of the lower box moves up to the upper box (2) and down to its own bottom (4); turned
// against the axis, the same face is inward and the two moves swap; the bottom moves up to the
// top (4); a side face is neutral and limits nothing.
TEST_P(KyrTopMaxIsoMoveCaseTest, MovesUpToWhatStopsThem) {
  const MoveCase& c = GetParam();
  data_.SetSoftwareConfiguration(configuration_);
  KyrTopMaxIsoMoveCalculator* calculator = Make(FaceItf(lower_.faces[c.face]), c.axis);
  EXPECT_EQ(calculator->Run(), 0) << "the platform's run driver reaches the calculator";
  // The faces' boxes are widened by the engine's tolerance: the moves agree within it.
  const auto expectMove = [](double got, double expected) {
    if (std::fabs(expected) == DBL_MAX)
      EXPECT_EQ(got, expected);
    else
      EXPECT_NEAR(got, expected, 1e-3);
  };
  double along = 0.0, against = 0.0;
  calculator->GetMaxComputedDisplacements(&along, &against);
  expectMove(along, c.along);
  expectMove(against, c.against);
  ASSERT_NE(calculator->GetOutwardFaces(), nullptr);
  EXPECT_EQ(calculator->GetOutwardFaces()->Size(), c.outward);
  EXPECT_EQ(calculator->GetInwardFaces()->Size(), c.inward);
  EXPECT_EQ(calculator->GetNeutralFaces()->Size(), c.neutral);
  EXPECT_EQ(calculator->GetDisplacementAxis().GetZ(), c.axis.GetZ());
  EXPECT_EQ(calculator->RunOperator(), 0) << "a second run overwrites the results";
  calculator->GetMaxComputedDisplacements(&along, &against);
  expectMove(along, c.along);
  expectMove(against, c.against);
  calculator->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrTopMaxIsoMoveCaseTest,
    ::testing::Values(MoveCase{"TopAlongZ", 1, KyrMathDirection(0, 0, 1), 1, 0, 0, 2.0, -4.0},
                      MoveCase{"TopAgainstZ", 1, KyrMathDirection(0, 0, -1), 0, 1, 0, 4.0, -2.0},
                      MoveCase{"BottomAlongZ", 0, KyrMathDirection(0, 0, 1), 0, 1, 0, 4.0, -4.0},
                      MoveCase{"SideNeutral", 4, KyrMathDirection(0, 0, 1), 0, 0, 1, DBL_MAX,
                               -DBL_MAX}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// A box face's loop of four edges: each edge's opposite faces are the one side face across the
// opposite edge, which an edge swept along the face's normal never meets: the loop limits
// nothing. The lists of distances: 0 for empty lists, the first of equal minima.
TEST_F(KyrTopMaxIsoMoveTest, NeighbourDistanceAndListDistances) {
  data_.SetSoftwareConfiguration(configuration_);
  KyrFace* top = FaceItf(lower_.faces[1]);
  KyrTopMaxIsoMoveCalculator* calculator = Make(top, KyrMathDirection(0, 0, 1));
  ASSERT_EQ(calculator->Run(), 0);
  const int before = helper_->extrusions;
  EXPECT_EQ(calculator->GetNeighbourDistance(top, KyrMathDirection(0, 0, -1)), DBL_MAX);
  EXPECT_EQ(helper_->extrusions - before, 4) << "one sweep per edge of the loop";

  KyrListPtrKyrEdge* edges = nullptr;
  KyrListPtrKyrFace* faces = nullptr;
  calculator->GetOrderedEdgeFaceList_ForAllLoops(top, edges, faces);
  ASSERT_EQ(edges->Size(), 4);
  ASSERT_EQ(faces->Size(), 4);
  for (int i = 1; i <= 4; ++i) EXPECT_NE((*faces)[i], top);
  KyrListPtrKyrBody* opposite = nullptr;
  KyrListPtrKyrEdge* oppositeEdges = nullptr;
  auto* loop = dynamic_cast<KyrLoop*>(KyrOrxTopologyImpl::GetImplementVqFace(top)->GetDomain(1));
  calculator->GetOrderedListBodiesOpp(top, loop, oppositeEdges, opposite);
  ASSERT_EQ(opposite->Size(), 4);
  for (int i = 1; i <= 4; ++i) {
    KyrListPtrKyrCell held;
    (*opposite)[i]->GetAllCells(held, 2);
    ASSERT_EQ(held.Size(), 1) << "edge " << i;
    EXPECT_EQ(held[1], (*faces)[i == 1 ? 3 : i == 2 ? 4 : i - 2]) << "the face across edge i+2";
  }

  KyrListPtrKyrBody empty;
  EXPECT_EQ(calculator->GetMinDistBetweenBodiesList_2By2(empty, empty), 0.0);
  KyrListPtrKyrBody first, second;
  for (int i = 1; i <= 4; ++i) {
    first.Append((*opposite)[i]);
    second.Append((*opposite)[i == 4 ? 1 : i + 1]);
  }
  int index = 0;
  EXPECT_EQ(calculator->GetMinDistBetweenBodiesList_2By2(first, second, &index), 0.0);
  EXPECT_EQ(index, 1) << "equal distances keep the first";
  KyrListPtrKyrBody shorter;
  shorter.Append((*opposite)[1]);
  EXPECT_THROW(calculator->GetMinDistBetweenBodiesList_2By2(first, shorter), KyrError);
  for (int i = 1; i <= opposite->Size(); ++i) calculator->RemoveBody((*opposite)[i]);
  delete opposite;
  delete oppositeEdges;
  delete edges;
  delete faces;
  calculator->Release();
}

// A face without boundary loops has nothing to sweep: its neighbour distance is the largest
// double, without any sweep.
TEST_F(KyrTopMaxIsoMoveTest, NeighbourDistanceOfAFaceWithoutLoops_IsUnlimited) {
  KyrTopMaxIsoMoveCalculator* calculator = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunUpFromTheLowerTop(calculator));
  KyrVqFace* bare = brep_.MakeFace(KyrMathPoint(0, 0, 20), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {});
  const int before = helper_->extrusions;
  EXPECT_EQ(calculator->GetNeighbourDistance(FaceItf(bare), KyrMathDirection(0, 0, 1)), DBL_MAX);
  EXPECT_EQ(helper_->extrusions, before);
  calculator->Release();
}

// A slit face, whose loop runs along one edge and back (two uses), limits nothing: no sweep, and
// the five-line banner, framed by blank lines, says so.
TEST_F(KyrTopMaxIsoMoveTest, NeighbourDistanceOfALoopOfTwoEdges_OnlyTheBanner) {
  KyrTopMaxIsoMoveCalculator* calculator = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunUpFromTheLowerTop(calculator));
  KyrVqFace* slit = brep_.MakeFace(KyrMathPoint(0, 0, 20), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}}});
  const int before = helper_->extrusions;
  KyrOrxOutput::RedirectStandardToStrings(true);
  const double distance =
      calculator->GetNeighbourDistance(FaceItf(slit), KyrMathDirection(0, 0, 1));
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(distance, DBL_MAX);
  EXPECT_EQ(helper_->extrusions, before);
  const std::string stars(82, '*');
  EXPECT_EQ(text, "\n" + stars + "\n*  Problem encountered at GetNeighbourDistance()\n" +
                      "*  Number of Edges == 2 (< 3)\n" +
                      "*  But it shouldn't be a problem. Ignore this.\n" + stars + "\n\n");
  calculator->Release();
}

// A closed triangular prism: the triangle (0,0) (10,0) (0,10) between z = 0 and z = 4. Its top
// face's loop of three edges is ordered with, for each edge from the second use round to the
// first, the vertex opposite to it and the side face across it; its neighbour distance sweeps
// the three opposite vertices.
TEST(KyrTopMaxIsoMovePrismTest, TriangleLoop_OppositeVerticesAndFaces) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  const double l = 10.0 * std::sqrt(2.0);
  KyrMathVector diagonal(-1, 1, 0);
  diagonal.Normalize();
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(1);
  std::vector<KyrVqFace*> faces = {
      brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(1, 0, 0),
                    {{{0, 0}, {10, 0}, {0, 10}}}),
      brep.MakeFace(KyrMathPoint(0, 0, 4), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                    {{{0, 0}, {10, 0}, {0, 10}}}),
      brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 1),
                    {{{0, 0}, {10, 0}, {10, 4}, {0, 4}}}),
      brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), KyrMathVector(0, 1, 0),
                    {{{0, 0}, {4, 0}, {4, 10}, {0, 10}}}),
      brep.MakeFace(KyrMathPoint(10, 0, 0), diagonal, KyrMathVector(0, 0, 1),
                    {{{0, 0}, {l, 0}, {l, 4}, {0, 4}}})};
  for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
  KyrVqLump* lump = brep.Body()->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(brep.Body()->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);

  KyrTopData data(configuration);
  KyrFace* top = FaceItf(faces[1]);
  KyrListPtrKyrFace mobile;
  mobile.Append(top);
  auto* helper = new BoxHelper(factory);
  auto* calculator = new KyrTopMaxIsoMoveCalculator(helper, nullptr, &factory, &data, mobile,
                                                    brep.BodyItf(), KyrMathDirection(0, 0, 1));
  ASSERT_EQ(calculator->Run(), 0);
  ASSERT_EQ(calculator->GetOutwardFaces()->Size(), 1);

  auto* loop = dynamic_cast<KyrLoop*>(KyrOrxTopologyImpl::GetImplementVqFace(top)->GetDomain(1));
  ASSERT_NE(loop, nullptr);
  KyrListPtrKyrCell* vertices = nullptr;
  KyrListPtrKyrFace* across = nullptr;
  calculator->GetOrderedVertexFaceList(top, loop, vertices, across);
  ASSERT_EQ(vertices->Size(), 3);
  ASSERT_EQ(across->Size(), 3);
  KyrVqLoop* vqLoop = KyrOrxTopologyImpl::GetImplementVqLoop(loop);
  for (int i = 1; i <= 3; ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(vqLoop->GetCell(i == 3 ? 1 : i + 1));
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    EXPECT_NE((*vertices)[i], start) << "use " << i;
    EXPECT_NE((*vertices)[i], end) << "use " << i;
  }
  // The top's edges run (0,0)-(10,0), (10,0)-(0,10), (0,10)-(0,0): from the second use, the
  // faces across are the slanted side, the side x = 0 and the side y = 0.
  EXPECT_EQ((*across)[1], FaceItf(faces[4]));
  EXPECT_EQ((*across)[2], FaceItf(faces[3]));
  EXPECT_EQ((*across)[3], FaceItf(faces[2]));
  const int before = helper->extrusions;
  calculator->GetNeighbourDistance(top, KyrMathDirection(0, 0, -1));
  EXPECT_EQ(helper->extrusions - before, 3) << "one sweep per opposite vertex";
  delete vertices;
  delete across;
  calculator->Release();
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The extension declares the input body (no-copy mode) and the mobile face (other input) of
// the record, and starts with no reference read.
TEST_F(KyrTopMaxIsoMoveTest, ExtensionDeclaresInputs_AndHasNoReference) {
  data_.SetSoftwareConfiguration(configuration_);
  KyrFace* top = FaceItf(lower_.faces[1]);
  KyrTopMaxIsoMoveCalculator* calculator = Make(top, KyrMathDirection(0, 0, 1));
  auto* extension =
      dynamic_cast<KyrExtTopMaxIsoMoveCalculator*>(calculator->GetTopExtensible(false));
  ASSERT_NE(extension, nullptr) << "the calculator makes its own extension";
  EXPECT_STREQ(extension->GetOperatorId(), "TopMaxIsoMoveCalculator");
  double along = 0.0, against = 0.0;
  extension->GetMaxReferenceDisplacements(&along, &against);
  EXPECT_EQ(along, -1.0);
  EXPECT_EQ(against, 1.0);
  EXPECT_THROW(extension->GetMaxReferenceDisplacements(nullptr, &against), KyrError);
  extension->RequireDefinitionOfInputAndOutputObjects();
  KyrTopCheckJournalData* record = extension->GetTopCheckJournalData(false);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->noCopyModeInputBodies.Locate(brep_.BodyItf()), 1);
  EXPECT_NE(record->otherInputObjects.Locate(top), 0);

  // The input record: the common section, then the axis in a section of its own, which ends
  // the record.
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  calculator->WriteInput(out);
  const std::vector<uint8_t> whole = out.EndWrite();
  KyrOrxStream axisOnly;
  axisOnly.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  axisOnly.OpenWriteStreamHeader(1);
  axisOnly.WriteShort(1, "iSpecVersion");
  axisOnly.WriteDouble(0, "Axis_Xcoord");
  axisOnly.WriteDouble(0, "Axis_Ycoord");
  axisOnly.WriteDouble(1, "Axis_Zcoord");
  axisOnly.CloseWriteStreamHeader();
  const std::vector<uint8_t> tail = axisOnly.EndWrite();
  ASSERT_GT(whole.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.end() - 8, tail.end(), whole.end() - 8))
      << "the record ends with the axis";
  calculator->Release();
}

// The reference moves of a recorded output section: a replay validates when both moves agree
// within the factory's resolution, not beyond it, and not without a reference (a reference of
// 0 and 0 is one); a section of another version is reported and still read.
TEST_F(KyrTopMaxIsoMoveTest, ReferenceOutput_ValidatesWithinTheResolution) {
  data_.SetSoftwareConfiguration(configuration_);
  KyrTopMaxIsoMoveCalculator* calculator =
      Make(FaceItf(lower_.faces[4]), KyrMathDirection(0, 0, 1));
  ASSERT_EQ(calculator->Run(), 0);  // a neutral face: the moves stay unlimited
  auto* extension =
      dynamic_cast<KyrExtTopMaxIsoMoveCalculator*>(calculator->GetTopExtensible(false));
  ASSERT_NE(extension, nullptr);
  KyrOrxStream none;
  EXPECT_FALSE(extension->ValidateOutputExt(none, KyrOrxOutput::GetOut(), 0))
      << "no reference read";
  ++nullReports_;

  const double R = factory_.GetResolution();
  const auto readSection = [&](short version, double along, double against) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(version, "iSpecVersion");
    out.WriteDouble(along, "ResultMaxDistancePos");
    out.WriteDouble(against, "ResultMaxDistanceNeg");
    out.CloseWriteStreamHeader();
    const std::vector<uint8_t> bytes = out.EndWrite();
    KyrOrxStream in;
    in.BeginRead(bytes);
    EXPECT_TRUE(extension->ReadReferenceOutput(in));
  };
  struct Row {
    const char* name;
    double along, against;
    bool valid;
  } rows[] = {{"Same", DBL_MAX, -DBL_MAX, true},
              {"Finite", 5.0, -5.0, false},
              {"ZeroIsAReference", 0.0, 0.0, false}};
  for (const Row& row : rows) {
    readSection(1, row.along, row.against);
    double along = 0.0, against = 0.0;
    extension->GetMaxReferenceDisplacements(&along, &against);
    EXPECT_EQ(along, row.along) << row.name;
    EXPECT_EQ(against, row.against) << row.name;
    EXPECT_EQ(extension->ValidateOutputExt(none, KyrOrxOutput::GetOut(), 0), row.valid) << row.name;
  }
  const long reports = KyrOrxnullHooks::Count();
  readSection(2, DBL_MAX, -DBL_MAX);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1) << "another section version is reported";
  ++nullReports_;
  EXPECT_TRUE(extension->ValidateOutputExt(none, KyrOrxOutput::GetOut(), 0));
  calculator->Release();

  // Finite moves: the top of the lower box (2 along, -4 against, within the engine's box
  // tolerance); a reference within the resolution validates, off by twice it does not.
  calculator = Make(FaceItf(lower_.faces[1]), KyrMathDirection(0, 0, 1));
  ASSERT_EQ(calculator->Run(), 0);
  extension = dynamic_cast<KyrExtTopMaxIsoMoveCalculator*>(calculator->GetTopExtensible(false));
  double along = 0.0, against = 0.0;
  calculator->GetMaxComputedDisplacements(&along, &against);
  readSection(1, along + 0.5 * R, against - 0.5 * R);
  EXPECT_TRUE(extension->ValidateOutputExt(none, KyrOrxOutput::GetOut(), 0));
  readSection(1, along + 2 * R, against);
  EXPECT_FALSE(extension->ValidateOutputExt(none, KyrOrxOutput::GetOut(), 0));
  calculator->Release();
}

// Broken preconditions raise the engine's internal error: an empty face list at construction, a
// null result pointer, lists of different lengths.
TEST_F(KyrTopMaxIsoMoveTest, Errors) {
  data_.SetSoftwareConfiguration(configuration_);
  KyrListPtrKyrFace none;
  auto* helper = new BoxHelper(factory_);
  EXPECT_THROW(new KyrTopMaxIsoMoveCalculator(helper, nullptr, &factory_, &data_, none,
                                              brep_.BodyItf(), KyrMathDirection(0, 0, 1)),
               KyrError);
  delete helper;  // a calculator that was not made owns nothing
  KyrTopMaxIsoMoveCalculator* calculator =
      Make(FaceItf(lower_.faces[1]), KyrMathDirection(0, 0, 1));
  double along = 0.0;
  EXPECT_THROW(calculator->GetMaxComputedDisplacements(&along, nullptr), KyrError);
  double limit = DBL_MAX;
  KyrListPtrKyrFace faces;
  faces.Append(FaceItf(lower_.faces[1]));
  KyrListPtrKyrBody bodies;
  EXPECT_THROW(calculator->SolveMaxPossibleDistanceTowardsInsideShell(
                   faces, bodies, KyrMathDirection(0, 0, 1), limit),
               KyrError);
  EXPECT_THROW(calculator->UnionizeBodies(nullptr), KyrError);
  calculator->Release();
}

// The bridge of the operators library that the loader asks for the calculator: it records what
// it is given and makes the calculator on a helper of the factory.
class IsoMoveBridge : public KyrTopOperItf {
 public:
  KyrTopMaxIsoMoveCalculator* MakeOperatorIsoMoveSimulator(KyrGeoFactory* factory, KyrTopData* data,
                                                           KyrListPtrKyrFace* faces, KyrBody* body,
                                                           const KyrMathDirection& axis) override {
    gotFactory = factory;
    gotFaces = faces ? faces->Size() : -1;
    gotBody = body;
    gotAxis = axis;
    return new KyrTopMaxIsoMoveCalculator(new BoxHelper(*factory), nullptr, factory, data, *faces,
                                          body, axis);
  }
  KyrGeoFactory* gotFactory = nullptr;
  int gotFaces = 0;
  KyrBody* gotBody = nullptr;
  KyrMathDirection gotAxis;
};

IsoMoveBridge& TheIsoMoveBridge() {
  static IsoMoveBridge bridge;
  return bridge;
}
KyrTopOperItf* GetIsoMoveBridge() { return &TheIsoMoveBridge(); }

// The loader reads the common section and the axis of an input record and has the bridge make
// the calculator of the recorded body and face along the recorded axis.
TEST_F(KyrTopMaxIsoMoveTest, Loader_RebuildsTheCalculatorThroughTheBridge) {
  data_.SetSoftwareConfiguration(configuration_);
  KyrTopMaxIsoMoveCalculator* calculator =
      Make(FaceItf(lower_.faces[1]), KyrMathDirection(0, 0, 1));
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  calculator->WriteInput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  calculator->Release();

  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl",
                                   reinterpret_cast<void*>(&GetIsoMoveBridge));
  KyrExtOrxReplay replay;
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  KyrTopOperator* loaded = KyrLoadTopMaxIsoMoveCalculator(in);
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl", nullptr);
  ASSERT_NE(loaded, nullptr);
  const IsoMoveBridge& got = TheIsoMoveBridge();
  EXPECT_NE(got.gotFactory, nullptr);
  EXPECT_EQ(got.gotFaces, 1);
  EXPECT_NE(got.gotBody, nullptr);
  EXPECT_EQ(got.gotAxis.GetZ(), 1.0);
  EXPECT_EQ(dynamic_cast<KyrTopMaxIsoMoveCalculator*>(loaded)->GetMobileFaces().Size(), 1);
  loaded->Release();
  replay.Close();
}

// The output record: the common section, then the two moves, which the reading gives back as
// the reference moves, through the calculator and through its extension.
TEST_F(KyrTopMaxIsoMoveTest, OutputRecord_GivesTheMovesBackAsTheReference) {
  data_.SetSoftwareConfiguration(configuration_);
  KyrTopMaxIsoMoveCalculator* calculator =
      Make(FaceItf(lower_.faces[1]), KyrMathDirection(0, 0, 1));
  ASSERT_EQ(calculator->Run(), 0);
  double along = 0.0, against = 0.0;
  calculator->GetMaxComputedDisplacements(&along, &against);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  calculator->WriteTopOutput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  auto* extension =
      dynamic_cast<KyrExtTopMaxIsoMoveCalculator*>(calculator->GetTopExtensible(false));
  ASSERT_NE(extension, nullptr);
  for (bool throughExtension : {false, true}) {
    SCOPED_TRACE(throughExtension);
    KyrExtOrxReplay replay;
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    if (throughExtension) {
      extension->ReadTopOutputExt(in);
    } else {
      KyrTopCheckJournal* reference = calculator->ReadTopOutput(in);
      EXPECT_NE(reference, nullptr);
      if (reference) reference->Release();
    }
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    double refAlong = -7.0, refAgainst = 7.0;
    extension->GetMaxReferenceDisplacements(&refAlong, &refAgainst);
    EXPECT_EQ(refAlong, along);
    EXPECT_EQ(refAgainst, against);
    EXPECT_TRUE(extension->ValidateOutputExt(in, KyrOrxOutput::GetOut(), 0));
    replay.Close();
  }
  calculator->Release();
}

}  // namespace
