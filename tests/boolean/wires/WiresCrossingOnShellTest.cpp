// The exported forms of the wires-crossing test: the list forms work on copies and leave the
// factory as they found it; the bodies form works on the given bodies and leaves them.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"
#include "WiresCrossingOnShell.h"

namespace {

// Runs three overloads of the crossing test on one model, a shell whose face z = 0 carries two
// wires that meet at (0.5, 0.5, 0). SetUp builds shell and wires into three bodies of one factory,
// and the static helpers turn these bodies into the topology, cell or edge lists an overload
// takes. The tests then compare the answer, the number of bodies in the factory and the cell
// counts of the wires, or the error code when an argument is missing.
class WiresCrossingOnShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    shell_.MakeOpenShell();
    // Across the face z = 0 of the shell: A along y = 0.5, B along x = 0.5; they cross.
    MakeWire(wireA_, {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)});
    MakeWire(wireB_, {KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0)});
  }
  void TearDown() override {
    // Gives up the reference the fixture has held since the member initialiser created the
    // configuration, so no test may use it after this.
    configuration_->Release();
    ::SetFactory(nullptr);
  }

  static void MakeWire(KyrTestBrep& brep, const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    // n points give n - 1 edges, so the two points passed by SetUp give one. Writing the bound as
    // i + 1 keeps an empty vector from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(brep.Edge(points[i], points[i + 1]), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  }
  // Domain ranks start at 1; the body must hold its domain before this is called.
  static KyrVqDomain* OnlyDomain(KyrTestBrep& brep) {
    return KyrOrxTopologyImpl::GetImplementVqDomain(brep.BodyItf()->GetDomain(1));
  }
  static KyrListPtrKyrTopology Topologies(KyrTestBrep& brep) {
    KyrListPtrKyrTopology list;
    list.Append(brep.BodyItf()->GetDomain(1));
    return list;
  }
  template <class List>
  static List Cells(KyrTestBrep& brep) {
    // The element type of List selects the cast, so a cell of another kind would enter the list as
    // null rather than be left out.
    List list;
    KyrVqDomain* domain = OnlyDomain(brep);
    for (int i = 1; i <= domain->GetNbCellUses(); ++i)
      list.Append(dynamic_cast<typename List::value_type>(domain->GetCellImpl(i)->GetInterface()));
    return list;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  // Declared before the three models, since members are initialised in declaration order and each
  // model receives the factory.
  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wireA_{factory_};
  KyrTestBrep wireB_{factory_};
};

TEST_F(WiresCrossingOnShellTest, EveryForm_TellsTheCrossingAndLeavesTheInputs) {
  ASSERT_EQ(wireA_.BodyItf()->GetNbDomains(), 1);
  const int bodies = KyrTestBodiesIn(factory_);
  // 2 differs from the expected 1, so a result that was never assigned cannot pass.
  unsigned char byTopologies = 2, byCells = 2, byBodies = 2;
  EXPECT_EQ(OwedMemberMetBy([&] {
              byTopologies = WiresCrossingOnShell(&factory_, configuration_, Topologies(shell_),
                                                  Topologies(wireA_), Topologies(wireB_));
            }),
            "");
  EXPECT_EQ(byTopologies, 1);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);

  KyrListPtrKyrCell shellCells = Cells<KyrListPtrKyrCell>(shell_);
  shellCells.Append(nullptr);  // skipped
  KyrListPtrKyrEdge first = Cells<KyrListPtrKyrEdge>(wireA_);
  KyrListPtrKyrEdge second = Cells<KyrListPtrKyrEdge>(wireB_);
  second.Append(nullptr);
  byCells = WiresCrossingOnShell(&factory_, configuration_, shellCells, first, second);
  EXPECT_EQ(byCells, 1);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);

  byBodies = WiresCrossingOnShell(&factory_, configuration_, shell_.BodyItf(), wireA_.BodyItf(),
                                  wireB_.BodyItf());
  EXPECT_EQ(byBodies, 1);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  // The caller's wires are as they were.
  EXPECT_EQ(wireA_.BodyItf()->GetNbDomains(), 1);
  // One edge was put in each wire; a wire split in place at the crossing would count two.
  EXPECT_EQ(OnlyDomain(wireA_)->GetNbCellUses(), 1);
  EXPECT_EQ(OnlyDomain(wireB_)->GetNbCellUses(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(WiresCrossingOnShellTest, TopologiesWithoutFactoryOrConfiguration_InternalError) {
  const KyrListPtrKyrTopology shell = Topologies(shell_);
  const KyrListPtrKyrTopology a = Topologies(wireA_);
  const KyrListPtrKyrTopology b = Topologies(wireB_);
  // Each call lacks a single argument, so the two refusals are checked independently.
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { WiresCrossingOnShell(nullptr, configuration_, shell, a, b); }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { WiresCrossingOnShell(&factory_, nullptr, shell, a, b); }),
            0x2000du);
}

}  // namespace
