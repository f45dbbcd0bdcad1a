#pragma once

#include "KyrListTypes.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxPool.h"

class KyrOrxAttrId;
class KyrOrxHashTableWithAssoc;
struct KyrOrxAttributeDef;

/// The attribute that the draft manifold creators put on a draft manifold to keep their data
/// with it: a flag, short values and cell manifolds (not owned). Its identifier is
/// "KyrOrxAttrDraftManifold" of the domain "KyrOrxDefAttrDraftManifold".
class KyrOrxDefAttrDraftManifold : public KyrOrxAttribute {
 public:
  KYR_DECLARE_POOL();

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  const KyrOrxAttrId& GetOrxAttrId() const { return GetId(); }

  /// Flag 0, empty lists.
  KyrOrxDefAttrDraftManifold();
  ~KyrOrxDefAttrDraftManifold() override;

  unsigned char GetFlag() const { return flag_; }
  void SetFlag(unsigned char flag) { flag_ = flag; }
  void GetShortList(KyrListValShort& values) const { values = shorts_; }
  void SetShortList(const KyrListValShort& values) { shorts_ = values; }
  void GetCellManifoldList(KyrListPtrKyrCellManifold& manifolds) const { manifolds = manifolds_; }
  void SetCellManifoldList(const KyrListPtrKyrCellManifold& manifolds) { manifolds_ = manifolds; }

 private:
  unsigned char flag_ = 0;
  KyrListValShort shorts_;
  KyrListPtrKyrCellManifold manifolds_;
};

/// For each extrusion primitive (a key, not owned), six face lists around it (owned): support,
/// support decoration, clog, clog decoration, exit and exit decoration faces. A setter copies
/// the faces into the primitive's list of that table (made on first use, replaced afterwards;
/// nothing for a null primitive); a getter copies the list out and answers true, or answers
/// false and leaves the output alone when the primitive has none in that table.
class KyrOrxExtrPrimFaceListAssociation {
 public:
  KYR_DECLARE_POOL();
  KyrOrxExtrPrimFaceListAssociation();
  ~KyrOrxExtrPrimFaceListAssociation();
  KyrOrxExtrPrimFaceListAssociation(const KyrOrxExtrPrimFaceListAssociation&) = delete;
  KyrOrxExtrPrimFaceListAssociation& operator=(const KyrOrxExtrPrimFaceListAssociation&) = delete;

  void SetSupportFaces(const void* primitive, const KyrListPtrKyrFace& faces);
  bool GetSupportFaces(const void* primitive, KyrListPtrKyrFace& faces) const;
  void SetSupportDecoFaces(const void* primitive, const KyrListPtrKyrFace& faces);
  bool GetSupportDecoFaces(const void* primitive, KyrListPtrKyrFace& faces) const;
  void SetClogFaces(const void* primitive, const KyrListPtrKyrFace& faces);
  bool GetClogFaces(const void* primitive, KyrListPtrKyrFace& faces) const;
  void SetClogDecoFaces(const void* primitive, const KyrListPtrKyrFace& faces);
  bool GetClogDecoFaces(const void* primitive, KyrListPtrKyrFace& faces) const;
  void SetExitFaces(const void* primitive, const KyrListPtrKyrFace& faces);
  bool GetExitFaces(const void* primitive, KyrListPtrKyrFace& faces) const;
  void SetExitDecoFaces(const void* primitive, const KyrListPtrKyrFace& faces);
  bool GetExitDecoFaces(const void* primitive, KyrListPtrKyrFace& faces) const;

 private:
  enum Table { kSupport, kSupportDeco, kClog, kClogDeco, kExit, kExitDeco, kTables };
  void Set(Table table, const void* primitive, const KyrListPtrKyrFace& faces);
  bool Get(Table table, const void* primitive, KyrListPtrKyrFace& faces) const;

  KyrOrxHashTableWithAssoc* tables_[kTables];
};
