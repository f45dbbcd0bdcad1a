/*
 * Carries one common-edges question from its input lists to its records, and to and from a stream.
 * AddList copies each list on its way in, whether it comes from a caller or from ReadServiceInput.
 * RunOperator passes the copies to KyrTopGN_ComputeCommonEdges and keeps the records in
 * resultData_. GetResult_CommonEdges and DumpOutputExt only read that member, so they show what
 * the last run left there.
 */
#include "KyrExtTopCommonEdgesManager.h"

#include <string>

#include "KyrBaseUnknown.h"
#include "KyrError.h"
#include "KyrExtTopCommonEdges_Query.h"
#include "KyrFactoryBlockRead.h"
#include "KyrIPGMTopGNCommonEdgeData.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopology.h"

namespace {
const char* const kOperatorId = "GenService_CommonEdges";
constexpr uint32_t kLongBytes = 4;
constexpr long kFailed = static_cast<long>(0x80004005);
}  // namespace

KyrExtTopCommonEdgesManager::KyrExtTopCommonEdgesManager(KyrGeoFactory* factory,
                                                         const KyrTopData* data, KyrBody* body)
    : KyrExtTopGenericServiceManager(factory, data, kOperatorId, body) {}

KyrExtTopCommonEdgesManager::KyrExtTopCommonEdgesManager(KyrGeoFactory* factory,
                                                         const KyrTopData* data, KyrBody* body,
                                                         const KyrListPtrListPOfKyrTopology& lists)
    : KyrExtTopGenericServiceManager(factory, data, kOperatorId, body) {
  for (const KyrListPtrKyrTopology* list : lists) AddList(list);
}

KyrExtTopCommonEdgesManager::~KyrExtTopCommonEdgesManager() {
  // inputLists_ holds plain pointers into ownedLists_, so it is emptied before the copies are
  // deleted.
  ReleaseResults();
  inputLists_.RemoveAll();
  ownedLists_.clear();
}

void KyrExtTopCommonEdgesManager::AddList(const KyrListPtrKyrTopology* list) {
  if (!list) {
    inputLists_.Append(nullptr);
    return;
  }
  // Each copy has its own heap block, so the pointer kept in inputLists_ stays valid when the
  // vector grows. A null list has no copy, which means positions in the two members can differ.
  ownedLists_.push_back(std::make_unique<KyrListPtrKyrTopology>(*list));
  inputLists_.Append(ownedLists_.back().get());
}

void KyrExtTopCommonEdgesManager::ReleaseResults() {
  for (KyrIPGMTopGNCommonEdgeData* record : resultData_)
    if (record) record->Release();
  // Emptying the list after the releases keeps a second call, such as the destructor's after a
  // run, from releasing a record twice.
  resultData_.RemoveAll();
}

int KyrExtTopCommonEdgesManager::RunOperator() {
  // Starting from failure makes a refused context body answer 1 without any computation.
  long status = kFailed;
  if (CheckContextBody()) {
    // The computation appends to its output, so records of an earlier run have to go first.
    ReleaseResults();
    try {
      status = KyrTopGN_ComputeCommonEdges(
          GetContextBody(), GetTopData().GetSoftwareConfiguration(), inputLists_, resultData_);
    } catch (KyrError& error) {
      // This kind of error goes on to the caller, and SetComputed is then not reached; other
      // KyrError failures end as an answer of 1.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      status = kFailed;
    }
  }
  SetComputed();
  return KyrFailed(status) ? 1 : 0;
}

void KyrExtTopCommonEdgesManager::GetResult_CommonEdges(
    KyrListPtrKyrIPGMTopGNCommonEdgeData& data) {
  data.RemoveAll();
  for (KyrIPGMTopGNCommonEdgeData* record : resultData_) {
    // The manager keeps its own reference, so the caller's records outlive it.
    if (record) record->AddRef();
    data.Append(record);
  }
}

void KyrExtTopCommonEdgesManager::WriteServiceInput(KyrOrxStream& stream) {
  stream.WriteShort(kRecordVersion, "iVersion");
  KyrOrxStreamImpl* impl = stream.GetImpl();
  impl->OpenFactoryForWrite(GetFactory(), 1);
  stream.WriteLong(inputLists_.Size(), "NbInputTopoList");
  // The sizes of all lists come before any objects. For a list of two faces, a null list and an
  // empty list, the stream gets 3, then 2, -1 and 0, then two object lists.
  for (const KyrListPtrKyrTopology* list : inputLists_)
    stream.WriteLong(list ? list->Size() : -1, "NbInputTopo");
  for (const KyrListPtrKyrTopology* list : inputLists_) {
    if (!list) continue;
    KyrListPtrKyrIOrxObject objects;
    for (KyrTopology* topology : *list)
      if (topology) objects.Append(topology);
    impl->WriteListOfLinkedObjects(objects, "InputTopoList", 0);
  }
  impl->CloseFactoryForWrite();
}

void KyrExtTopCommonEdgesManager::ReadServiceInput(KyrOrxStream& stream) {
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != kRecordVersion) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrOrxStreamImpl* impl = stream.GetImpl();
  KyrFactoryBlockRead::InFactoryBlock(
      impl, GetFactory(),
      [&] {
        int32_t count = 0;
        stream.ReadLong(count, "NbInputTopoList");
        // The count is checked before the loop, so a damaged one cannot make `sizes` grow without
        // bound.
        KyrCheckRecordCount(stream, count, kLongBytes, "NbInputTopoList");
        std::vector<int32_t> sizes;
        for (int32_t i = 0; i < count; ++i) {
          int32_t size = -1;
          stream.ReadLong(size, "NbInputTopo");
          sizes.push_back(size);
        }
        for (int32_t size : sizes) {
          // Only the sign of the size matters here: a negative one means that no object list was
          // written for it.
          if (size < 0) continue;
          KyrListPtrKyrIOrxObject objects;
          impl->ReadListOfLinkedObjects(objects, "InputTopoList", 0);
          KyrListPtrKyrTopology list;
          for (KyrIOrxObject* object : objects) {
            if (auto* topology = dynamic_cast<KyrTopology*>(object))
              list.Append(topology);
            else
              KyrOrxnull(__FILE__, __LINE__);
          }
          AddList(&list);
        }
      },
      KyrFactoryBlockRead::CloseErrorsDropped::kAnyError);
  CreateStreamData(version, kRecordVersion);
}

void KyrExtTopCommonEdgesManager::CreateStreamData(short streamLevel, short maxStreamLevel) {
  MakeStreamData(streamLevel, maxStreamLevel);
}

void KyrExtTopCommonEdgesManager::DumpExt(KyrOrxOutput& out) {
  KyrExtTopGenericServiceManager::DumpExt(out);
  for (int i = 1; i <= inputLists_.Size(); ++i) {
    KyrListPtrKyrIOrxObject objects;
    // A null list still gets its title, with no objects, so the numbers stay equal to the list
    // positions.
    if (inputLists_[i])
      for (KyrTopology* topology : *inputLists_[i]) objects.Append(topology);
    const std::string title = "InputTopology#" + std::to_string(i);
    DumpCells(out, title.c_str(), objects);
  }
}

void KyrExtTopCommonEdgesManager::DumpOutputExt(KyrOrxOutput& out) {
  out << "##########\n"
      << "Result CommonEdgeData List  \n"
      << "##########\n";
  KyrTopGNCommonEdgeData_Dump(out, resultData_);
}
