// The check of a completed body's 3D box when it is computed again while the check-up service
// watches the body: a box that holds every vertex leaves the body as it was.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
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
