/*
 * Registers a group-carrier agent that organises the images of cell manifolds by group through a
 * helper algorithm object. Each instance owns one helper, created with a pointer back to the
 * instance and deleted with it. Organising tries the helper first and falls back on the base
 * carrier when the helper hands the work over, while context images go to the helper alone.
 */
#include "KyrCellManifoldGroupSplitterSCrt.h"

#include "KyrCellManifoldGroupSplitterSCrtUtilities.h"
#include "KyrOrxAttrId.h"

KYR_DEFINE_POOL(KyrCellManifoldGroupSplitterSCrt, kyrorxPoolTEMP, 2)

namespace {
KyrOrxAttrId sId;
const KyrOrxAttributeDef* sDefinition = nullptr;
// Runs registration at load time; sId has to be declared above it so that it is constructed first.
[[maybe_unused]] const short kSecuredAtLoad =
    KyrCellManifoldGroupSplitterSCrt::KyrOrxAttrIdSecureInit();
}  // namespace

short KyrCellManifoldGroupSplitterSCrt::KyrOrxAttrIdSecureInit() {
  static const short marker = [] {
    // The base carrier's id must be registered before it is named as parent in the call below.
    const short parent = KyrCellManifoldGroupCarrier::KyrOrxAttrIdSecureInit();
    sId.SecureInit("KyrCellManifoldGroupSplitterSCrt", kAgentDomain,
                   &KyrCellManifoldGroupCarrier::GetId(), 1,
                   &KyrCellManifoldGroupSplitterSCrt::CreateAttribute, 0, sDefinition);
    return parent;
  }();
  return marker;
}

const KyrOrxAttrId& KyrCellManifoldGroupSplitterSCrt::GetId() {
  KyrOrxAttrIdSecureInit();
  return sId;
}

const KyrOrxAttributeDef* KyrCellManifoldGroupSplitterSCrt::GetAttributeDef() {
  return sDefinition;
}

KyrOrxAttribute* KyrCellManifoldGroupSplitterSCrt::CreateAttribute() {
  // Objects made through the attribute system start with mode 0.
  return new KyrCellManifoldGroupSplitterSCrt(0);
}

KyrCellManifoldGroupSplitterSCrt::KyrCellManifoldGroupSplitterSCrt(int mode)
    : KyrCellManifoldGroupCarrier("KyrCellManifoldGroupSplitterSCrt"),
      algorithm_(new KyrCellManifoldGroupSplitterSCrtUtilities(this, true)),
      mode_(static_cast<unsigned char>(mode)) {}

KyrCellManifoldGroupSplitterSCrt::~KyrCellManifoldGroupSplitterSCrt() { delete algorithm_; }

KyrDeclarativeManifoldAgent* KyrCellManifoldGroupSplitterSCrt::Clone() {
  // Only the mode carries over. The clone builds its own helper bound to itself, so the two
  // objects can be deleted independently.
  return new KyrCellManifoldGroupSplitterSCrt(mode_);
}

long KyrCellManifoldGroupSplitterSCrt::OrganizeImageByGroup(
    const KyrListPtrKyrCellManifoldGroup& groups, const KyrListPtrKyrCellManifold& images,
    const KyrListValShort* types, const KyrListPtrKyrCellManifoldGroup& sons,
    KyrListPtrListPOfKyrCellManifold& organisedImages, KyrListPtrListPOfShort& organisedTypes,
    KyrListPtrListPOfKyrCellManifoldGroup& organisedSons, KyrCellManifoldGroupLayer* layer) {
  // Starts false, so the helper's status is final unless it raises the flag; once raised, that
  // status is dropped and the base carrier's answer is returned.
  bool handedOver = false;
  const long status = algorithm_->Organize(groups, images, types, &sons, organisedImages,
                                           organisedTypes, &organisedSons, layer, handedOver);
  if (!handedOver) return status;
  // The class qualification is essential: an unqualified call would dispatch back to this override
  // and recurse.
  return KyrCellManifoldGroupCarrier::OrganizeImageByGroup(groups, images, types, sons,
                                                           organisedImages, organisedTypes,
                                                           organisedSons, layer);
}

long KyrCellManifoldGroupSplitterSCrt::ManageContextImages(KyrListPtrKyrCellManifoldGroup groups,
                                                           KyrListPtrKyrCellManifold& images,
                                                           KyrListValShort& types,
                                                           bool& typesUsable,
                                                           bool& contextsUnchanged, bool&) {
  // The group list is this method's own copy, whereas images, types and the two named flags are
  // the caller's. The unnamed last flag is not written, so it keeps the value the caller gave it.
  return algorithm_->ManageContextImages(groups, images, types, typesUsable, contextsUnchanged);
}
