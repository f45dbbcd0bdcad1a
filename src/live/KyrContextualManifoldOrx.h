#pragma once

#include "KyrDeclarativeManifoldOrx.h"
#include "KyrRawColl.h"

class KyrContextualManifold;
class KyrDeclarativeManifoldAgent;
class KyrTransfoManager;

/// The abstract implementation base of the contextual kinds (bone and joint fillets and
/// chamfers, draft, button): a declarative manifold whose shape depends on context cell
/// manifolds, each with a side (0 or 1: the side of the feature it lies on). It keeps the two
/// lists of equal length, a reference on each context, and, while the face-editing project 78 is
/// on, the dependency of each context on this manifold; it drives the creation of images, whose
/// kind-specific steps are the pure operations each kind supplies.
///
/// Errors: lists of different lengths are the model error 0x2000f (SetContextManifolds has let
/// the former contexts go when it raises it); missing objects during image creation are the
/// invalid-internal-data error.
class KyrContextualManifoldOrx : public KyrDeclarativeManifoldOrx {
  KYR_VQ_DECLARE_META();

 public:
  ~KyrContextualManifoldOrx() override;

  /// The manifold's contextual interface, null when it has none.
  KyrContextualManifold* GetContextualInterface() const;

  // Virtual operations of the contextual base.
  /// Creates or completes the kind's image in `liveBody` over `images`, with the chosen sides
  /// and contexts; answers it, or null.
  virtual KyrDeclarativeManifold* CreateContextualImage(KyrLiveBody* liveBody,
                                                        KyrListPtrKyrCellManifold& images,
                                                        const KyrRawCollint& sides,
                                                        const KyrListPtrKyrCellManifold& contexts,
                                                        KyrDeclarativeManifoldCarrierBase* agent,
                                                        KyrListPtrKyrFace& faces) = 0;
  /// Appends the contexts to `manifolds` and, when given, their sides to `sides` (a joint fillet
  /// answers its own).
  virtual void GetContextManifolds(KyrListPtrKyrCellManifold& manifolds, KyrRawCollint* sides);
  /// Whether `manifolds` is empty or holds a manifold of another kind.
  virtual bool ContainsOtherKinds(const KyrListPtrKyrDeclarativeManifold& manifolds) = 0;
  /// Whether `other` is of this kind with parameters within `tolerance`.
  virtual bool HasSameSpecification(KyrContextualManifold* other, double tolerance) = 0;
  /// `locations` becomes the locations of the local specifications this manifold owns.
  virtual void GetLocalSpecLocations(KyrListPtrKyrHVertex& locations);
  /// When `images` is not empty, `result` becomes those of `contextImages` connected to `images`
  /// (the candidate contexts); otherwise `result` is untouched.
  virtual void SelectImageCellManifolds(KyrLiveBody* liveBody,
                                        KyrDeclarativeManifoldCarrierBase* agent,
                                        const KyrListPtrKyrCellManifold& contextImages,
                                        const KyrListPtrKyrCellManifold& images,
                                        KyrListPtrKyrCellManifold& result);
  /// Whether the image may be created, with the contexts and sides it gets.
  virtual bool SelectImageContexts(const KyrListPtrKyrCellManifold& contexts,
                                   const KyrRawCollint& sides,
                                   KyrListPtrKyrCellManifold& chosenContexts,
                                   KyrRawCollint& chosenSides) = 0;
  /// The type code of the surfaces that faces of this kind carry; 0 when none.
  virtual unsigned GetSurfaceType() = 0;

  /// The manifold's contextual interface.
  KyrContextualManifold* GetAsContextualManifold() override;
  /// The contextual image creation: the images of the contexts side by side, the image cell
  /// manifolds connected to them, then the kind's CreateContextualImage.
  void CreateImageManifolds(KyrLiveBody* liveBody, KyrListPtrKyrDeclarativeManifold& antecedents,
                            KyrListPtrKyrCellManifold& images,
                            KyrDeclarativeManifoldCarrierBase* agent,
                            KyrListPtrKyrDeclarativeManifold& result) override;

  // Non-virtual members.
  /// Replaces both lists: the former contexts lose their dependency and reference, then the
  /// pairs are appended; different lengths raise 0x2000f after the former ones are gone.
  void SetContextManifolds(const KyrRawCollint& sides, const KyrListPtrKyrCellManifold& manifolds);
  /// Appends the pairs; different lengths raise 0x2000f before anything is appended.
  void AppendContextManifoldsWithSides(const KyrRawCollint& sides,
                                       const KyrListPtrKyrCellManifold& manifolds);
  /// Appends every manifold of `manifolds` with the side `side`.
  void AppendContextManifolds(int side, const KyrListPtrKyrCellManifold& manifolds);
  /// Appends one pair.
  void AppendContextManifold(int side, KyrCellManifold* manifold);
  /// `manifolds` becomes the contexts whose side is `side`, in order.
  void GetContextManifoldsOfSide(int side, KyrListPtrKyrCellManifold& manifolds) const;
  /// Appends the sides to `sides`.
  void GetContextSides(KyrRawCollint& sides) const;
  /// Appends the sides to `sides` without repeated values, in order of first appearance.
  void GetDistinctContextSides(KyrRawCollint& sides) const;
  /// `manifolds` becomes the contexts, then (with `withLocalSpecifications`) the contexts of the
  /// owned local specifications' locations, then (with `liveBody` and a surface type) the
  /// connected cell manifolds met by a face that carries no surface of the kind.
  void GetAllContextManifolds(KyrListPtrKyrCellManifold& manifolds, bool withLocalSpecifications,
                              KyrLiveBody* liveBody);
  /// When `target` exists: its representation becomes the manager's images of this one's, and
  /// its contexts the images of these contexts with the same sides.
  void CopyContextsTo(KyrCloneManager& manager, KyrContextualManifoldOrx* target);
  /// A new object of this one's kind in the target factory of `manager`, its contexts copied
  /// through CopyContextsTo; null after a null report when none could be made.
  KyrContextualManifoldOrx* CreateContextualCopy(KyrCloneManager& manager);
  /// The clone of the kinds that keep no data beyond their contexts (the joints): this object's
  /// interface when the manager clones onto itself, else the interface of CreateContextualCopy
  /// (null when none is made).
  KyrIOrxObject* CloneContexts(KyrCloneManager& manager);
  /// The moved copy of those kinds: the interface of CreateContextualCopy (null when none is
  /// made); any transformation is accepted.
  KyrIOrxObject* CloneAndMoveContexts(KyrTransfoManager& manager);
  /// The joints' Init: with `check`, an empty `cells` throws the model error 0x20009; then the
  /// representation, the contexts with their sides, and the colour of the cells.
  void InitCellsAndContexts(KyrListPtrKyrCellManifold& cells,
                            const KyrListPtrKyrCellManifold& contexts, const KyrRawCollint& sides,
                            bool check);
  /// Appends the contexts of positive side (a joint's bone contexts), and their sides when
  /// `sides` is given.
  void AppendContextsOfPositiveSide(KyrListPtrKyrCellManifold& contexts,
                                    KyrRawCollint* sides) const;
  /// Appends the contexts of side 0 or less (a joint's support contexts).
  void AppendContextsOfSideAtMostZero(KyrListPtrKyrCellManifold& contexts) const;
  /// A joint's contextual image: `image` (a joint the live body has just made, or null) takes
  /// `images` through its Init, without context; answers `image`.
  template <class Joint>
  static Joint* InitJointImage(Joint* image, KyrListPtrKyrCellManifold& images) {
    if (!image) return nullptr;
    KyrListPtrKyrCellManifold noContext;
    KyrRawCollint noSide;
    image->Init(images, noContext, noSide);
    return image;
  }
  /// Whether `face` carries a surface of this kind (a face without surface does not).
  bool IsFaceOfKind(KyrFace* face);
  /// Whether every image `agent` gives of `contexts` (their images of any side, as the agent
  /// keeps them) is owned by a declarative manifold; true without contexts or without agent.
  static bool AreContextImagesOwned(KyrDeclarativeManifoldAgent* agent,
                                    const KyrListPtrKyrCellManifold& contexts);
  /// The answer of the kinds that carry every context to SelectImageContexts: `chosenContexts`
  /// and `chosenSides` become copies of `contexts` and `sides`; true.
  static bool ChooseAllContexts(const KyrListPtrKyrCellManifold& contexts,
                                const KyrRawCollint& sides,
                                KyrListPtrKyrCellManifold& chosenContexts,
                                KyrRawCollint& chosenSides);
  /// The answer of the kinds to ContainsOtherKinds: whether `manifolds` is empty or holds a null
  /// or a manifold whose cast `asKind` (the kind's own cast of the declarative interface)
  /// answers null.
  template <class Kind>
  static bool ContainsOtherKindsThan(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                     Kind* (KyrDeclarativeManifold::*asKind)()) {
    if (manifolds.Size() == 0) return true;
    for (int i = 1; i <= manifolds.Size(); ++i)
      if (!manifolds[i] || !(manifolds[i]->*asKind)()) return true;
    return false;
  }

  /// " Context " the contexts " with type " the sides, then the declarative dump.
  void Dump(KyrOrxOutput& out) const override;
  /// Lets every context go, then the declarative clear.
  void Clear() override;
  /// The declarative links, then the contexts "Context <position>" (integers 0).
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                   KyrListValKyrString* names) const;

 protected:
  explicit KyrContextualManifoldOrx(KyrOrxContainer* container);

 private:
  /// The images made in a run that keeps manifolds: every declarative manifold of `keeping` on
  /// the cells of `images` makes, when `create`, its image on those of `images` that stand on its
  /// own cells, with its contexts carried onto their cells in `liveBody` when it has one per
  /// chosen side (a joint keeps those owned by a bone or a joint fillet), else with the chosen
  /// ones. A null manifold found, a null context, or one that is not contextual raises the
  /// invalid-internal-data error.
  void CreateKeptImages(KyrLiveBody* keeping, KyrLiveBody* liveBody,
                        KyrListPtrKyrCellManifold& images, bool create,
                        const KyrListPtrKyrCellManifold& chosen, const KyrRawCollint& chosenSides,
                        KyrDeclarativeManifoldCarrierBase* agent,
                        KyrListPtrKyrDeclarativeManifold& result);

  KyrListPtrKyrCellManifold contexts_;
  KyrRawCollint sides_;
};
