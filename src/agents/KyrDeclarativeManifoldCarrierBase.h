#pragma once

#include "KyrDeclarativeManifoldAgent.h"

class HashTableAssocHashTable;
class KyrFace;
class KyrHGeometry;
class KyrHashTableWithIntAssoc;

/// The agent that brings the declarative manifolds of the input live bodies over to the output
/// live body after an operator has run: it follows their cell manifolds through the run's journal
/// of cell manifolds to their images, decides which declarative manifolds may be carried as they
/// are (a group of manifolds whose images share parents goes together), asks the declarative
/// implementation of the group for the image declarative manifolds, transfers declarative
/// references across a transformation, and refreshes the contexts of the carried fillets and
/// chamfers. The plain, transformation, duplication and datum carriers derive from it.
///
/// The carrier keeps, for each characteristic geometry (hyper-edges and hyper-vertices) of an
/// input live body, the images created for it and the creation order of each image.
class KyrDeclarativeManifoldCarrierBase : public KyrDeclarativeManifoldAgent {
 public:
  ~KyrDeclarativeManifoldCarrierBase() override;

  // The agent protocol.
  /// Carries the declarative manifolds: 0, or 0x80004005 without manager or output live body.
  long CreateImageManifolds() override;
  /// Writes one journal item from the kept `parents` to the only image (nothing unless there is
  /// exactly one image and a journal); its type comes from the cell follower.
  void AddCellManifoldImage(KyrListPtrKyrCellManifold& parents, KyrListPtrKyrCellManifold& images,
                            int orderType, bool flag) override;
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  /// The follower's shared and modified cells, filtered; true.
  bool GetAdmissibleCells(KyrListPtrKyrCell& cells) override;
  /// True unless `manifold` is in the type-change-allowed list.
  virtual bool IsAllowedToCarryDeclarativeManifold(KyrDeclarativeManifold* manifold);

  /// Removes from `cells` the images of the faces of the type-change-allowed manifolds (not for a
  /// datum carrier, nor without follower or such manifolds).
  void FilterForAdmissibleCells(KyrListPtrKyrCell& cells);
  /// The manifolds that are never carried (the list replaces the former one).
  void SetTypeChangeAllowedDeclarativeManifolds(const KyrListPtrKyrDeclarativeManifold& manifolds);
  /// Parents of images are searched even when every output domain is an input domain.
  void ForceParentSearch() { forceParentSearch_ = true; }
  bool IsParentSearchForced() const { return forceParentSearch_; }
  /// The image declarative manifolds that this carrier created one image at a time.
  const KyrListPtrKyrDeclarativeManifold& GetCarriedDeclarativeManifolds() const {
    return carried_;
  }

  /// The images of `manifold` (order type -2, flag false); the duplication carrier answers its
  /// own reading.
  void GetCellManifoldImageThroughOrderType(KyrCellManifold* manifold,
                                            KyrListPtrKyrCellManifold& images);
  /// The images of every element, without repeats; empty without journal.
  void GetCellManifoldImageThroughOrderType(const KyrListPtrKyrCellManifold& manifolds,
                                            KyrListPtrKyrCellManifold& images);
  /// Appends the last images (other than itself) of a cell manifold that is not in the output.
  void GetCreatedCellManifoldList(KyrCellManifold* manifold, KyrListPtrKyrCellManifold& manifolds);

  // Characteristic geometry images.
  /// The image recorded for `geometry` under `order`; made on `liveBody` and recorded when none.
  KyrHGeometry* GetHGeometryImage(KyrHGeometry* geometry, KyrLiveBody* liveBody, int order);
  /// The same with the creation order of the first of `manifolds` (-1 when there is none or
  /// the order is unknown).
  KyrHGeometry* GetHGeometryImage(KyrHGeometry* geometry, KyrLiveBody* liveBody,
                                  const KyrListPtrKyrCellManifold& manifolds);
  /// Appends every recorded image of `geometry` with its order; makes one (order -2) when none.
  void GetHGeometryImageListWithOrders(KyrHGeometry* geometry, KyrLiveBody* liveBody,
                                       KyrListPtrOf<KyrHGeometry>& images, KyrRawCollint& orders);
  /// Makes sure every characteristic geometry of `input` has an image (order -2) on `output`.
  void CreateHGeometryImages(KyrLiveBody* input, KyrLiveBody* output, KyrOrxJournalList* journal);
  /// The input live body that holds `manifold`, or null.
  KyrLiveBody* GetInputBodyFromDM(KyrDeclarativeManifold* manifold);

 protected:
  explicit KyrDeclarativeManifoldCarrierBase(const char* name);

  /// Grows `group` by the owners of the parents of its images; `images` becomes the images of
  /// the group's cell manifolds (of the group's dimension when it has one).
  void PropagateDeclarativeManifoldsToCarry(KyrListPtrKyrDeclarativeManifold& group,
                                            KyrListPtrKyrCellManifold& images);
  /// Asks the implementation of `parents` for their image declarative manifolds on `images`.
  void CreateImageDeclarativeManifoldsFromManifoldImage(KyrListPtrKyrDeclarativeManifold& parents,
                                                        KyrListPtrKyrCellManifold& images);
  /// Gives the image surface the parent's declarative reference moved by the run's
  /// transformation (one parent, one face image).
  void TransferDeclarativeReference(KyrListPtrKyrDeclarativeManifold& parents,
                                    KyrListPtrKyrCellManifold& images);
  /// Refreshes the contexts of the carried fillets and chamfers.
  void UpdateDeclarativeManifolds();
  /// Appends the image declarative manifolds to the carried ones.
  void AppendCarried(const KyrListPtrKyrDeclarativeManifold& manifolds);

  KyrListPtrKyrDeclarativeManifold typeChangeAllowed_;
  KyrListPtrKyrDeclarativeManifold carried_;
  bool forceParentSearch_ = false;

 private:
  /// Whether the face analyzer confirms that `face` is of its declarative manifold's kind
  /// (fillet or chamfer); then the cell manifolds of the two support sides it answered, in the
  /// manifold's side order, are appended to `side0` and `side1`.
  bool DoesFaceAnalyzerAgreeWithType(KyrFace* face, KyrListPtrKyrCellManifold& side0,
                                     KyrListPtrKyrCellManifold& side1);

  HashTableAssocHashTable* hGeometryImages_ = nullptr;
  KyrHashTableWithIntAssoc* imageOrders_ = nullptr;
};
