#pragma once

#include "KyrListTypes.h"
#include "KyrManifoldOrx.h"

class KyrBoneChamfer;
class KyrBoneFillet;
class KyrBoneManifold;
class KyrButtonManifold;
class KyrCloneManager;
class KyrConeManifold;
class KyrContextualManifold;
class KyrCylinderManifold;
class KyrDatumManifold;
class KyrDatumManifoldOrx;
class KyrDeclarativeManifoldAgent;
class KyrDeclarativeManifoldCarrierBase;
class KyrDraftManifold;
class KyrGeometricManifold;
class KyrJointChamfer;
class KyrJointFillet;
class KyrJointManifold;
class KyrPlaneManifold;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrSphereManifold;
class KyrSubdivisionManifold;
class KyrTorusManifold;

/// The abstract implementation base of every declarative kind: the representation (the cell
/// manifolds of the feature, each owned by at most one declarative manifold), the update status
/// that tells up-to-date features from stale ones, the debug colouring of the representation's
/// cells, the casts of the declarative interface (null here; each kind answers its own), and
/// the default creation of image manifolds, which makes datum manifolds.
///
/// Update status: 1 initial, 2 confirmed up to date, -1 not up to date, -2 impacted, -3 a draft
/// image that failed its check; up to date means positive.
///
/// Errors: the default image creation over several image cell manifolds raises the
/// invalid-internal-data error on a missing body or a propagated cell manifold owned elsewhere.
class KyrDeclarativeManifoldOrx : public KyrManifoldOrx {
  KYR_VQ_DECLARE_META();

 public:
  ~KyrDeclarativeManifoldOrx() override;

  /// The object's declarative interface, null when it has none.
  KyrDeclarativeManifold* GetDeclarativeInterface() const;

  // Virtual operations of the declarative base.
  /// A copy of the representation appended to `manifolds`.
  void GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) override;
  /// The manifold's own interface.
  KyrDeclarativeManifold* GetAsDeclarativeManifold() override;
  virtual KyrDatumManifold* GetAsDatumManifold();
  virtual KyrContextualManifold* GetAsContextualManifold();
  virtual KyrBoneManifold* GetAsBoneManifold();
  virtual KyrBoneFillet* GetAsBoneFillet();
  virtual KyrJointFillet* GetAsJointFillet();
  virtual KyrJointChamfer* GetAsJointChamfer();
  virtual KyrGeometricManifold* GetAsGeometricManifold();
  virtual KyrSubdivisionManifold* GetAsSubdivisionManifold();
  virtual KyrPlaneManifold* GetAsPlaneManifold();
  virtual KyrCylinderManifold* GetAsCylinderManifold();
  virtual KyrSphereManifold* GetAsSphereManifold();
  virtual KyrConeManifold* GetAsConeManifold();
  virtual KyrTorusManifold* GetAsTorusManifold();
  virtual KyrBoneChamfer* GetAsBoneChamfer();
  virtual KyrDraftManifold* GetAsDraftManifold();
  virtual KyrButtonManifold* GetAsButtonManifold();
  virtual KyrJointManifold* GetAsJointManifold();
  /// True: the joint kinds override.
  virtual bool CanCreateImage(KyrDeclarativeManifoldAgent* agent);
  /// The default image creation ("Declarative Creation"): `result` is emptied; one image cell
  /// manifold gives one datum manifold of `liveBody` over it (appended even when null); none
  /// gives nothing; several are grouped by face propagation into datum manifolds.
  virtual void CreateImageManifolds(KyrLiveBody* liveBody,
                                    KyrListPtrKyrDeclarativeManifold& antecedents,
                                    KyrListPtrKyrCellManifold& images,
                                    KyrDeclarativeManifoldCarrierBase* agent,
                                    KyrListPtrKyrDeclarativeManifold& result);
  /// The debug colour of the kind's cells: (15, 0, 0) here.
  virtual void GetDebugColor(int& red, int& green, int& blue);
  /// Sets the representation to `manifolds` without null entries: former cell manifolds lose
  /// their owner, each new one leaves its former owner's representation and names this one.
  virtual void SetCellManifolds(const KyrListPtrKyrCellManifold& manifolds);

  // Non-virtual members.
  int GetUpdateStatus() const { return status_; }
  bool IsUpToDate() const { return status_ > 0; }
  /// -1 unless the status is already negative.
  void SetNotUpToDate() {
    if (status_ >= 0) status_ = -1;
  }
  void SetUpdateStatus(int status) { status_ = status; }
  /// Colours the cells of the representation with GetDebugColor, unless the debug setting
  /// "KyrDeclMF_NoColor" reads "Yes" (debugging available) or the run is a test scenario.
  void SetDebugColorOnCells();
  /// Appends the representation's cell manifolds to `manifolds` (the interface's query).
  void GetCellManifolds(KyrListPtrKyrCellManifold& manifolds) const;
  /// Appends the cells of each cell manifold of the representation, in order.
  void GetCells(KyrListPtrKyrCell& cells) const;
  /// Gives `target` (when not null) the manager's images of the representation, in order.
  void CopyCellManifoldsTo(KyrCloneManager& manager, KyrDeclarativeManifoldOrx* target);
  /// True when the representation is not empty and the manager maps each of its cell
  /// manifolds onto itself.
  bool IsClonedOntoItself(KyrCloneManager& manager) const;
  /// An empty datum manifold in the root container of this manifold's factory, null (with a
  /// null report) when it cannot be made.
  KyrDatumManifoldOrx* CreateDatumCopy() const;
  /// CreateImageManifolds with null results dropped; when nothing was made and
  /// `noDefault` is false, the default image creation of this base.
  void CreateImageManifoldsWithDefault(KyrLiveBody* liveBody,
                                       KyrListPtrKyrDeclarativeManifold& antecedents,
                                       KyrListPtrKyrCellManifold& images,
                                       KyrDeclarativeManifoldCarrierBase* agent,
                                       KyrListPtrKyrDeclarativeManifold& result, bool noDefault);
  /// True when a face of `manifolds` lies on a surface of one of this manifold's faces.
  bool SharesSupportWith(const KyrListPtrKyrCellManifold& manifolds) const;
  /// The reference kept by the declarative-reference attribute of `object`, or null.
  static KyrIOrxObject* GetDeclarativeReference(KyrOrxObject* object);
  /// The level `configuration` gives the behaviour `name`; the current level without a
  /// configuration.
  static int ConfigurationLevel(KyrSoftwareConfiguration* configuration, const char* name);

  /// The box of the representation, from the last cell manifold to the first, into `box`.
  void GetBoundingBox(KyrMathBox& box) override;
  /// The representation as linked objects "Rep <position>" (integers 0), then the locations of
  /// the owned local specifications.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                   KyrListValKyrString* names) const;
  /// " <class>_<tag> Rep=<representation>" and a new line.
  void Dump(KyrOrxOutput& out) const override;

  // Stream records (KyrManifoldRecords.cpp).
  /// The represented cell manifolds (the "Rep" references of the records), in order.
  void GetRepresentedCellManifolds(KyrListPtrKyrCellManifold& manifolds) const;
  /// Sets the represented cell manifolds (SetCellManifolds: null entries dropped).
  void SetRepresentedCellManifolds(const KyrListPtrKyrCellManifold& manifolds);
  /// Empties the representation (its cell manifolds lose their owner), then the platform clear.
  void Clear() override;

 protected:
  explicit KyrDeclarativeManifoldOrx(KyrOrxContainer* container);
  /// The answer of a manifold to a transformation it cannot survive: a datum manifold in this
  /// object's factory over the manager's images of the representation, its interface returned.
  /// Throws the model error 0x20002 when no datum can be made.
  KyrIOrxObject* CreateTransformedDatum(KyrCloneManager& manager);

 private:
  KyrListPtrKyrCellManifold representation_;
  int status_ = 1;
};
