// Identity of the confusion objects (engine and platform type codes, class names, dump names)
// and their pools: every object made is given back to its pool, also through the garbage of a
// subdivision session.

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
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"

namespace {

// Each row pairs the expected identity of one class with a factory for it, and the parameterised
// test makes the object, reads its codes and names, then gives it back. The later tests cover the
// kind queries and casts on stack objects, collection inside a session, and a loop that belongs to
// a geometry factory. Pool checks compare live counts with a baseline read beforehand, so objects
// already alive, such as the unset limit marker, do not disturb them.
struct IdentityRow {
  const char* className;
  uint32_t subdType;
  int orxSubdType;
  const char* shortName;
  const char* longName;
  std::function<KyrSubdOccurence*()> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// IdentityRow; without it a failing parameter would be printed as raw bytes.
void PrintTo(const IdentityRow& row, std::ostream* os) { *os << row.className; }

class KyrSubdConfusionIdentity : public ::testing::TestWithParam<IdentityRow> {};

}  // namespace

TEST_P(KyrSubdConfusionIdentity, Codes_NamesAndKind) {
  const IdentityRow& row = GetParam();
  ForgetOwedMembersMet();
  // The engine's unset limit marker lives in the limit vertex pool as long as the library does.
  KyrSubdSession::GetUnsetCLV();
  // Read after the marker exists: were the marker first created later, the limit vertex row could
  // count one object too many.
  const long before = KyrOrxPoolStats::Live(row.className);
  KyrSubdOccurence* occurrence = row.make();
  EXPECT_EQ(occurrence->GetSubdType(), row.subdType);
  EXPECT_STREQ(occurrence->IsA(), row.className);
  EXPECT_EQ(occurrence->GetOrxSubdType(), row.orxSubdType);
  EXPECT_EQ(occurrence->IsModifiable(), KyrSubdBooleanTrue);
  // The longest name expected, "SubdConfusionLimitVertex", takes 24 characters and a terminator,
  // so 40 leaves room.
  char name[40] = {};
  occurrence->GetName(name, KyrSubdBooleanTrue);
  EXPECT_STREQ(name, row.shortName);
  occurrence->GetName(name, KyrSubdBooleanFalse);
  EXPECT_STREQ(name, row.longName);
  // Only True selects the short name; Unset is answered like False.
  occurrence->GetName(name, KyrSubdBooleanUnset);
  EXPECT_STREQ(name, row.longName);
  // A null buffer must be tolerated; returning normally is all that is checked here.
  occurrence->GetName(nullptr, KyrSubdBooleanTrue);
  EXPECT_EQ(occurrence->GetStaticMemoryBytes() > 0, true);
  EXPECT_EQ(KyrOrxPoolStats::Live(row.className), before + 1);
  // The pointer is passed by reference: with no collector set up here the object is deleted at
  // once and the caller's pointer becomes null.
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  EXPECT_EQ(occurrence, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live(row.className), before);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The rows hold lambdas rather than objects, so nothing is taken from a pool until the test has
// read its baseline.
INSTANTIATE_TEST_SUITE_P(
    Classes, KyrSubdConfusionIdentity,
    ::testing::Values(
        IdentityRow{"KyrSubdConfusedEdge", 4097, 677, "CE", "SubdConfusedEdge",
                    [] { return new KyrSubdConfusedEdge; }},
        IdentityRow{"KyrSubdConfusedFace", 0x40001, 686, "CF", "SubdConfusedFace",
                    [] { return new KyrSubdConfusedFace(nullptr); }},
        IdentityRow{"KyrSubdConfusionLimitEdge", 0x101, 678, "CLE", "SubdConfusionLimitEdge",
                    [] { return new KyrSubdConfusionLimitEdge; }},
        IdentityRow{"KyrSubdConfusionLimitVertex", 0x1000001, 667, "CLV",
                    "SubdConfusionLimitVertex", [] { return new KyrSubdConfusionLimitVertex; }}),
    [](const ::testing::TestParamInfo<IdentityRow>& info) {
      // Drops the seven characters of "KyrSubd", so "KyrSubdConfusedEdge" gives the test suffix
      // "ConfusedEdge"; suffixes must be unique within the suite.
      return std::string(info.param.className).substr(7);
    });

TEST(KyrSubdConfusionKinds, QueriesAndCasts_AnswerOnlyForTheirClass) {
  KyrSubdConfusedEdge edge;
  KyrSubdConfusedFace face(nullptr);
  KyrSubdConfusionLimitEdge limitEdge;
  KyrSubdConfusionLimitVertex limitVertex;
  EXPECT_EQ(edge.IsCE(), KyrSubdBooleanTrue);
  EXPECT_EQ(edge.CastToConfusedEdge(), &edge);
  EXPECT_EQ(edge.GetIsoDimContainer(), KyrSubdBooleanTrue);
  EXPECT_EQ(edge.IsCLE(), KyrSubdBooleanFalse);
  EXPECT_EQ(face.IsCF(), KyrSubdBooleanTrue);
  EXPECT_EQ(face.IsFace(), KyrSubdBooleanTrue);
  EXPECT_EQ(face.CastToConfusedFace(), &face);
  EXPECT_EQ(face.GetIsoDimContainer(), KyrSubdBooleanTrue);
  EXPECT_EQ(limitEdge.IsCLE(), KyrSubdBooleanTrue);
  EXPECT_EQ(limitEdge.CastToCLE(), &limitEdge);
  EXPECT_EQ(limitEdge.CastToBoundingEdge(), &limitEdge);
  EXPECT_EQ(limitEdge.IsCE(), KyrSubdBooleanFalse);
  EXPECT_EQ(limitVertex.IsCLV(), KyrSubdBooleanTrue);
  EXPECT_EQ(limitVertex.IsBV(), KyrSubdBooleanTrue);
  EXPECT_EQ(limitVertex.CastToCLV(), &limitVertex);
  EXPECT_EQ(limitVertex.CastToBoundingVertex(), &limitVertex);
  EXPECT_EQ(limitVertex.IsHiddenOccurence(), KyrSubdBooleanTrue);
  // The type codes must agree with the casts above: a limit edge also counts as a bounding edge,
  // and a limit vertex as a bounding vertex.
  EXPECT_TRUE(KyrSubdOccurence::IsSubdTypeOf(limitEdge.GetSubdType(),
                                             KyrSubdOccurence::kBoundingEdgeType));
  EXPECT_TRUE(KyrSubdOccurence::IsSubdTypeOf(limitVertex.GetSubdType(),
                                             KyrSubdOccurence::kBoundingVertexType));
}

TEST(KyrSubdConfusionPools, ObjectsCollectedInASession_AllGoBackToTheirPools) {
  const char* pools[] = {"KyrSubdConfusedEdge", "KyrSubdConfusedFace",
                         "KyrSubdConfusionLimitEdge", "KyrSubdConfusionLimitVertex"};
  ForgetOwedMembersMet();
  KyrSubdSession::GetUnsetCLV();  // the marker stays; every other object goes back
  long before[4];
  for (int i = 0; i < 4; ++i) before[i] = KyrOrxPoolStats::Live(pools[i]);
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    // With a collector set, the call below parks objects instead of deleting them. The collector
    // is declared outside the session, so it outlives the pointer stored here.
    parameters->_GarbageCollector = &collector;
    for (int i = 0; i < 3; ++i) {
      KyrSubdOccurence* objects[] = {new KyrSubdConfusedEdge, new KyrSubdConfusedFace(nullptr),
                                     new KyrSubdConfusionLimitEdge,
                                     new KyrSubdConfusionLimitVertex};
      for (KyrSubdOccurence* object : objects) {
        object->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(object);
        // Unlike the direct deletion without a collector, the pointer stays valid until the flush.
        EXPECT_NE(object, nullptr);
        EXPECT_EQ(object->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
      }
    }
    // Three rounds add one object of each class, so a pool that began at 1 stands at 4 here and
    // must be back at 1 after the flush.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(KyrOrxPoolStats::Live(pools[i]), before[i] + 3) << pools[i];
    collector.Flush();
    parameters->_GarbageCollector = nullptr;
  });
  for (int i = 0; i < 4; ++i) EXPECT_EQ(KyrOrxPoolStats::Live(pools[i]), before[i]) << pools[i];
  EXPECT_TRUE(NoOwedMemberMet());
}

// The test never deletes the loop; it goes back to its pool when the factory it was made with is
// destroyed, so the inner block must close before the last count.
TEST(KyrSubdConfusionPools, ConfusedLoop_ComesFromItsPoolAndIsAConfusedLoop) {
  const long before = KyrOrxPoolStats::Live("KyrSubdConfusedLoop");
  {
    KyrGeoFactory factory;
    auto* loop = new KyrSubdConfusedLoop(&factory);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusedLoop"), before + 1);
    EXPECT_EQ(loop->IsConfusedLoop(), KyrSubdBooleanTrue);
    EXPECT_EQ(loop->GetConfusedLoop(), loop);
    EXPECT_EQ(loop->IsLoop(), KyrSubdBooleanTrue);
  }
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusedLoop"), before);
}
