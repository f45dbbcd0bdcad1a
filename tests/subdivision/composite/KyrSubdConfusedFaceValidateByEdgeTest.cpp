// What a confused face hands back of an intersection edge that its intersection produced: the
// twins of the edge's free intersection vertices (a vertex without twin gives nothing), then the
// intersection results of the edge's end vertices, once each.

#include <gtest/gtest.h>

#include <string>

#include "KyrNotYetBuilt.h"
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

TEST(KyrSubdConfusedFaceValidateByEdge, TwinsOfTheFreeVerticesThenTheEndsResults) {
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
  EXPECT_EQ(face->IntersectionIsValidatedByIntersectionEdge(edge, results), KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], twin);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { face->IntersectionIsValidatedByIntersectionEdge(nullptr, results); }),
            0x2000du);
  edge->UnlinkLowerDimContent(alone, 0);
  edge->UnlinkLowerDimContent(paired, 0);

  // Nothing inside the edge and nothing placed at its ends: FALSE, the array untouched.
  results.RemoveAllFrom(0);
  EXPECT_EQ(face->IntersectionIsValidatedByIntersectionEdge(edge, results), KyrSubdBooleanFalse);
  EXPECT_EQ(results.GetCount(), 0);

  // An end alone makes the answer TRUE: the twin of the vertex placed at the start is added
  // once, also when the end vertex is asked twice (both ends hold vertices of one twin), and a
  // twin that is no point solution (it holds a bounding link) gives nothing.
  auto* atStart = new KyrSubdIntersectionVertex();
  auto* atEnd = new KyrSubdIntersectionVertex();
  auto* bound = new KyrSubdIntersectionVertex();
  auto* atEndToo = new KyrSubdIntersectionVertex();
  edge->GetStart()->LinkIsoDimContent(atStart, 0);
  edge->GetEnd()->LinkIsoDimContent(atEnd, 0);
  edge->GetEnd()->LinkIsoDimContent(atEndToo, 0);
  atStart->SetTwin(twin);
  atEnd->SetTwin(twin);
  atEndToo->SetTwin(bound);
  bound->SetBoundingLink(1, edge->GetEnd());
  EXPECT_EQ(face->IntersectionIsValidatedByIntersectionEdge(edge, results), KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], twin);

  // Only the end that gives nothing new: still TRUE (its twin was in the array already).
  edge->GetStart()->UnlinkIsoDimContent(atStart, 0);
  EXPECT_EQ(face->IntersectionIsValidatedByIntersectionEdge(edge, results), KyrSubdBooleanTrue);
  EXPECT_EQ(results.GetCount(), 1);

  edge->GetEnd()->UnlinkIsoDimContent(atEnd, 0);
  edge->GetEnd()->UnlinkIsoDimContent(atEndToo, 0);
  bound->ClearBoundingLink(1);
  for (KyrSubdIntersectionVertex* v : {atStart, atEnd, atEndToo}) v->SetTwin(nullptr);
  for (KyrSubdOccurence* vertex : {atStart, atEnd, atEndToo, bound}) Release(vertex);

  paired->SetTwin(nullptr);
  twin->SetTwin(nullptr);
  for (KyrSubdOccurence* vertex : {alone, paired, twin}) Release(vertex);
  KyrSubdBoundingVertex* ends[] = {edge->GetStart(), edge->GetEnd()};
  for (KyrSubdBoundingVertex* end : ends) end->SetEdge(nullptr);
  Release(edge);
  for (KyrSubdBoundingVertex* end : ends) Release(end);
  Release(face);
}
