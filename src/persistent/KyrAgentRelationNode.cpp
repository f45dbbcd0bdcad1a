/*
 * Walks a fixed table of type numbers to build, on demand, the nodes above and below a given node.
 * Upward steps set a single parent pointer, downward steps fill a list of children, and the two
 * directions are not linked back to each other. Cleanup relies on this: it gathers both directions
 * into separate lists and then deletes their nodes.
 */
#include "KyrAgentRelationNode.h"

#include <initializer_list>

KYR_DEFINE_POOL(KyrAgentRelationNode, kyrorxPoolTEMP, 4)

namespace {
// The fixed hierarchy: the parent of each type (-1: none) and its children in order.
struct Relation {
  int type;
  int parent;
  std::initializer_list<int> children;
};
// The two directions read different columns: 17 climbs to 1, while expanding 1 makes only 2 and 3.
const Relation kRelations[] = {
    {1, 0, {2, 3}}, {2, 1, {}}, {3, 1, {}},    {4, 0, {11}}, {11, 4, {12}},
    {12, 11, {13}}, {13, 12, {}}, {14, 4, {}}, {17, 1, {}},
};

const Relation* RelationOf(KyrDeclarativeType type) {
  for (const Relation& relation : kRelations)
    if (relation.type == type) return &relation;
  return nullptr;
}
}  // namespace

KyrAgentRelationNode::~KyrAgentRelationNode() { parent_ = nullptr; }

int KyrAgentRelationNode::ExpandUpwards() {
  const Relation* relation = RelationOf(type_);
  // Overwrites parent_, so callers first check that it is null. Parent 0 also gets a node, which
  // has no row here and ends the climb.
  if (relation) parent_ = new KyrAgentRelationNode(static_cast<KyrDeclarativeType>(relation->parent));
  return 0;
}

int KyrAgentRelationNode::ExpandDownwards() {
  const Relation* relation = RelationOf(type_);
  if (!relation) return 0;
  for (int child : relation->children)
    children_.Append(new KyrAgentRelationNode(static_cast<KyrDeclarativeType>(child)));
  return 0;
}

// For type 12 the list receives 11, 4 and then 0.
void KyrAgentRelationNode::GetMandatoryNodes(KyrListPtrOf<KyrAgentRelationNode>& out) {
  KyrAgentRelationNode* node = this;
  for (;;) {
    if (!node->parent_) node->ExpandUpwards();
    if (!node->parent_) return;
    node = node->parent_;
    out.Append(node);
  }
}

// For type 4 the list receives 4, 11, 12 and 13.
void KyrAgentRelationNode::GetForbiddendNodes(KyrListPtrOf<KyrAgentRelationNode>& out) {
  out.Append(this);
  if (children_.Size() == 0) ExpandDownwards();
  for (KyrAgentRelationNode* child : children_)
    if (child) child->GetForbiddendNodes(out);
}

bool KyrAgentRelationNode::IsCompatible(const KyrAgentRelationNode*) const { return false; }

KyrAgentRelationNode* KyrCreateAgentRelationNode(KyrDeclarativeType type) {
  return type == KyrDeclarativeType_None ? nullptr : new KyrAgentRelationNode(type);
}

void CleanupAgentRelationNode(KyrAgentRelationNode* node) {
  if (!node) return;
  KyrListPtrOf<KyrAgentRelationNode> forbidden;
  forbidden.Append(node);
  if (node->children_.Size() == 0) node->ExpandDownwards();
  for (KyrAgentRelationNode* child : node->children_)
    if (child) child->GetForbiddendNodes(forbidden);
  KyrListPtrOf<KyrAgentRelationNode> mandatory;
  if (!node->parent_) node->ExpandUpwards();
  if (KyrAgentRelationNode* parent = node->parent_) {
    mandatory.Append(parent);
    parent->GetMandatoryNodes(mandatory);
  }
  for (int i = 1; i <= forbidden.Size(); ++i) {
    KyrAgentRelationNode* n = forbidden[i];
    forbidden[i] = nullptr;
    // The node is in its own list, but its parent_ is still needed below, so it is deleted last.
    if (n && n != node) delete n;
  }
  for (int i = 1; i <= mandatory.Size(); ++i) {
    KyrAgentRelationNode* n = mandatory[i];
    mandatory[i] = nullptr;
    delete n;
  }
  delete node;
}
