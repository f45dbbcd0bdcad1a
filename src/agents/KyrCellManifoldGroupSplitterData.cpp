/*
 * Registers a group-carrier agent that remembers a trim-by-thickness operator, and gives neutral
 * answers to the splitting calls. Registration runs once, parent class first, and fills the
 * file-level id and definition shared by all instances. An object gets its operator either
 * directly or through an interface, and the two pointers it keeps are plain references that it
 * does not own. The splitting methods read neither pointer.
 */
#include "KyrCellManifoldGroupSplitterData.h"

#include "KyrBaseUnknown.h"
#include "KyrIPGMTrimByThick.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxItfProtectedServices.h"
#include "KyrTrimByThick.h"

KYR_DEFINE_POOL(KyrCellManifoldGroupSplitterData, kyrorxPoolTEMP, 2)

namespace {
KyrOrxAttrId sId;
const KyrOrxAttributeDef* sDefinition = nullptr;
// Forces registration during static initialisation. It must stay below sId, because objects in one
// source file are initialised in order of declaration.
[[maybe_unused]] const short kSecuredAtLoad =
    KyrCellManifoldGroupSplitterData::KyrOrxAttrIdSecureInit();
}  // namespace

short KyrCellManifoldGroupSplitterData::KyrOrxAttrIdSecureInit() {
  // The static local makes the body run once; later calls just return the stored value, which is
  // the parent's own result.
  static const short marker = [] {
    // The parent registers first, since its id is passed below as the base of this class.
    const short parent = KyrCellManifoldGroupCarrier::KyrOrxAttrIdSecureInit();
    sId.SecureInit("KyrCellManifoldGroupSplitterData", kAgentDomain,
                   &KyrCellManifoldGroupCarrier::GetId(), 1,
                   &KyrCellManifoldGroupSplitterData::CreateAttribute, 0, sDefinition);
    return parent;
  }();
  return marker;
}

const KyrOrxAttrId& KyrCellManifoldGroupSplitterData::GetId() {
  KyrOrxAttrIdSecureInit();
  return sId;
}

const KyrOrxAttributeDef* KyrCellManifoldGroupSplitterData::GetAttributeDef() {
  // Unlike GetId, this does not trigger registration, so it answers null if called before
  // SecureInit has run.
  return sDefinition;
}

KyrOrxAttribute* KyrCellManifoldGroupSplitterData::CreateAttribute() {
  return new KyrCellManifoldGroupSplitterData;
}

KyrCellManifoldGroupSplitterData::KyrCellManifoldGroupSplitterData()
    : KyrCellManifoldGroupCarrier("KyrCellManifoldGroupSplitterData") {}

KyrCellManifoldGroupSplitterData::KyrCellManifoldGroupSplitterData(KyrIPGMTrimByThick* trim)
    : KyrCellManifoldGroupCarrier("KyrCellManifoldGroupSplitterData"),
      trimInterface_(trim),
      trim_(KyrOrxItfProtectedServices::GetHandledObject<KyrTrimByThick>(trim)) {}

KyrCellManifoldGroupSplitterData::KyrCellManifoldGroupSplitterData(KyrTrimByThick* trim)
    : KyrCellManifoldGroupCarrier("KyrCellManifoldGroupSplitterData"), trim_(trim) {}

KyrCellManifoldGroupSplitterData::~KyrCellManifoldGroupSplitterData() {
  trimInterface_ = nullptr;
  trim_ = nullptr;
}

bool KyrCellManifoldGroupSplitterData::CellManifoldMatch(const KyrListPtrKyrCellManifold&,
                                                         const KyrListPtrKyrCellManifold&) {
  return false;
}

int KyrCellManifoldGroupSplitterData::FindBestCellManifoldMatch(
    const KyrListPtrKyrCellManifold&, const KyrListPtrListPOfKyrCellManifold&) {
  return 0;
}

long KyrCellManifoldGroupSplitterData::SortParentLeavesImagesByGroupAndByType(
    const KyrListPtrKyrCellManifold&, KyrListPtrListPOfKyrCellManifold&,
    KyrListPtrListPOfKyrCellManifold&, KyrListPtrListPOfKyrCellManifold&, KyrListPtrListPOfShort&,
    KyrListPtrListPOfShort&, int& count) {
  // The count is zeroed before failing so that the caller never reads a stale number; the output
  // lists are left as they came in.
  count = 0;
  return KYR_E_FAIL;
}

long KyrCellManifoldGroupSplitterData::OrganizeImageByGroup(const KyrListPtrKyrCellManifold&,
                                                            const KyrListValShort*,
                                                            KyrListPtrListPOfKyrCellManifold&,
                                                            KyrListPtrListPOfShort&,
                                                            KyrCellManifoldGroupLayer*) {
  return KYR_E_FAIL;
}
