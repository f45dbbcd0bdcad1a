// The orientations of the pieces of a split of a shell by wires, from the lay-down's table of
// the laid edges or, below the level at which the lay-down makes that table, from the laid-down
// wires themselves: each half of a square cut by a wire lies on its own side of the wire, and
// the side a half gets does not depend on where the orientations came from.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "EdgeOrientationTable.h"
#include "KyrGeoFactory.h"
#include "KyrLayDownOrientationTable.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrOrxDiagnosis.h"
#include "KyrTopOpInError.h"
#include "KyrTopSplitShellByWiresOlderLayDownFixture.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrVqBody.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

// The mean height (y) of the ends of the edges bounding `face`.
double MeanHeightOf(KyrVqFace* face) {
  double sum = 0;
  int count = 0;
  const KyrVqLocatedDomains* domains = face->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* bounding = first; bounding;) {
      KyrPointOnEdgeCurve* ends[2] = {nullptr, nullptr};
      bounding->GetVqEdge()->GetVerticesPointsOnEdgeCurve(&ends[0], &ends[1]);
      for (KyrPointOnEdgeCurve* end : ends) {
        if (!end) continue;
        sum += end->GetMathPoint().GetY();
        ++count;
      }
      bounding = loop->GetNextEdgeInDomain(bounding);
      if (bounding == first) break;
    }
  }
  return count ? sum / count : -1;
}

struct OrientationCase {
  const char* name;
  bool belowLayDownTable;  // the orientations computed by the split from the laid-down wires
  bool backwards;          // the wire runs from x = 1 to x = 0
};
void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }

class KyrTopSplitShellByWiresOrientationsTest
    : public KyrTopSplitShellByWiresOlderLayDownFixture,
      public ::testing::WithParamInterface<OrientationCase> {};

// The unit square of z = 0 cut along y = 1/2: the lower half, on the right of a wire run
// towards +x, gets -1, and 1 when the wire runs back. Each half gets one code, the two codes are
// opposite and each half is the only shell with its code, whichever table the codes came from.
TEST_P(KyrTopSplitShellByWiresOrientationsTest, TheHalvesLieOnTheSidesOfTheWire) {
  const OrientationCase& c = GetParam();
  if (c.belowLayDownTable)
    configuration_->SetOrxLevel("Orx_Versionning_Completed_Journal",
                                KyrOrxVersionLevel_SSBW_LayDownCreatesOriTable - 1);
  KyrTestBrep skin(factory_), wires(factory_);
  Square(skin);
  const KyrMathPoint left(0, 0.5, 0), right(1, 0.5, 0);
  AddWire(wires, c.backwards ? std::vector<KyrMathPoint>{right, left}
                             : std::vector<KyrMathPoint>{left, right});
  KyrTopSplitShellByWires* op = SplitBy(skin, wires);
  ASSERT_NE(op, nullptr);
  op->SetComputeOrientations(1);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 2);
  std::map<bool, int> codeOfHalf;  // by "is the lower half"
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    auto* piece = dynamic_cast<KyrShell*>(result->GetDomain(i));
    ASSERT_NE(piece, nullptr);
    KyrListPtrKyrBody bodies;
    KyrRawCollint codes;
    unsigned char onBorder = 0;
    int32_t index = 0;
    op->GetWiresOrientations(piece, bodies, codes, onBorder, index);
    ASSERT_EQ(codes.Size(), 1);
    EXPECT_TRUE(codes[1] == 1 || codes[1] == -1) << codes[1];
    EXPECT_EQ(index, -1);
    KyrListPtrKyrShell onThatSide;
    op->GetShellsWithOrientation(wires.BodyItf(), codes[1], onThatSide);
    ASSERT_EQ(onThatSide.Size(), 1);
    EXPECT_EQ(onThatSide[1], piece);
    KyrVqShell* vq = dynamic_cast<KyrVqShell*>(KyrOrxTopologyImpl::GetImplementVqDomain(piece));
    ASSERT_NE(vq, nullptr);
    ASSERT_EQ(vq->GetNbFaces(), 1);
    KyrVqFace* half = vq->GetFaceImpl(1);
    ASSERT_NE(half, nullptr);
    codeOfHalf[MeanHeightOf(half) < 0.5] = codes[1];
  }
  ASSERT_EQ(codeOfHalf.size(), 2u);
  EXPECT_EQ(codeOfHalf[true], -codeOfHalf[false]);
  EXPECT_EQ(codeOfHalf[true], c.backwards ? 1 : -1);
  op->Release();
}

// The lay-down's table is the split's edge orientation table: the lay-down's senses become codes
// by the records' rule (0 leaves none, a second different sense makes 2), and the split's
// registrations carry them on: a prolongation takes the codes of the edge it continues.
TEST(KyrLayDownOrientationTableTest, TheLayDownsSensesAreTheSplitsCodes) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* laid = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* unknown = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqEdge* twice = brep.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0));
  auto* table = new KyrLayDownOrientationTable(2, 4);
  table->Set(laid, 0, 1);
  table->Set(laid, 0, 1);
  table->Set(laid, 1, -1);
  table->Set(unknown, 0, 0);
  table->Set(twice, 1, 1);
  table->Set(twice, 1, -1);
  EdgeOrientationTable& codes = *table;
  EXPECT_EQ(codes.GetCode(laid, 0), 1);
  EXPECT_EQ(codes.GetCode(laid, 1), -1);
  EXPECT_EQ(codes.GetCode(unknown, 0), 0);
  EXPECT_EQ(codes.GetCode(twice, 1), 2);
  short sense = 0;
  EXPECT_FALSE(table->Get(unknown, 0, sense));
  ASSERT_TRUE(table->Get(twice, 1, sense));
  EXPECT_EQ(sense, 2);
  EXPECT_EQ(table->GetNbEntries(), 3);

  // A prolongation wire from the end of `laid` on: its edge runs on along the wire.
  KyrVqWire* prolongation = brep.Body()->CreateWireInContainer();
  KyrVqEdge* further = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0));
  prolongation->AddCellImpl(further, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(prolongation->GetInterface()), 3);
  codes.PropagateThroughWire(prolongation, laid);

  EXPECT_EQ(codes.GetCode(further, 0), 1);
  EXPECT_EQ(codes.GetCode(further, 1), -1);
  table->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopSplitShellByWiresOrientationsTest,
    ::testing::Values(OrientationCase{"LayDownTable_Forwards", false, false},
                      OrientationCase{"LayDownTable_Backwards", false, true},
                      OrientationCase{"FromTheWires_Forwards", true, false},
                      OrientationCase{"FromTheWires_Backwards", true, true}),
    [](const ::testing::TestParamInfo<OrientationCase>& info) {
      return std::string(info.param.name);
    });

struct InnerWireCase {
  const char* name;
  std::vector<KyrMathPoint> points;  // the wire's vertices in order
  bool closed;                       // the last point joined back to the first
  int shells;                        // result shells
  std::vector<std::pair<int, bool>> entries;  // (code, flag) of each result shell, any order
};
void PrintTo(const InnerWireCase& c, std::ostream* os) { *os << c.name; }

class KyrTopSplitShellByWiresInnerWireRows
    : public KyrTopSplitShellByWiresOlderLayDownFixture,
      public ::testing::WithParamInterface<InnerWireCase> {};

// The flag of a result shell says whether it touches the free boundary of the split shell: a
// square wire inside the unit square, run counterclockwise, cuts out an inner shell on its left
// (code 1) that does not touch the border, and leaves the outer shell on its right (code -1),
// which does.
TEST_P(KyrTopSplitShellByWiresInnerWireRows, FlagAndCodesOfEachShell) {
  const InnerWireCase& c = GetParam();
  KyrTestBrep skin(factory_), wires(factory_);
  Square(skin);
  AddWire(wires, c.points, c.closed);
  KyrTopSplitShellByWires* op = SplitBy(skin, wires);
  ASSERT_NE(op, nullptr);
  op->SetComputeOrientations(1);
  ASSERT_EQ(RunStopOf([&] { op->Run(); }), "");
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), c.shells);
  std::vector<std::pair<int, bool>> entries;
  for (int i = 1; i <= c.shells; ++i) {
    auto* piece = dynamic_cast<KyrShell*>(result->GetDomain(i));
    ASSERT_NE(piece, nullptr);
    KyrListPtrKyrBody bodies;
    KyrRawCollint codes;
    unsigned char onBorder = 7;
    int32_t index = 0;
    op->GetWiresOrientations(piece, bodies, codes, onBorder, index);
    ASSERT_EQ(codes.Size(), 1);
    entries.emplace_back(codes[1], onBorder == 1);
  }
  std::sort(entries.begin(), entries.end());
  std::vector<std::pair<int, bool>> expected = c.entries;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries, expected);
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopSplitShellByWiresInnerWireRows,
    ::testing::Values(
        InnerWireCase{"inner_square",
                      {{0.25, 0.25, 0}, {0.75, 0.25, 0}, {0.75, 0.75, 0}, {0.25, 0.75, 0}},
                      true,
                      2,
                      {{1, false}, {-1, true}}}),
    [](const ::testing::TestParamInfo<InnerWireCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace

namespace {

// The warning that the orientation table indexes its solutions is written only under the warning
// mode 701, and only when some input wire is closed. A diamond wire through the midpoints of the
// sides of the unit square cuts off its four corners, shells of the same code that the table
// tells apart by indices; left open by its last side, it cuts off three corners of the same code
// as well, but with no wire closed there is no warning.
TEST(KyrTopSplitShellByWiresIndexingWarningTest, OnlyUnderMode701AndForAClosedWire) {
  struct Row {
    const char* name;
    bool closed;
    int mode;
    int warnings;  // diagnoses of the run's warning
  };
  const Row rows[] = {
      {"closed, mode 701", true, 701, 1},
      {"closed, mode 702", true, 702, 0},
      {"closed, mode 703", true, 703, 0},
      {"open, mode 701", false, 701, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Orx_Versionning_LayDown_AdmissibleWire",
                               KyrOrxVersionLevel_LayDown_AdmissibleWire - 1);
    {
      KyrTopData data{configuration, nullptr};
      KyrGeoFactory factory;
      KyrTestBrep skin(factory), wires(factory);
      KyrVqFace* face = skin.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
      KyrVqShell* shell = skin.Body()->CreateShellInContainer(3);
      shell->AddCellImpl(face, 1);
      skin.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
      const std::vector<KyrMathPoint> p = {
          {0.5, 0, 0}, {1, 0.5, 0}, {0.5, 1, 0}, {0, 0.5, 0}};
      KyrVqWire* wire = wires.Body()->CreateWireInContainer();
      for (size_t k = 0; k + 1 < p.size() || (row.closed && k < p.size()); ++k)
        wire->AddCellImpl(wires.Edge(p[k], p[(k + 1) % p.size()]), 1);
      wires.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
      KyrListPtrKyrBody list;
      list.Append(wires.BodyItf());
      KyrTopSplitShellByWires* op =
          KyrCreateSplitShellByWires(&factory, &data, list, skin.BodyItf());
      ASSERT_NE(op, nullptr);
      static_cast<KyrTopSplitShellByWiresOrx*>(op)->SetWarningMode(row.mode);
      op->SetComputeOrientations(1);
      EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
      KyrBody* result = op->GetResult();
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(result->GetNbDomains(), row.closed ? 5 : 4);
      int tied = 0;
      for (int i = 1; i <= result->GetNbDomains(); ++i) {
        KyrListPtrKyrBody bodies;
        KyrRawCollint codes;
        unsigned char onBorder = 0;
        int32_t index = -1;
        op->GetWiresOrientations(dynamic_cast<KyrShell*>(result->GetDomain(i)), bodies, codes,
                                 onBorder, index);
        if (index != -1) ++tied;
      }
      EXPECT_EQ(tied, row.closed ? 4 : 3);
      KyrTopOpInError* warning = op->GetWarning();
      EXPECT_EQ(warning ? warning->GetDiagnosisCount() : 0, row.warnings);
      if (warning && row.warnings) {
        EXPECT_EQ(warning->GetDiagnosisList()[1]->GetMessageId(),
                  "TopObInBoolWarningIndexingOfSolutions_ERR_4709");
      }
      delete warning;
      op->Release();
    }
    configuration->Release();
    ::SetFactory(nullptr);
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
}

}  // namespace
