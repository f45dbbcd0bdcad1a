// The contexts of the image of a contextual group: the images of the antecedents' contexts that
// are connected to the image members, each once; their types only when every antecedent agrees.
// The agent's context keeps the live body's cell manifolds, so each datum is its own image.

#include <gtest/gtest.h>

#include <vector>

#include "KyrContextualManifoldGroupOrx.h"
#include "KyrDMAgentContext.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrLiveBodyFixture.h"
#include "KyrOrxJournalList.h"
#include "live/KyrManifoldGroups.h"

namespace {

class KeepingAgent : public KyrDeclarativeManifoldAgent {
 public:
  KeepingAgent() : KyrDeclarativeManifoldAgent("KeepingAgent") {}
  long CreateImageManifolds() override { return 0; }
  int GetPriority() override { return 7; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new KeepingAgent; }
};

class KyrManifoldGroupContextImages : public kyr_live_test::LiveBodyFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeLiveBody());
    for (int i = 0; i < 6; ++i) datums_.push_back(MakeDatum({MakeFaceManifold(i)}));
    ForgetOwedMembersMet();
  }
  KyrListPtrKyrDeclarativeManifold Dms(std::initializer_list<int> indices) const {
    KyrListPtrKyrDeclarativeManifold list;
    for (int i : indices) list.Append(datums_[static_cast<size_t>(i)]);
    return list;
  }
  static KyrListValShort Shorts(std::initializer_list<short> values) {
    KyrListValShort list;
    for (short v : values) list.Append(v);
    return list;
  }
  std::vector<KyrDeclarativeManifold*> datums_;
};

TEST_F(KyrManifoldGroupContextImages, ContextsOnceTypesOnlyWhenAgreedUnconnectedDropped) {
  // The cube's faces: 0 bottom, 1 top, 2 and 3 the sides y = 0 and y = 1.
  const struct {
    const char* name;
    std::vector<int> contexts[2];  // the contexts of the two antecedents
    std::vector<short> types[2];
    std::vector<int> expected;  // the image's contexts
    std::vector<short> expectedTypes;
  } rows[] = {
      {"SameContextOtherTypes", {{2}, {2}}, {{1}, {2}}, {2}, {}},
      {"SameContextSameType", {{2}, {2}}, {{1}, {1}}, {2}, {1}},
      {"TwoContexts", {{2}, {3}}, {{1}, {2}}, {2, 3}, {1, 2}},
      {"TopNotConnectedToTheBottom", {{1, 2}, {2}}, {{1, 1}, {1}}, {2}, {1}},
  };
  KyrListPtrKyrLiveBody inputs;
  inputs.Append(live_);
  KyrDMAgentContext context(&inputs, brep_.BodyItf());
  ASSERT_NE(context.GetKeptCellManifolds(), nullptr);
  KyrOrxJournalList journal(nullptr);
  KeepingAgent agent;
  agent.SetAgentContext(&context);
  agent.SetCellManifoldJournal(&journal);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrManifoldGroup antecedents;
    for (int a = 0; a < 2; ++a) {
      KyrListPtrKyrDeclarativeManifold members = Dms({0});
      KyrListPtrKyrDeclarativeManifold contexts;
      KyrListValShort types;
      for (int c : row.contexts[a]) contexts.Append(datums_[static_cast<size_t>(c)]);
      for (short t : row.types[a]) types.Append(t);
      KyrContextualManifoldGroup* group =
          live_->CreateContextualManifoldGroup(members, nullptr, contexts, &types);
      ASSERT_NE(group, nullptr);
      antecedents.Append(group);
    }
    KyrListPtrKyrDeclarativeManifold images = Dms({0});
    auto* impl = dynamic_cast<KyrContextualManifoldGroupOrx*>(
        KyrManifoldGroupOrx::Implementation(antecedents[1]));
    ASSERT_NE(impl, nullptr);
    KyrManifoldGroup* image = impl->CreateImageGroup(live_, antecedents, images, nullptr, &agent);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetAsContextualManifoldGroup(), nullptr);
    auto* made =
        dynamic_cast<KyrContextualManifoldGroupOrx*>(KyrManifoldGroupOrx::Implementation(image));
    ASSERT_NE(made, nullptr);
    KyrListPtrKyrDeclarativeManifold contexts;
    KyrListValShort types;
    made->GetContexts(contexts, types);
    KyrListPtrKyrDeclarativeManifold expected;
    for (int c : row.expected) expected.Append(datums_[static_cast<size_t>(c)]);
    EXPECT_EQ(contexts, expected);
    std::vector<short> got;
    for (int i = 1; i <= types.Size(); ++i) got.push_back(types[i]);
    EXPECT_EQ(got, row.expectedTypes);
  }
  agent.SetAgentContext(nullptr);
  agent.SetCellManifoldJournal(nullptr);
}

}  // namespace
