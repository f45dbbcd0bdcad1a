// The recognizer context an agent owns: made from the declarative context and the factory by
// InitAgentWithContexts (set up for the origin modeler), destroyed when replaced or with the
// agent, and carried by the agent record.

#include <gtest/gtest.h>

#include <vector>

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrGeoFactory.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestAgent.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrRecognizerContext.h"

namespace {
// A recognizer context that counts its destructions.
class KyrCountedRecognizerContext : public KyrRecognizerContext {
 public:
  // The base is built on null arguments, which is enough for tests that look at the lifetime of
  // the context and not at its values.
  explicit KyrCountedRecognizerContext(int& deaths)
      : KyrRecognizerContext(nullptr, KyrRecognizerParams(nullptr, nullptr)), deaths_(deaths) {}
  ~KyrCountedRecognizerContext() override { ++deaths_; }

 private:
  // A reference to the counter of the test, so the counter must outlive every context that holds
  // it. The ownership test declares it before the inner scope of the agent for that reason.
  int& deaths_;
};

class KyrAgentRecognizerContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Id() runs before the two resets, so whatever it meets or reports is forgotten and TearDown
    // judges the test body.
    KyrTestRunAgent::Id();
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    // Every test of this fixture must end with no null report; a new test that expects one does
    // not fit here without resetting the hooks itself.
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
};

TEST_F(KyrAgentRecognizerContextTest, InitAgentWithContexts_TakesTheDeclarativeValuesAndModeler) {
  KyrGeoFactory factory;
  const double resolution = factory.GetTolerance().GetResolution();
  KyrDeclarativeContext* declarative = new KyrDeclarativeContext(0, 0.02, 0.005, 0.001);
  declarative->SetBound(KyrRecognitionBounds::kChamferDistMax, 4.0);
  struct Row {
    int originModeler;
    int system;
  };
  // Origin modelers 0 to 3 map to the context system of the same number; values outside that
  // range, here 7 and -1, fall back to 0.
  for (const Row& row : {Row{0, 0}, Row{1, 1}, Row{2, 2}, Row{3, 3}, Row{7, 0}, Row{-1, 0}}) {
    SCOPED_TRACE(row.originModeler);
    // The agent lives for one round and gives its reference back at the end of it. That is why the
    // count is 2 in every round and 1 after the loop, rather than growing with the rows.
    KyrTestRunAgent agent;
    EXPECT_EQ(agent.InitAgentWithContexts(declarative, row.originModeler, &factory), 0);
    EXPECT_EQ(agent.GetDeclarativeContext(), declarative);
    EXPECT_EQ(declarative->GetRefCount(), 2u) << "the agent holds one reference";
    const KyrRecognizerContext* context = agent.GetRecognizerContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetContextSystem(), row.system);
    EXPECT_EQ(context->GetAngularTol(), 0.02) << "the declarative angle";
    EXPECT_EQ(context->GetLinearTol(), 0.005) << "the declarative distance";
    // The three tolerances have two sources: angle and distance come from the declarative context
    // (0.02 and 0.005), while the merge tolerance is ten times the factory's resolution even when
    // a declarative context is given.
    EXPECT_EQ(context->GetMergeTol(), 10.0 * resolution) << "the factory's merge tolerance";
    double value = 0.0;
    // The bound set on the declarative context before the loop must reach the recognizer context.
    // The getter returns whether it has a value and hands it over through its argument.
    EXPECT_TRUE(context->GetChamferDistMax(value));
    EXPECT_EQ(value, 4.0);
  }
  EXPECT_EQ(declarative->GetRefCount(), 1u);

  // Without a declarative context the tolerances are those of the factory.
  KyrTestRunAgent bare;
  EXPECT_EQ(bare.InitAgentWithContexts(nullptr, 0, &factory), 0);
  ASSERT_NE(bare.GetRecognizerContext(), nullptr);
  EXPECT_EQ(bare.GetRecognizerContext()->GetLinearTol(), resolution);
  EXPECT_EQ(bare.GetRecognizerContext()->GetAngularTol(),
            factory.GetTolerance().GetAngleTolerance());
  // Gives up the test's own reference, the last one, as the agents of the loop are gone and the
  // bare agent was given no declarative context.
  declarative->Release();
}

TEST_F(KyrAgentRecognizerContextTest, Ownership_ReplacedAndAgentContextsAreDestroyed) {
  int deaths = 0;
  KyrGeoFactory factory;
  {
    KyrTestRunAgent agent;
    auto* first = new KyrCountedRecognizerContext(deaths);
    agent.SetRecognizerContext(first);
    // Without a check for the same pointer, the agent would delete the context and then keep a
    // dangling pointer to it.
    agent.SetRecognizerContext(first);
    EXPECT_EQ(deaths, 0) << "setting the held context again keeps it";
    agent.SetRecognizerContext(new KyrCountedRecognizerContext(deaths));
    EXPECT_EQ(deaths, 1) << "the replaced context is destroyed";
    // The context made by this call is not a counted one. Its own replacement two lines below
    // therefore leaves deaths at 2, and the third death comes from the end of the scope.
    EXPECT_EQ(agent.InitAgentWithContexts(nullptr, 1, &factory), 0);
    EXPECT_EQ(deaths, 2) << "a new run's context replaces the held one";
    agent.SetRecognizerContext(new KyrCountedRecognizerContext(deaths));
  }
  EXPECT_EQ(deaths, 3) << "the agent destroys the context it holds";
}

TEST_F(KyrAgentRecognizerContextTest, Record_CarriesTheRecognizerContext) {
  KyrTestRunAgent agent;
  // The values differ from one another, so a reader that mixed up two fields of the record would
  // be noticed.
  KyrRecognizerParams params(nullptr, nullptr);
  params.SetLinearTol(0.003);
  params.SetMergeTol(0.04);
  params.SetFilletRadiusRange(1.5, 9.0);
  agent.SetRecognizerContext(new KyrRecognizerContext(nullptr, params));
  agent.SetDeclarativeApplication(5);

  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  KyrDeclarativeManifoldAgent::StreamAgent(1, &agent, out);
  std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();

  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  // Reading takes two steps in this order: CreateAgentFromStream consumes the head and makes an
  // agent of the right class, then UnStream fills it from the body that follows in the same
  // stream.
  KyrDeclarativeManifoldAgent* read = KyrDeclarativeManifoldAgent::CreateAgentFromStream(1, in);
  ASSERT_NE(read, nullptr);
  read->UnStream(in, nullptr, nullptr);
  EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size()) << "the context record is read whole";
  EXPECT_EQ(read->GetDeclarativeApplication(), 5) << "the fields after the context line up";
  const KyrRecognizerContext* context = read->GetRecognizerContext();
  ASSERT_NE(context, nullptr);
  // Exact equality is intended: the record must give back the same double, not a rounded one.
  EXPECT_EQ(context->GetLinearTol(), 0.003);
  EXPECT_EQ(context->GetMergeTol(), 0.04);
  EXPECT_TRUE(context->GetBounds().IsEqual(agent.GetRecognizerContext()->GetBounds()));
  double value = 0.0;
  EXPECT_TRUE(context->GetFilletRadiusMax(value));
  EXPECT_EQ(value, 9.0);
  // The agent made from the stream belongs to the caller, who ends it with Release; the agent on
  // the stack ends with its scope.
  read->Release();
}
}  // namespace
