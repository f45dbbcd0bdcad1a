// The split of a helix wire: the creation refuses every wire body that is not one wire of one
// helix edge. The platform's geometry makes no helix, so a split can be created on no body the
// tests can make: these tests hold the refusals.

#include <gtest/gtest.h>

#include <functional>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopSplitHelixWire.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

class KyrTopSplitHelixWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
};

// Missing arguments, bodies that are not one wire, a wire of three edges and a wire of one
// straight edge are refused with the engine's generic internal error; nothing is left in the
// factory.
TEST_F(KyrTopSplitHelixWireTest, CreationRefusesAllButOneHelixEdge) {
  KyrTestBrep wire3(factory_);
  wire3.MakeWire();
  KyrTestBrep line(factory_);
  KyrVqWire* one = line.Body()->CreateWireInContainer();
  one->AddCellImpl(line.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1)), 1);
  line.Body()->AddDomain(static_cast<KyrDomain*>(one->GetInterface()), 3);
  KyrTestBrep solid(factory_);
  solid.MakeClosedCube();
  KyrTestBrep empty(factory_);
  KyrTestBrep twoWires(factory_);
  twoWires.MakeWire();
  KyrVqWire* second = twoWires.Body()->CreateWireInContainer();
  second->AddCellImpl(twoWires.Edge(KyrMathPoint(5, 0, 0), KyrMathPoint(5, 0, 1)), 1);
  twoWires.Body()->AddDomain(static_cast<KyrDomain*>(second->GetInterface()), 3);
  const int bodies = KyrTestBodiesIn(factory_);
  struct Case {
    const char* what;
    KyrGeoFactory* factory;
    KyrTopData* data;
    KyrBody* wire;
  } cases[] = {
      {"no wire body", &factory_, &data_, nullptr},
      {"no factory", nullptr, &data_, line.BodyItf()},
      {"no data", &factory_, nullptr, line.BodyItf()},
      {"an empty body", &factory_, &data_, empty.BodyItf()},
      {"a solid", &factory_, &data_, solid.BodyItf()},
      {"two wires", &factory_, &data_, twoWires.BodyItf()},
      {"a wire of three edges", &factory_, &data_, wire3.BodyItf()},
      {"a straight edge", &factory_, &data_, line.BodyItf()},
  };
  for (const Case& c : cases) {
    KyrTopSplitHelixWire* op = nullptr;
    unsigned code = 0;
    try {
      op = KyrCreateSplitHelixWire(c.factory, c.data, nullptr, c.wire);
    } catch (const KyrSubdInternalError& error) {
      code = error.GetId();
    }
    EXPECT_EQ(code, 0x2000du) << c.what;
    EXPECT_EQ(op, nullptr) << c.what;
  }
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
