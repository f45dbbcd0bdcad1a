// The lying-on state of a confused edge: asking for the state it has changes nothing, and an edge
// whose container is not an edge of an edge domain (here a vertex, dimension 0) leaves that
// container when it is made lying-on, the request refused with the state still FALSE.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrTestOwedMembers.h"

namespace {
using KyrSubdTest::CodeOf;

TEST(KyrSubdConfusedEdgeLyingOn, CurrentStateAgain_ChangesNothing) {
  ForgetOwedMembersMet();
  KyrSubdTest::Occurrence container("container", 1);
  auto* edge = new KyrSubdConfusedEdge;
  container.LinkIsoDimContent(edge, 0);
  ASSERT_EQ(edge->IsLyingOn(), KyrSubdBooleanFalse);
  EXPECT_EQ(CodeOf([&] { edge->SetLyingOn(KyrSubdBooleanFalse); }), 0u);
  EXPECT_EQ(edge->IsLyingOn(), KyrSubdBooleanFalse);
  EXPECT_EQ(edge->GetContainer(), &container);
  EXPECT_EQ(edge->RetrieveLyingOnEdgeDomain(), nullptr);
  edge->Isolate();
  delete edge;
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusedEdgeLyingOn, ContainerOfDimensionZero_LeftAndRefused) {
  ForgetOwedMembersMet();
  KyrSubdTest::Occurrence container("vertex", 0);
  auto* edge = new KyrSubdConfusedEdge;
  container.LinkIsoDimContent(edge, 0);
  ASSERT_EQ(edge->GetContainer(), &container);
  EXPECT_EQ(CodeOf([&] { edge->SetLyingOn(KyrSubdBooleanTrue); }), 0x2000du);
  EXPECT_EQ(edge->IsLyingOn(), KyrSubdBooleanFalse);
  EXPECT_EQ(edge->GetContainer(), nullptr);
  EXPECT_EQ(edge->IsContainedInSomeDimContents(), 0);
  EXPECT_EQ(container.GetIsoDimContentsCount(), 0);
  // A value that is neither TRUE nor FALSE is refused too.
  EXPECT_EQ(CodeOf([&] { edge->SetLyingOn(KyrSubdBooleanUnset); }), 0x2000du);
  delete edge;
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
