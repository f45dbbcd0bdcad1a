// The persistent utilities on whole bodies of a closed box: faces around corners and at the
// ends of a wire of edges, edges shared by faces, removal of faces, the minimal valid journal,
// images of cells through their persistent cells, and the walk of a wire over given vertices.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrMacroPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentTestFixture.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrtfoJournalUtil.h"

namespace {

class KyrPersistentUtilitiesBodies : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    box_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  }
  KyrVertex* V(double x, double y, double z) {
    return dynamic_cast<KyrVertex*>(brep_.Vertex(KyrMathPoint(x, y, z))->GetInterface());
  }
  KyrEdge* E(const KyrMathPoint& a, const KyrMathPoint& b) {
    return dynamic_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }
  KyrFace* F(int i) { return dynamic_cast<KyrFace*>(box_.faces[i]->GetInterface()); }

  KyrTestBrep brep_{geoFactory_};
  KyrTestBrep::Solid box_;
  KyrPersistentUtilities utilities_{&geoFactory_, configuration_};
};

// Three faces meet at a corner; one edge ends in two corners, each with the one face around it
// that the edge does not bound; two faces of the box share one edge, opposite faces none.
TEST_F(KyrPersistentUtilitiesBodies, FacesAroundCornersAndWireEnds) {
  KyrBody* body = brep_.BodyItf();
  KyrListPtrKyrFace around;
  KyrPersistentUtilities::GetAdjacentFaces(configuration_, V(0, 0, 0), body, around);
  ASSERT_EQ(around.Size(), 3);
  for (int i : {0, 2, 4}) EXPECT_TRUE(around.Locate(F(i))) << "face " << i;

  KyrEdge* edge = E(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));  // on z = 0 and y = 0
  KyrListPtrKyrCell wire;
  wire.Append(edge);
  KyrListPtrKyrFace limits[2];
  ASSERT_TRUE(KyrPersistentUtilities::GetLimitingFaces(configuration_, wire, body, limits));
  ASSERT_EQ(limits[0].Size(), 1);
  ASSERT_EQ(limits[1].Size(), 1);
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  EXPECT_EQ(limits[0][1], start == V(0, 0, 0) ? F(4) : F(5)) << "x = 0 at the origin";
  EXPECT_EQ(limits[1][1], start == V(0, 0, 0) ? F(5) : F(4));

  KyrListPtrKyrFace first, second;
  first.Append(F(0));
  second.Append(F(2));
  second.Append(F(1));  // opposite: nothing shared
  KyrListPtrKyrEdge common;
  KyrPersistentUtilities::GetCommonBoundingEdges(first, second, common);
  ASSERT_EQ(common.Size(), 1);
  EXPECT_EQ(common[1], edge);

  KyrMathPoint point;
  utilities_.GetVertexMathPoint(V(2, 0, 2), point);
  EXPECT_EQ(point.GetX(), 2);
  EXPECT_EQ(point.GetZ(), 2);
}

// The walk of a wire over given vertices: contained when an end is one of them, inner when a
// given vertex joins two edges of the wire.
TEST_F(KyrPersistentUtilitiesBodies, PseudoWireContainsVertices_EndsAndInnerVertices) {
  KyrListPtrKyrCell wire;
  wire.Append(E(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)));
  wire.Append(E(KyrMathPoint(2, 0, 0), KyrMathPoint(2, 2, 0)));
  const struct {
    const char* name;
    KyrMathPoint vertex;
    bool contains, inner;
  } cases[] = {
      {"End", KyrMathPoint(0, 0, 0), true, false},
      {"Joint", KyrMathPoint(2, 0, 0), true, true},
      {"Away", KyrMathPoint(0, 2, 2), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyrListPtrKyrVertex vertices;
    vertices.Append(dynamic_cast<KyrVertex*>(brep_.Vertex(c.vertex)->GetInterface()));
    bool inner = false;
    EXPECT_EQ(KyrPersistentUtilities::PseudoWireContainsVertices(wire, vertices, inner), c.contains);
    EXPECT_EQ(inner, c.inner);
  }
}

// Cleaning a fat corner: in a full copy of the box, the corner's image takes a new macro point
// made of the ends of its three edges on their curves; the other corners keep their points.
TEST_F(KyrPersistentUtilitiesBodies, CleanFatVertices_TheCornerTakesItsEdgesEnds) {
  KyrListPtrKyrVertex fat;
  fat.Append(V(0, 0, 0));
  brep_.Body()->Freeze();
  KyrPoint* cornerPoint = V(0, 0, 0)->GetPoint();
  KyrListPtrKyrCell before;
  brep_.BodyItf()->GetAllCells(before, 0);
  KyrOrxJournalList journal(configuration_);
  KyrBody* copy = utilities_.CleanFatVertices(brep_.BodyItf(), fat, &journal);
  ASSERT_NE(copy, nullptr);
  KyrListPtrKyrCell vertices;
  KyrOrxTopologyImpl::GetImplementVqBody(copy)->GetAllCells(vertices, 0);
  ASSERT_EQ(vertices.Size(), 8);
  int cleaned = 0;
  for (KyrCell* cell : vertices) {
    auto* vertex = dynamic_cast<KyrVertex*>(cell);
    ASSERT_NE(vertex, nullptr);
    KyrMathPoint point;
    utilities_.GetVertexMathPoint(vertex, point);
    const bool corner = point.GetX() == 0 && point.GetY() == 0 && point.GetZ() == 0;
    bool kept = false;
    for (KyrCell* old : before)
      kept = kept || dynamic_cast<KyrVertex*>(old)->GetPoint() == vertex->GetPoint();
    EXPECT_EQ(kept, !corner) << "only the corner's point is new";
    if (!corner) continue;
    ++cleaned;
    auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
    ASSERT_NE(macro, nullptr);
    ASSERT_EQ(macro->GetNumberOfPoints(), 3) << "one end of each edge at the corner";
    for (int i = 1; i <= 3; ++i)
      EXPECT_NE(dynamic_cast<KyrPointOnEdgeCurve*>(macro->GetPoint(i)), nullptr);
  }
  EXPECT_EQ(cleaned, 1);
  EXPECT_EQ(V(0, 0, 0)->GetPoint(), cornerPoint) << "the box itself is left as it was";
}

// Removing faces builds a body of the others; nothing to remove builds nothing.
TEST_F(KyrPersistentUtilitiesBodies, RemoveFaces_KeepsTheOthers) {
  KyrListPtrKyrCell none;
  EXPECT_EQ(utilities_.RemoveFaces(brep_.BodyItf(), none, false), nullptr);
  KyrListPtrKyrCell top;
  top.Append(F(1));
  KyrBody* open = utilities_.RemoveFaces(brep_.BodyItf(), top, false);
  ASSERT_NE(open, nullptr);
  KyrListPtrKyrCell faces;
  KyrOrxTopologyImpl::GetImplementVqBody(open)->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 5);
  EXPECT_FALSE(faces.Locate(F(1)));
  EXPECT_TRUE(faces.Locate(F(0)));
}

// The minimal valid journal of a body onto itself is empty; onto another body it deletes the
// input's cells and creates the other's; images through persistent faces are the faces
// themselves in the same persistent body.
TEST_F(KyrPersistentUtilitiesBodies, MinimalValidJournal_AndImagesThroughPersistentCells) {
  KyrPersistentCellInfra infra(geoFactory_, configuration_, nullptr);
  KyrGMLivePersistentCellInformer informer;
  KyrPersistentBody* input = infra.AppendInputBody(brep_.BodyItf(), informer, true);
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  KyrOrxJournalList same(configuration_);
  KyrPersistentUtilities::CreateMinimalValidJournal(inputs, brep_.BodyItf(), &infra, same);
  EXPECT_EQ(KyrtfoJournalUtil::ComputeNbJournalItem(&same), 0);

  KyrTestBrep other{geoFactory_};
  other.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrOrxJournalList journal(configuration_);
  KyrPersistentUtilities::CreateMinimalValidJournal(inputs, other.BodyItf(), &infra, journal);
  int deletions = 0, creations = 0;
  for (KyrOrxJournal* child = journal.Next(); child; child = journal.Next(child)) {
    const int type = child->GetType();
    deletions += type == 26 ? 1 : 0;
    creations += type == 21 ? 1 : 0;
  }
  EXPECT_GT(deletions, 0);
  EXPECT_EQ(deletions, creations) << "two boxes of the same make";

  KyrListPtrKyrCell images;
  KyrPersistentUtilities::GetImageFacesThroughPersistentFaces(F(3), input, &infra, input, images);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], F(3));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
