// The spreading of a connected 3D bar set through connectors and bars, in its recursive form
// (older configurations) and its flat walk (the newest).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

struct Form {
  const char* name;
  int level;  // the configuration's level, 0 for the newest
};
void PrintTo(const Form& form, std::ostream* os) { *os << form.name; }

class KyrSubd3DPropagationTest : public ::testing::TestWithParam<Form> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    for (KyrSubd3DConnector* c : connectors_) delete c;
    for (KyrSubd3DBar* b : bars_) {
      b->SetSet(nullptr);
      delete b;
    }
    for (KyrSubdConnected3DBarSet* s : sets_) delete s;
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSubd3DBar* Bar() {
    bars_.push_back(new KyrSubd3DBar());
    bars_.back()->SetSides(T, F, F);
    return bars_.back();
  }
  KyrSubd3DConnector* Connector(KyrSubd3DBar* left, KyrSubd3DBar* right) {
    auto* c = new KyrSubd3DConnector();
    if (left) c->SetLeft3DBar(left);
    if (right) c->SetRight3DBar(right);
    connectors_.push_back(c);
    return c;
  }
  KyrSubdConnected3DBarSet* Set(KyrSubdBoolean kind) {
    sets_.push_back(new KyrSubdConnected3DBarSet());
    sets_.back()->SetKind(kind);
    return sets_.back();
  }
  // Runs `f` in a session at the row's level.
  void InSession(const std::function<void()>& f) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = GetParam().level ? new KyrSoftwareConfiguration(GetParam().level)
                                             : new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      f();
    });
  }
  std::vector<KyrSubd3DBar*> bars_;
  std::vector<KyrSubd3DConnector*> connectors_;
  std::vector<KyrSubdConnected3DBarSet*> sets_;
};

}  // namespace

// a - b - c joined by connectors, all in the previous set: a new set from `a` takes them all,
// connectors included; a twin whose father sits on the chain stays with its father's spreading.
TEST_P(KyrSubd3DPropagationTest, NewSetFromBar_TakesWhatTheBarReaches) {
  KyrSubdConnected3DBarSet* previous = Set(T);
  KyrSubd3DBar* a = Bar();
  KyrSubd3DBar* b = Bar();
  KyrSubd3DBar* c = Bar();
  KyrSubd3DBar* apart = Bar();
  for (KyrSubd3DBar* bar : {a, b, c, apart}) previous->AddBar(bar);
  KyrSubd3DConnector* ab = Connector(a, b);
  KyrSubd3DConnector* bc = Connector(b, c);
  KyrSubd3DConnector* twin = Connector(nullptr, nullptr);
  bc->AddDelayedTwin(twin);
  KyrSubdConnected3DBarSet* made = nullptr;
  InSession([&] { made = KyrSubdConnected3DBarSet::NewSetFromBar(previous, a); });
  ASSERT_NE(made, nullptr);
  sets_.push_back(made);
  EXPECT_EQ(made->GetKind(), T);
  for (KyrSubd3DBar* bar : {a, b, c}) EXPECT_EQ(bar->GetSet(), made);
  EXPECT_EQ(apart->GetSet(), previous);
  EXPECT_EQ(ab->GetSet(), made);
  EXPECT_EQ(bc->GetSet(), made);
  EXPECT_EQ(twin->GetSet(), made);
  EXPECT_EQ(twin->GetDelayedFather(), bc) << "the father is restored after the twin spread";
  EXPECT_EQ(previous->GetBars().Size(), 1);
}

// A delayed twin held by a third set keeps it and records the spreading set as its second set;
// a connector with a delayed father does not spread on its own.
TEST_P(KyrSubd3DPropagationTest, ThirdSetTwin_RecordsTheSecondSet) {
  KyrSubdConnected3DBarSet* owner = Set(T);
  KyrSubdConnected3DBarSet* third = Set(T);
  KyrSubd3DBar* a = Bar();
  KyrSubd3DBar* b = Bar();
  owner->AddBar(a);
  KyrSubd3DConnector* father = Connector(nullptr, nullptr);
  KyrSubd3DConnector* held = Connector(a, b);
  father->AddDelayedTwin(held);
  held->SetSet(third);
  InSession([&] { a->PropagateOwner(nullptr); });
  EXPECT_EQ(held->GetSet(), third);
  EXPECT_EQ(held->GetSecondSet(), owner);
  EXPECT_EQ(b->GetSet(), nullptr) << "the twin did not spread";
  KyrSubd3DConnector* plain = Connector(a, nullptr);
  plain->SetSet(third);
  unsigned code = 0;
  InSession([&] { code = SubdCodeOf([&] { a->PropagateOwner(nullptr); }); });
  EXPECT_EQ(code, 0x2000du) << "a third set's connector must be a delayed twin";
}

// The skins did not cut the volume through when a connector reaches a left bar of another set.
TEST_P(KyrSubd3DPropagationTest, LeftBarOfAThirdSet_IsTheIncompleteCut) {
  KyrSubdComponentShell component;
  KyrSubdIntersectionSkin skin;
  skin.AddComponentShell(&component);
  KyrSubdConnected3DBarSet* owner = Set(T);
  KyrSubdConnected3DBarSet* third = Set(T);
  KyrSubd3DBar* mine = Bar();
  KyrSubd3DBar* theirs = Bar();
  theirs->SetSkin(&skin);
  owner->AddBar(mine);
  third->AddBar(theirs);
  KyrSubd3DConnector* c = Connector(theirs, mine);
  c->SetSet(owner);
  std::string message;
  InSession([&] {
    try {
      c->PropagateOwner(nullptr);
    } catch (const KyrTopOpInError& error) {
      message = error.GetMessageId();
    }
  });
  EXPECT_EQ(message, "TopObInBoolIncompleteCut_ERR_4503");
  theirs->SetSkin(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Forms, KyrSubd3DPropagationTest,
                         ::testing::Values(Form{"Flat", 0}, Form{"Recursive", 11}),
                         [](const ::testing::TestParamInfo<Form>& info) {
                           return info.param.name;
                         });
