// The advanced recognizers the cell-manifolds manager adds on request, and its factory of the
// plain fillet recognizer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KyrCellManifoldsManagerFixture.h"
#include "KyrFilletAdvancedRecognizer.h"
#include "KyrFilletRecognizer.h"
#include "KyrOrxAttrId.h"

namespace {

// The tests ask a manager without input bodies for its recognizers and, apart from the factory
// test, compare the class names of the agents it then holds with a fixed list. AgentClasses builds
// that list from the attribute definitions, so an agent too many fails a test just as a missing
// one does. The factory test looks at the created agent itself, which is given to no manager.
class KyrCellManifoldsManagerRecognizersTest : public KyrCellManifoldsManagerTest {
 protected:
  std::vector<std::string> AgentClasses() {
    KyrListPtrKyrDeclarativeManifoldAgent agents;
    Impl()->GetDeclarativeManifoldAgents(agents);
    std::vector<std::string> names;
    // A null agent or one without definition is listed as "?", so it still makes the comparison
    // fail.
    for (KyrDeclarativeManifoldAgent* agent : agents) {
      const KyrOrxAttributeDef* def = agent ? agent->GetAttributeDefinition() : nullptr;
      names.push_back(def ? def->name : "?");
    }
    // Sorted, so the order in which the manager adds its agents plays no part; expected lists must
    // be alphabetical.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(KyrCellManifoldsManagerRecognizersTest,
       AdvancedRecognizers_FilletCanonicAndChamferOnRequest) {
  struct Row {
    const char* name;
    bool withChamfer;
    std::vector<std::string> classes;
  };
  const Row rows[] = {
      {"withoutChamfer", false, {"KyrCanonicAdvancedRecognizer", "KyrFilletAdvancedRecognizer"}},
      {"withChamfer",
       true,
       {"KyrCanonicAdvancedRecognizer", "KyrChamferAdvancedRecognizer",
        "KyrFilletAdvancedRecognizer"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs a new manager, since a second set on the same one is refused.
    MakeManager(KyrListPtrKyrBody());
    // Clears earlier records, so that the check after the call speaks of that call alone.
    ForgetOwedMembersMet();
    EXPECT_EQ(Impl()->AddAdvancedRecognizer(row.withChamfer), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(AgentClasses(), row.classes);
    EXPECT_NE(dynamic_cast<KyrFilletAdvancedRecognizer*>(Impl()->GetFilletRecognizer()), nullptr);
  }
}

TEST_F(KyrCellManifoldsManagerRecognizersTest, AdvancedRecognizers_ASecondSetIsRefused) {
  MakeManager(KyrListPtrKyrBody());
  ASSERT_EQ(Impl()->AddAdvancedRecognizer(false), 0);
  // The manager holds one agent of a kind: the second fillet recognizer is refused (and
  // destroyed), which fails the call before anything else is added.
  EXPECT_EQ(Impl()->AddAdvancedRecognizer(true), static_cast<long>(0x80004005L));
  // No chamfer recognizer is there although the second call asked for one: the first set stands
  // unchanged.
  EXPECT_EQ(AgentClasses(), (std::vector<std::string>{"KyrCanonicAdvancedRecognizer",
                                                      "KyrFilletAdvancedRecognizer"}));
}

TEST_F(KyrCellManifoldsManagerRecognizersTest,
       VerdantCheck_FilletAndChamferForTheDefaultApplication) {
  MakeManager(KyrListPtrKyrBody());
  // Another application adds nothing.
  EXPECT_EQ(Impl()->AddAdvancedRecognizerWithVerdantCheck(), 0);
  EXPECT_EQ(AgentClasses(), std::vector<std::string>());
  // The same call now adds two agents, and unlike AddAdvancedRecognizer(true) no canonic one.
  Impl()->SetDeclarativeApplication(0);
  ForgetOwedMembersMet();
  EXPECT_EQ(Impl()->AddAdvancedRecognizerWithVerdantCheck(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(AgentClasses(), (std::vector<std::string>{"KyrChamferAdvancedRecognizer",
                                                      "KyrFilletAdvancedRecognizer"}));
}

TEST_F(KyrCellManifoldsManagerRecognizersTest, FilletRecognizerFactory_ThePlainRecognizer) {
  MakeManager(KyrListPtrKyrBody());
  KyrDeclarativeManifoldAgent* agent = Impl()->CreateFilletRecognizer();
  ASSERT_NE(agent, nullptr);
  EXPECT_NE(agent->GetAsFilletRecognizer(), nullptr);
  EXPECT_EQ(dynamic_cast<KyrFilletAdvancedRecognizer*>(agent), nullptr);
  // The agent was never passed to AddAgent, so the test has to release it.
  agent->Release();
}

}  // namespace
