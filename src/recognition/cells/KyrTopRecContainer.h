#pragma once

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCell;
class KyrEdge;
class KyrExtTopOperator;
class KyrFace;
class KyrGeoFactory;
class KyrLiveBody;
class KyrMathDirection;
class KyrMathVector;
class KyrRecognizerContext;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrTopDecSki;
class KyrTopOpInError;
class KyrTopPpgCyl;
class KyrTopPpgDrf;
class KyrTopPpgDrp;
class KyrTopPpgDsk;
class KyrTopPpgExt;
class KyrTopPpgFac;
class KyrTopPpgPln;
class KyrTopPpgPrf;
class KyrTopPpgTab;
class KyrTopRecContext;
class KyrTopRecEdg;
class KyrTopRecFac;
class KyrTopRecObj;
class KyrTopRecSki;
class KyrTopRecVtx;
class KyrTopRecWir;
class KyrVertex;

/// The store of one extrusion recognition run: it owns every recognition object, skin and
/// propagator of the run and deletes them with itself; it finds the object of a cell through an
/// 8-byte datum put on the cell under a key of its own (one per cell dimension, unique to the
/// container); it classifies the face objects by surface kind; it carries the run's inputs and
/// tolerances (resolution, internal tolerance, angular tolerance, the recognizer's tolerances).
///
/// Errors: "TopOpIntInvalidInput" (51) for a second operator, a skin type out of range, a
/// classification made twice, a null error handed to ReportError; "TopOpIntBadTopology" (15)
/// for a cell registered twice or with an object of the wrong kind, an index out of range.
/// Null arguments are null reports and give null.
class KyrTopRecContainer {
 public:
  /// The store of the run on `shell` of `body` (all four required: null reports otherwise).
  KyrTopRecContainer(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body, KyrShell* shell);
  virtual ~KyrTopRecContainer();
  KyrTopRecContainer(const KyrTopRecContainer&) = delete;
  KyrTopRecContainer& operator=(const KyrTopRecContainer&) = delete;
  KYR_DECLARE_POOL();

  /// Releases the data put on the cells.
  virtual void RemoveCellKeys();
  /// Deletes every owned object and empties every list.
  virtual void DeleteAll();

  void SetOperator(KyrExtTopOperator* op);
  KyrExtTopOperator* GetOperator() const { return operator_; }
  void SetContext(KyrTopRecContext* context) { context_ = context; }
  KyrTopRecContext* GetContext() const { return context_; }
  void SetExtrusionDirection(KyrMathDirection* direction) { direction_ = direction; }
  KyrMathDirection* GetExtrusionDirection() const { return direction_; }
  void SetExternalAllowed(bool allowed) { externalAllowed_ = allowed; }
  bool IsExternalAllowed() const { return externalAllowed_; }
  void SetRecognizerContext(KyrRecognizerContext* context);
  bool HasRecognizerContext() const { return recognizerContext_ != nullptr; }

  // Creators.
  KyrTopRecFac* CreateRecFac(KyrFace* face);
  KyrTopRecFac* GetOrCreateRecFac(KyrFace* face, bool* created = nullptr);
  KyrTopRecEdg* GetOrCreateRecEdg(KyrEdge* edge, bool* created = nullptr);
  KyrTopRecVtx* GetOrCreateRecVtx(KyrVertex* vertex, bool* created = nullptr);
  KyrTopRecWir* GetOrCreateRecWir(const KyrListPtrOf<KyrTopRecEdg>& edges, bool* created = nullptr);
  /// A new main skin of type 0, 2, 3 or 6; null (null report) when one has the same faces.
  KyrTopRecSki* CreateSkin(const KyrListPtrOf<KyrTopRecFac>& faces, unsigned type);
  /// The main skin with the same faces, else a new one of type 0, 2, 3 or 4.
  KyrTopRecSki* GetOrCreateSkin(const KyrListPtrOf<KyrTopRecFac>& faces, bool* created,
                                unsigned type);
  KyrTopRecSki* GetOrCreateSkin4(const KyrListPtrOf<KyrTopRecFac>& faces, bool* created);
  KyrTopRecSki* GetOrCreateSkin5(const KyrListPtrOf<KyrTopRecFac>& faces, bool* created);
  KyrTopDecSki* CreateDecSki(const KyrListPtrOf<KyrTopRecFac>& faces);
  KyrTopPpgPln* CreatePpgPln(KyrTopRecFac* face);
  KyrTopPpgCyl* CreatePpgCyl(KyrTopRecFac* face);
  KyrTopPpgTab* CreatePpgTab(KyrTopRecFac* face);
  KyrTopPpgDrf* CreatePpgDrf(KyrTopRecFac* face);
  KyrTopPpgDsk* CreatePpgDsk(KyrTopRecFac* face);
  KyrTopPpgPrf* CreatePpgPrf(KyrTopRecFac* face);
  KyrTopPpgDrp* CreatePpgDrp(KyrTopRecSki* skin);

  // Look-up and classification.
  void RegisterRecObj(KyrCell* cell, KyrTopRecObj* object);
  KyrTopRecObj* GetRecObjOfCell(KyrCell* cell) const;
  KyrCell* GetCell(KyrTopRecObj* object) const;
  void GetRecFacs(const KyrListPtrKyrFace& faces, KyrListPtrOf<KyrTopRecFac>& objects) const;
  void GetFaces(const KyrListPtrOf<KyrTopRecFac>& objects, KyrListPtrKyrFace& faces) const;
  void ClassifyAllFaces();
  void ClassifyFaces(const KyrListPtrKyrFace& faces);
  bool IsInExtrusionPropagator(KyrTopRecFac* face) const;
  bool IsInDiskPropagator(KyrTopRecFac* face) const;
  /// The direction of each extrusion propagator that contains `face`, when it has one.
  void GetExtrusionDirectionsOfFace(KyrTopRecFac* face, KyrListPtrOf<KyrMathVector>& out) const;
  KyrTopRecSki* FindSkin4ContainingFaces(const KyrListPtrOf<KyrTopRecFac>& faces) const;
  /// A warning of the operator when its warning mode is 701; raised otherwise.
  void ReportError(KyrTopOpInError* error) const;

  // Accessors (indices from 1; out of range "TopOpIntBadTopology").
  int GetNbRecFacs() const { return faces_.Size(); }
  KyrTopRecFac* GetRecFac(int i) const;
  int GetNbRecWirs() const { return wires_.Size(); }
  KyrTopRecWir* GetRecWir(int i) const;
  int GetNbSkins() const { return skins_.Size(); }
  KyrTopRecSki* GetSkin(int i) const;
  int GetNbDecSkis() const { return decorationSkins_.Size(); }
  KyrTopDecSki* GetDecSki(int i) const;
  int GetNbSkins4() const { return skins4_.Size(); }
  KyrTopRecSki* GetSkin4(int i) const;
  int GetNbSkins5() const { return skins5_.Size(); }
  KyrTopRecSki* GetSkin5(int i) const;
  int GetNbPpgExt() const;
  KyrTopPpgExt* GetPpgExt(int i) const;
  int GetNbPpgDrp() const { return drpPpgs_.Size(); }
  KyrTopPpgDrp* GetPpgDrp(int i) const;
  int GetNbPpgDsk() const { return dskPpgs_.Size(); }
  KyrTopPpgDsk* GetPpgDsk(int i) const;
  int GetNbPpgPrf() const { return prfPpgs_.Size(); }
  KyrTopPpgPrf* GetPpgPrf(int i) const;
  int GetNbPlanarFaces() const { return planar_.Size(); }
  KyrTopRecFac* GetPlanarFace(int i) const;
  int GetNbCylindricalFaces() const { return cylindrical_.Size(); }
  KyrTopRecFac* GetCylindricalFace(int i) const;
  int GetNbTabulatedFaces() const { return tabulated_.Size(); }
  KyrTopRecFac* GetTabulatedFace(int i) const;
  int GetNbConicalFaces() const { return conical_.Size(); }
  KyrTopRecFac* GetConicalFace(int i) const;
  int GetNbDraftedFaces() const { return drafted_.Size(); }
  KyrTopRecFac* GetDraftedFace(int i) const;

  KyrBody* GetBody() const { return body_; }
  KyrLiveBody* GetLiveBody() const { return liveBody_; }
  KyrShell* GetShell() const;
  KyrGeoFactory* GetGeoFactory() const;
  KyrTopData* GetTopData() const { return data_; }
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }
  int GetDumpLevel() const { return dumpLevel_; }
  double GetResolution() const { return resolution_; }
  double GetInternalTol() const { return internalTol_; }
  double GetAngularTol() const { return angularTol_; }
  double GetRecognizerLinearTol() const;
  double GetRecognizerAngularTol() const;
  static double GetCoarseAngularTol();
  static double GetPerpAngularTol();

  /// Prints the container and its objects when the dump level is 1 to 9.
  void Dump() const;

 private:
  template <typename T>
  T* Append(KyrListPtrOf<T>& list, T* object);

  KyrBody* body_ = nullptr;
  KyrLiveBody* liveBody_ = nullptr;
  KyrShell* shell_ = nullptr;
  KyrRecognizerContext* recognizerContext_ = nullptr;
  KyrTopRecContext* context_ = nullptr;
  KyrExtTopOperator* operator_ = nullptr;
  KyrMathDirection* direction_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  KyrTopData* data_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  double resolution_ = 0.0;
  double internalTol_ = 0.0;
  double angularTol_ = 0.0;
  double recognizerLinearTol_ = 0.0;
  double recognizerAngularTol_ = 0.0;
  bool externalAllowed_ = false;

  KyrListPtrOf<KyrTopRecVtx> vertices_;
  KyrListPtrOf<KyrTopRecEdg> edges_;
  KyrListPtrOf<KyrTopRecFac> faces_;
  KyrListPtrOf<KyrTopRecWir> wires_;
  KyrListPtrOf<KyrTopRecSki> skins_;
  KyrListPtrOf<KyrTopDecSki> decorationSkins_;
  KyrListPtrOf<KyrTopRecSki> skins4_;
  KyrListPtrOf<KyrTopRecSki> skins5_;
  KyrListPtrOf<KyrTopPpgPln> plnPpgs_;
  KyrListPtrOf<KyrTopPpgCyl> cylPpgs_;
  KyrListPtrOf<KyrTopPpgTab> tabPpgs_;
  KyrListPtrOf<KyrTopPpgDrf> drfPpgs_;
  KyrListPtrOf<KyrTopPpgDrp> drpPpgs_;
  KyrListPtrOf<KyrTopPpgDsk> dskPpgs_;
  KyrListPtrOf<KyrTopPpgPrf> prfPpgs_;
  KyrListPtrOf<KyrTopRecFac> planar_;
  KyrListPtrOf<KyrTopRecFac> cylindrical_;
  KyrListPtrOf<KyrTopRecFac> tabulated_;
  KyrListPtrOf<KyrTopRecFac> conical_;
  KyrListPtrOf<KyrTopRecFac> drafted_;

  int dumpLevel_ = 0;
  int keys_[3] = {0, 0, 0};
  bool keysUsed_ = false;
};
