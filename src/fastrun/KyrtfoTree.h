#pragma once

#include "KyrOrxHashTableWithAssoc.h"
#include "KyrRawColl.h"

class KyrCell;
class KyrCellHashTable;
class KyrOrxHashTable;
class KyrtfoTree;

/// A node of a KyrtfoTree: the object it stands for, its father (null for a root), its
/// children in insertion order, its depth (0 for a root) and a protection mark. The tree owns
/// its nodes.
class KyrtfoTreeNode {
 public:
  virtual ~KyrtfoTreeNode();
  KyrtfoTreeNode(const KyrtfoTreeNode&) = delete;
  KyrtfoTreeNode& operator=(const KyrtfoTreeNode&) = delete;

  KyrtfoTree* GetOwner() const { return tree_; }
  void* GetOrxObject() const { return object_; }
  int GetDepth() const { return depth_; }
  unsigned char IsRoot() const { return father_ == nullptr; }

 protected:
  friend class KyrtfoTree;
  friend class KyrtfoCellTree;
  KyrtfoTreeNode(KyrtfoTree* tree, void* object) : object_(object), tree_(tree) {}

  /// Appends `node` to the children (0 for null); it takes this node as father and this depth
  /// + 1.
  int AppendChild(KyrtfoTreeNode* node);
  /// Removes `node` from the children (0 for null or a node that is not a child).
  int RemoveChild(KyrtfoTreeNode* node);
  /// A root, or a node marked protected.
  unsigned char IsProtected() const { return IsRoot() || protected_; }
  void SetAsProtected() { protected_ = 1; }
  void SetDepth(unsigned int depth) { depth_ = static_cast<int>(depth); }
  KyrtfoTreeNode* GetFather() const { return father_; }
  KyrRawCollPV& GetChildNode() { return children_; }

 private:
  void SetFather(KyrtfoTreeNode* father) { father_ = father; }

  void* object_;
  KyrtfoTreeNode* father_ = nullptr;
  KyrRawCollPV children_;  // KyrtfoTreeNode*
  int depth_ = 0;
  unsigned char protected_ = 0;
  KyrtfoTree* tree_;
};

/// A forest of nodes, each standing for one object, with the lookup from object to node, depths,
/// protected nodes and removal of whole subtrees.
class KyrtfoTree {
 public:
  virtual ~KyrtfoTree();
  KyrtfoTree(const KyrtfoTree&) = delete;
  KyrtfoTree& operator=(const KyrtfoTree&) = delete;

  /// Whether `node` belongs to this tree.
  unsigned char Owns(const KyrtfoTreeNode* node) const;
  /// Removes `node` and its subtree, their objects going into `removed` when given: 0 for null,
  /// -1 (nothing removed) for a protected node when `respectProtection` is set, else the number
  /// of nodes removed.
  int RemoveNode(KyrtfoTreeNode* node, unsigned char respectProtection, KyrOrxHashTable* removed);
  /// Number of nodes.
  int Size() const { return nodes_.Size(); }

 protected:
  KyrtfoTree() = default;
  /// A tree whose only root is `node`.
  explicit KyrtfoTree(KyrtfoTreeNode* node);

  /// Inserts `node` by its object (0 when the object has a node already), as a root without
  /// father or as a child of `father`, which must belong to this tree (0 otherwise).
  int AddNode(KyrtfoTreeNode* father, KyrtfoTreeNode* node);
  KyrtfoTreeNode* FindNodeFromObject(void* object) const;
  const KyrRawCollPV& GetTopNodes() const { return roots_; }
  /// Inserts the objects of the subtree of `node`, each child's subtree first, then the node's.
  void GetAllObjectFrom(KyrtfoTreeNode* node, KyrOrxHashTable& objects) const;

 private:
  int RecursiveRemove(KyrtfoTreeNode* node, KyrOrxHashTable* removed);

  KyrRawCollPV roots_;               // KyrtfoTreeNode*
  KyrOrxHashTableWithAssoc nodes_;   // object -> KyrtfoTreeNode*
};

/// A node of a cell tree.
class KyrtfoCellTreeNode : public KyrtfoTreeNode {
 public:
  KyrCell* GetCell() const { return static_cast<KyrCell*>(GetOrxObject()); }

 private:
  friend class KyrtfoCellTree;
  KyrtfoCellTreeNode(KyrtfoTree* tree, KyrCell* cell) : KyrtfoTreeNode(tree, cell) {}
};

/// A tree of cells.
class KyrtfoCellTree : public KyrtfoTree {
 public:
  /// A tree with `cell` as its root (empty for null).
  explicit KyrtfoCellTree(KyrCell* cell = nullptr);

  /// A new root for `cell` (0 for null or a cell that has a node already).
  int AddRoot(KyrCell* cell);
  /// A new node for `cell` under the node of `father`.
  int AddNode(KyrCell* father, KyrCell* cell);
  /// A new node for `cell` under `father` (0 for a null argument, a cell that has a node, or a
  /// father of another tree).
  int AddNode(KyrtfoCellTreeNode* father, KyrCell* cell);
  KyrtfoCellTreeNode* GetCellNode(KyrCell* cell) const;
  /// The cells of every root's subtree, roots in order.
  void GetAllCells(KyrCellHashTable& cells) const;
  /// The cells of the subtree of the node of `cell` (nothing when it has none).
  void GetCellsFrom(KyrCell* cell, KyrCellHashTable& cells) const;
  unsigned char Owns(KyrCell* cell) const { return GetCellNode(cell) != nullptr; }
  /// Removes the node of `cell` as KyrtfoTree::RemoveNode (0 when it has none).
  int RemoveNode(KyrCell* cell, unsigned char respectProtection, KyrCellHashTable* removed);
  /// Marks `node` protected (0 for null).
  int SetAsProtected(KyrtfoCellTreeNode* node);

 protected:
  /// A new node for `cell`, not inserted; null for null or a cell that has a node.
  KyrtfoCellTreeNode* CreateCellNode(KyrCell* cell);
};
