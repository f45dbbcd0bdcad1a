// The intersection and confusion classes side by side: each object is allocated from its own
// class pool, in the pool family and with the block size of its class, and answers its engine
// and platform type codes and its two names.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxPool.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"

namespace {

struct IdentityRow {
  const char* className;
  uint32_t subdType;
  int orxSubdType;
  const char* family;  // kyrorxPoolTOPO or kyrorxPoolTEMP
  int blockCount;
  const char* shortName;
  const char* longName;
  std::function<KyrSubdOccurence*()> make;
};

void PrintTo(const IdentityRow& row, std::ostream* os) { *os << row.className; }

class KyrSubdIntersectionConfusionIdentity : public ::testing::TestWithParam<IdentityRow> {};

std::string NameOf(KyrSubdOccurence* occurrence, KyrSubdBoolean shortForm) {
  char buffer[48] = "?";
  occurrence->GetName(buffer, shortForm);
  return buffer;
}

}  // namespace

TEST_P(KyrSubdIntersectionConfusionIdentity, PoolCodesAndNames) {
  const IdentityRow& row = GetParam();
  ForgetOwedMembersMet();
  // The unset limit marker is made once and kept: made here, it is not counted as this row's.
  KyrSubdSession::GetUnsetCLV();
  const long before = KyrOrxPoolStats::Live(row.className);
  KyrSubdOccurence* occurrence = row.make();
  ASSERT_NE(occurrence, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live(row.className), before + 1) << "allocated from its own pool";
  EXPECT_EQ(KyrOrxPoolStats::Family(row.className), row.family);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount(row.className), row.blockCount);
  EXPECT_STREQ(occurrence->IsA(), row.className);
  EXPECT_EQ(occurrence->GetSubdType(), row.subdType);
  EXPECT_EQ(occurrence->GetOrxSubdType(), row.orxSubdType);
  EXPECT_EQ(NameOf(occurrence, KyrSubdBooleanTrue), row.shortName);
  EXPECT_EQ(NameOf(occurrence, KyrSubdBooleanFalse), row.longName);
  EXPECT_EQ(NameOf(occurrence, KyrSubdBooleanUnset), row.longName) << "only TRUE is short";
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  EXPECT_EQ(KyrOrxPoolStats::Live(row.className), before);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Classes, KyrSubdIntersectionConfusionIdentity,
    ::testing::Values(
        IdentityRow{"KyrSubdIntersectionEdge", 0x2001, 676, kyrorxPoolTOPO, 100, "IE",
                    "SubdIntersectionEdge", [] { return new KyrSubdIntersectionEdge; }},
        IdentityRow{"KyrSubdIntersectionVertex", 0x10000001, 666, kyrorxPoolTOPO, 150, "IV",
                    "SubdIntersectionVertex", [] { return new KyrSubdIntersectionVertex; }},
        IdentityRow{"KyrSubdConfusedEdge", 4097, 677, kyrorxPoolTOPO, 50, "CE", "SubdConfusedEdge",
                    [] { return new KyrSubdConfusedEdge; }},
        IdentityRow{"KyrSubdConfusedFace", 0x40001, 686, kyrorxPoolTOPO, 100, "CF",
                    "SubdConfusedFace", [] { return new KyrSubdConfusedFace(nullptr); }},
        IdentityRow{"KyrSubdConfusionLimitEdge", 0x101, 678, kyrorxPoolTOPO, 100, "CLE",
                    "SubdConfusionLimitEdge", [] { return new KyrSubdConfusionLimitEdge; }},
        IdentityRow{"KyrSubdConfusionLimitVertex", 0x1000001, 667, kyrorxPoolTOPO, 150, "CLV",
                    "SubdConfusionLimitVertex", [] { return new KyrSubdConfusionLimitVertex; }}),
    [](const ::testing::TestParamInfo<IdentityRow>& info) {
      return std::string(info.param.className).substr(7);
    });

// The confused loop is a working object of one step: it is no engine occurrence and its pool is
// of the transient family.
TEST(KyrSubdIntersectionConfusionIdentityLoop, ConfusedLoop_FromATransientPoolOfThirty) {
  const long before = KyrOrxPoolStats::Live("KyrSubdConfusedLoop");
  {
    KyrGeoFactory factory;
    auto* loop = new KyrSubdConfusedLoop(&factory);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusedLoop"), before + 1);
    EXPECT_EQ(KyrOrxPoolStats::Family("KyrSubdConfusedLoop"), kyrorxPoolTEMP);
    EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubdConfusedLoop"), 30);
    EXPECT_EQ(loop->IsConfusedLoop(), KyrSubdBooleanTrue);
  }
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusedLoop"), before);
}
