#pragma once

#include "KyrIOrxGeometry.h"
#include "KyrListTypes.h"
#include "KyrManifold.h"

class KyrContextualManifoldGroup;
class KyrManifoldAttribute;
class KyrManifoldGroup;
class KyrMetaClass;

/// A list of manifold groups (not owning).
using KyrListPtrKyrManifoldGroup = KyrListPtrOf<KyrManifoldGroup>;

/// The live-body interface of a cell-manifold group: a feature of a live body that spans
/// several cell manifolds (its leaves, each with an optional 16-bit type), possibly son groups
/// and context cell manifolds (each with an optional type), in a layer, with a feature
/// attribute. After the manifold operations come the group's own, in this order.
class KyrCellManifoldGroup : public KyrManifold {
 public:
  /// The interface's meta object (a root interface of the platform).
  static const KyrMetaClass* MetaObject();

  /// The leaves themselves (read only).
  virtual const KyrListPtrKyrCellManifold* GetLeafList() = 0;
  /// `leaves` becomes a copy of the leaves.
  virtual void GetLeaves(KyrListPtrKyrCellManifold& leaves) = 0;
  /// The son list, null for a group that never had sons.
  virtual const KyrListPtrKyrCellManifoldGroup* GetSonList() = 0;
  /// `sons` becomes a copy of the sons (emptied when none).
  virtual void GetSons(KyrListPtrKyrCellManifoldGroup& sons) = 0;
  /// `manifolds` becomes the cell manifolds of the whole group tree.
  virtual void CollectAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
  /// Whether `attribute` describes the feature of the group (its own comparison); false
  /// without attribute on either side.
  virtual bool MatchesManifoldAttribute(KyrManifoldAttribute* attribute) = 0;
  /// Whether `attribute` is the group's attribute or has its identifier.
  virtual bool HasSameManifoldAttribute(KyrManifoldAttribute* attribute) = 0;
  /// The same as CollectAllCellManifolds.
  virtual void GetAllLeaves(KyrListPtrKyrCellManifold& manifolds) = 0;
  /// The leaves of leaf type `type`, appended to `leaves` (none without leaf types).
  virtual void GetLeavesOfType(short type, KyrListPtrKyrCellManifold& leaves) = 0;
  /// The leaves and their types (types emptied when the group has none).
  virtual void GetLeaves(KyrListPtrKyrCellManifold& leaves, KyrListValShort& types) = 0;
  /// The contexts of context type `type` when the group's layer accepts contexts.
  virtual void GetContextsOfType(short type, KyrListPtrKyrCellManifold& contexts) = 0;
  /// The contexts and their types, appended.
  virtual void GetContexts(KyrListPtrKyrCellManifold& contexts, KyrListValShort& types) = 0;
  /// `contexts` becomes a copy of the contexts (emptied when none).
  virtual void GetContexts(KyrListPtrKyrCellManifold& contexts) = 0;
  /// Replaces the group's feature attribute (null removes it).
  virtual void SetManifoldAttribute(KyrManifoldAttribute* attribute) = 0;
  /// The group's feature attribute, or null.
  virtual KyrManifoldAttribute* GetManifoldAttribute() = 0;
};

/// The base of the contextual and hierarchical manifold-group interfaces: declarative
/// manifolds that belong together (the members, each with an optional 16-bit type) and a
/// feature attribute.
class KyrManifoldGroup : public KyrIOrxGeometry {
 public:
  /// `members` is emptied, then receives the members of member type `type`.
  virtual void GetMembersOfType(short type, KyrListPtrKyrDeclarativeManifold& members) = 0;
  /// Copies of the members and of their types (types emptied when the group has none).
  virtual void GetMembers(KyrListPtrKyrDeclarativeManifold& members, KyrListValShort& types) = 0;
  /// A copy of the members.
  virtual void GetMembers(KyrListPtrKyrDeclarativeManifold& members) = 0;
  /// Replaces the group's feature attribute (null removes it).
  virtual void SetManifoldAttribute(KyrManifoldAttribute* attribute) = 0;
  /// The group's feature attribute, or null.
  virtual KyrManifoldAttribute* GetManifoldAttribute() = 0;
  /// The group as a contextual group, null for the hierarchical group.
  virtual KyrContextualManifoldGroup* GetAsContextualManifoldGroup() = 0;
};

/// A manifold group with context declarative manifolds, each with an optional 16-bit type.
class KyrContextualManifoldGroup : public KyrManifoldGroup {
 public:
  /// The interface's meta object (a root interface of the platform).
  static const KyrMetaClass* MetaObject();
  /// `contexts` is emptied, then receives the contexts of context type `type`.
  virtual void GetContextsOfType(short type, KyrListPtrKyrDeclarativeManifold& contexts) = 0;
  /// Both are emptied; then the contexts and their types.
  virtual void GetContexts(KyrListPtrKyrDeclarativeManifold& contexts,
                           KyrListValShort& types) = 0;
  /// `contexts` is emptied, then receives the contexts.
  virtual void GetContexts(KyrListPtrKyrDeclarativeManifold& contexts) = 0;
};

/// A manifold group whose members are set from outside.
class KyrHierarchicalManifoldGroup : public KyrManifoldGroup {
 public:
  /// The interface's meta object (a root interface of the platform).
  static const KyrMetaClass* MetaObject();
  /// Sets the members and their types (null: none): 0, or 0x80004005 on a type count mismatch.
  virtual long SetMembers(const KyrListPtrKyrDeclarativeManifold& members,
                          const KyrListValShort* types) = 0;
};
