#pragma once

#include "KyrListTypes.h"
#include "KyrOrxAttribute.h"

class KyrCellManifold;
class KyrOrxAttrId;
class KyrOrxOutput;
struct KyrOrxAttributeDef;

/// The attribute put on a cell manifold that lists the contextual manifolds depending on it (the
/// manifolds whose contexts include it), so that editing code can find them when the cell
/// manifold changes. The list holds no null entry and no entry twice, and owns nothing. Not
/// written into model streams.
class KyrtfoContextualManifoldDependencies : public KyrOrxAttribute {
 public:
  /// A new empty attribute put on `manifold` (which takes a reference on it); the caller keeps
  /// its own reference.
  explicit KyrtfoContextualManifoldDependencies(KyrCellManifold* manifold);
  KyrtfoContextualManifoldDependencies(const KyrtfoContextualManifoldDependencies& other);
  KyrtfoContextualManifoldDependencies& operator=(
      const KyrtfoContextualManifoldDependencies& other);
  ~KyrtfoContextualManifoldDependencies() override;

  /// The attribute carried by `manifold`, or null.
  static KyrtfoContextualManifoldDependencies* FindOn(KyrCellManifold* manifold);

  /// Appends `manifold` unless it is null or already listed.
  void Insert(KyrContextualManifold* manifold);
  /// Removes `manifold` from the list (nothing when it is not listed).
  void RemoveDependency(KyrContextualManifold* manifold);
  /// Whether the list is empty.
  bool IsEmpty() const { return dependencies_.Size() == 0; }
  /// `manifolds` becomes a copy of the list.
  void GetDependencies(KyrListPtrKyrContextualManifold& manifolds) const;
  /// A title of three lines, then "+ " and the tag of each dependency, a line each.
  void Dump(KyrOrxOutput& out) const;

  // Identity: "KyrtfoContextualManifoldDependencies" of the domain "Orx_DRep".
  /// Secures the class's identifier once (its parent's first) and answers the secured marker,
  /// the same on every call.
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition as the platform filled it when securing; null before.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: an empty attribute, on no cell manifold.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const;

 protected:
  KyrtfoContextualManifoldDependencies();

 private:
  KyrListPtrKyrContextualManifold dependencies_;
};
