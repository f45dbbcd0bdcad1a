// The pattern checker over a box's live body: patterns that break a rule are queued and removed
// from the live body, the codes of the checks add up, and without a software configuration the
// queued patterns stay.

#include <gtest/gtest.h>

#include <initializer_list>

#include "KyrGMLivePatternChecker.h"
#include "KyrGMLivePatternGroupsTestFixture.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrtfoProjectPilot.h"

namespace {

class KyrGMLivePatternCheckerTest : public KyrGMLivePatternGroupsFixture {
 protected:
  // Removes `group` and every group under it from the live body.
  void RemoveTree(KyrCellManifoldGroup* group) {
    KyrListPtrKyrCellManifoldGroup tree;
    tree.Append(group);
    for (int i = 1; i <= tree.Size(); ++i) {
      KyrListPtrKyrCellManifoldGroup sons;
      tree[i]->GetSons(sons);
      tree.Append(sons);
    }
    for (int i = tree.Size(); i >= 1; --i) live_->Remove(tree[i]);
  }
};

TEST_F(KyrGMLivePatternCheckerTest, NoPattern_NothingToDo) {
  KyrGMLivePatternChecker checker(live_, configuration_);
  EXPECT_EQ(checker.Run(), 0);
  EXPECT_EQ(checker.GetPatternsToDelete().Size(), 0);
  EXPECT_ANY_THROW(KyrGMLivePatternChecker(nullptr, configuration_).Run());
}

// Each row: a pattern, the last-run flag, whether the collision and volume rules are on,
// whether it is reported (queued and removed) and the total of the checks. The instances are
// faces of the box: most of them share edges.
TEST_F(KyrGMLivePatternCheckerTest, Rules_ReportedPatternsAreRemoved) {
  const auto project = static_cast<KyrtfoProjectPilot::ProjectName>(55);
  struct Row {
    const char* what;
    short count;
    KyrMathTransformation unitary;
    std::initializer_list<int> images;
    bool lastRun;
    bool collisionRule;
    bool reported;
    int total;
  } rows[] = {
      {"four quarters of a turn", 4, Quarter(), {0, 1, 2, 3}, true, false, false, 0},
      {"the same, its instances colliding", 4, Quarter(), {0, 1, 2, 3}, true, true, true, 0},
      {"five quarters: more than a turn", 5, Quarter(), {0, 1, 2, 3, 4}, true, false, true, 0},
      {"one instance", 1, Quarter(), {0}, false, false, true, 0},
      {"two instances, not the last run", 2, Quarter(), {0, 1}, false, false, false, 0},
      {"two instances on the last run", 2, Quarter(), {0, 1}, true, false, true, 0},
      {"a step that scales", 4,
       KyrMathTransformation(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                             KyrMathVector(0, 0, 2), KyrMathVector()),
       {0, 1, 2, 3}, true, false, true, 0},
      {"three instances, two groups", 3, Quarter(), {0, 1}, true, false, false, 12},
  };
  for (const Row& row : rows) {
    SetTFOProjectStatus(project, row.collisionRule ? 1 : 0);
    KyrCellManifoldGroup* pattern = Pattern(row.count, row.unitary, row.images);
    KyrGMLivePatternChecker checker(live_, configuration_);
    checker.SetIsLastRun(row.lastRun);
    EXPECT_EQ(checker.Run(), row.total) << row.what;
    EXPECT_EQ(checker.GetPatternsToDelete().Size(), row.reported ? 1 : 0) << row.what;
    EXPECT_EQ(Holds(pattern), !row.reported) << row.what;
    EXPECT_TRUE(NoOwedMemberMet()) << row.what;
    if (Holds(pattern)) {
      // The next row works on the same cell manifolds: take the pattern away.
      RemoveTree(pattern);
    }
    KyrListPtrKyrCellManifoldGroup left;
    live_->GetCellManifoldGroups(Layer(), left);
    EXPECT_EQ(left.Size(), 0) << row.what << ": the whole pattern leaves";
  }
  SetTFOProjectToDefaultLevel(project);
}

// A pattern that passes every rule is kept; the same pattern with a secondary transformation on
// one of its instances is reported by the secondary-transformation rule, which leaves the total
// as it was, and leaves the live body whole.
TEST_F(KyrGMLivePatternCheckerTest, SecondaryTransformation_ReportedWithoutChangingTheTotal) {
  // The collision and volume rules off: the instances are faces of the box that share edges.
  const auto project = static_cast<KyrtfoProjectPilot::ProjectName>(55);
  SetTFOProjectStatus(project, 0);
  for (const bool secondary : {false, true}) {
    SCOPED_TRACE(secondary ? "with a secondary transformation" : "without");
    KyrCellManifoldGroup* pattern = Pattern(4, Quarter(), {0, 1, 2, 3});
    auto* attribute =
        dynamic_cast<KyrPatternManifoldSpecificationAttribute*>(pattern->GetManifoldAttribute());
    ASSERT_NE(attribute, nullptr);
    if (secondary)
      attribute->SetSecondaryTransfo(
          2, KyrMathTransformation(KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                                   KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 5)));
    KyrGMLivePatternChecker checker(live_, configuration_);
    checker.SetIsLastRun(true);
    EXPECT_EQ(checker.Run(), 0);
    EXPECT_EQ(checker.GetPatternsToDelete().Size(), secondary ? 1 : 0);
    EXPECT_EQ(Holds(pattern), !secondary);
    if (Holds(pattern)) RemoveTree(pattern);
    KyrListPtrKyrCellManifoldGroup left;
    live_->GetCellManifoldGroups(Layer(), left);
    EXPECT_EQ(left.Size(), 0);
  }
  SetTFOProjectToDefaultLevel(project);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLivePatternCheckerTest, WithoutConfiguration_ReportedPatternsStay) {
  KyrCellManifoldGroup* pattern = Pattern(1, Quarter(), {0});
  KyrGMLivePatternChecker checker(live_, nullptr);
  EXPECT_EQ(checker.Run(), 100);
  EXPECT_TRUE(Holds(pattern));
  KyrGMLivePatternChecker copy(checker);
  EXPECT_EQ(copy.GetPatternsToDelete().Size(), 1) << "a copy keeps the queue";
}

}  // namespace
