// The hierarchy of declarative kinds: mandatory (ancestor) and forbidden (descendant) kinds,
// expanded lazily, and the clean-up of a whole expansion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrAgentRelationNode.h"

namespace {

std::string TypesOf(const KyrListPtrOf<KyrAgentRelationNode>& nodes) {
  std::string text;
  for (KyrAgentRelationNode* node : nodes) {
    if (!text.empty()) text += " ";
    text += node ? std::to_string(node->GetDeclarativeType()) : "null";
  }
  return text;
}

struct RelationRow {
  const char* label;
  int type;
  const char* mandatory;
  const char* forbidden;
};

void PrintTo(const RelationRow& row, std::ostream* os) { *os << row.label; }

class KyrAgentRelationNodeTable : public ::testing::TestWithParam<RelationRow> {};

TEST_P(KyrAgentRelationNodeTable, MandatoryAndForbiddenKinds) {
  const RelationRow& row = GetParam();
  KyrAgentRelationNode* node = KyrCreateAgentRelationNode(static_cast<KyrDeclarativeType>(row.type));
  ASSERT_NE(node, nullptr);
  KyrListPtrOf<KyrAgentRelationNode> mandatory;
  node->GetMandatoryNodes(mandatory);
  EXPECT_EQ(TypesOf(mandatory), row.mandatory);
  KyrListPtrOf<KyrAgentRelationNode> forbidden;
  node->GetForbiddendNodes(forbidden);
  EXPECT_EQ(TypesOf(forbidden), row.forbidden);
  ASSERT_GE(forbidden.Size(), 1);
  EXPECT_EQ(forbidden[1], node) << "the node itself comes first";
  EXPECT_FALSE(mandatory.Locate(node)) << "a node is not its own ancestor";
  CleanupAgentRelationNode(node);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrAgentRelationNodeTable,
    ::testing::Values(RelationRow{"Ribbons", 1, "0", "1 2 3"}, RelationRow{"RibbonTwo", 2, "1 0", "2"},
                      RelationRow{"PadPocket", 4, "0", "4 11 12 13"},
                      RelationRow{"Deepest", 13, "12 11 4 0", "13"},
                      RelationRow{"Fourteen", 14, "4 0", "14"},
                      RelationRow{"Seventeen", 17, "1 0", "17"},
                      RelationRow{"OutsideTheTable", 9, "", "9"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(KyrAgentRelationNode, TypeZero_MakesNoNode) {
  EXPECT_EQ(KyrCreateAgentRelationNode(KyrDeclarativeType_None), nullptr);
  CleanupAgentRelationNode(nullptr);
}

TEST(KyrAgentRelationNode, SecondAsking_ReusesTheExpandedNodes) {
  KyrAgentRelationNode* node = KyrCreateAgentRelationNode(static_cast<KyrDeclarativeType>(4));
  KyrListPtrOf<KyrAgentRelationNode> first;
  KyrListPtrOf<KyrAgentRelationNode> second;
  node->GetForbiddendNodes(first);
  node->GetForbiddendNodes(second);
  ASSERT_EQ(first.Size(), 4);
  for (int i = 1; i <= first.Size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
  KyrListPtrOf<KyrAgentRelationNode> up1;
  KyrListPtrOf<KyrAgentRelationNode> up2;
  node->GetMandatoryNodes(up1);
  node->GetMandatoryNodes(up2);
  ASSERT_EQ(up1.Size(), 1);
  EXPECT_EQ(up1[1], up2[1]);
  // Children are made without parent: their own ancestry is expanded afresh.
  EXPECT_EQ(first[2]->GetParent(), nullptr);
  EXPECT_FALSE(node->IsCompatible(first[2]));
  CleanupAgentRelationNode(node);
}

TEST(KyrAgentRelationNode, Copy_SharesParentAndChildren) {
  KyrAgentRelationNode* node = KyrCreateAgentRelationNode(static_cast<KyrDeclarativeType>(1));
  KyrListPtrOf<KyrAgentRelationNode> all;
  node->GetForbiddendNodes(all);
  KyrListPtrOf<KyrAgentRelationNode> up;
  node->GetMandatoryNodes(up);
  {
    KyrAgentRelationNode copy(*node);
    EXPECT_EQ(copy.GetDeclarativeType(), node->GetDeclarativeType());
    EXPECT_EQ(copy.GetParent(), node->GetParent());
    ASSERT_EQ(copy.GetChildren().Size(), 2);
    EXPECT_EQ(copy.GetChildren()[1], node->GetChildren()[1]);
  }
  CleanupAgentRelationNode(node);
}

}  // namespace
