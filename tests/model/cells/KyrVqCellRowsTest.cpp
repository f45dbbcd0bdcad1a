// The rows every cell class answers through the cell base: transformation, occurrences,
// containers and the lying-on declarations, asked through a KyrVqCell pointer so that each
// class's own answer is the one met.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrLine.h"
#include "KyrPLine.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdVertex.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::CodeOf;
using KyrTestModel::SubdCodeOf;

KyrCell* CellOf(KyrVqTopology* topology) {
  return dynamic_cast<KyrCell*>(topology->GetInterface());
}

class KyrVqCellRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
    bottom_ = solid_.faces[0];  // z = 0
    top_ = solid_.faces[1];     // z = 1
    front_ = solid_.faces[2];   // y = 0
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    vertex_ = brep_.Vertex(KyrMathPoint(0, 0, 0));
  }

  struct Row {
    const char* name;
    KyrVqCell* cell;
    bool keepsOccurrences;
    // The cell's own list, in order (empty for a face or a volume).
    std::vector<KyrSubdOccurence*> own;
  };
  std::vector<Row> Rows() const {
    std::vector<KyrSubdOccurence*> ofVertex, ofEdge;
    for (int i = 0; i < vertex_->GetSubdVertices().GetCount(); ++i)
      ofVertex.push_back(vertex_->GetSubdVertices()[i]);
    for (int i = 0; i < edge_->GetOccurences().GetCount(); ++i)
      ofEdge.push_back(edge_->GetOccurences()[i]);
    return {{"vertex", vertex_, true, ofVertex},
            {"edge", edge_, true, ofEdge},
            {"face", bottom_, false, {}},
            {"volume", solid_.volumes[0], false, {}}};
  }

  // The intersection edges of `edge_` in its list of occurrences.
  std::vector<KyrSubdIntersectionEdge*> IntersectionEdges() const {
    std::vector<KyrSubdIntersectionEdge*> found;
    KyrSubdArrayMemEdgeP& occurrences = edge_->GetOccurences();
    for (int i = 0; i < occurrences.GetCount(); ++i)
      if (auto* ie = dynamic_cast<KyrSubdIntersectionEdge*>(occurrences[i])) found.push_back(ie);
    return found;
  }

  void TearDown() override {
    for (KyrSubdIntersectionVertex* iv : made_) {
      if (KyrVqCell* cell = iv->GetClass()) cell->RemoveUpwardLink(iv);
      iv->SetContainerAndDimension(nullptr, -1);
      iv->SetSupportPoint(nullptr);
      iv->SetClass(nullptr);
      KyrSubdOccurence* occurrence = iv;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }

  // An intersection vertex of `vertex_` lying in the subdivision face of `face` (gap 2).
  KyrSubdIntersectionVertex* IVInFace(KyrVqFace* face) {
    auto* iv = new KyrSubdIntersectionVertex();
    made_.push_back(iv);
    iv->SetSupportPoint(vertex_->GetPoint());
    iv->SetContainerAndDimension(face->GetSubdFace(), 2);
    iv->SetLyingOn(KyrSubdBooleanTrue);
    vertex_->LinkOccurence(iv);
    return iv;
  }

  std::vector<KyrSubdIntersectionVertex*> made_;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrVqFace* bottom_ = nullptr;
  KyrVqFace* top_ = nullptr;
  KyrVqFace* front_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrVqVertex* vertex_ = nullptr;
};

// Each class's answer to the rows it does not offer, its list of occurrences (a vertex's and an
// edge's own, in order; none for a face or a volume), and the neutral answers of faces and
// volumes, which lie in nothing. A cube's occurrences lie in no container.
TEST_F(KyrVqCellRowsTest, EachClassAnswersItsOwnRow) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    KyrVqCell* cell = row.cell;
    EXPECT_EQ(CodeOf([&] { cell->ApplyTransformation(KyrMathTransformation()); }), 0x20001);

    KyrSubdArrayOccurenceP occurrences;
    EXPECT_EQ(cell->GetOccurences(occurrences), row.keepsOccurrences);
    ASSERT_EQ(occurrences.GetCount(), static_cast<int>(row.own.size()));
    for (int i = 0; i < occurrences.GetCount(); ++i) EXPECT_EQ(occurrences[i], row.own[i]);
    if (row.keepsOccurrences) {
      EXPECT_FALSE(row.own.empty()) << "the cube's own occurrences";
    }

    EXPECT_EQ(cell->HasContainer(bottom_), KyrSubdBooleanFalse);
    if (row.keepsOccurrences) {
      EXPECT_EQ(CodeOf([&] { cell->UnsetLyingOn(CellOf(bottom_)); }), 0x20001);
      int count = -1;
      EXPECT_EQ(cell->RetrieveContainer(nullptr, &count, nullptr), nullptr);
      EXPECT_EQ(count, 0);
      KyrSubdArrayOccurenceP containers;
      cell->RetrieveContainers(&containers, 0);
      EXPECT_EQ(containers.GetCount(), 0);
    } else {
      EXPECT_EQ(CodeOf([&] { cell->UnsetLyingOn(CellOf(bottom_)); }), 0);
      EXPECT_EQ(CodeOf([&] { cell->SetLyingOn(CellOf(bottom_), nullptr); }), 0);
      EXPECT_EQ(CodeOf([&] { cell->RetrieveContainer(nullptr, nullptr, nullptr); }), 0x20002);
      KyrSubdArrayOccurenceP containers;
      EXPECT_EQ(SubdCodeOf([&] { cell->RetrieveContainers(&containers, 0); }), 0x20002u);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A cell that excludes itself from its own search is a broken call.
TEST_F(KyrVqCellRowsTest, RetrieveContainer_SelfAmongTheExclusionsIsAnEngineError) {
  for (KyrVqCell* cell : std::vector<KyrVqCell*>{vertex_, edge_}) {
    SCOPED_TRACE(cell->IsA());
    KyrSubdArrayVqCellP exclusions;
    exclusions.Add(cell);
    EXPECT_NE(SubdCodeOf([&] { cell->RetrieveContainer(nullptr, nullptr, &exclusions); }), 0u);
    KyrSubdArrayVqCellP others;
    others.Add(bottom_);
    EXPECT_EQ(SubdCodeOf([&] { cell->RetrieveContainer(nullptr, nullptr, &others); }), 0u);
  }
}

// A vertex in a face: its container answers, for that face or for any; a container in another
// face does not concern the face asked for, and two faces at once have no single answer.
TEST_F(KyrVqCellRowsTest, VertexRetrieveContainer_InAFace) {
  IVInFace(bottom_);
  int count = -1;
  EXPECT_EQ(vertex_->RetrieveContainer(nullptr, &count, nullptr), bottom_->GetSubdFace());
  EXPECT_EQ(count, 1);
  EXPECT_EQ(vertex_->RetrieveContainer(bottom_, &count, nullptr), bottom_->GetSubdFace());
  EXPECT_EQ(count, 1);
  EXPECT_EQ(vertex_->RetrieveContainer(top_, &count, nullptr), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(static_cast<KyrVqCell*>(vertex_)->HasContainer(bottom_), KyrSubdBooleanTrue);
  KyrSubdArrayOccurenceP containers;
  static_cast<KyrVqCell*>(vertex_)->RetrieveContainers(&containers, 0);
  ASSERT_EQ(containers.GetCount(), 1);
  EXPECT_EQ(containers[0], bottom_->GetSubdFace());
  IVInFace(front_);
  EXPECT_EQ(vertex_->RetrieveContainer(front_, &count, nullptr), front_->GetSubdFace());
  EXPECT_NE(SubdCodeOf([&] { vertex_->RetrieveContainer(nullptr, &count, nullptr); }), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The arbitration between two containers climbs each one's chain of cell containers: the one
// whose chain reaches the other answers, in either order; two that do not reach each other (two
// faces, where every climb stops) give the first after a trace line and one more in the count.
TEST_F(KyrVqCellRowsTest, HigherCutting_TheOneWhoseChainReachesTheOther) {
  KyrSubdIntersectionVertex* iv = IVInFace(bottom_);
  KyrSubdOccurence* face = bottom_->GetSubdFace();
  KyrSubdArrayVqCellP cells;
  int counter = 0;
  EXPECT_EQ(KyrSubdCuttingHigherCutting(iv, face, nullptr, &counter, &cells), iv);
  EXPECT_EQ(KyrSubdCuttingHigherCutting(face, iv, nullptr, &counter, &cells), iv);
  EXPECT_EQ(counter, 0);
  KyrSubdOccurence* other = top_->GetSubdFace();
  EXPECT_EQ(KyrSubdCuttingHigherCutting(face, other, nullptr, &counter, &cells), face);
  EXPECT_EQ(counter, 1);
  EXPECT_NE(SubdCodeOf([&] {
              KyrSubdCuttingHigherCutting(face, other, nullptr, nullptr, &cells);
            }),
            0u);
  EXPECT_NE(SubdCodeOf([&] {
              KyrSubdCuttingHigherCutting(face, other, nullptr, &counter, nullptr);
            }),
            0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A vertex is never declared lying on anything; what is wrong with the call is said first.
TEST_F(KyrVqCellRowsTest, VertexSetLyingOn_NeverSucceeds) {
  EXPECT_EQ(CodeOf([&] { vertex_->SetLyingOn(nullptr, nullptr); }), 0x20010);
  EXPECT_EQ(CodeOf([&] { vertex_->SetLyingOn(CellOf(solid_.volumes[0]), nullptr); }), 0x20010);
  for (KyrVqCell* cell : std::vector<KyrVqCell*>{bottom_, edge_, vertex_}) {
    SCOPED_TRACE(cell->IsA());
    EXPECT_EQ(CodeOf([&] { vertex_->SetLyingOn(CellOf(cell), nullptr); }), 0x20001);
  }
  KyrSubdArrayOccurenceP occurrences;
  vertex_->GetOccurences(occurrences);
  EXPECT_EQ(occurrences.GetCount(), vertex_->GetSubdVerticesCount()) << "nothing made";
}

// The edge's refusals: no curve on a surface (0x20005) comes before a cell it cannot lie on
// (0x20010); nothing is made.
TEST_F(KyrVqCellRowsTest, EdgeSetLyingOn_RefusesWhatIsNotACurveOnASurface) {
  KyrPLine* pline = KyrTestBrep::PLineOf(edge_, bottom_);
  ASSERT_NE(pline, nullptr);
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  EXPECT_EQ(CodeOf([&] { edge_->SetLyingOn(CellOf(bottom_), nullptr); }), 0x20005);
  EXPECT_EQ(CodeOf([&] { edge_->SetLyingOn(CellOf(bottom_), line); }), 0x20005);
  EXPECT_EQ(CodeOf([&] { edge_->SetLyingOn(CellOf(vertex_), pline); }), 0x20010);
  EXPECT_EQ(CodeOf([&] { edge_->SetLyingOn(CellOf(solid_.volumes[0]), pline); }), 0x20010);
  EXPECT_TRUE(IntersectionEdges().empty());
}

// Lying on a face: an intersection edge of the edge on the curve, in the face's subdivision
// face, lying on it. The edge then has a container in that face and none in another, and its
// occurrences and containers say so.
TEST_F(KyrVqCellRowsTest, EdgeSetLyingOnAFace_MakesAnIntersectionEdgeContainedInTheFace) {
  KyrPLine* pline = KyrTestBrep::PLineOf(edge_, bottom_);
  ASSERT_NE(pline, nullptr);
  ASSERT_NE(bottom_->GetSubdFace(), nullptr);
  edge_->SetLyingOn(CellOf(bottom_), pline);
  EXPECT_TRUE(NoOwedMemberMet());
  const std::vector<KyrSubdIntersectionEdge*> made = IntersectionEdges();
  ASSERT_EQ(made.size(), 1u);
  KyrSubdIntersectionEdge* ie = made[0];
  EXPECT_EQ(ie->HasContainer(), bottom_->GetSubdFace());
  EXPECT_EQ(ie->IsLyingOn(), KyrSubdBooleanTrue);
  EXPECT_EQ(ie->GetSupportCurve(), pline);
  EXPECT_EQ(ie->GetClass(), edge_);

  KyrSubdArrayOccurenceP occurrences;
  EXPECT_TRUE(edge_->GetOccurences(occurrences));
  EXPECT_EQ(occurrences.GetCount(), edge_->GetOccurences().GetCount());
  EXPECT_GE(occurrences.Find(ie), 0);

  EXPECT_EQ(static_cast<KyrVqCell*>(edge_)->HasContainer(bottom_), KyrSubdBooleanTrue);
  EXPECT_EQ(static_cast<KyrVqCell*>(edge_)->HasContainer(top_), KyrSubdBooleanFalse);
  int count = -1;
  EXPECT_EQ(edge_->RetrieveContainer(bottom_, &count, nullptr), bottom_->GetSubdFace());
  EXPECT_EQ(count, 0);
  EXPECT_EQ(edge_->RetrieveContainer(top_, &count, nullptr), nullptr);
  EXPECT_EQ(count, 0);
  KyrSubdArrayOccurenceP containers;
  static_cast<KyrVqCell*>(edge_)->RetrieveContainers(&containers, 1);
  ASSERT_EQ(containers.GetCount(), 1);
  EXPECT_EQ(containers[0], bottom_->GetSubdFace());
}

// Several containers: the first one answers while it is the only further one besides; with
// more, a caller asking with a count gets none and the count of the further ones, and a caller
// without a count has asked a question with no single answer.
TEST_F(KyrVqCellRowsTest, EdgeRetrieveContainer_CountsTheFurtherContainers) {
  edge_->SetLyingOn(CellOf(bottom_), KyrTestBrep::PLineOf(edge_, bottom_));
  edge_->SetLyingOn(CellOf(front_), KyrTestBrep::PLineOf(edge_, front_));
  int count = -1;
  EXPECT_EQ(edge_->RetrieveContainer(nullptr, &count, nullptr), bottom_->GetSubdFace());
  EXPECT_EQ(count, 1);
  EXPECT_EQ(edge_->RetrieveContainer(front_, &count, nullptr), front_->GetSubdFace());
  EXPECT_EQ(count, 0);
  EXPECT_NE(SubdCodeOf([&] { edge_->RetrieveContainer(nullptr, nullptr, nullptr); }), 0u);
  edge_->SetLyingOn(CellOf(bottom_), KyrTestBrep::PLineOf(edge_, bottom_));
  EXPECT_EQ(edge_->RetrieveContainer(nullptr, &count, nullptr), nullptr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(edge_->RetrieveContainer(bottom_, &count, nullptr), bottom_->GetSubdFace());
  EXPECT_EQ(count, 1);
  KyrSubdArrayOccurenceP containers;
  edge_->RetrieveContainers(&containers, 1);
  EXPECT_EQ(containers.GetCount(), 2) << "each container once";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The container faces of an edge's occurrences, each once: the faces its edge curves lie in,
// and the bottom and front faces once each after the edge lay on the bottom face twice and on
// the front face once.
TEST_F(KyrVqCellRowsTest, EdgeRetrieveContainerFaces_EachFaceOnce) {
  KyrSubdArrayFaceP before;
  edge_->RetrieveContainerFaces(&before);
  edge_->SetLyingOn(CellOf(bottom_), KyrTestBrep::PLineOf(edge_, bottom_));
  edge_->SetLyingOn(CellOf(front_), KyrTestBrep::PLineOf(edge_, front_));
  edge_->SetLyingOn(CellOf(bottom_), KyrTestBrep::PLineOf(edge_, bottom_));
  KyrSubdArrayFaceP faces;
  edge_->RetrieveContainerFaces(&faces);
  for (int i = 0; i < before.GetCount(); ++i) EXPECT_GE(faces.Find(before[i]), 0) << i;
  for (KyrVqFace* face : {bottom_, front_}) EXPECT_GE(faces.Find(face->GetSubdFace()), 0);
  for (int i = 0; i < faces.GetCount(); ++i) EXPECT_EQ(faces.Find(faces[i]), i) << "twice: " << i;
  EXPECT_NE(SubdCodeOf([&] { edge_->RetrieveContainerFaces(nullptr); }), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Lying on another edge: the intersection edge is made first, free of any face; then a confused
// edge with each subdivision edge of the other edge that lies in a loop, whose curve must run on
// this edge: the top edge of the cube does not, and stops there (0x20006).
TEST_F(KyrVqCellRowsTest, EdgeSetLyingOnAnEdge_MakesTheIntersectionEdgeThenTheConfusedEdges) {
  KyrVqEdge* other = brep_.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
  ASSERT_NE(other, nullptr);
  bool inLoop = false;
  KyrSubdArrayMemEdgeP& theirs = other->GetOccurences();
  for (int i = 0; i < theirs.GetCount(); ++i) inLoop = inLoop || theirs[i]->ReturnLoop();
  const uint32_t code =
      SubdCodeOf([&] { edge_->SetLyingOn(CellOf(other), KyrTestBrep::PLineOf(edge_, bottom_)); });
  EXPECT_EQ(code, inLoop ? 0x20006u : 0u);
  const std::vector<KyrSubdIntersectionEdge*> made = IntersectionEdges();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->HasContainer(), nullptr);
  EXPECT_EQ(made[0]->GetConfusedEdge(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The confused edge of an edge on a subdivision edge that runs on it: it belongs to the edge,
// lies on that subdivision edge, is the intersection edge's confused partner, and its two limits
// are intersection vertices of the edge's end vertices, held by the subdivision edge's end
// vertices with which they coincide (cutting kinds 1 and 2, in the confusion's direction). The
// confused edge lies on the subdivision edge's loop, and its intersection edge takes its
// lying-on mark.
TEST_F(KyrVqCellRowsTest, EdgeCreateConfusedEdge_OnASubdivisionEdgeRunningOnIt) {
  KyrSubdEdge* on = nullptr;
  KyrSubdArrayMemEdgeP& mine = edge_->GetOccurences();
  for (int i = 0; i < mine.GetCount() && !on; ++i)
    if (mine[i]->ReturnLoop()) on = mine[i];
  ASSERT_NE(on, nullptr);
  KyrSubdIntersectionEdge* ie = edge_->CreateIntersectionEdge(
      nullptr, KyrTestBrep::PLineOf(edge_, bottom_), static_cast<KyrSubdBoolean>(0), 5, 4, 4, 4, 4);
  ASSERT_NE(ie, nullptr);
  const int before = mine.GetCount();
  EXPECT_EQ(OwedMemberMetBy([&] { edge_->CreateConfusedEdge(on, ie); }), "");
  ASSERT_EQ(mine.GetCount(), before + 1) << "the edge keeps its confused edge";
  auto* confused = dynamic_cast<KyrSubdConfusedEdge*>(mine[before]);
  ASSERT_TRUE(KyrSubdOccurence::IsLive(confused));
  EXPECT_EQ(confused->IsLyingOn(), KyrSubdBooleanTrue);
  EXPECT_EQ(confused->RetrieveLyingOnEdgeDomain(), on->RetrieveEdgeDomain());
  EXPECT_EQ(ie->IsLyingOn(), KyrSubdBooleanTrue);
  EXPECT_EQ(confused->GetClass(), edge_);
  EXPECT_EQ(confused->HasContainer(), on);
  EXPECT_EQ(confused->GetConfusedEdge(), ie);
  EXPECT_EQ(ie->GetConfusedEdge(), confused);
  const KyrSubdBoolean direction = confused->GetOriVsClass();
  ASSERT_TRUE(direction == KyrSubdBooleanTrue || direction == KyrSubdBooleanFalse);

  // The limits, in the confusion's direction, on the edge's vertices.
  std::vector<KyrSubdIntersectionVertex*> limits;
  for (KyrVqVertex* vertex : {brep_.Vertex(KyrMathPoint(0, 0, 0)),
                              brep_.Vertex(KyrMathPoint(1, 0, 0))}) {
    KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i)
      if (auto* iv = dynamic_cast<KyrSubdIntersectionVertex*>(occurrences[i]))
        limits.push_back(iv);
  }
  ASSERT_EQ(limits.size(), 2u);
  // The first limit is on the subdivision edge's start vertex, the second on its end vertex.
  if (limits[0]->HasContainer() != on->GetStart()) std::swap(limits[0], limits[1]);
  KyrSubdOccurence* ends[2] = {on->GetStart(), on->GetEnd()};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(limits[i]->HasContainer(), ends[i]);
    EXPECT_EQ(limits[i]->GetClass(), ends[i]->GetClass());
    EXPECT_EQ(limits[i]->GetCuttingKind(), i == 0 ? 1 : 2);
  }
}

// A run without a body in mode 1 drops the lying-on data that has an owner: an intersection edge
// in a face of the cube goes, and so does the confused edge made with it on a subdivision edge,
// while the edge's own uses stay.
TEST_F(KyrVqCellRowsTest, EdgeActivateCuttingWithoutBodyInModeOne_DropsTheConfusedEdgeToo) {
  KyrSubdArrayMemEdgeP& mine = edge_->GetOccurences();
  KyrSubdEdge* on = nullptr;
  std::vector<KyrSubdEdge*> uses;
  for (int i = 0; i < mine.GetCount(); ++i) {
    uses.push_back(mine[i]);
    if (!on && mine[i]->ReturnLoop()) on = mine[i];
  }
  ASSERT_NE(on, nullptr);
  KyrSubdIntersectionEdge* ie = edge_->CreateIntersectionEdge(
      bottom_->GetSubdFace(), KyrTestBrep::PLineOf(edge_, bottom_),
      static_cast<KyrSubdBoolean>(0), 5, 4, 4, 4, 4);
  ASSERT_NE(ie, nullptr);
  KyrSubdConfusedEdge* confused = edge_->CreateConfusedEdge(on, ie);
  ASSERT_TRUE(KyrSubdOccurence::IsLive(confused));
  ASSERT_TRUE(edge_->HasHiddenOccurrenceFlag());
  EXPECT_EQ(OwedMemberMetBy([&] { edge_->ActivateCutting(nullptr, 1); }), "");
  EXPECT_LT(mine.Find(ie), 0);
  EXPECT_LT(mine.Find(confused), 0);
  ASSERT_EQ(mine.GetCount(), static_cast<int>(uses.size()));
  for (KyrSubdEdge* use : uses) EXPECT_GE(mine.Find(use), 0);
}

// The intersection edge of an edge keeps the order it is made with; 5 leaves it unset.
TEST_F(KyrVqCellRowsTest, EdgeCreateIntersectionEdge_KeepsItsOrder) {
  for (int order : {KyrSubdIntersectionEdge::kOrderUnset, KyrSubdIntersectionEdge::kOrderBefore,
                    KyrSubdIntersectionEdge::kOrderAfter,
                    KyrSubdIntersectionEdge::kOrderAfterBefore}) {
    SCOPED_TRACE(order);
    KyrSubdIntersectionEdge* ie =
        edge_->CreateIntersectionEdge(bottom_->GetSubdFace(), KyrTestBrep::PLineOf(edge_, bottom_),
                                      static_cast<KyrSubdBoolean>(0), order, 4, 4, 4, 4);
    ASSERT_NE(ie, nullptr);
    EXPECT_EQ(ie->GetInitialOrder(), order);
    EXPECT_EQ(ie->HasContainer(), bottom_->GetSubdFace());
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A subdivision edge whose ends are already the edge's own changes nothing, so that even a frozen
// edge takes it without the freeze error, in either sense of the subdivision edge.
TEST_F(KyrVqCellRowsTest, EdgeUpdateRefToVertices_SameEndsLeaveAFrozenEdgeAlone) {
  KyrSubdArrayMemEdgeP& mine = edge_->GetOccurences();
  std::vector<KyrSubdEdge*> uses;
  for (int i = 0; i < mine.GetCount(); ++i)
    if (mine[i]->ReturnLoop()) uses.push_back(mine[i]);
  ASSERT_FALSE(uses.empty());
  KyrVqVertex *start = nullptr, *end = nullptr;
  edge_->GetVerticesImpl(&start, &end);
  KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
  edge_->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  edge_->SetStateBits(KyrOrxObject::kFrozen1);
  for (KyrSubdEdge* use : uses) {
    SCOPED_TRACE(use->GetOriVsClass());
    EXPECT_NO_THROW(edge_->UpdateRefToVertices(use));
    KyrVqVertex *nowStart = nullptr, *nowEnd = nullptr;
    edge_->GetVerticesImpl(&nowStart, &nowEnd);
    KyrPointOnEdgeCurve *nowStartPoint = nullptr, *nowEndPoint = nullptr;
    edge_->GetVerticesPointsOnEdgeCurve(&nowStartPoint, &nowEndPoint);
    EXPECT_EQ(nowStart, start);
    EXPECT_EQ(nowEnd, end);
    EXPECT_EQ(nowStartPoint, startPoint);
    EXPECT_EQ(nowEndPoint, endPoint);
  }
  edge_->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A subdivision edge that is missing, or whose ends stand for no model vertex, is a null report
// that changes none of the edge's references (no engine error, no freeze error on a frozen edge).
TEST_F(KyrVqCellRowsTest, EdgeUpdateRefToVertices_BrokenPieceIsANullReportAndChangesNothing) {
  KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
  edge_->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  KyrVqVertex *start = nullptr, *end = nullptr;
  edge_->GetVerticesImpl(&start, &end);
  ASSERT_NE(startPoint, nullptr);
  ASSERT_NE(endPoint, nullptr);
  // Its two ends are new engine vertices on the edge's own points, classed by no model vertex.
  auto* unclassed =
      new KyrSubdIntersectionEdge(KyrTestBrep::PLineOf(edge_, bottom_), endPoint, startPoint);
  unclassed->SetOriVsClass(KyrSubdBooleanTrue);
  ASSERT_NE(unclassed->GetStart(), nullptr);
  ASSERT_EQ(unclassed->GetStart()->GetClass(), nullptr);
  struct Row {
    const char* name;
    KyrSubdEdge* piece;
    bool frozen;
  };
  const Row rows[] = {{"no subdivision edge", nullptr, false},
                      {"no subdivision edge, frozen edge", nullptr, true},
                      {"ends classed by no vertex", unclassed, false},
                      {"ends classed by no vertex, frozen edge", unclassed, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.frozen) edge_->SetStateBits(KyrOrxObject::kFrozen1);
    const long reports = KyrOrxnullHooks::Count();
    EXPECT_NO_THROW(edge_->UpdateRefToVertices(row.piece));
    EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
    edge_->ClearStateBits(KyrOrxObject::kFrozen1);
    KyrPointOnEdgeCurve *nowStartPoint = nullptr, *nowEndPoint = nullptr;
    edge_->GetVerticesPointsOnEdgeCurve(&nowStartPoint, &nowEndPoint);
    KyrVqVertex *nowStart = nullptr, *nowEnd = nullptr;
    edge_->GetVerticesImpl(&nowStart, &nowEnd);
    EXPECT_EQ(nowStart, start);
    EXPECT_EQ(nowEnd, end);
    EXPECT_EQ(nowStartPoint, startPoint);
    EXPECT_EQ(nowEndPoint, endPoint);
  }
  unclassed->IsolateAndDelete();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Dead arguments and a curve that does not run on the edge make nothing.
TEST_F(KyrVqCellRowsTest, EdgeCreateConfusedEdge_RefusesDeadArgumentsAndCurvesOffTheEdge) {
  KyrSubdArrayMemEdgeP& mine = edge_->GetOccurences();
  KyrSubdEdge* on = mine.GetCount() > 0 ? mine[0] : nullptr;
  ASSERT_NE(on, nullptr);
  KyrSubdIntersectionEdge* ie = edge_->CreateIntersectionEdge(
      nullptr, KyrTestBrep::PLineOf(edge_, bottom_), static_cast<KyrSubdBoolean>(0), 5, 4, 4, 4, 4);
  ASSERT_NE(ie, nullptr);
  KyrVqEdge* top = brep_.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
  KyrSubdEdge* off = nullptr;
  for (int i = 0; i < top->GetOccurences().GetCount() && !off; ++i)
    if (top->GetOccurences()[i]->ReturnLoop()) off = top->GetOccurences()[i];
  ASSERT_NE(off, nullptr);
  const int before = mine.GetCount();
  struct Case {
    const char* name;
    KyrSubdEdge* other;
    KyrSubdEdge* ie;
    uint32_t code;
  } cases[] = {{"no other edge", nullptr, ie, 0x2000du},
               {"no intersection edge", on, nullptr, 0x2000du},
               {"a curve off the edge", off, ie, 0x20006u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SubdCodeOf([&] { edge_->CreateConfusedEdge(c.other, c.ie); }), c.code);
    EXPECT_EQ(mine.GetCount(), before);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
