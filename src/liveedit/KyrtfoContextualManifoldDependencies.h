#pragma once

#include "KyrListTypes.h"
#include "KyrOrxAttribute.h"

class KyrCellManifold;
class KyrOrxOutput;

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

 protected:
  KyrtfoContextualManifoldDependencies();

 private:
  KyrListPtrKyrContextualManifold dependencies_;
};
