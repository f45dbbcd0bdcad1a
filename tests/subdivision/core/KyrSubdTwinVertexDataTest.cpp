// The twin data of bounding vertices: the defaults, the stored multi-confusion states, the
// mutual twin links with their classes, the unlinking checks and the owner's twin services.

#include <gtest/gtest.h>

#include <string>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPositionTable.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBrokenLink = 0x2000c;

class KyrSubdTwinVertexDataTest : public ::testing::Test {
 protected:
  KyrVqVertex* NewModelVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  // Takes the vertices off their classes before the model goes.
  void TearDown() override {
    for (KyrSubdBoundingVertex* v : {&a_, &b_, &c_}) {
      if (KyrVqVertex* cell = v->GetVqVertex()) cell->RemoveOccurence(v, 0);
      v->CleanTwin(KyrSubdBooleanTrue);
    }
  }
  KyrGeoFactory factory_;
  KyrSubdBoundingVertex a_{1}, b_{1}, c_{1};
};

TEST_F(KyrSubdTwinVertexDataTest, NewRecord_HasTheDefaults) {
  const long live = KyrOrxPoolStats::Live("KyrSubdTwinVertexData");
  auto* data = new KyrSubdTwinVertexData(&a_);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdTwinVertexData"), live + 1);
  EXPECT_EQ(data->GetOwner(), &a_);
  EXPECT_EQ(data->GetTwin(), nullptr);
  EXPECT_EQ(data->GetInter(), nullptr);
  EXPECT_EQ(data->GetLeft(), nullptr);
  EXPECT_EQ(data->GetRight(), nullptr);
  EXPECT_EQ(data->GetPositionCode(), 4u);
  EXPECT_EQ(data->IsMultiConfused(), KyrSubdBooleanFalse);
  delete data;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdTwinVertexData"), live);
}

TEST_F(KyrSubdTwinVertexDataTest, MultiConfusedRecord_KeepsOneMinusOneAndZeroElseTwo) {
  KyrSubdTwinVertexData data(&a_);
  const struct { int given, stored; } rows[] = {{1, 1}, {-1, -1}, {0, 0}, {2, 2}, {5, 2}, {-3, 2}};
  for (const auto& row : rows) {
    EXPECT_EQ(data.SetMultiConfusedRecord(row.given), row.stored) << row.given;
    EXPECT_EQ(data.IsMultiConfused(), row.stored) << row.given;
  }
}

TEST_F(KyrSubdTwinVertexDataTest, SetMultiConfused_ReachesTheTwinToo) {
  a_.GetTwinData()->LinkTwin(&b_);
  a_.GetTwinData()->SetMultiConfused(KyrSubdBooleanTrue);
  EXPECT_EQ(a_.IsMultiConfused(), KyrSubdBooleanTrue);
  EXPECT_EQ(b_.IsMultiConfused(), KyrSubdBooleanTrue);
  b_.GetTwinData()->SetMultiConfusedRecord(-1);
  EXPECT_EQ(a_.IsMultiConfused(), KyrSubdBooleanTrue);  // the record alone does not forward
}

TEST_F(KyrSubdTwinVertexDataTest, LinkTwin_IsMutualAndReplacesFormerTwins) {
  a_.GetTwinData()->LinkTwin(&b_);
  EXPECT_EQ(a_.GetTwinData()->GetTwin(), &b_);
  EXPECT_EQ(b_.GetTwinData()->GetTwin(), &a_);
  EXPECT_EQ(a_.GetVqVertex(), nullptr);  // no class is made
  // c takes b: a, b's former twin, forgets it.
  c_.GetTwinData()->LinkTwin(&b_);
  EXPECT_EQ(b_.GetTwinData()->GetTwin(), &c_);
  EXPECT_EQ(a_.GetTwinData()->GetTwin(), nullptr);
  // a vertex without twin data cannot be a twin
  KyrSubdBoundingVertex bare;
  EXPECT_EQ(CodeOf([&] { a_.GetTwinData()->LinkTwin(&bare); }), kBrokenLink);
}

TEST_F(KyrSubdTwinVertexDataTest, LinkTwin_ShareOneClassOrRefuseTwo) {
  KyrVqVertex* one = NewModelVertex();
  one->LinkOccurence(&a_);
  a_.GetTwinData()->LinkTwin(&b_);
  EXPECT_EQ(b_.GetVqVertex(), one);  // the single class takes the twin
  a_.GetTwinData()->LinkTwin(&b_);   // equal classes change nothing
  EXPECT_EQ(b_.GetVqVertex(), one);

  KyrVqVertex* other = NewModelVertex();
  other->LinkOccurence(&c_);
  KyrOrxOutput::RedirectStandardToStrings(true);
  const unsigned code = CodeOf([&] { a_.GetTwinData()->LinkTwin(&c_); });
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(code, kAbort);
  const std::string separator =
      "======================================================================\n";
  const std::string expected = separator +
                               "== KyrSubdTwinVertexData::LinkTwin :PB Merge aberrant entre : \n"
                               "   - Vertex : " +
                               std::to_string(one->GetTag()) + " bordant Edge : 0\n" +
                               "   - Vertex : " + std::to_string(other->GetTag()) +
                               " bordant Edge : 0\n" + separator;
  EXPECT_EQ(text, expected);
  EXPECT_EQ(c_.GetVqVertex(), other);
}

TEST_F(KyrSubdTwinVertexDataTest, Unlink_NeedsTheTwinToNameTheOwnerBack) {
  a_.GetTwinData()->LinkTwin(&b_);
  a_.GetTwinData()->Unlink();
  EXPECT_EQ(a_.GetTwinData()->GetTwin(), nullptr);
  EXPECT_EQ(b_.GetTwinData()->GetTwin(), nullptr);

  a_.GetTwinData()->LinkTwin(&b_);
  c_.GetTwinData()->LinkTwin(&b_);  // b now names c; a's link was cleared
  a_.GetTwinData()->LinkTwin(nullptr);
  // a names b behind b's back: a broken mutual link.
  b_.GetTwinData()->LinkTwin(&a_);
  c_.GetTwinData()->LinkTwin(&b_);
  ASSERT_EQ(a_.GetTwinData()->GetTwin(), nullptr);
  EXPECT_EQ(c_.GetTwinData()->UnlinkForCleaner(nullptr), 1);
  EXPECT_EQ(b_.GetTwinData()->GetTwin(), nullptr);
  KyrSubdTwinVertexData loose(&a_);
  EXPECT_EQ(loose.UnlinkForCleaner(nullptr), -1);  // not the owner's record
}

TEST_F(KyrSubdTwinVertexDataTest, Unlink_BrokenTwinLinkIsAnError) {
  KyrSubdTwinVertexData loose(&a_);
  loose.LinkTwin(&b_);              // b's record names a, but a's own record is another one
  b_.GetTwinData()->LinkTwin(&c_);  // b now names c: loose's twin no longer names a
  EXPECT_EQ(CodeOf([&] { loose.Unlink(); }), kBrokenLink);
}

TEST_F(KyrSubdTwinVertexDataTest, GetTwinOrAdjacent_PrefersTheAdjacentVertex) {
  KyrSubdTwinVertexData* data = a_.GetTwinData();
  EXPECT_EQ(data->GetTwinOrAdjacent(), nullptr);
  data->LinkTwin(&b_);
  EXPECT_EQ(data->GetTwinOrAdjacent(), &b_);
  a_.SetAdjacentVertex(&b_);
  EXPECT_EQ(data->GetTwinOrAdjacent(), &b_);
  a_.SetAdjacentVertex(&c_);  // a live twin that is not the adjacent vertex
  EXPECT_EQ(CodeOf([&] { data->GetTwinOrAdjacent(); }), kAbort);
  data->LinkTwin(nullptr);
  EXPECT_EQ(data->GetTwinOrAdjacent(), &c_);
  a_.SetAdjacentVertex(nullptr);
}

TEST_F(KyrSubdTwinVertexDataTest, EvaluateTwinClass_WithoutMeetingIsKept) {
  int sign = 0;
  EXPECT_EQ(a_.EvaluateTwinData(nullptr, sign), 1);
  EXPECT_EQ(sign, -1);
  KyrSubdBoundingVertex bare;
  sign = 0;
  EXPECT_EQ(bare.EvaluateTwinData(nullptr, sign), 1);
  EXPECT_EQ(sign, -1);
  // A multi-confused record is evaluated against the class, which must exist.
  a_.GetTwinData()->SetMultiConfusedRecord(1);
  EXPECT_EQ(CodeOf([&] { a_.EvaluateTwinData(nullptr, sign); }), kAbort);
  EXPECT_EQ(sign, 1);
  // Bounding vertices on no intersection edge contribute nothing: the class is kept.
  KyrVqVertex* cell = NewModelVertex();
  cell->LinkOccurence(&a_);
  cell->LinkOccurence(&b_);
  EXPECT_EQ(a_.EvaluateTwinData(nullptr, sign), 1);
  EXPECT_EQ(a_.GetTwinData()->EvaluateTwinClassForCleaner(nullptr, sign), 1);
}

// Both intersection vertices of a twin pair stand on the class, with nothing on the edge: each
// is isolated once, the first one's twin included, whether the session collects them or they
// are deleted at once.
TEST_F(KyrSubdTwinVertexDataTest, EvaluateTwinClass_IsolatesATwinPairOnTheClassOnce) {
  KyrVqVertex* cell = NewModelVertex();
  auto* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  cell->LinkOccurence(&a_);
  KyrSubdIntersectionVertex kept;  // the record's own intersection vertex, on no class
  a_.GetTwinData()->SetInter(&kept);
  auto* configuration = new KyrSoftwareConfiguration();
  for (bool collected : {true, false}) {
    SCOPED_TRACE(collected ? "collected" : "deleted at once");
    ForgetOwedMembersMet();
    int answer = 0, sign = 0;
    unsigned code = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      KyrSubdGarbageCollector collector;
      if (collected) parameters->_GarbageCollector = &collector;
      auto* first = new KyrSubdIntersectionVertex;
      auto* second = new KyrSubdIntersectionVertex;
      cell->LinkOccurence(first);
      cell->LinkOccurence(second);
      first->SetInterLink(second);
      second->SetInterLink(first);
      code = CodeOf([&] { answer = a_.EvaluateTwinData(edge, sign); });
      parameters->_GarbageCollector = nullptr;
      collector.Flush();
    });
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(sign, 1);
    EXPECT_TRUE(NoOwedMemberMet());
    // Only the bounding vertex stays on the class.
    EXPECT_EQ(cell->GetSubdVertices().GetCount(), 1);
    if (code != 0) break;  // the pair is left half-isolated: no second round on it
  }
  configuration->Release();
  a_.GetTwinData()->SetInter(nullptr);
}

TEST_F(KyrSubdTwinVertexDataTest, LinkTwinInter_ChecksSideAndIntersectionVertex) {
  EXPECT_EQ(CodeOf([&] { a_.LinkTwinInter(nullptr, 1); }), kAbort);  // no vertex to copy from
  auto* iv = new KyrSubdIntersectionVertex;
  EXPECT_EQ(CodeOf([&] { a_.LinkTwinInter(iv, 2); }), 0x20006u);
  EXPECT_EQ(CodeOf([&] { a_.LinkTwinInter(iv, 3); }), kAbort);
  EXPECT_EQ(CodeOf([&] { a_.LinkTwinInter(iv, 1); }), kAbort);  // the vertex has no class
  // With a class, the owner joins it; side 0 takes no neighbour and records no position.
  KyrVqVertex* cell = NewModelVertex();
  iv->SetClass(cell);
  a_.LinkTwinInter(iv, 0);
  EXPECT_EQ(a_.GetVqVertex(), cell);
  EXPECT_EQ(a_.GetTwinData()->GetInter(), nullptr);
  EXPECT_EQ(a_.GetTwinData()->GetLeft(), nullptr);
  EXPECT_EQ(a_.GetTwinData()->GetRight(), nullptr);
  EXPECT_EQ(a_.GetTwinData()->GetPositionCode(), 2u);
  iv->SetClass(nullptr);
  delete iv;
}

// A cutting taken at side 1 or -1 whose sides were never worked out (all four still unset, as a
// pair cut in the parameter plane leaves them) reads UNKNOWN there, and the record keeps what
// the position table gives for it; a cutting whose sides are known keeps them.
TEST_F(KyrSubdTwinVertexDataTest, LinkTwinInter_CuttingWithUnsetSidesReadsUnknown) {
  struct Row {
    int side;
    int codes[4];  // the vertex's before-before, before-after, after-before, after-after
    int expected[4];
  };
  const Row rows[] = {
      {1, {5, 5, 5, 5}, {4, 4, 4, 4}},
      {-1, {5, 5, 5, 5}, {4, 4, 4, 4}},
      {-1, {5, 4, 5, 4}, {4, 4, 4, 4}},
      {1, {0, 1, 1, 0}, {0, 1, 1, 0}},
  };
  auto* configuration = new KyrSoftwareConfiguration();
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "side " << row.side << " codes " << row.codes[0]
                                    << row.codes[1] << row.codes[2] << row.codes[3]);
    ForgetOwedMembersMet();
    KyrSubdBoundingVertex owner{1};
    KyrVqVertex* cell = NewModelVertex();
    auto* iv = new KyrSubdIntersectionVertex;
    iv->SetClass(cell);
    iv->SetPositions(row.codes[0], row.codes[1], row.codes[2], row.codes[3]);
    uint32_t expected = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      owner.LinkTwinInter(iv, row.side);
      KyrSubdPositionTable* table = KyrSubdSession::GetPositionTable();
      ASSERT_NE(table, nullptr);
      expected =
          row.side == 1
              ? static_cast<uint32_t>(table->GetPosition(row.expected[2], row.expected[3]))
              : static_cast<uint32_t>(table->GetRawPosition(row.expected[0], row.expected[1]));
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(iv->GetBeforeBefore(), row.expected[0]);
    EXPECT_EQ(iv->GetBeforeAfter(), row.expected[1]);
    EXPECT_EQ(iv->GetAfterBefore(), row.expected[2]);
    EXPECT_EQ(iv->GetAfterAfter(), row.expected[3]);
    EXPECT_EQ(owner.GetTwinData()->GetPositionCode(), expected);
    cell->RemoveOccurence(&owner, 0);
    owner.CleanTwin(KyrSubdBooleanTrue);
    iv->SetClass(nullptr);
    delete iv;
  }
  configuration->Release();
}

// An owner of another model vertex: the intersection vertex's model vertex absorbs that one,
// which leaves its factory.
TEST_F(KyrSubdTwinVertexDataTest, LinkTwinInter_AnOwnerOfAnotherVertexMergesTheVertices) {
  ForgetOwedMembersMet();
  KyrVqVertex* cell = NewModelVertex();
  KyrVqVertex* other = NewModelVertex();
  other->GetInterface()->AddRef();  // keeps it for the check once it has left its factory
  a_.SetClass(other);
  auto* iv = new KyrSubdIntersectionVertex;
  iv->SetClass(cell);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    a_.LinkTwinInter(iv, 0);
  });
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_TRUE(other->IsBeingRemoved());
  EXPECT_FALSE(cell->IsBeingRemoved());
  a_.SetClass(nullptr);
  iv->SetClass(nullptr);
  delete iv;
  other->GetInterface()->Release();
}

TEST_F(KyrSubdTwinVertexDataTest, RemovePointIfNoTwin_TakesTheOwnersPointOutOfTheFactory) {
  SetFactory(&factory_);
  KyrCartesianPoint* point = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  point->AddRef();  // the test's own reference
  a_.SetSupportPoint(point);
  a_.GetTwinData()->LinkTwin(&b_);
  a_.GetTwinData()->RemovePointIfNoTwin();  // a twin: the point stays
  EXPECT_EQ(point->GetContainer(), &factory_);
  a_.GetTwinData()->LinkTwin(nullptr);
  a_.GetTwinData()->RemovePointIfNoTwin();
  EXPECT_EQ(point->GetContainer(), nullptr);
  a_.SetSupportPoint(nullptr);
  point->Release();
  KyrSubdSettingsHooks::Reset();
}

TEST_F(KyrSubdTwinVertexDataTest, CheckNoOtherKeptInClass_NeedsALiveTwinAndAClass) {
  EXPECT_EQ(CodeOf([&] { a_.CheckNoOtherKeptInClass(); }), kAbort);  // no twin
  a_.GetTwinData()->LinkTwin(&b_);
  EXPECT_EQ(CodeOf([&] { a_.CheckNoOtherKeptInClass(); }), kAbort);  // no class
  KyrVqVertex* cell = NewModelVertex();
  cell->LinkOccurence(&a_);  // the twin joins the class through LinkTwin below
  a_.GetTwinData()->LinkTwin(&b_);
  EXPECT_EQ(b_.GetVqVertex(), cell);
  EXPECT_EQ(a_.CheckNoOtherKeptInClass(), KyrSubdBooleanTrue);  // only the pair in the class
  KyrSubdBoundingVertex plain;  // without twin data: not asked for its position
  cell->LinkOccurence(&plain);
  EXPECT_EQ(a_.CheckNoOtherKeptInClass(), KyrSubdBooleanTrue);
  cell->RemoveOccurence(&plain, 0);
}

}  // namespace
