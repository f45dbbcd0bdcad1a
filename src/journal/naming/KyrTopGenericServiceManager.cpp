// The generic-naming service manager: the record-mode test, the creators that make a service's
// extension and the manager on it, and the members that forward to the extension.

#include "KyrTopGenericServiceManager.h"

#include <cstring>
#include <string>

#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopCellNeighboursManager.h"
#include "KyrExtTopCommonEdgesManager.h"
#include "KyrExtTopExpCellsForRepManager.h"
#include "KyrExtTopGenericServiceManager.h"
#include "KyrExtTopGrpCellsManager.h"
#include "KyrExtTopIsCandForRepManager.h"
#include "KyrExtTopSelectEdgesFromFacesManager.h"
#include "KyrExtTopVertexBoundedCellsManager.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopExtensionOutput.h"
#include "KyrOrxReplayRecord.h"
#include "KyrReadOnce.h"

namespace {
// Whether one of the comma-separated fields of `fields` begins with `name`.
bool HasFieldBeginningWith(const char* fields, const char* name) {
  const std::size_t length = std::strlen(name);
  const char* field = fields;
  while (field) {
    while (*field == ' ') ++field;
    if (std::strncmp(field, name, length) == 0) return true;
    const char* comma = std::strchr(field, ',');
    field = comma ? comma + 1 : nullptr;
  }
  return false;
}
}  // namespace

bool KyrTopGenericServiceManager::IsRecordModeON() {
  if (!KyrOrxReplayRecord::InitIsRequired()) return false;
  if (const char* keep = KyrOrxReplayRecord::GetKeepName()) {
    for (const char* name : {"GenService", "CellNeighbours", "VertexBoundedCells", "CommonEdges"})
      if (HasFieldBeginningWith(keep, name)) return true;
  }
  static KyrReadOnce<bool> forceOnce;
  return forceOnce.Get([] { return KyrGetEnv("TopGenericServiceManager_ForceOp") != nullptr; });
}

KyrTopGenericServiceManager::KyrTopGenericServiceManager(KyrGeoFactory* factory,
                                                         const KyrTopData* data,
                                                         KyrExtTopGenericServiceManager* extension)
    : KyrTopMultiResult(true, factory, data, KyrBodyFreezeMode_On, extension,
                        extension ? extension->GetServiceOperatorId() : nullptr) {}

namespace {

// The common end of the creators: the manager on `extension` (whose reference it takes), told
// to the extension as its operator. A missing extension is a null report and answers null; an
// error of the platform while the manager is made deletes it and goes on to the caller.
template <class MakeManager>
KyrTopGenericServiceManager* OnExtension(KyrExtTopGenericServiceManager* extension,
                                         MakeManager makeManager) {
  if (!extension) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrTopGenericServiceManager* manager = nullptr;
  try {
    manager = makeManager(extension);
    if (!manager) {
      extension->Release();
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    extension->SetOperator(manager);
  } catch (KyrError&) {
    if (manager) manager->Release();
    throw;
  }
  return manager;
}

// Whether the inputs every creator needs are there; a null report otherwise.
bool HasCommonInputs(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body) {
  if (factory && data && body) return true;
  KyrOrxnull(__FILE__, __LINE__);
  return false;
}

}  // namespace

// The creators below share one shape: the common inputs and the service's own requirement, the
// extension asking the question, then the manager on it.
#define KYR_GN_MANAGER_ON(extension)                                           \
  OnExtension((extension), [&](KyrExtTopGenericServiceManager* ext) {          \
    return new KyrTopGenericServiceManager(factory, data, ext);                \
  })

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_CellNeighboursManager(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body, const KyrListPtrKyrCell& cells,
    const KyrRawCollKyrLONG32* orientations, short mode) {
  if (!HasCommonInputs(factory, data, body)) return nullptr;
  if (cells.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrRawCollint given;
  if (orientations)
    for (int i = 1; i <= orientations->Size(); ++i) given.Append((*orientations)[i]);
  return KYR_GN_MANAGER_ON(new KyrExtTopCellNeighboursManager(
      factory, data, "GenService_CellNeighbours", body, cells, given, mode));
}

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_CommonEdges(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
    const KyrListPtrListPOfKyrTopology& lists) {
  if (!HasCommonInputs(factory, data, body)) return nullptr;
  if (lists.Size() < 2) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return KYR_GN_MANAGER_ON(new KyrExtTopCommonEdgesManager(factory, data, body, lists));
}

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_ExpCellsForRepManager(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body, KyrListPtrKyrCell& cells,
    short first, short second) {
  if (!HasCommonInputs(factory, data, body)) return nullptr;
  return KYR_GN_MANAGER_ON(new KyrExtTopExpCellsForRepManager(
      factory, data, "GenService_ExpCellsForRep", body, cells, first, second));
}

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_GrpCellsManager(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body, const KyrListPtrKyrCell& cells,
    unsigned char nonManifold, unsigned char imprint) {
  if (!HasCommonInputs(factory, data, body)) return nullptr;
  if (cells.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return KYR_GN_MANAGER_ON(new KyrExtTopGrpCellsManager(factory, data, "GenService_GrpCells", body,
                                                        cells, nonManifold, imprint));
}

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_IsCandForRepManager(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body, KyrCell* cell, short mode) {
  if (!HasCommonInputs(factory, data, body)) return nullptr;
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return KYR_GN_MANAGER_ON(new KyrExtTopIsCandForRepManager(
      factory, data, "GenService_IsCandForRep", body, cell, mode));
}

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_SelectEdgesFromFacesManager(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body, const KyrListPtrKyrFace& faces,
    unsigned char first, unsigned char second) {
  if (!HasCommonInputs(factory, data, body)) return nullptr;
  if (faces.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return KYR_GN_MANAGER_ON(new KyrExtTopSelectEdgesFromFacesManager(
      factory, data, "GenService_SelectEdgesFromFaces", body, faces, first, second));
}

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create_VertexBoundedCells(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body, KyrCell* vertex) {
  if (!HasCommonInputs(factory, data, body)) return nullptr;
  if (!vertex) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return KYR_GN_MANAGER_ON(new KyrExtTopVertexBoundedCellsManager(factory, data, body, vertex));
}

#undef KYR_GN_MANAGER_ON

KyrTopGenericServiceManager* KyrTopGenericServiceManager::Create(
    KyrExtTopGenericServiceManager* extension) {
  if (!extension) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The manager's own data are a copy of the extension's, so that both outlive each other.
  const KyrTopData data = extension->GetTopData();
  KyrGeoFactory* factory = extension->GetFactory();
  return OnExtension(extension, [&](KyrExtTopGenericServiceManager* ext) {
    return new KyrTopGenericServiceManager(factory, &data, ext);
  });
}

namespace {
// The extension of `manager`, or null after a null report.
KyrExtTopGenericServiceManager* ServiceOf(const KyrTopGenericServiceManager& manager) {
  auto* ext = dynamic_cast<KyrExtTopGenericServiceManager*>(
      static_cast<const KyrOrxOperator&>(manager).GetExtensible());
  if (!ext) KyrOrxnull(__FILE__, __LINE__);
  return ext;
}
}  // namespace

void KyrTopGenericServiceManager::GetResult_CellNeighbours(KyrListPtrKyrCell& cells,
                                                           KyrRawCollKyrLONG32& orientations,
                                                           unsigned char& unsure) {
  if (KyrExtTopGenericServiceManager* ext = GetExtensible())
    ext->GetResult_CellNeighbours(cells, orientations, unsure);
}

void KyrTopGenericServiceManager::GetResult_CommonEdges(
    KyrListPtrKyrIPGMTopGNCommonEdgeData& data) {
  if (KyrExtTopGenericServiceManager* ext = GetExtensible()) ext->GetResult_CommonEdges(data);
}

void KyrTopGenericServiceManager::GetResult_GrpCells(KyrListPtrKyrCell& cells,
                                                     KyrRawCollKyrLONG32& sizes) {
  if (KyrExtTopGenericServiceManager* ext = GetExtensible()) ext->GetResult_GrpCells(cells, sizes);
}

unsigned char KyrTopGenericServiceManager::GetResult_IsCanForRep() {
  KyrExtTopGenericServiceManager* ext = GetExtensible();
  return ext ? ext->GetResult_IsCandForRep() : 0;
}

void KyrTopGenericServiceManager::GetResult_SelectEdgesFromFaces(KyrListPtrKyrCell& cells) {
  if (KyrExtTopGenericServiceManager* ext = GetExtensible())
    ext->GetResult_SelectEdgesFromFaces(cells);
}

void KyrTopGenericServiceManager::GetResult_VertexBoundedCells(
    KyrListPtrKyrOrxBoundedCellGroup& groups) {
  if (KyrExtTopGenericServiceManager* ext = GetExtensible())
    ext->GetResult_VertexBoundedCells(groups);
}

const KyrOrxVirtualMetaClass* KyrTopGenericServiceManager::GetMetaClass() const {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopGenericServiceManager", KyrTopMultiResult::StaticMetaClass());
  return meta;
}

const char* KyrTopGenericServiceManager::GetOperatorId() const {
  KyrExtTopGenericServiceManager* ext = ServiceOf(*this);
  return ext ? ext->GetOperatorId() : nullptr;
}

void KyrTopGenericServiceManager::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrExtTopGenericServiceManager* ext = ServiceOf(*this))
    ext->RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopGenericServiceManager::WriteInput(KyrOrxStream& stream) {
  if (KyrExtTopGenericServiceManager* ext = ServiceOf(*this)) {
    if (!IsFullyDefinedForInputAndOutputObjects()) RequireDefinitionOfInputAndOutputObjects();
    ext->WriteInput(stream);
  }
}

void KyrTopGenericServiceManager::WriteTopOutput(KyrOrxStream& stream) {
  KyrExtTopGenericServiceManager* ext = ServiceOf(*this);
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The result bodies exist before the common part takes the result.
  ext->MakeResultBodies();
  KyrTopMultiResult::WriteTopOutput(stream);
  ext->WriteTopOutputExt(stream);
}

KyrTopCheckJournal* KyrTopGenericServiceManager::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* check = KyrTopMultiResult::ReadTopOutput(stream);
  return KyrTopExtensionOutput::Read(ServiceOf(*this), stream, check);
}

bool KyrTopGenericServiceManager::ValidateTopOutput(KyrTopCheckJournal* reference,
                                                    KyrOrxOutput& out) {
  return KyrTopExtensionOutput::Validate(ServiceOf(*this), reference, out, __FILE__, __LINE__);
}

void KyrTopGenericServiceManager::DumpOutput(KyrOrxOutput& out) {
  KyrTopMultiResult::DumpOutput(out);
  if (KyrExtTopGenericServiceManager* ext = ServiceOf(*this)) ext->DumpOutputExt(out);
}

KyrExtTopGenericServiceManager* KyrTopGenericServiceManager::GetExtensible() {
  auto* ext = dynamic_cast<KyrExtTopGenericServiceManager*>(RequireExtensible());
  if (!ext) KyrOrxnull(__FILE__, __LINE__);
  return ext;
}
