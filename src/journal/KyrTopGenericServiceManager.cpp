// The generic-naming service manager: the record-mode test, and the members owed until the
// service extensions run and record.

#include "KyrTopGenericServiceManager.h"

#include <cstring>
#include <string>

#include "KyrEnvironment.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxReplayRecord.h"
#include "KyrReadOnce.h"

namespace {
// Whether one of the comma-separated fields of `fields` begins with `name`.
bool HasFieldBeginningWith(const char* fields, const char* name) {
  // Measured once because each field is compared over the same count. An empty `name` gives length
  // 0, and strncmp over 0 characters matches the first field.
  const std::size_t length = std::strlen(name);
  const char* field = fields;
  // A null `fields` skips the loop and answers false. Spaces are skipped only at the start of a
  // field, so "A, CommonEdges" still matches "CommonEdges" in its second field.
  while (field) {
    while (*field == ' ') ++field;
    // A case-sensitive prefix test, not equality: the field "CommonEdges_2" matches "CommonEdges",
    // while "MyCommonEdges" does not. strncmp stops at the terminator, so a last field shorter
    // than `name` is not read past its end.
    if (std::strncmp(field, name, length) == 0) return true;
    const char* comma = std::strchr(field, ',');
    // After the last field there is no comma, and the null pointer ends the loop. A trailing comma
    // leaves `field` on the terminator, which costs one more pass over an empty field.
    field = comma ? comma + 1 : nullptr;
  }
  return false;
}
}  // namespace

// Three tests in a fixed order: replay recording must be required at all, then a keep name that
// selects one of these services turns the mode on, and failing that the environment variable
// decides.
bool KyrTopGenericServiceManager::IsRecordModeON() {
  // This test outranks the others: when it fails, neither the keep name nor the environment
  // variable can turn the mode on.
  if (!KyrOrxReplayRecord::InitIsRequired()) return false;
  if (const char* keep = KyrOrxReplayRecord::GetKeepName()) {
    // One matching pair is enough. With the keep name "Foo, CellNeighbours", "GenService" fails on
    // both fields, then "CellNeighbours" matches the second and the answer is true. A keep name
    // without a match does not answer false; it falls through to the environment variable.
    for (const char* name : {"GenService", "CellNeighbours", "VertexBoundedCells", "CommonEdges"})
      if (HasFieldBeginningWith(keep, name)) return true;
  }
  // Function-local and static, so all callers share one reading. It is reached only when the tests
  // above have not answered, and a variable defined after that first reading goes unnoticed.
  static KyrReadOnce<bool> forceOnce;
  // Only the presence of the variable counts, so a value of "0" turns the mode on as well.
  return forceOnce.Get([] { return KyrGetEnv("TopGenericServiceManager_ForceOp") != nullptr; });
}

// The base is built before the body runs. The extension parameter is unnamed and is not handed to
// the base.
KyrTopGenericServiceManager::KyrTopGenericServiceManager(KyrGeoFactory* factory,
                                                         const KyrTopData* data,
                                                         KyrExtTopGenericServiceManager*)
    : KyrTopMultiResult(true, factory, data, KyrBodyFreezeMode_On) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::KyrTopGenericServiceManager");
}

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_CellNeighboursManager(
    KyrGeoFactory*, const KyrTopData*, KyrBody*, const KyrListPtrKyrCell&,
    const KyrRawCollKyrLONG32*, short) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::Create_CellNeighboursManager");
}

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_CommonEdges(
    KyrGeoFactory*, const KyrTopData*, KyrBody*, const KyrListPtrListPOfKyrTopology&) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::Create_CommonEdges");
}

// The cell list is a non-const reference here, unlike in Create_CellNeighboursManager and
// Create_GrpCellsManager, so the signature allows the caller's list to be changed.
KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_ExpCellsForRepManager(
    KyrGeoFactory*, const KyrTopData*, KyrBody*, KyrListPtrKyrCell&, short, short) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::Create_ExpCellsForRepManager");
}

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_GrpCellsManager(
    KyrGeoFactory*, const KyrTopData*, KyrBody*, const KyrListPtrKyrCell&, unsigned char,
    unsigned char) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::Create_GrpCellsManager");
}

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_IsCandForRepManager(
    KyrGeoFactory*, const KyrTopData*, KyrBody*, KyrCell*, short) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::Create_IsCandForRepManager");
}

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_SelectEdgesFromFacesManager(
    KyrGeoFactory*, const KyrTopData*, KyrBody*, const KyrListPtrKyrFace&, unsigned char,
    unsigned char) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::Create_SelectEdgesFromFacesManager");
}

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_VertexBoundedCells(
    KyrGeoFactory*, const KyrTopData*, KyrBody*, KyrCell*) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::Create_VertexBoundedCells");
}

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create(KyrExtTopGenericServiceManager*) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::Create");
}

void KyrTopGenericServiceManager::GetResult_CellNeighbours(KyrListPtrKyrCell&,
                                                           KyrRawCollKyrLONG32&, unsigned char&) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::GetResult_CellNeighbours");
}

void KyrTopGenericServiceManager::GetResult_CommonEdges(KyrListPtrKyrIPGMTopGNCommonEdgeData&) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::GetResult_CommonEdges");
}

void KyrTopGenericServiceManager::GetResult_GrpCells(KyrListPtrKyrCell&, KyrRawCollKyrLONG32&) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::GetResult_GrpCells");
}

// The one GetResult_ member here that answers by value; the others take non-const references to
// fill. Its name is spelled "IsCan" where the matching Create_ function has "IsCand", so a text
// search for one misses the other.
unsigned char KyrTopGenericServiceManager::GetResult_IsCanForRep() {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::GetResult_IsCanForRep");
}

void KyrTopGenericServiceManager::GetResult_SelectEdgesFromFaces(KyrListPtrKyrCell&) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::GetResult_SelectEdgesFromFaces");
}

void KyrTopGenericServiceManager::GetResult_VertexBoundedCells(
    KyrListPtrKyrOrxBoundedCellGroup&) {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::GetResult_VertexBoundedCells");
}

const KyrOrxVirtualMetaClass* KyrTopGenericServiceManager::GetMetaClass() const {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::GetMetaClass");
}

const char* KyrTopGenericServiceManager::GetOperatorId() const {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::GetOperatorId");
}

void KyrTopGenericServiceManager::RequireDefinitionOfInputAndOutputObjects() {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::RequireDefinitionOfInputAndOutputObjects");
}

KyrExtTopGenericServiceManager* KyrTopGenericServiceManager::GetExtensible() {
  KYR_NOT_YET_BUILT("KyrTopGenericServiceManager::GetExtensible");
}
