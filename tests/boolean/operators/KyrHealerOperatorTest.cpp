// The healer toolbox: what it refuses before any session opens, and the healing of a sound
// frozen wire into the toolbox's creation body.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrHealerOperator.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

class KyrHealerOperatorTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ForgetOwedMembersMet();
    configuration_->Release();
  }
  static KyrWire* WireOf(KyrTestBrep& brep) {
    KyrVqBodyIterator it(brep.Body());
    KyrVqWire* wire = it.NextWire();
    return wire ? static_cast<KyrWire*>(wire->GetInterface()) : nullptr;
  }
  static int Count(KyrBody* body, short dimension) {
    KyrListPtrKyrCell cells;
    KyrOrxTopologyImpl::GetImplementVqBody(body)->GetAllCells(cells, dimension);
    return cells.Size();
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
};

// A sound frozen wire is healed into the creation body, which is completed with freezing and
// holds the wire's three edges; the body of the wire keeps its own.
TEST_F(KyrHealerOperatorTest, WireHealer_ASoundWireHealsIntoTheCreationBody) {
  KyrTestBrep brep(factory_);
  brep.MakeWire();
  brep.Body()->Completed(1, "test", nullptr);
  KyrBody* creation = factory_.CreateBody(1, "", __FILE__, __LINE__);
  KyrHealerOperator healer(&factory_, &data_, creation);
  KyrBody* healed = nullptr;
  EXPECT_EQ(RunStopOf([&] { healer.WireHealer(WireOf(brep), brep.BodyItf(), healed); }), "");
  ASSERT_EQ(healed, creation);
  EXPECT_EQ(Count(healed, 1), 3);
  EXPECT_NE(KyrOrxTopologyImpl::GetImplementVqBody(healed)->GetCompletedLevel(), -1);
  KyrVqBodyIterator it(KyrOrxTopologyImpl::GetImplementVqBody(healed));
  EXPECT_NE(it.NextWire(), nullptr);
  EXPECT_EQ(Count(brep.BodyItf(), 1), 3);
}

// Each refusal is the engine's internal error raised before the healing starts: nothing is made
// in the factory and the out-argument is left alone.
TEST_F(KyrHealerOperatorTest, WireHealer_RefusalsComeBeforeAnySession) {
  KyrTestBrep frozen(factory_), unfrozen(factory_);
  frozen.MakeWire();
  frozen.Body()->Completed(1, "test", nullptr);
  unfrozen.MakeWire();
  KyrBody* creation = factory_.CreateBody(1, "", __FILE__, __LINE__);
  KyrHealerOperator healer(&factory_, &data_, creation);
  KyrHealerOperator onItsBody(&factory_, &data_, frozen.BodyItf());
  KyrHealerOperator withoutCreation(&factory_, &data_, nullptr);
  struct Row {
    const char* name;
    std::function<void(KyrBody*&)> run;
  };
  const Row rows[] = {
      {"wire not frozen",
       [&](KyrBody*& h) { healer.WireHealer(WireOf(unfrozen), unfrozen.BodyItf(), h); }},
      {"creation body is the wire's body",
       [&](KyrBody*& h) { onItsBody.WireHealer(WireOf(frozen), frozen.BodyItf(), h); }},
      {"no creation body",
       [&](KyrBody*& h) { withoutCreation.WireHealer(WireOf(frozen), frozen.BodyItf(), h); }},
      {"no wire", [&](KyrBody*& h) { healer.WireHealer(nullptr, frozen.BodyItf(), h); }},
      {"no body", [&](KyrBody*& h) { healer.WireHealer(WireOf(frozen), nullptr, h); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = factory_.Size();
    KyrBody* healed = nullptr;
    EXPECT_TRUE(EndsInTheEngineInternalError([&] { row.run(healed); }));
    EXPECT_EQ(healed, nullptr);
    EXPECT_EQ(factory_.Size(), before);
  }
  EXPECT_EQ(Count(creation, 1), 0);
}

}  // namespace
