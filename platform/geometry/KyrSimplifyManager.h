#pragma once

#include "KyrTransfoManager.h"

class KyrAssociation;
class KyrCurve;
class KyrExtCloneManager;
class KyrMapGeoToAssoc;
class KyrOrxContainer;
class KyrOrxHashTableWithAssoc;
class KyrSurface;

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

  // KyrTransfoSimplify_Run.cpp
  /// The generic simplification run: Compute of the input of every association of `map`, in
  /// map order (the entries present when the run starts). `mode` is not used here. A null map
  /// is refused with a null report.
  virtual void Run(KyrMapGeoToAssoc* map, int mode);
  /// The output of `object`, which its association then keeps: the object itself when it has no
  /// association in `map`; the association's output when it has one; else, for an object to
  /// treat (mode 1) that is invariant (IsInvariant) with invariant links (CheckInvarianceOfLinks
  /// answers 1), the object itself (its mode becomes 0); otherwise (mode 0 without output, or a
  /// treated object that changes) its image: the copy that the transformation manager makes on
  /// the outputs of its links, which are computed first (depth first, in link order). Null after
  /// a null report without object, map or manager, or when the copy fails.
  virtual void Compute(KyrOrxObject* object, KyrMapGeoToAssoc* map, KyrOrxObject*& output);
  /// Compute of a surface, with the parameter map of its output: null (the identity) when the
  /// output is the surface itself or replaces it without map, else the one the manager records
  /// for the copy.
  virtual void ComputeUV(KyrSurface* surface, KyrMapGeoToAssoc* map, KyrSurface*& output,
                         const KyrMathTransformation2D*& uv);
  /// Compute of a curve, with the parameter map of its output (null: the identity), as
  /// ComputeUV.
  virtual void ComputeW(KyrCurve* curve, KyrMapGeoToAssoc* map, KyrCurve*& output,
                        const KyrMathTransformation1D*& w);
  /// Whether the links of `object` keep themselves (1) or not (0): a link without association
  /// keeps itself; a settled link keeps itself when its output is itself; an undetermined one
  /// when it is invariant with invariant links. The answer is kept in `association` as its
  /// invariance of links (0 or 1) and answered again from there. 0 after a null report without
  /// association or map.
  virtual int CheckInvarianceOfLinks(KyrOrxObject* object, KyrAssociation* association,
                                     KyrMapGeoToAssoc* map);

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
