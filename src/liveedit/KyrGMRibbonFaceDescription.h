#pragma once

#include "KyrOrxAttribute.h"

class KyrDynFilletRibbon;
class KyrGMChamferFaceSpec;
class KyrGMFilletFaceSpec;
class KyrIOrxObject;
class KyrOrxAttrId;
class KyrOrxAttributeDef;

/// The base of the ribbon face specifications: the attribute a fillet or chamfer operator puts on
/// a ribbon face to say how the face was specified, so that a later live operation can rebuild or
/// reorder the ribbon. Every kind shares the identifier "KyrGMRibbonFaceSpec" (application
/// "NoAppDef"), so a face carries at most one of them. It holds the dynamic ribbon the face came
/// from (not owned) and an activation flag.
class KyrGMRibbonFaceSpec : public KyrOrxAttribute {
 public:
  ~KyrGMRibbonFaceSpec() override;

  /// A specification of no kind: no ribbon, not activated (the registered creation's object).
  KyrGMRibbonFaceSpec();
  /// Secures the shared identifier once and answers the secured marker.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The registered creation: a new specification of no kind.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const { return GetId(); }

  /// A new specification with the same values (owned by the caller); null in the base.
  virtual KyrGMRibbonFaceSpec* Clone() const { return nullptr; }
  virtual KyrGMFilletFaceSpec* GetAsFilletFaceSpec() { return nullptr; }
  virtual KyrGMChamferFaceSpec* GetAsChamferFaceSpec() { return nullptr; }
  virtual void SetRibbon(KyrDynFilletRibbon* ribbon) { ribbon_ = ribbon; }
  virtual KyrDynFilletRibbon* GetRibbon() const { return ribbon_; }
  /// Gives the ribbon through `ribbon` and answers it.
  KyrDynFilletRibbon* GetRibbon(KyrDynFilletRibbon*& ribbon) const { return ribbon = ribbon_; }
  virtual void SetUpToDate(bool on) { upToDate_ = on; }
  virtual bool IsUpToDate() const { return upToDate_; }
  /// Marks the face up to date with its specification (never cleared).
  void SetUpToDateWithSpec() { SetUpToDate(true); }
  bool IsUpToDateWithSpec() const { return IsUpToDate(); }

  /// The ribbon face specification on `object` (a face), null when it has none.
  static KyrGMRibbonFaceSpec* FindOnObject(KyrIOrxObject* object);
  /// Puts `spec` on `object` (which takes a reference on it) in place of the specification the
  /// object carried, which the object releases.
  static void PutOnObject(KyrGMRibbonFaceSpec* spec, KyrIOrxObject* object);
  /// Takes the ribbon face specification of `object` off it, when it has one.
  static void RemoveFromObject(KyrIOrxObject* object);

 protected:
  /// A specification of the class `name` with no ribbon, not activated.
  explicit KyrGMRibbonFaceSpec(const char* name);

 private:
  KyrDynFilletRibbon* ribbon_ = nullptr;
  bool upToDate_ = false;
};
