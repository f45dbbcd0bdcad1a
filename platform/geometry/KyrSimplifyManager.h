#pragma once

#include "KyrTransfoManager.h"

class KyrAssociation;
class KyrExtCloneManager;
class KyrOrxContainer;
class KyrOrxHashTableWithAssoc;

/// The base of the transformations that a simplification manager runs over its associations.
class KyrTransfoSimplify {
 public:
  /// A transformation run by `manager` (not owned) with `option`.
  KyrTransfoSimplify(KyrTransfoManager* manager, int option) : manager_(manager), option_(option) {}
  virtual ~KyrTransfoSimplify() = default;
  KyrTransfoSimplify(const KyrTransfoSimplify&) = delete;
  KyrTransfoSimplify& operator=(const KyrTransfoSimplify&) = delete;

  KyrTransfoManager* GetTransfoManager() const { return manager_; }
  int GetOption() const { return option_; }

  /// Whether the object of `association` keeps its shape through the transformation. A
  /// simplification moves nothing, so an object is invariant unless its association was marked
  /// not invariant (invariance 0); FALSE for a null association
  /// (KyrTransfoSimplify_Invariance.cpp).
  virtual unsigned char IsInvariant(KyrAssociation* association);

 private:
  KyrTransfoManager* manager_;
  int option_;
};

/// A clone manager that replaces objects by others: it keeps, for each object it handles, its
/// association (KyrAssociation: the object, its replacement, a modification mode) in an
/// association table, and the transformation that settles the outputs (made by the derived
/// managers, CreateTransformation).
///
/// The manager owns its associations, its association table, its transformation and its clone
/// extension (KyrExtCloneManager, made with the manager). Its
/// transformation of space is the identity: images are copies or replacements, never moved.
/// State indicator: 0 at construction; the derived managers set it when their associations change
/// after a run started (its meaning is the derived manager's).
class KyrSimplifyManager : public KyrTransfoManager {
 public:
  explicit KyrSimplifyManager(KyrSoftwareConfiguration* configuration);
  ~KyrSimplifyManager() override;

  /// The association table (object to KyrAssociation*), never null after construction unless
  /// a derived manager cleared it.
  KyrOrxHashTableWithAssoc* GetAssociationTable() const { return associations_; }
  /// Replaces the association table by `table` (owned from now on); the old table is deleted,
  /// the associations it held are kept (the manager owns them).
  void ReplaceAssociationTable(KyrOrxHashTableWithAssoc* table);
  /// Hands `association` to the manager, which deletes it with itself.
  void Own(KyrAssociation* association);

  /// The transformation; null until the derived manager made one.
  KyrTransfoSimplify* GetTransformation() const { return transformation_; }
  /// Sets the transformation (owned; the previous one is deleted).
  void SetTransformation(KyrTransfoSimplify* transformation);
  /// Makes the transformation (nothing in the base).
  virtual void CreateTransformation() {}

  /// The factory in which the manager works (null until defined).
  KyrOrxContainer* GetFactory() const { return factory_; }
  void DefineFactory(KyrOrxContainer* factory) { factory_ = factory; }

  /// The image of `object`: the output of its association when it has one (a settled
  /// substitute, the object itself or its clone), else what the clone manager records; null
  /// when none.
  virtual KyrOrxObject* ReadImage(KyrOrxObject* object);

  int GetStateIndicator() const { return state_; }

 protected:
  /// The output of the association of `object` when it is settled (its substitute, itself or
  /// its clone): the copies that the manager makes are built on the settled outputs.
  KyrOrxObject* SettledImage(KyrOrxObject* object) override;

 public:
  void SetStateIndicator(int state) { state_ = state; }

 private:
  KyrOrxHashTableWithAssoc* associations_;
  std::vector<KyrAssociation*> owned_;
  KyrTransfoSimplify* transformation_ = nullptr;
  KyrOrxContainer* factory_ = nullptr;
  int state_ = 0;
  KyrExtCloneManager* extension_;
};
