/*
 * Secures the identifier of the draft manifold attribute and keeps the face lists of extrusion
 * primitives. The identifier and its definition sit in two file-level variables that
 * KyrOrxAttrIdSecureInit fills once, and both static accessors go through it before they read
 * them. The face lists sit in one hash table per value of Table, keyed by the primitive's address.
 * The public setters and getters are generated by a macro and end in the shared Set and Get.
 */
#include "KyrOrxDefAttrDraftManifold.h"

#include "KyrOrxAttrId.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxnull.h"

namespace {
// Must stay above gSecuredAtLoad: dynamic initialisation within one file follows the order of
// definition, so the identifier is constructed before it is secured.
KyrOrxAttrId sDraftId;
const KyrOrxAttributeDef* sDraftDef = nullptr;
}  // namespace

KYR_DEFINE_POOL(KyrOrxDefAttrDraftManifold, kyrorxPoolTEMP, 8)
KYR_DEFINE_POOL(KyrOrxExtrPrimFaceListAssociation, kyrorxPoolTEMP, 4)

short KyrOrxDefAttrDraftManifold::KyrOrxAttrIdSecureInit() {
  // The static local runs the lambda on the first call and later calls return the stored marker,
  // so the identifier is secured once even when several threads make the first call together.
  static const short marker = [] {
    sDraftId.SecureInit(
        "KyrOrxAttrDraftManifold", "KyrOrxDefAttrDraftManifold",
        KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
        [] { return static_cast<KyrOrxAttribute*>(new KyrOrxDefAttrDraftManifold); }, 0,
        sDraftDef);
    return KyrOrxAttrId::kRootMarker;
  }();
  return marker;
}

namespace {
// The identifier is secured when the library is loaded.
[[maybe_unused]] const short gSecuredAtLoad = KyrOrxDefAttrDraftManifold::KyrOrxAttrIdSecureInit();
}  // namespace

const KyrOrxAttrId& KyrOrxDefAttrDraftManifold::GetId() {
  KyrOrxAttrIdSecureInit();
  return sDraftId;
}

const KyrOrxAttributeDef* KyrOrxDefAttrDraftManifold::GetAttributeDef() {
  KyrOrxAttrIdSecureInit();
  return sDraftDef;
}

KyrOrxDefAttrDraftManifold::KyrOrxDefAttrDraftManifold()
    : KyrOrxAttribute("KyrOrxAttrDraftManifold") {}

KyrOrxDefAttrDraftManifold::~KyrOrxDefAttrDraftManifold() = default;

// The face lists of extrusion primitives.

KyrOrxExtrPrimFaceListAssociation::KyrOrxExtrPrimFaceListAssociation() {
  for (KyrOrxHashTableWithAssoc*& table : tables_) table = new KyrOrxHashTableWithAssoc();
}

KyrOrxExtrPrimFaceListAssociation::~KyrOrxExtrPrimFaceListAssociation() {
  // The tables hold the lists as untyped pointers, so the lists have to be cast back and deleted
  // here, before RemoveAll drops the last pointers to them.
  for (KyrOrxHashTableWithAssoc*& table : tables_) {
    for (int i = 0; i < table->Size(); ++i)
      delete static_cast<KyrListPtrKyrFace*>(table->GetAssoc(i));
    table->RemoveAll();
    delete table;
    table = nullptr;
  }
}

void KyrOrxExtrPrimFaceListAssociation::Set(Table table, const void* primitive,
                                            const KyrListPtrKyrFace& faces) {
  if (!primitive) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  auto* key = const_cast<void*>(primitive);
  // A list already held is overwritten in place: the table keeps its entry and its pointer, and no
  // second list is allocated for the same primitive.
  if (auto* held = static_cast<KyrListPtrKyrFace*>(tables_[table]->LocateAssoc(key))) {
    *held = faces;
    return;
  }
  tables_[table]->Insert(key, new KyrListPtrKyrFace(faces));
}

bool KyrOrxExtrPrimFaceListAssociation::Get(Table table, const void* primitive,
                                            KyrListPtrKyrFace& faces) const {
  auto* held = static_cast<KyrListPtrKyrFace*>(
      tables_[table]->LocateAssoc(const_cast<void*>(primitive)));
  if (!held) return false;
  faces = *held;
  return true;
}

#define KYR_FACE_LIST_MEMBERS(Name, table)                                                    \
  void KyrOrxExtrPrimFaceListAssociation::Set##Name(const void* primitive,                   \
                                                    const KyrListPtrKyrFace& faces) {        \
    Set(table, primitive, faces);                                                             \
  }                                                                                           \
  bool KyrOrxExtrPrimFaceListAssociation::Get##Name(const void* primitive,                   \
                                                    KyrListPtrKyrFace& faces) const {        \
    return Get(table, primitive, faces);                                                      \
  }

KYR_FACE_LIST_MEMBERS(SupportFaces, kSupport)
KYR_FACE_LIST_MEMBERS(SupportDecoFaces, kSupportDeco)
KYR_FACE_LIST_MEMBERS(ClogFaces, kClog)
KYR_FACE_LIST_MEMBERS(ClogDecoFaces, kClogDeco)
KYR_FACE_LIST_MEMBERS(ExitFaces, kExit)
KYR_FACE_LIST_MEMBERS(ExitDecoFaces, kExitDeco)
