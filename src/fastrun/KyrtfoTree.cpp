/*
 * Keeps a forest of nodes in which an object has at most one node. The map from object to node
 * serves lookup and refuses duplicates, while the root list and the child lists hold the shape;
 * insertion and removal must keep them in step. Removal first unlinks the top node, then deletes
 * its subtree from the leaves up. The cell tree creates the nodes itself and converts between
 * cells and the untyped objects of the base.
 */
#include "KyrtfoTree.h"

#include "KyrCellHashTable.h"
#include "KyrOrxHashTable.h"

// ---- KyrtfoTreeNode -----------------------------------------------------------------------

KyrtfoTreeNode::~KyrtfoTreeNode() {
  // Only the list is emptied here; the child nodes are deleted by RecursiveRemove.
  children_.RemoveAll();
  father_ = nullptr;
  depth_ = 0;
  protected_ = 0;
}

int KyrtfoTreeNode::AppendChild(KyrtfoTreeNode* node) {
  if (node == nullptr) return 0;
  children_.Append(node);
  node->SetFather(this);
  // Only this node's depth is set, not that of nodes below it, so subtrees are built from the top
  // down: root 0, child 1, grandchild 2.
  node->SetDepth(static_cast<unsigned int>(depth_ + 1));
  return 1;
}

int KyrtfoTreeNode::RemoveChild(KyrtfoTreeNode* node) {
  if (node == nullptr) return 0;
  return children_.RemoveValue(node) != 0 ? 1 : 0;
}

// ---- KyrtfoTree ---------------------------------------------------------------------------

KyrtfoTree::KyrtfoTree(KyrtfoTreeNode* node) {
  if (node && nodes_.Insert(node->GetOrxObject(), node)) roots_.Append(node);
}

KyrtfoTree::~KyrtfoTree() {
  // Runs from the last root to the first, so that removing position i does not shift the roots
  // still to be visited.
  for (int i = roots_.Size(); i >= 1; --i) {
    auto* root = static_cast<KyrtfoTreeNode*>(roots_[i]);
    roots_.RemovePosition(i);
    RecursiveRemove(root, nullptr);
  }
  nodes_.RemoveAll();
  roots_.RemoveAll();
}

unsigned char KyrtfoTree::Owns(const KyrtfoTreeNode* node) const {
  // The owner is set at construction, before insertion, so it is not enough alone: the map must
  // also lead from the object back to this very node.
  return node && node->GetOwner() == this &&
                 nodes_.LocateAssoc(node->GetOrxObject()) == static_cast<const void*>(node)
             ? 1
             : 0;
}

int KyrtfoTree::AddNode(KyrtfoTreeNode* father, KyrtfoTreeNode* node) {
  if (node == nullptr) return 0;
  // Checked before the map is touched, so a refused father leaves no entry behind.
  if (father && !Owns(father)) return 0;
  // The insertion doubles as the duplicate test. On 0 the tree has not taken the node, and the
  // caller must still delete it.
  if (!nodes_.Insert(node->GetOrxObject(), node)) return 0;
  if (father == nullptr) {
    roots_.Append(node);
    return 1;
  }
  return father->AppendChild(node);
}

KyrtfoTreeNode* KyrtfoTree::FindNodeFromObject(void* object) const {
  return static_cast<KyrtfoTreeNode*>(nodes_.LocateAssoc(object));
}

void KyrtfoTree::GetAllObjectFrom(KyrtfoTreeNode* node, KyrOrxHashTable& objects) const {
  if (node == nullptr) return;
  KyrRawCollPV& children = node->GetChildNode();
  for (int i = 1; i <= children.Size(); ++i) {
    GetAllObjectFrom(static_cast<KyrtfoTreeNode*>(children[i]), objects);
  }
  objects.Insert(node->GetOrxObject());
}

int KyrtfoTree::RemoveNode(KyrtfoTreeNode* node, unsigned char respectProtection,
                           KyrOrxHashTable* removed) {
  if (node == nullptr) return 0;
  if (!Owns(node)) return 0;
  // A root counts as protected too. Only the top node is tested: a protected node deeper in the
  // subtree is removed with its ancestor.
  if (respectProtection && node->IsProtected()) return -1;
  if (KyrtfoTreeNode* father = node->GetFather()) {
    father->RemoveChild(node);
  } else {
    roots_.RemoveValue(node);
  }
  return RecursiveRemove(node, removed);
}

int KyrtfoTree::RecursiveRemove(KyrtfoTreeNode* node, KyrOrxHashTable* removed) {
  if (node == nullptr || node->GetOwner() != this) return 0;
  int count = 0;
  // The children are walked through a copy, since the node's own list is emptied before they are
  // deleted. A node with two leaves returns 1 + 1 + 1 = 3.
  KyrRawCollPV children = node->GetChildNode();
  node->GetChildNode().RemoveAll();
  for (int i = 1; i <= children.Size(); ++i) {
    count += RecursiveRemove(static_cast<KyrtfoTreeNode*>(children[i]), removed);
  }
  // The object is read from the node here and on the next line, so both must come before the
  // delete.
  nodes_.Remove(node->GetOrxObject());
  if (removed) removed->Insert(node->GetOrxObject());
  delete node;
  return count + 1;
}

// ---- KyrtfoCellTree -----------------------------------------------------------------------

KyrtfoCellTree::KyrtfoCellTree(KyrCell* cell) {
  if (cell) AddRoot(cell);
}

KyrtfoCellTreeNode* KyrtfoCellTree::CreateCellNode(KyrCell* cell) {
  if (cell == nullptr || GetCellNode(cell)) return nullptr;
  return new KyrtfoCellTreeNode(this, cell);
}

int KyrtfoCellTree::AddRoot(KyrCell* cell) {
  KyrtfoCellTreeNode* node = CreateCellNode(cell);
  if (node == nullptr) return 0;
  // The base name is spelled out because the AddNode overloads of this class hide it; the same
  // holds for Owns below.
  if (!KyrtfoTree::AddNode(nullptr, node)) {
    delete node;
    return 0;
  }
  return 1;
}

int KyrtfoCellTree::AddNode(KyrCell* father, KyrCell* cell) {
  // A father cell without a node becomes a null node, which the other overload refuses, so this
  // call cannot create a root by accident.
  return AddNode(father ? GetCellNode(father) : nullptr, cell);
}

int KyrtfoCellTree::AddNode(KyrtfoCellTreeNode* father, KyrCell* cell) {
  if (father == nullptr || cell == nullptr || !KyrtfoTree::Owns(father)) return 0;
  KyrtfoCellTreeNode* node = CreateCellNode(cell);
  if (node == nullptr) return 0;
  if (!KyrtfoTree::AddNode(father, node)) {
    delete node;
    return 0;
  }
  return 1;
}

KyrtfoCellTreeNode* KyrtfoCellTree::GetCellNode(KyrCell* cell) const {
  // The cast relies on this class inserting only nodes made by CreateCellNode.
  return static_cast<KyrtfoCellTreeNode*>(FindNodeFromObject(cell));
}

namespace {

void CopyCells(const KyrOrxHashTable& objects, KyrCellHashTable& cells) {
  // Hash tables are read from 0, unlike the root and child lists, which start at 1.
  for (int i = 0; i < objects.Size(); ++i) cells.Insert(static_cast<KyrCell*>(objects.Get(i)));
}

}  // namespace

void KyrtfoCellTree::GetAllCells(KyrCellHashTable& cells) const {
  const KyrRawCollPV& roots = GetTopNodes();
  for (int i = 1; i <= roots.Size(); ++i) {
    KyrOrxHashTable objects;
    GetAllObjectFrom(static_cast<KyrtfoTreeNode*>(roots[i]), objects);
    CopyCells(objects, cells);
  }
}

void KyrtfoCellTree::GetCellsFrom(KyrCell* cell, KyrCellHashTable& cells) const {
  KyrtfoCellTreeNode* node = GetCellNode(cell);
  if (node == nullptr) return;
  KyrOrxHashTable objects;
  GetAllObjectFrom(node, objects);
  CopyCells(objects, cells);
}

int KyrtfoCellTree::RemoveNode(KyrCell* cell, unsigned char respectProtection,
                               KyrCellHashTable* removed) {
  KyrtfoCellTreeNode* node = GetCellNode(cell);
  if (node == nullptr) return 0;
  KyrOrxHashTable objects;
  const int count = KyrtfoTree::RemoveNode(node, respectProtection, removed ? &objects : nullptr);
  // When protection refuses the removal, the local table is empty and the caller's table gains
  // nothing.
  if (removed) CopyCells(objects, *removed);
  return count;
}

int KyrtfoCellTree::SetAsProtected(KyrtfoCellTreeNode* node) {
  if (node == nullptr) return 0;
  node->SetAsProtected();
  return 1;
}
