// The compatible fusion's replacement of wires lying on the other operand, with a wire that lies
// beside one that does not: only the lying one is replaced, and the duplicate of the other one
// leaves the body again from the level that asks for it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdMultiVolumeDuplicateSupport.h"
#include "KyrTestLyingOnEdge.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

struct WiresNotLyingRow {
  const char* name;
  int level;     // the session's level
  bool removed;  // whether the duplicate of the wire that does not lie leaves the body
};
void PrintTo(const WiresNotLyingRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdMultiVolumeWiresNotLyingTest : public KyrSubdMultiVolumeDuplicateTest,
                                            public ::testing::WithParamInterface<WiresNotLyingRow> {
 protected:
  // A wire of one edge from `from` to `to` in B's body.
  KyrVqWire* WireOf(const KyrMathPoint& from, const KyrMathPoint& to, KyrVqEdge** edge) {
    KyrVqWire* wire = b_.Body()->CreateWireInContainer();
    *edge = b_.Edge(from, to);
    wire->AddCellImpl(*edge, 1);
    b_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    wire->Done();
    return wire;
  }
};

// Two wires of the frozen body B, the first one's edge holding an engine edge that lies: the
// duplicator of the session's body (A's) runs, the first wire's duplicate takes its place and is
// the only one handed out; the second wire stays in its place. Its duplicate, made in the
// session's body by the full duplication, is removed from it again from the level on, and stays
// there below it.
TEST_P(KyrSubdMultiVolumeWiresNotLyingTest, TheDuplicateOfAWireNotLyingLeavesTheBodyFromTheLevel) {
  const WiresNotLyingRow& row = GetParam();
  RunOnBoxes({5, 5, 5}, {6, 6, 6}, [&](KyrSubdParameters* p) {
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    p->SetConfiguration(configuration);
    configuration->Release();
    KyrVqEdge* lyingEdge = nullptr;
    KyrVqEdge* freeEdge = nullptr;
    KyrVqWire* lying = WireOf({3, 0, 0}, {4, 0, 0}, &lyingEdge);
    KyrVqWire* notLying = WireOf({3, 1, 0}, {4, 1, 0}, &freeEdge);
    auto occurrence = std::make_unique<KyrTestLyingOnEdge>(lyingEdge);
    occurrence->SetLyingOn(KyrSubdBooleanTrue);
    lyingEdge->LinkOccurence(occurrence.get());
    mvA_.AddWire(lying);
    mvA_.AddWire(notLying);
    b_.Body()->Freeze();
    KyrSubdArrayVqWireP replaced;
    EXPECT_EQ(SubdCodeOf([&] { mvA_.DuplicateWiresLyingOnOtherBody(b_.BodyItf(), &replaced); }),
              0u);
    lyingEdge->RemoveOccurence(occurrence.get(), 0);
    ASSERT_EQ(mvA_.GetWires().GetCount(), 2);
    KyrVqWire* copy = mvA_.GetWires()[0];
    EXPECT_NE(copy, lying) << "the lying wire is replaced by its duplicate";
    ASSERT_EQ(replaced.GetCount(), 1);
    EXPECT_EQ(replaced[0], copy);
    EXPECT_EQ(mvA_.GetWires()[1], notLying);
    int copiesOfTheFreeEdge = 0;
    for (int i = 1; i <= a_.Body()->GetNbDomains(); ++i) {
      auto* wire = dynamic_cast<KyrVqWire*>(
          KyrOrxTopologyImpl::GetImplementVqDomain(a_.Body()->GetDomain(i)));
      if (wire && wire != notLying && wire != lying && wire != copy) ++copiesOfTheFreeEdge;
    }
    EXPECT_EQ(copiesOfTheFreeEdge, row.removed ? 0 : 1);
    mvA_.GetWires().RemoveAllFrom(0);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrSubdMultiVolumeWiresNotLyingTest,
    ::testing::Values(
        WiresNotLyingRow{"AtTheLevel", KyrOrxVersionLevel_Compatible_WiresnotLyingOn, true},
        WiresNotLyingRow{"Below", KyrOrxVersionLevel_Compatible_WiresnotLyingOn - 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
