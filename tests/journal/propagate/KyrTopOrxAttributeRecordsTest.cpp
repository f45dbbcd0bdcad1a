// The records of the attribute propagation: labels found and tested on a cell, ancestors with
// their labels and marks, the state table keyed by tag, and which cells may carry which label.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPropagateTestSupport.h"
#include "KyrTestBrep.h"
#include "KyrTopCellWithOrxAttribute.h"
#include "KyrTopCellWithOrxAttributesState.h"
#include "KyrTopHashTableOfCellWithOrxAttributesState.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopOrxAttributeLabel.h"
#include "KyrTopOrxAttributeManager.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrPropagateTest::Itf;

namespace {
// Each label is a bit, so labels combine with | into masks; the records keep such a mask beside a
// list of the same labels in order.
constexpr int kSeam = KyrTopOrxAttributeLabel_HiddenSeam;
constexpr int kOld = KyrTopOrxAttributeLabel_OldImprint;
constexpr int kNew = KyrTopOrxAttributeLabel_Imprint;

// KyrRawCollint counts from 1 and its last index is Size() itself, hence the bounds of the loop.
std::vector<int> ToVector(const KyrRawCollint& labels) {
  std::vector<int> out;
  for (int i = 1; i <= labels.Size(); ++i) out.push_back(labels[i]);
  return out;
}

class KyrTopOrxAttributeRecordsTest : public ::testing::Test {
 protected:
  // The list of owed members met is cleared here and checked in TearDown, which makes every test
  // of this fixture also assert that it met none.
  void SetUp() override {
    shell_ = brep_.MakeOpenShell();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrCell* Edge(const KyrMathPoint& a, const KyrMathPoint& b) { return Itf(brep_.Edge(a, b)); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqShell* shell_ = nullptr;
};

// Each label is tested once over the life of a state and a label found is listed once; the
// imprint cell attribute answers both imprint labels (the older identifier finds it too), and an
// edge without seam attribute is no hidden seam.
TEST_F(KyrTopOrxAttributeRecordsTest, StateTestedTwice_TestsEachLabelOnceAndListsFoundOnce) {
  KyrCell* edge = Edge({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(edge), 0);
  KyrTopCellWithOrxAttributesState state(edge);
  // The second, identical call must leave everything as it was: a repeated label would show as a
  // longer list of found labels, which a mask alone could not reveal.
  state.Test(kOld | kNew, nullptr);
  state.Test(kOld | kNew, nullptr);
  EXPECT_EQ(state.GetTestedMask(), kOld | kNew);
  EXPECT_EQ(state.GetFoundMask(), kOld | kNew);
  EXPECT_EQ(ToVector(state.GetFoundLabels()), (std::vector<int>{kOld, kNew}));
  // With all bits set, -1 asks for everything, and the request is cut down to the known labels.
  // Only kSeam is still untested here.
  state.Test(-1, nullptr);
  EXPECT_EQ(state.GetRequestedMask(), KyrTopOrxAttributeLabel_All);
  EXPECT_EQ(ToVector(state.GetRequestedLabels()), (std::vector<int>{kSeam, kOld, kNew}));
  EXPECT_EQ(state.GetTestedMask(), KyrTopOrxAttributeLabel_All);
  // kSeam has been tested by now but was not found, so of the two labels asked about only kNew
  // remains.
  EXPECT_EQ(state.GetFoundAmong(kSeam | kNew), kNew);
  KyrRawCollint among;
  among.Append(kNew);
  KyrRawCollint found;
  state.GetFoundLabelsAmong(among, found);
  EXPECT_EQ(ToVector(found), (std::vector<int>{kNew}));
}

TEST_F(KyrTopOrxAttributeRecordsTest, RequestedLabels_AddWithoutDuplicatesAndSetOnlyWhenChanged) {
  KyrTopCellWithOrxAttributesState state(Edge({0, 0, 0}, {1, 0, 0}));
  state.AddRequested(kNew);
  state.AddRequested(kNew);
  state.AddRequested(kSeam);
  EXPECT_EQ(state.GetRequestedMask(), kNew | kSeam);
  EXPECT_EQ(ToVector(state.GetRequestedLabels()), (std::vector<int>{kNew, kSeam}));
  // The list deliberately disagrees with the mask passed next. As that mask equals the present
  // one, the call returns the old list untouched; with kOld as mask the same list is taken over.
  KyrRawCollint other;
  other.Append(kOld);
  state.SetRequested(kNew | kSeam, other);  // the same mask: nothing changes
  EXPECT_EQ(ToVector(state.GetRequestedLabels()), (std::vector<int>{kNew, kSeam}));
  state.SetRequested(kOld, other);
  EXPECT_EQ(state.GetRequestedMask(), kOld);
  EXPECT_TRUE(state.IsRequested(kOld));
  EXPECT_FALSE(state.IsRequested(kNew));
}

TEST_F(KyrTopOrxAttributeRecordsTest, Record_OrsLabelsOfOneCellAndListsTheMarkedCells) {
  KyrCell* a = Edge({0, 0, 0}, {1, 0, 0});
  KyrCell* b = Edge({1, 0, 0}, {1, 1, 0});
  KyrTopCellWithOrxAttribute record;
  // Cell a comes twice and stays one entry whose labels are joined, kSeam | kNew. Cell b is kept
  // although it has no label, and the null cell is dropped, which leaves two entries.
  record.AddCell(a, kSeam);
  record.AddCell(b, 0);
  record.AddCell(a, kNew);
  record.AddCell(nullptr, kOld);
  ASSERT_EQ(record.GetNbCells(), 2);
  KyrCell* cell = nullptr;
  int mask = -1;
  ASSERT_TRUE(record.GetCell(1, cell, mask));
  EXPECT_EQ(cell, a);
  EXPECT_EQ(mask, kSeam | kNew);
  // Positions run from 1 to GetNbCells(), so 3 lies past the end. The call answers false and does
  // not write its outputs; callers must look at the result, as the old values are still there.
  EXPECT_FALSE(record.GetCell(3, cell, mask));
  EXPECT_EQ(cell, a) << "an ignored position leaves the outputs";

  KyrListPtrKyrCell marked;
  record.GetCellsWithMark(kNew, marked);
  EXPECT_EQ(marked.Size(), 0) << "no mark before the first";
  record.SetMark(b, kNew);
  record.SetMark(Edge({1, 1, 0}, {0, 1, 0}), kNew);  // not in the record: ignored
  record.GetCellsWithMark(kNew, marked);
  ASSERT_EQ(marked.Size(), 1);
  EXPECT_EQ(marked[1], b);
  // Marks are separate from labels: a carries the label kNew from AddCell, yet its mark is 0 and
  // it was not listed among the marked cells.
  EXPECT_EQ(record.GetMark(1), 0);
}

TEST_F(KyrTopOrxAttributeRecordsTest, StateTable_KeysStatesByTheTagOfTheirCell) {
  KyrCell* a = Edge({0, 0, 0}, {1, 0, 0});
  KyrCell* b = Edge({1, 0, 0}, {1, 1, 0});
  KyrTopHashTableOfCellWithOrxAttributesState table(32);
  KyrTopCellWithOrxAttributesState* first = table.LocateOrCreate(a);
  ASSERT_NE(first, nullptr);
  // The same cell gives back the same state object, so what was tested on it before is not lost.
  // Locate only looks and creates nothing, which is why b is still unknown on the next line.
  EXPECT_EQ(table.LocateOrCreate(a), first);
  EXPECT_EQ(table.Locate(b), nullptr);
  KyrTopCellWithOrxAttributesState* second = table.LocateOrCreate(b);
  EXPECT_NE(second, first);
  EXPECT_EQ(table.Size(), 2);
  // Get counts from 0, unlike the positions of a record, and follows the order in which the states
  // were created.
  EXPECT_EQ(table.Get(0), first);
  EXPECT_EQ(table.Get(1), second);
  EXPECT_EQ(table.LocateOrCreate(nullptr), nullptr);
  auto* duplicate = new KyrTopCellWithOrxAttributesState(a);
  // A second state for a cell already present is refused with 0. The table has not taken it, so it
  // still belongs to the caller, who deletes it.
  EXPECT_EQ(table.Insert(duplicate), 0);
  delete duplicate;
  table.DeleteAll();
  EXPECT_EQ(table.Size(), 0);
}

// One row: which cell to offer, the label, whether the body is passed along, and the option for
// imprints on faces. The dimension is a selector for the switch in the test; 4 tells the border
// edge from the inner one.
struct AdmissibleCase {
  const char* name;
  int dimension;       // 0 vertex, 1 inner edge, 4 border edge, 2 face, 3 none
  int label;
  bool withBody;
  unsigned char facesImprint;
  bool admissible;
};

void PrintTo(const AdmissibleCase& c, std::ostream* os) { *os << c.name; }

class KyrTopOrxAttributeAdmissibleTest : public KyrTopOrxAttributeRecordsTest,
                                         public ::testing::WithParamInterface<AdmissibleCase> {};

// The open box: the edge (0,0,0)-(1,0,0) joins the faces z = 0 and y = 0; the edge
// (1,0,0)-(1,1,0) bounds only z = 0 (the face x = 1 is missing).
TEST_P(KyrTopOrxAttributeAdmissibleTest, WhichCellsMayCarryWhichLabel) {
  const AdmissibleCase& c = GetParam();
  KyrCell* cell = nullptr;
  switch (c.dimension) {
    case 0: cell = Itf(brep_.Vertex({0, 0, 0})); break;
    case 1: cell = Edge({0, 0, 0}, {1, 0, 0}); break;
    case 4: cell = Edge({1, 0, 0}, {1, 1, 0}); break;
    case 2: cell = Itf(brep_.Faces()[0]); break;
    // No cell is chosen for 3, so the null pointer itself is put to the question.
    default: break;
  }
  KyrBody* body = c.withBody ? brep_.BodyItf() : nullptr;
  EXPECT_EQ(KyrTopOrxAttributeManager::IsCellAdmissibleToCarryOrxAttribute(cell, body, c.label,
                                                                           c.facesImprint),
            c.admissible);
}

// The pairs of rows show what decides. The border edge is refused an imprint only when the body is
// given, and accepted without it. The option matters for kNew on a face, refused with 0 and
// accepted with 1, while kOld on a face passes with 0. A vertex may carry a seam but no old
// imprint, a face no seam, and a label outside the three is refused.
INSTANTIATE_TEST_SUITE_P(
    Labels, KyrTopOrxAttributeAdmissibleTest,
    ::testing::Values(
        AdmissibleCase{"VertexSeam", 0, kSeam, true, 0, true},
        AdmissibleCase{"VertexImprint", 0, kOld, true, 1, false},
        AdmissibleCase{"EdgeSeam", 1, kSeam, true, 0, true},
        AdmissibleCase{"InnerEdgeImprint", 1, kNew, true, 0, true},
        AdmissibleCase{"BorderEdgeImprintInBody", 4, kNew, true, 0, false},
        AdmissibleCase{"BorderEdgeOldImprintInBody", 4, kOld, true, 0, false},
        AdmissibleCase{"BorderEdgeImprintWithoutBody", 4, kNew, false, 0, true},
        AdmissibleCase{"FaceSeam", 2, kSeam, true, 1, false},
        AdmissibleCase{"FaceOldImprint", 2, kOld, true, 0, true},
        AdmissibleCase{"FaceImprintWithoutOption", 2, kNew, true, 0, false},
        AdmissibleCase{"FaceImprintWithOption", 2, kNew, true, 1, true},
        AdmissibleCase{"NullCell", 3, kSeam, true, 1, false},
        AdmissibleCase{"OtherLabel", 1, 2, true, 1, false}),
    [](const ::testing::TestParamInfo<AdmissibleCase>& info) { return info.param.name; });

TEST_F(KyrTopOrxAttributeRecordsTest, TrackingScopes_AllBodiesForEveryLabelAllSourcesForImprint) {
  // The label is streamed into the message because the loop would otherwise not tell which of the
  // three failed.
  for (int label : {kSeam, kOld, kNew})
    EXPECT_TRUE(KyrTopOrxAttributeManager::IsTrackingOverAllInputBodies(label)) << label;
  EXPECT_FALSE(KyrTopOrxAttributeManager::IsTrackingOverAllInputBodies(2));
  EXPECT_FALSE(KyrTopOrxAttributeManager::IsTrackingOverAllSrcCells(kSeam));
  EXPECT_FALSE(KyrTopOrxAttributeManager::IsTrackingOverAllSrcCells(kOld));
  EXPECT_TRUE(KyrTopOrxAttributeManager::IsTrackingOverAllSrcCells(kNew));
}
}  // namespace
