// What a confused face hands back of an intersection edge that its intersection produced: the
// twins of the edge's free intersection vertices (a vertex without twin gives nothing); the
// query of the edge's end vertices is still owed.

#include <gtest/gtest.h>

#include <string>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

void Release(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace

TEST(KyrSubdConfusedFaceValidateByEdge, TwinsOfTheFreeVerticesThenTheEndsQuery) {
  ForgetOwedMembersMet();
  KyrSubdSession::GetUnsetCLV();
  auto* face = new KyrSubdConfusedFace(nullptr);
  auto* edge = new KyrSubdIntersectionEdge();
  edge->LinkStart(new KyrSubdBoundingVertex());
  edge->LinkEnd(new KyrSubdBoundingVertex());
  auto* paired = new KyrSubdIntersectionVertex();
  auto* twin = new KyrSubdIntersectionVertex();
  paired->SetTwin(twin);
  twin->SetTwin(paired);
  auto* alone = new KyrSubdIntersectionVertex();
  edge->LinkLowerDimContent(alone, 0);
  edge->LinkLowerDimContent(paired, 0);

  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(OwedMemberMetBy([&] { face->IntersectionIsValidatedByIntersectionEdge(edge, results); }),
            "KyrSubdConfusedFace::IntersectionIsValidatedByIntersectionEdge (the validation "
            "query of the edge's end vertices)");
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], twin);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { face->IntersectionIsValidatedByIntersectionEdge(nullptr, results); }),
            0x2000du);

  edge->UnlinkLowerDimContent(alone, 0);
  edge->UnlinkLowerDimContent(paired, 0);
  paired->SetTwin(nullptr);
  twin->SetTwin(nullptr);
  for (KyrSubdOccurence* vertex : {alone, paired, twin}) Release(vertex);
  KyrSubdBoundingVertex* ends[] = {edge->GetStart(), edge->GetEnd()};
  for (KyrSubdBoundingVertex* end : ends) end->SetEdge(nullptr);
  Release(edge);
  for (KyrSubdBoundingVertex* end : ends) Release(end);
  Release(face);
}
