// The recognition type codes and agents of each declarative application, and the debug
// attribute that records the persistent cells a traced cell stood for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrDebugPersistentAttribute.h"
#include "KyrDeclarativeAgentCreatorUtil.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "live/KyrDeclarativeContext.h"

namespace {
// The status expected from every refused or unsupported call below; success is 0. Where long has
// 64 bits this literal is the positive 2147500037, so code that looks for failure has to compare
// against the value or against 0, not test for a negative number.
constexpr long kFailure = 0x80004005L;

// Copies the list into a vector so that one EXPECT_EQ compares length, order and content together.
// The list counts from 1, hence the inclusive bound: with Size() 2 the loop reads list[1] and
// list[2].
std::vector<int> Values(const KyrRawCollint& list) {
  std::vector<int> values;
  for (int i = 1; i <= list.Size(); ++i) values.push_back(list[i]);
  return values;
}

// The order of the codes matters here, since the comparison is between whole vectors: application
// 10 must give 0, 3, 1, 4, 8 in that sequence.
TEST(KyrDeclarativeAgentCreatorUtil, RecognitionTypes_ByApplication) {
  ForgetOwedMembersMet();
  struct Row {
    int application;
    std::vector<int> codes;
    long status;
  };
  // A failure status does not mean an empty list. Application 7 fails yet leaves 0 and 3,
  // application 12 leaves 3, and -1 leaves nothing, so a caller has to look at the status and not
  // at the size of the list.
  const Row rows[] = {
      {0, {0, 3}, 0},        {2, {0, 3}, 0},           {9, {0, 3}, 0},
      {3, {0, 3, 1}, 0},     {5, {0, 3, 1}, 0},        {6, {0, 3, 1, 4}, 0},
      {10, {0, 3, 1, 4, 8}, 0}, {7, {0, 3}, kFailure}, {15, {0, 3}, kFailure},
      {12, {3}, kFailure},   {14, {0}, kFailure},      {16, {0}, kFailure},
      {-1, {}, kFailure},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.application);
    // A new list for each row, so that the exact comparison sees the codes of one application and
    // none from the row before.
    KyrRawCollint codes;
    EXPECT_EQ(KyrDeclarativeAgentCreatorUtil::GenerateAgentRecognitionType(row.application, &codes),
              row.status);
    EXPECT_EQ(Values(codes), row.codes);
  }
  // Application 0 succeeds when it gets a list, so this failure comes from the null list alone.
  EXPECT_EQ(KyrDeclarativeAgentCreatorUtil::GenerateAgentRecognitionType(0, nullptr), kFailure);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrDeclarativeAgentCreatorUtil, Agents_RefusedInputsAndTheRecognizersOwed) {
  KyrSoftwareConfiguration configuration;
  // The context is counted and starts with one reference, held by this test until the Release at
  // its end; every call in between may use it.
  KyrDeclarativeContext* context = new KyrDeclarativeContext(0, 0.1, 0.01, 1.0);
  KyrListPtrKyrDeclarativeManifoldAgent agents;
  ForgetOwedMembersMet();
  // Each of the four refused calls has one bad argument: a null context, a null configuration, a
  // null output list, then the application -1. The other arguments stay usable, so each refusal is
  // tied to its own cause.
  EXPECT_EQ(KyrDeclarativeAgentCreatorUtil::GenerateAgents(&configuration, nullptr, 0, 0, &agents),
            kFailure);
  EXPECT_EQ(KyrDeclarativeAgentCreatorUtil::GenerateAgents(nullptr, nullptr, 0, 0, &agents),
            kFailure);
  EXPECT_EQ(KyrDeclarativeAgentCreatorUtil::GenerateAgents(&configuration, context, 0, 0, nullptr),
            kFailure);
  EXPECT_EQ(KyrDeclarativeAgentCreatorUtil::GenerateAgents(&configuration, context, -1, 0, &agents),
            kFailure);
  EXPECT_TRUE(NoOwedMemberMet());
  // A refusal must leave the output list as it was. The rows below rely on this, because they fill
  // this same list.
  EXPECT_EQ(agents.Size(), 0);
  // The canonic advanced recognizer comes first (not for the applications 14 and 16), then the
  // fillet advanced recognizer, then the chamfer and hole agents of the applications that want
  // them; an application without a set of its own fails after the fillet recognizer.
  struct Generated {
    const char* name;
    int application;
    long status;
    std::vector<const char*> classes;
  };
  const Generated rows[] = {
      {"plain", 0, 0, {"KyrCanonicAdvancedRecognizer", "KyrFilletAdvancedRecognizer"}},
      {"noCanonic", 14, kFailure, {"KyrFilletAdvancedRecognizer"}},
      {"chamfer", 3, 0,
       {"KyrCanonicAdvancedRecognizer", "KyrFilletAdvancedRecognizer",
        "KyrChamferAdvancedRecognizer"}},
      {"canonicOnly", 12, kFailure, {"KyrCanonicAdvancedRecognizer"}},
      // Four agents, where the recognition types of the application are five.
      {"holes", 10, 0,
       {"KyrCanonicAdvancedRecognizer", "KyrFilletAdvancedRecognizer",
        "KyrChamferAdvancedRecognizer", "KyrHoleManifoldCreator"}},
  };
  // All rows share one agents list, so each round has to end with that list empty; otherwise the
  // size check of the next row would count agents of the previous one.
  for (const Generated& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    EXPECT_EQ(KyrDeclarativeAgentCreatorUtil::GenerateAgents(&configuration, context,
                                                             row.application, 0, &agents),
              row.status);
    EXPECT_TRUE(NoOwedMemberMet());
    // This has to stop the test on a mismatch, because the loop below uses the position in agents
    // to index row.classes and would run past its end if there were more agents than names.
    ASSERT_EQ(agents.Size(), static_cast<int>(row.classes.size()));
    for (int i = 1; i <= agents.Size(); ++i) {
      const KyrOrxAttributeDef* def = agents[i]->GetAttributeDefinition();
      ASSERT_NE(def, nullptr);
      // The list counts from 1 and the vector from 0: agents[1] is compared with classes[0].
      EXPECT_EQ(def->name, row.classes[i - 1]);
    }
    // The caller owns a reference on each generated agent, also when the status was a failure. The
    // references are given up before RemoveAll, since the list holds the pointers needed to do it.
    for (int i = 1; i <= agents.Size(); ++i) agents[i]->Release();
    agents.RemoveAll();
  }
  context->Release();
}

// An agent that its creation function does not make (its allocation fails) is left out of the
// list: the others follow in their order, and the list holds no empty entry.
TEST(KyrDeclarativeAgentCreatorUtil, Agents_OneNotMadeIsLeftOut) {
  KyrSoftwareConfiguration configuration;
  KyrDeclarativeContext* context = new KyrDeclarativeContext(0, 0.1, 0.01, 1.0);
  const std::vector<const char*> all = {"KyrCanonicAdvancedRecognizer",
                                        "KyrFilletAdvancedRecognizer",
                                        "KyrChamferAdvancedRecognizer", "KyrHoleManifoldCreator"};
  // Application 10 is used because it asks for all four agents, so each of them can be the missing
  // one in turn: the first, one in the middle or the last.
  for (const char* missing : all) {
    SCOPED_TRACE(missing);
    KyrListPtrKyrDeclarativeManifoldAgent agents;
    ForgetOwedMembersMet();
    // Arms one failure for the named class alone; the allocations of the other three agents still
    // succeed.
    KyrOrxPoolStats::FailNextAllocationsOf(missing, 1);
    // The status stays 0 although an agent is missing. A caller that needs a certain agent
    // therefore has to search the list for it.
    EXPECT_EQ(KyrDeclarativeAgentCreatorUtil::GenerateAgents(&configuration, context, 10, 0,
                                                             &agents),
              0);
    // Sets the number of pending failures back to 0, so that a failure that was not used up cannot
    // reach a later round or another test.
    KyrOrxPoolStats::FailNextAllocationsOf(missing, 0);
    EXPECT_TRUE(NoOwedMemberMet());
    std::vector<std::string> made;
    for (int i = 1; i <= agents.Size(); ++i) {
      // Stops the test at an empty entry, because the next line dereferences it.
      ASSERT_NE(agents[i], nullptr) << i;
      made.push_back(agents[i]->GetAttributeDefinition()->name);
    }
    std::vector<std::string> wanted;
    // The filter compares pointers, not text. That works because missing is itself an element of
    // all, so one entry drops out: without the fillet recognizer, wanted is canonic, chamfer,
    // hole.
    for (const char* name : all)
      if (name != missing) wanted.push_back(name);
    EXPECT_EQ(made, wanted);
    for (int i = 1; i <= agents.Size(); ++i) agents[i]->Release();
  }
  context->Release();
}

// A pair is dropped when its cell tag and its body tag are both known already, even if they
// arrived in different pairs. After (5,7) and (6,8), the pair (5,8) is new as a pair but adds
// nothing; after (5,7) alone it is kept, because 8 is still unknown.
TEST(KyrDebugPersistentAttribute, AppendPCellTag_KeepsPairsWhoseTagsAreNotBothKnown) {
  ForgetOwedMembersMet();
  struct Pair {
    int pcell;
    int body;
  };
  struct Row {
    const char* name;
    std::vector<Pair> appended;
    std::vector<int> pcells;
    std::vector<int> bodies;
  };
  // The two expected lists run in parallel, entry by entry. In the second row the cell tag 5
  // appears twice so that it stays lined up with the bodies 7 and 8.
  const Row rows[] = {
      {"the same pair twice", {{5, 7}, {5, 7}}, {5}, {7}},
      {"another body", {{5, 7}, {5, 8}}, {5, 5}, {7, 8}},
      {"each tag already known", {{5, 7}, {6, 8}, {5, 8}}, {5, 6}, {7, 8}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrDebugPersistentAttribute attribute;
    for (const Pair& pair : row.appended) attribute.AppendPCellTag(pair.pcell, pair.body);
    KyrRawCollint pcells;
    KyrRawCollint bodies;
    // The lists are read from a copy, so each row also checks that the copy constructor carries
    // both of them.
    KyrDebugPersistentAttribute copy(attribute);
    copy.GetPCellTagList(pcells);
    copy.GetBodyTagList(bodies);
    EXPECT_EQ(Values(pcells), row.pcells);
    EXPECT_EQ(Values(bodies), row.bodies);
  }
  KyrDebugPersistentAttribute empty;
  KyrOrxOutput out;
  // With no pair recorded, the dump adds no text at all, not even a heading.
  empty.Dump(out);
  EXPECT_EQ(out.GetText(), "");
  const KyrOrxAttributeDef* definition = KyrDebugPersistentAttribute::GetAttributeDef();
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->domain, "NoAppDef");
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
