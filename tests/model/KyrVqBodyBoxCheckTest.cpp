// The check of a completed body's 3D box when it is computed again while the check-up service
// watches the body: a box that holds every vertex leaves the body as it was.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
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
