// The check of a completed body's 3D box when it is computed again while the check-up service
// watches the body: a box that holds every vertex leaves the body as it was.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrOrxDebug.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"
#include "KyrVq_CHECKUP.h"

namespace {

struct CheckUpScope {
  CheckUpScope() { KyrVq_CHECKUP::Reset(); }
  ~CheckUpScope() { KyrVq_CHECKUP::Reset(); }
};

}  // namespace

// A completed cube whose box is recomputed: watched or not, with the anomaly manager checking
// result bodies or not, the box spans the cube, the body keeps its completed mark and the
// check meets no owed member and no null report.
TEST(KyrVqBodyBoxCheckTest, CompletedCube_BoxHoldsItsVerticesAndStaysCompleted) {
  struct Row {
    const char* name;
    bool watched;
    bool managerChecksResults;
  };
  for (const Row& row : {Row{"not watched", false, false}, Row{"watched", true, false},
                         Row{"watched, manager on results", true, true}}) {
    SCOPED_TRACE(row.name);
    CheckUpScope scope;
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 3, 4));
    KyrVqBody* body = brep.Body();
    body->Completed(1, "Body::Freeze()", nullptr);
    ASSERT_TRUE(body->HasBeenCompletedAsNoMoreModifiable());
    if (row.watched) KyrVq_CHECKUP::Create(body);
    KyrVq_SetOfAnomalyManager* manager = KyrVq_CHECKUP::GetSetOfAnomalyManager();
    manager->SetActive(row.managerChecksResults);
    manager->SetCheckResultBody(row.managerChecksResults);
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();

    body->ResetCachedBox();
    KyrMathBox box;
    body->_GetBoundingBox(box);
    EXPECT_FALSE(box.IsEmpty());
    EXPECT_TRUE(box.IsContaining(KyrMathPoint(2, 3, 4), 1e-9));
    EXPECT_TRUE(box.IsContaining(KyrMathPoint(0, 0, 0), 1e-9));
    EXPECT_FALSE(box.IsContaining(KyrMathPoint(2.5, 3, 4), 1e-9));
    EXPECT_TRUE(body->HasBeenCompletedAsNoMoreModifiable());
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
}

// A stale box: one corner vertex of the box is given a point far outside it while its edges
// keep their lines. Recomputed while the check-up service watches the body,
// the box (from the unchanged domains) leaves that vertex out: the body loses its completed mark
// and is completed again (one more specific check of a completion under the check-up service),
// so it is completed afterwards. Unwatched, nothing is checked and nothing is completed again.
TEST(KyrVqBodyBoxCheckTest, VertexOutsideTheBox_CompletesTheBodyAgain) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "not watched");
    CheckUpScope scope;
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 3, 4));
    KyrVqBody* body = brep.Body();
    // A completed vertex refuses a new point: the corner moves first; the box comes from the
    // edges' lines and the faces' planes, which keep their place.
    KyrVqVertex* corner = brep.Vertex(KyrMathPoint(2, 3, 4));
    KyrMacroPoint* far = factory.CreateMacroPoint();
    far->AddPoint(factory.CreateCartesianPoint(KyrMathPoint(10, 3, 4)));
    corner->SetPoint(far, 1);
    body->Completed(1, "Body::Freeze()", nullptr);
    ASSERT_TRUE(body->HasBeenCompletedAsNoMoreModifiable());
    if (watched) KyrVq_CHECKUP::Create(body);
    KyrVq_SetOfAnomalyManager* manager = KyrVq_CHECKUP::GetSetOfAnomalyManager();
    manager->SetActive(false);
    manager->SetCheckResultBody(false);
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    const int checks = KyrOrxDebug::GetSpecificCheckCount();

    body->ResetCachedBox();
    KyrMathBox box;
    body->_GetBoundingBox(box);
    EXPECT_FALSE(box.IsContaining(KyrMathPoint(10, 3, 4), 1e-9)) << "the box is stale";
    EXPECT_EQ(KyrOrxDebug::GetSpecificCheckCount() - checks, watched ? 1 : 0);
    EXPECT_TRUE(body->HasBeenCompletedAsNoMoreModifiable());
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
}

// The box check itself: of the given vertices, each whose point lies outside the body's box by
// more than the resolution is one repressive error, and the count says how many. One corner of
// the box [0, 2] x [0, 3] x [0, 4] is moved while the box keeps coming from the unchanged edges
// and faces.
TEST(KyrVqBodyBoxCheckTest, Box3DCheck_CountsTheVerticesOutsideTheBox) {
  struct Row {
    const char* name;
    KyrMathPoint corner;  // the new point of the corner (2, 3, 4)
    int outside;
  };
  const Row rows[] = {
      {"unchanged", KyrMathPoint(2, 3, 4), 0},
      {"within the resolution", KyrMathPoint(2 + 1e-9, 3, 4), 0},
      {"far outside", KyrMathPoint(10, 3, 4), 1},
      {"just past the resolution", KyrMathPoint(2, 3, 4.01), 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 3, 4));
    KyrVqBody* body = brep.Body();
    KyrMacroPoint* moved = factory.CreateMacroPoint();
    moved->AddPoint(factory.CreateCartesianPoint(row.corner));
    brep.Vertex(KyrMathPoint(2, 3, 4))->SetPoint(moved, 1);
    KyrMathBox box;
    body->_GetBoundingBox(box);
    ForgetOwedMembersMet();
    KyrListPtrKyrCell vertices;
    body->GetAllCells(vertices, 0);
    ASSERT_EQ(vertices.Size(), 8);
    KyrVq_CHECKUP report("ComputeBox3D", 1);
    int count = -1;
    body->Box3DCheck(vertices, report, &count);
    EXPECT_EQ(count, row.outside);
    EXPECT_EQ(report.GetNbRepressiveErrors(), row.outside);
    body->Box3DCheck(vertices, report);
    EXPECT_EQ(report.GetNbRepressiveErrors(), 2 * row.outside) << "the count is optional";
    EXPECT_TRUE(NoOwedMemberMet());
  }
}
