// The steps that ask whether two cuttings of a face leave a common vertex tangentially: the
// marks of tangent cuttings at a vertex, the tangency filter of coupling merged curves, and the
// detection of potential overlaps of the intersection edges of a model edge.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// An intersection edge whose orientation against the material of its face the test chooses.
// It may also be given the pieces of its split against a partner (its own and the partner's),
// and the position that its face answers for it once it is repositioned; without them the
// engine's own intersection and position are used.
class SidedCutting : public KyrSubdIntersectionEdge {
 public:
  KyrSubdBoolean RetrieveOriVsMaterial() override { return material; }
  void IntersectGeometry(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& results) override {
    auto* partner = dynamic_cast<SidedCutting*>(other);
    if (ownPieces.empty() && (!partner || partner->ownPieces.empty()))
      KyrSubdIntersectionEdge::IntersectGeometry(other, results);
  }
  KyrSubdBoolean ValidateIntersection(KyrSubdOccurence* other,
                                      KyrSubdArrayOccurenceP& results) override {
    auto* asker = dynamic_cast<SidedCutting*>(other);
    if (asker && !asker->ownPieces.empty()) return KyrSubdBooleanTrue;
    return KyrSubdIntersectionEdge::ValidateIntersection(other, results);
  }
  KyrSubdBoolean HomogenizationSelect(KyrSubdOccurence*& other,
                                      KyrSubdArrayOccurenceP& produced) override {
    if (ownPieces.empty()) return KyrSubdIntersectionEdge::HomogenizationSelect(other, produced);
    for (KyrSubdOccurence* piece : partnerPieces) Deliver(piece, produced);
    return KyrSubdBooleanTrue;
  }
  KyrSubdStatus DisconnectClass(KyrSubdBoolean flag, KyrSubdArrayOccurenceP* pieces) override {
    if (ownPieces.empty()) return KyrSubdIntersectionEdge::DisconnectClass(flag, pieces);
    for (KyrSubdOccurence* piece : ownPieces) Deliver(piece, *pieces);
    return KyrSubdStatusReplaced;
  }
  // A piece of the split enters the face that held the cutting.
  void Deliver(KyrSubdOccurence* piece, KyrSubdArrayOccurenceP& pieces) {
    if (splitIn) splitIn->LinkLowerDimContent(piece, 0);
    pieces.Add(piece);
  }
  KyrSubdPosition IsPositionnedByFaceSurface(KyrSubdFaceSurface* face) override {
    if (position == KyrSubdPositionUnknown)
      return KyrSubdIntersectionEdge::IsPositionnedByFaceSurface(face);
    return position;
  }

  KyrSubdBoolean material = KyrSubdBooleanTrue;
  std::vector<KyrSubdOccurence*> ownPieces;
  std::vector<KyrSubdOccurence*> partnerPieces;
  KyrSubdPosition position = KyrSubdPositionUnknown;
  KyrSubdFace* splitIn = nullptr;
};

class KyrSubdCuttingTangencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeUnitCube();
    face_ = cube_[0]->GetSubdFace();
    ASSERT_NE(face_, nullptr);
    plane_ =
        factory_.CreatePlane(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* edge : linked_)
      if (edge->IsContainedInSomeDimContents()) edge->RemoveFromContainerContents();
    face_->SetHomogenizeMark(KyrSubdBooleanFalse);
    KyrSubdSettingsHooks::Reset();
  }

  // The model vertex at (u, v) of the test plane, one per position.
  KyrVqVertex* At(double u, double v) {
    KyrVqVertex*& vertex = vertices_[{u, v}];
    if (!vertex) vertex = brep_.Vertex(KyrMathPoint(u, v, 5 + row_));
    return vertex;
  }

  // A cutting of the face from (u0, v0) to (u1, v1) on a p-line of the test plane, with a model
  // edge of its own unless `model` is given, and its ends on the model vertices there. Unless
  // `inFace`, the edge is not among the face's contents (a piece of a split to come, the twin on
  // the other face, or another use of the model vertices).
  SidedCutting* Cutting(double u0, double v0, double u1, double v1, KyrVqEdge* model = nullptr,
                        bool inFace = true) {
    KyrPLine* line = factory_.CreatePLine(plane_, KyrSurParam(u0, v0), KyrSurParam(u1, v1));
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
    auto* edge = new SidedCutting;
    edge->SetSupportCurve(line);
    for (int side = 0; side < 2; ++side) {
      auto* end = new KyrSubdBoundingVertex;
      end->SetSupportPoint(factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(side), curve));
      if (side == 0)
        edge->LinkStart(end);
      else
        edge->LinkEnd(end);
      (side == 0 ? At(u0, v0) : At(u1, v1))->LinkOccurence(end);
    }
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    if (!model) model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    model->LinkOccurence(edge);
    made_.push_back(edge);
    if (!inFace) return edge;
    face_->LinkLowerDimContent(edge, 0);
    linked_.push_back(edge);
    return edge;
  }

  // Lets the face, the model vertices and the cuttings of one row go before the next row.
  void NextRow() {
    for (KyrSubdIntersectionEdge* edge : linked_)
      if (edge->IsContainedInSomeDimContents()) edge->RemoveFromContainerContents();
    linked_.clear();
    vertices_.clear();
    row_ += 1;
    face_->SetHomogenizeMark(KyrSubdBooleanFalse);
  }

  // Runs `work` in a subdivision session configured at `level`.
  void InSession(int level, const std::function<void(KyrSubdParameters*)>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration(level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      work(parameters);
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
  KyrSubdFace* face_ = nullptr;
  KyrPlane* plane_ = nullptr;
  std::map<std::pair<double, double>, KyrVqVertex*> vertices_;
  // Each row keys its model vertices apart from those of the rows before, which a merge may have
  // taken away.
  double row_ = 0.0;
  std::vector<KyrSubdIntersectionEdge*> linked_;
  std::vector<KyrSubdIntersectionEdge*> made_;  // every cutting made, in or out of the face
};

}  // namespace

// Two cuttings of different model edges leaving one vertex are marked, with the face, when they
// go on straight from one another; a corner, or two cuttings of one model edge, are left alone.
TEST_F(KyrSubdCuttingTangencyTest, TangentCuttingsAtVertex_OnlyATangentPairIsMarked) {
  struct Row {
    const char* name;
    double u, v;     // far end of the second cutting, the first going from (0, 0) to (1, 0)
    bool sameModel;  // the two cuttings stand for one model edge
    bool marked;
  };
  const Row rows[] = {{"straight on", -1, 0, false, true},
                      {"back along the first", 2, 0, false, true},
                      {"corner", 0, 1, false, false},
                      {"straight on, one model edge", -1, 0, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SidedCutting* first = Cutting(0, 0, 1, 0);
    SidedCutting* second =
        Cutting(0, 0, row.u, row.v, row.sameModel ? first->GetVqEdge() : nullptr);
    InSession(KyrOrxVersionLevel_Posage_HomogenizeCuttings,
              [&](KyrSubdParameters*) { face_->HomogenizeTangentCuttingsAtVertex(At(0, 0)); });
    const KyrSubdBoolean expected = row.marked ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    EXPECT_EQ(first->GetHomogenize(), expected);
    EXPECT_EQ(second->GetHomogenize(), expected);
    EXPECT_EQ(face_->GetHomogenize(), expected);
    NextRow();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Where two cuttings arrive at one end of a coupling merged curve only those tangent to it stay:
// one tangent cutting is split against the cutting at the other end (the two do not meet, so
// the split cuts nothing and the merged curve goes to its repositioning), none sends the merged
// curve to its repositioning at once. The far ends of the two cuttings are joined by a third
// cutting, so that neither of them is a dead end. Repositioned inside the face, the merged curve
// stays among the merged curves and leaves the face's contents.
TEST_F(KyrSubdCuttingTangencyTest, CouplingMergedCurve_KeepsOnlyTangentCuttingsAtAnEnd) {
  struct Row {
    const char* name;
    double u, v;  // far end of the first cutting at the merged curve's start
  };
  const Row rows[] = {{"one tangent cutting", -1, 0}, {"no tangent cutting", 0, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    SidedCutting* curve = Cutting(0, 0, 1, 0);
    curve->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    curve->position = KyrSubdPositionIn;
    Cutting(0, 0, row.u, row.v);
    Cutting(0, 0, 0, -1);
    Cutting(row.u, row.v, 0, -1);
    SidedCutting* atEnd = Cutting(1, 0, 2, 1);
    KyrSubdArrayIntersectionEdgeP merged, cuttings;
    merged.Add(curve);
    cuttings.Add(atEnd);
    InSession(KyrOrxVersionLevel_Split_SimplifyCoupling, [&](KyrSubdParameters* parameters) {
      parameters->_CurrentShell = brep_.MakeClosedCube().shells[0];
      EXPECT_EQ(
          CodeOf([&] { KyrSubdFace::HomogenizeCouplingMergedCurves(face_, &merged, &cuttings); }),
          0u);
      parameters->_CurrentShell = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(merged.GetCount(), 1);
    EXPECT_EQ(merged[0], curve);
    EXPECT_FALSE(curve->IsContainedInSomeDimContents());
    EXPECT_EQ(cuttings.GetCount(), 1);
    NextRow();
  }
}

// Pairs of intersection edges in one face that may overlap: flattened, tangent at a common
// vertex, or apart with meeting UV boxes. Pairs of one model edge, pairs already marked, and
// pairs with no edge against the material are never examined.
TEST_F(KyrSubdCuttingTangencyTest, PotentialOverlap_MarksPairsThatMayOverlap) {
  struct Row {
    const char* name;
    double b[4];  // the second edge, the first going from (0, 0) to (1, 0)
    bool sameModel;
    bool bothMarked;       // both edges carry the homogenise mark already
    bool againstMaterial;  // the first edge lies against the material of the face
    bool marked;           // the face is marked (and so are the edges, unless marked before)
  };
  const Row rows[] = {
      {"flattened", {1, 0, 0, 0}, false, false, true, true},
      {"tangent", {1, 0, 2, 0}, false, false, true, true},
      {"corner", {1, 0, 1, 1}, false, false, true, false},
      {"apart, boxes meet", {0.5, -0.5, 0.5, 0.5}, false, false, true, true},
      {"apart, boxes apart", {3, 3, 4, 4}, false, false, true, false},
      {"one model edge", {1, 0, 2, 0}, true, false, true, false},
      {"both marked before", {1, 0, 2, 0}, false, true, true, false},
      {"no edge against the material", {1, 0, 2, 0}, false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SidedCutting* a = Cutting(0, 0, 1, 0);
    SidedCutting* b =
        Cutting(row.b[0], row.b[1], row.b[2], row.b[3], row.sameModel ? a->GetVqEdge() : nullptr);
    a->material = row.againstMaterial ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
    if (row.bothMarked) {
      a->SetHomogenize(KyrSubdBooleanTrue);
      b->SetHomogenize(KyrSubdBooleanTrue);
    }
    KyrSubdArrayIntersectionEdgeP pair;
    pair.Add(a);
    pair.Add(b);
    InSession(KyrOrxVersionLevel_Posage_HomogenizeCuttings,
              [&](KyrSubdParameters*) { a->GetVqEdge()->DetectPotentialOverlap(&pair); });
    const bool edgesMarked = row.marked || row.bothMarked;
    EXPECT_EQ(a->GetHomogenize(), edgesMarked ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(b->GetHomogenize(), edgesMarked ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(face_->GetHomogenize(), row.marked ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    NextRow();
  }
  // A pair whose second edge lies in no face is broken.
  SidedCutting* inFace = Cutting(0, 0, 1, 0);
  auto* loose = new SidedCutting;
  KyrSubdArrayIntersectionEdgeP pair;
  pair.Add(inFace);
  pair.Add(loose);
  EXPECT_EQ(CodeOf([&] { inFace->GetVqEdge()->DetectPotentialOverlap(&pair); }), kAbort);
  EXPECT_EQ(CodeOf([&] { inFace->GetVqEdge()->DetectPotentialOverlap(nullptr); }), kAbort);
  delete loose;
  EXPECT_TRUE(NoOwedMemberMet());
}

// The merged curve from (0, 0) to (1, 0), its twin on the other face, the cutting a arriving at
// its start and the cutting b arriving at its end. The split of a against b is given by the test:
// a's piece next to the merged curve runs from (0, 0) to (0.5, 0.5), b's from (1, 0) to the end
// the row gives; the far pieces run on to (1, 1) and (0, 1), or back to the merged curve's other
// end. A cutting of another face stays at each end of the merged curve.
class KyrSubdCouplingMergedCurveTest : public KyrSubdCuttingTangencyTest {
 protected:
  void Lay(double bu, double bv, bool aReachesEnd, bool bReachesStart) {
    curve = Cutting(0, 0, 1, 0);
    curve->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    twin = Cutting(0, 0, 1, 0, nullptr, false);
    curve->SetInter(twin);
    twin->SetInter(curve);
    a = Cutting(0, 0, 1, 1);
    b = Cutting(1, 0, 0, 1);
    pa = Cutting(0, 0, 0.5, 0.5, nullptr, false);
    farA = aReachesEnd ? Cutting(0.5, 0.5, 1, 0, nullptr, false)
                       : Cutting(0.5, 0.5, 1, 1, nullptr, false);
    pb = Cutting(1, 0, bu, bv, nullptr, false);
    farB = bReachesStart ? Cutting(bu, bv, 0, 0, nullptr, false)
                         : Cutting(bu, bv, 0, 1, nullptr, false);
    a->ownPieces = {pa, farA};
    a->partnerPieces = {pb, farB};
    a->splitIn = face_;
    atStart = Cutting(0, 0, 0, -1, nullptr, false);
    atEnd = Cutting(1, 0, 1, -1, nullptr, false);
    merged.Add(curve);
    cuttings.Add(a);
    cuttings.Add(b);
  }

  // The loop of the test face.
  KyrVqLoop* FaceLoop() { return (*face_->GetDomains())[0]->CastToLoop(); }

  // Runs the homogenisation at `level` on the face whose loop was made hermetic, and answers the
  // engine error's code; `check` looks at the outcome before the session ends (and its garbage
  // with it). The cuttings left live in the face are let go by the next row.
  // `collected`, when given, is handed to the collector first.
  unsigned Run(const std::function<void()>& check,
               int level = KyrOrxVersionLevel_Split_SimplifyCoupling,
               KyrSubdOccurence* collected = nullptr) {
    unsigned code = 0;
    InSession(level, [&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector collector;
      parameters->_GarbageCollector = &collector;
      if (collected) {
        collected->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      }
      parameters->_CurrentShell = shell ? shell : brep_.MakeClosedCube().shells[0];
      FaceLoop()->Hermetise(parameters->_SoftwareConfiguration);
      code =
          CodeOf([&] { KyrSubdFace::HomogenizeCouplingMergedCurves(face_, &merged, &cuttings); });
      check();
      FaceLoop()->Dishermetise();
      linked_.clear();
      for (KyrSubdIntersectionEdge* edge : made_)
        if (KyrSubdOccurence::IsLive(edge) && edge->IsContainedInSomeDimContents())
          linked_.push_back(edge);
      made_.clear();
      parameters->_CurrentShell = nullptr;
      parameters->_GarbageCollector = nullptr;
    });
    return code;
  }

  SidedCutting *curve = nullptr, *twin = nullptr, *a = nullptr, *b = nullptr;
  SidedCutting *pa = nullptr, *pb = nullptr, *farA = nullptr, *farB = nullptr;
  SidedCutting *atStart = nullptr, *atEnd = nullptr;
  KyrSubdArrayIntersectionEdgeP merged, cuttings;
  KyrVqShell* shell = nullptr;  // the current shell of the run, a cube of its own unless set
};

// The pieces next to the merged curve meet at their far ends: the merged curve, its twin and
// those two pieces go, and the merged curve's two end vertices become the meeting vertex, unless
// a far piece of one cutting reaches the merged curve's other end (that end must stay where it
// is). Pieces of both cutting reaching the other ends cannot be. A merged curve that carries a
// confusion along an edge of a box leaves the meeting vertex on that edge, once, reported onto
// the same edge of the box's other face.
TEST_F(KyrSubdCouplingMergedCurveTest, FarEndsMeet_TheTriangleCloses) {
  struct Row {
    const char* name;
    bool aReachesEnd, bReachesStart;
    bool merged;            // the far uses of the ends now stand at the meeting vertex
    unsigned code;          // 0, or the engine error
    bool confused = false;  // the merged curve carries a confusion along an edge of a box
  };
  const Row rows[] = {{"neither piece reaches the other end", false, false, true, 0},
                      {"a piece of a reaches the end", true, false, false, 0},
                      {"a piece of b reaches the start", false, true, false, 0},
                      {"both reach the other end", true, true, false, kAbort},
                      {"neither reaches, on a confusion", false, false, true, 0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Lay(0.5, 0.5, row.aReachesEnd, row.bReachesStart);
    KyrVqVertex* start = At(0, 0);
    KyrVqVertex* end = At(1, 0);
    KyrVqVertex* meeting = At(0.5, 0.5);
    // The box edge from (0, 0.5) to (1, 0.5) in the test plane runs through the meeting vertex;
    // it holds the merged curve's confusion, and the box's other face along it is its partner.
    KyrSubdBoundingEdge* container = nullptr;
    KyrSubdBoundingEdge* partner = nullptr;
    KyrSubdConfusedEdge* confusion = nullptr;
    if (row.confused) {
      const double z = 5;  // the test plane's height, whatever the row
      KyrTestBrep::Solid box =
          brep_.MakeClosedBox(KyrMathPoint(0, 0.5, z - 1), KyrMathPoint(1, 1.5, z));
      const KyrMathPoint ends[2] = {KyrMathPoint(0, 0.5, z), KyrMathPoint(1, 0.5, z)};
      for (KyrVqFace* boxFace : box.faces) {
        KyrVqLoop* loop = (*boxFace->GetSubdFace()->GetDomains())[0]->CastToLoop();
        loop->ExpandDefinition();
        KyrSubdBoundingEdge* first = loop->GetFirstEdgeNoExpand();
        KyrSubdBoundingEdge* edge = first;
        for (int k = 0; edge && k < 8 && !container; ++k) {
          KyrMathPoint from, to;
          delete edge->GetStart()->GetMathPoint(from);
          delete edge->GetEnd()->GetMathPoint(to);
          if (from.DistanceTo(ends[0]) + to.DistanceTo(ends[1]) < 1e-9 ||
              from.DistanceTo(ends[1]) + to.DistanceTo(ends[0]) < 1e-9)
            container = edge;
          edge = loop->GetNextEdgeInDomain(edge);
          if (edge == first) break;
        }
        if (container) break;
      }
      ASSERT_NE(container, nullptr);
      partner = dynamic_cast<KyrSubdBoundingEdge*>(container->GetAdjacentEdge(box.shells[0], 1));
      ASSERT_NE(partner, nullptr);
      confusion = new KyrSubdConfusedEdge;
      container->LinkIsoDimContent(confusion, 0);
      curve->SetConfusedEdge(confusion);
      confusion->SetConfusedEdge(curve);
    }
    const unsigned code = Run([&] {
      if (confusion) {
        // One vertex on each edge of the box, on the meeting vertex, the two in one ring.
        for (KyrSubdBoundingEdge* edge : {container, partner}) {
          SCOPED_TRACE(edge == container ? "the confusion's edge" : "its partner");
          ASSERT_EQ(edge->GetLowerDimContentsCount(), 1);
          KyrSubdIntersectionVertex* on =
              (*edge->GetLowerDimContents())[0]->CastToIntersectionVertex();
          ASSERT_NE(on, nullptr);
          EXPECT_EQ(on->GetClass(), meeting);
          ASSERT_NE(on->GetReport(), nullptr);
          EXPECT_EQ(on->GetReport()->GetReport(), on);
          EXPECT_EQ(on->GetReport()->GetSupportOccurence(),
                    edge == container ? static_cast<KyrSubdOccurence*>(partner) : container);
        }
        // The two vertices go before the box; the confusion went with the merged curve, unless
        // it is still live.
        KyrSubdOccurence* made[3] = {confusion, (*container->GetLowerDimContents())[0],
                                     (*partner->GetLowerDimContents())[0]};
        for (KyrSubdOccurence*& one : made) {
          if (!KyrSubdOccurence::IsLive(one)) continue;
          if (one == confusion) confusion->SetConfusedEdge(nullptr);
          one->Isolate();
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(one);
        }
      }
      if (row.code != 0) return;
      EXPECT_EQ(atStart->GetStart()->GetClass(), row.merged ? meeting : start);
      EXPECT_EQ(atEnd->GetStart()->GetClass(), row.merged ? meeting : end);
      for (SidedCutting* gone : {curve, twin, pa, pb, a})
        EXPECT_FALSE(KyrSubdOccurence::IsLive(gone));
      for (SidedCutting* kept : {farA, farB}) EXPECT_TRUE(KyrSubdOccurence::IsLive(kept));
      EXPECT_EQ(merged.GetCount(), 0);
      EXPECT_LT(cuttings.Find(a), 0);
      // No merged curve went through a repositioning: the face's loops are left as they were.
      EXPECT_EQ(FaceLoop()->IsHermetic(), KyrSubdBooleanTrue);
    });
    EXPECT_EQ(code, row.code);
    EXPECT_TRUE(NoOwedMemberMet());
    NextRow();
    merged.RemoveAllFrom(0);
    cuttings.RemoveAllFrom(0);
  }
}

// A merged curve with no cutting at its ends goes straight to its repositioning in the face. Found
// outside the face it goes, and its twin on the other face with it, unless the twin bounds a
// confusion (the two then only forget each other). A merged curve whose twin is gone may go
// alone only when it was flattened onto a confused edge, from the level that knows such curves;
// otherwise the twin's absence is an engine error. Found inside, it stays.
TEST_F(KyrSubdCouplingMergedCurveTest, Reposition_TheMergedCurveStaysOrGoesWithItsTwin) {
  enum class Twin { Alive, BoundsConfusion, Gone, Collected };
  struct Row {
    const char* name;
    KyrSubdPosition position;
    Twin twin;
    bool flattened;  // the merged curve carries a flattened confused edge
    int level;
    unsigned code;
  };
  const int newer = KyrOrxVersionLevel_Split_SimplifyCoupling;
  const int older = KyrOrxVersionLevel_HomogeniseFlattenedCouplingMergedCurve - 1;
  const Row rows[] = {
      {"inside", KyrSubdPositionIn, Twin::Alive, false, newer, 0},
      {"outside, twin alive", KyrSubdPositionOut, Twin::Alive, false, newer, 0},
      {"outside, twin bounds a confusion", KyrSubdPositionOut, Twin::BoundsConfusion, false, newer,
       0},
      {"outside, twin gone, flattened", KyrSubdPositionOut, Twin::Gone, true, newer, 0},
      {"outside, twin collected, flattened", KyrSubdPositionOut, Twin::Collected, true, newer, 0},
      {"outside, twin gone, not flattened", KyrSubdPositionOut, Twin::Gone, false, newer, kAbort},
      {"outside, twin gone, flattened, older level", KyrSubdPositionOut, Twin::Gone, true, older,
       kAbort}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    curve = Cutting(0, 0, 1, 0);
    curve->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    curve->position = row.position;
    twin = row.twin == Twin::Gone ? nullptr : Cutting(0, 0, 1, 0, nullptr, false);
    if (twin) {
      curve->SetInter(twin);
      twin->SetInter(curve);
    }
    KyrSubdConfusionLimitEdge* limit = nullptr;
    if (row.twin == Twin::BoundsConfusion) {
      limit = new KyrSubdConfusionLimitEdge;
      twin->LinkConfusionLimit(0, limit);
    }
    KyrSubdConfusedEdge* flattened = row.flattened ? new KyrSubdConfusedEdge : nullptr;
    curve->SetFlattenedCE(flattened);
    if (flattened) flattened->SetFlattenedIE(curve);
    merged.Add(curve);
    const unsigned code = Run(
        [&] {
          // A merged curve left standing lets go of the flattened confused edge the row deletes.
          if (KyrSubdOccurence::IsLive(curve)) curve->SetFlattenedCE(nullptr);
          if (row.code != 0) return;
          // A repositioning took place: the face's loops end dishermetised.
          EXPECT_EQ(FaceLoop()->IsHermetic(), KyrSubdBooleanFalse);
          const bool stays = row.position == KyrSubdPositionIn;
          EXPECT_EQ(KyrSubdOccurence::IsLive(curve), stays);
          EXPECT_EQ(merged.GetCount(), stays ? 1 : 0);
          if (row.twin == Twin::Alive || row.twin == Twin::BoundsConfusion) {
            EXPECT_EQ(KyrSubdOccurence::IsLive(twin), stays || limit != nullptr);
          }
          if (limit) {
            EXPECT_EQ(twin->GetInter(), nullptr);
          }
          if (limit) twin->DetachConfusionLimit(0);
        },
        row.level, row.twin == Twin::Collected ? twin : nullptr);
    EXPECT_EQ(code, row.code);
    EXPECT_TRUE(NoOwedMemberMet());
    delete limit;
    delete flattened;
    NextRow();
    merged.RemoveAllFrom(0);
    cuttings.RemoveAllFrom(0);
  }
}

// A merged curve repositioned inside the face that carries a confusion along an edge of a closed
// cube's face: the confusion becomes multi-confused and the edge holding it homogenises its
// confusions again. Without a partner in the current shell it does so alone, and its loop is
// touched; with the partner (the cube's other face along that edge) the two edges' confusions
// are homogenised together, which reports the confusion onto the partner: this bare confusion,
// without curves of its own, cannot be reported, and the report's refusal shows that the pair's
// homogenisation was the one chosen.
TEST_F(KyrSubdCouplingMergedCurveTest, Reposition_TheConfusionOfAMergedCurveIsHomogenisedAgain) {
  for (bool withPartner : {false, true}) {
    SCOPED_TRACE(withPartner ? "partner in the current shell" : "no partner");
    const unsigned expected = withPartner ? kAbort : 0u;
    ForgetOwedMembersMet();
    KyrTestBrep::Solid solid = brep_.MakeClosedCube();
    KyrVqLoop* loop = (*solid.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop();
    loop->ExpandDefinition();
    KyrSubdBoundingEdge* container = loop->GetFirstEdgeNoExpand();
    auto* partner =
        dynamic_cast<KyrSubdBoundingEdge*>(container->GetAdjacentEdge(solid.shells[0], 1));
    ASSERT_NE(partner, nullptr);
    // The confused edge from one end of the edge to the other, its limits at those ends.
    auto* confused = new KyrSubdConfusedEdge;
    KyrSubdIntersectionVertex* limits[2] = {};
    for (int side = 0; side < 2; ++side) {
      auto* end = new KyrSubdConfusionLimitVertex;
      auto* limit = limits[side] = new KyrSubdIntersectionVertex;
      KyrSubdBoundingVertex* at = side == 0 ? container->GetStart() : container->GetEnd();
      at->LinkIsoDimContent(limit, 0);
      dynamic_cast<KyrVqVertex*>(at->GetClass())->LinkOccurence(limit);
      end->SetLimit(limit);
      if (side == 0)
        confused->LinkStart(end);
      else
        confused->LinkEnd(end);
    }
    container->LinkIsoDimContent(confused, 0);
    curve = Cutting(0, 0, 1, 0);
    curve->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    curve->position = KyrSubdPositionIn;
    curve->SetConfusedEdge(confused);
    confused->SetConfusedEdge(curve);
    merged.Add(curve);
    shell = withPartner ? solid.shells[0] : nullptr;
    EXPECT_FALSE(loop->IsTouched());
    const unsigned code = Run([&] {
      EXPECT_EQ(confused->GetMultiConfused(), KyrSubdBooleanTrue);
      if (!withPartner) {
        EXPECT_TRUE(loop->IsTouched());
        EXPECT_EQ(merged.GetCount(), 1);
        EXPECT_TRUE(KyrSubdOccurence::IsLive(curve));
      }
      // The cube's edge lets go of the confusion and its limits before the cube goes.
      curve->SetConfusedEdge(nullptr);
      confused->SetConfusedEdge(nullptr);
      for (KyrSubdBoundingVertex* end : {confused->GetStart(), confused->GetEnd()})
        end->CastToCLV()->SetLimit(nullptr);
      KyrSubdOccurence* made[3] = {confused, limits[0], limits[1]};
      for (KyrSubdOccurence*& one : made) {
        one->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(one);
      }
    });
    EXPECT_EQ(code, expected);
    EXPECT_TRUE(NoOwedMemberMet());
    NextRow();
    merged.RemoveAllFrom(0);
    shell = nullptr;
  }
}

// The split leaves pieces onto which the merged curve is flattened (from (0, 0) to (1, 0)): when
// both cuttings left one, the piece of b, the merged curve and its twin go and the piece of a
// takes the merged curve's place, without its confusion. When only a left one, that piece goes
// and the merged curve is repositioned: b left whole keeps its piece as it is; b split apart at
// the merged curve's end lets the piece there drop its confusion (both non-manifold and
// multi-confused). A cutting that left no piece is an engine error.
TEST_F(KyrSubdCouplingMergedCurveTest, FlattenedPieces_ReplaceOrRepositionTheMergedCurve) {
  enum class B { Flattened, Whole, SplitApart, NoPiece };
  struct Row {
    const char* name;
    B b;
    unsigned code;
  };
  const Row rows[] = {{"both cuttings flattened", B::Flattened, 0},
                      {"a flattened, b whole", B::Whole, 0},
                      {"a flattened, b split apart", B::SplitApart, 0},
                      {"a flattened, b left no piece", B::NoPiece, kAbort}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    curve = Cutting(0, 0, 1, 0);
    curve->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    curve->position = KyrSubdPositionIn;
    twin = Cutting(0, 0, 1, 0, nullptr, false);
    curve->SetInter(twin);
    twin->SetInter(curve);
    a = Cutting(0, 0, 1, 1);
    b = Cutting(1, 0, 0, 1);
    SidedCutting* flatA = Cutting(0, 0, 1, 0, nullptr, false);
    farA = Cutting(1, 0, 1, 1, nullptr, false);
    a->ownPieces = {flatA, farA};
    a->splitIn = face_;
    // A confusion of a's flattened piece, and of b's piece at the merged curve's end.
    SidedCutting* confusion = Cutting(0, 0, 1, 0, nullptr, false);
    SidedCutting* atEndPiece = nullptr;
    SidedCutting* pieceTwin = nullptr;
    SidedCutting* flatB = nullptr;
    switch (row.b) {
      case B::Flattened:
        flatB = Cutting(1, 0, 0, 0, nullptr, false);
        a->partnerPieces = {flatB, Cutting(0, 0, 0, 1, nullptr, false)};
        flatA->SetConfusedEdge(confusion);
        confusion->SetConfusedEdge(flatA);
        break;
      case B::Whole:
        atEndPiece = Cutting(1, 0, 0, 1, nullptr, false);
        a->partnerPieces = {atEndPiece};
        break;
      case B::SplitApart:
        atEndPiece = Cutting(1, 0, 0.5, 0.5, nullptr, false);
        a->partnerPieces = {atEndPiece, Cutting(0.5, 0.5, 0, 1, nullptr, false)};
        atEndPiece->SetConfusedEdge(confusion);
        confusion->SetConfusedEdge(atEndPiece);
        pieceTwin = Cutting(1, 0, 0.5, 0.5, nullptr, false);
        atEndPiece->SetInter(pieceTwin);
        pieceTwin->SetInter(atEndPiece);
        break;
      case B::NoPiece:
        break;
    }
    merged.Add(curve);
    cuttings.Add(a);
    cuttings.Add(b);
    const unsigned code = Run([&] {
      if (row.code != 0) return;
      EXPECT_FALSE(KyrSubdOccurence::IsLive(a));
      EXPECT_EQ(merged.GetCount(), 0);
      if (row.b == B::Flattened) {
        for (SidedCutting* gone : {curve, twin, flatB})
          EXPECT_FALSE(KyrSubdOccurence::IsLive(gone));
        EXPECT_TRUE(KyrSubdOccurence::IsLive(flatA));
        EXPECT_EQ(flatA->GetConfusedEdge(), nullptr);
        EXPECT_EQ(FaceLoop()->IsHermetic(), KyrSubdBooleanTrue);
        return;
      }
      EXPECT_FALSE(KyrSubdOccurence::IsLive(flatA));
      for (SidedCutting* kept : {curve, twin, atEndPiece})
        EXPECT_TRUE(KyrSubdOccurence::IsLive(kept));
      EXPECT_EQ(FaceLoop()->IsHermetic(), KyrSubdBooleanFalse);
      const KyrSubdBoolean apart =
          row.b == B::SplitApart ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
      EXPECT_EQ(atEndPiece->GetNonManifold(), apart);
      if (row.b == B::SplitApart) {
        EXPECT_EQ(atEndPiece->GetConfusedEdge(), nullptr);
        EXPECT_EQ(confusion->GetConfusedEdge(), nullptr);
        EXPECT_EQ(confusion->GetNonManifold(), KyrSubdBooleanTrue);
        EXPECT_EQ(pieceTwin->GetNonManifold(), KyrSubdBooleanTrue);
        EXPECT_EQ(atEndPiece->GetMultiConfused(), KyrSubdBooleanTrue);
        EXPECT_EQ(confusion->GetMultiConfused(), KyrSubdBooleanTrue);
      }
    });
    EXPECT_EQ(code, row.code);
    EXPECT_TRUE(NoOwedMemberMet());
    NextRow();
    merged.RemoveAllFrom(0);
    cuttings.RemoveAllFrom(0);
  }
}
