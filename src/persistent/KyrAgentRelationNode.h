#pragma once

#include "KyrDeclarativeType.h"
#include "KyrListPtrOf.h"
#include "KyrOrxPool.h"

/// A node of the hierarchy of declarative kinds: a kind may require a more general kind above it
/// (its mandatory kinds) and exclude the more specific kinds below it (its forbidden kinds). The
/// tree is expanded lazily from a fixed table, one level at a time. Nodes do not own each other:
/// CleanupAgentRelationNode deletes a node with everything expanded from it.
class KyrAgentRelationNode {
 public:
  /// A node of `type` with no parent and no children.
  explicit KyrAgentRelationNode(KyrDeclarativeType type) : type_(type) {}
  /// Copies the type, the parent pointer and both lists (the same nodes are then referenced
  /// twice).
  KyrAgentRelationNode(const KyrAgentRelationNode& other) = default;
  KyrAgentRelationNode& operator=(const KyrAgentRelationNode& other) = default;
  virtual ~KyrAgentRelationNode();

  KyrDeclarativeType GetDeclarativeType() const { return type_; }
  KyrAgentRelationNode* GetParent() const { return parent_; }
  const KyrListPtrOf<KyrAgentRelationNode>& GetChildren() const { return children_; }

  /// Appends every ancestor, nearest first (this node not included), expanding upwards as
  /// needed.
  void GetMandatoryNodes(KyrListPtrOf<KyrAgentRelationNode>& out);
  /// Appends this node and all its descendants, depth first, expanding downwards as needed.
  void GetForbiddendNodes(KyrListPtrOf<KyrAgentRelationNode>& out);
  /// False: no two nodes are declared compatible.
  bool IsCompatible(const KyrAgentRelationNode* other) const;

  KYR_DECLARE_POOL();

 private:
  friend void CleanupAgentRelationNode(KyrAgentRelationNode* node);
  /// Makes the parent node from the table (none for a type without parent); 0.
  int ExpandUpwards();
  /// Makes the child nodes from the table; 0.
  int ExpandDownwards();

  KyrDeclarativeType type_;
  KyrAgentRelationNode* parent_ = nullptr;
  KyrListPtrOf<KyrAgentRelationNode> children_;
  KyrListPtrOf<KyrAgentRelationNode> secondNodes_;
};

/// A new node of `type`, or null for type 0.
KyrAgentRelationNode* KyrCreateAgentRelationNode(KyrDeclarativeType type);
/// Deletes `node` and every node expanded from it (its descendants and its ancestors).
void CleanupAgentRelationNode(KyrAgentRelationNode* node);
