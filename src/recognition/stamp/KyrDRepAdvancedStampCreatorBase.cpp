/*
 * Makes stamp groups from stamp data supplied by a caller. SetAdvancedStampData stores copies;
 * CreateImageManifolds later resolves each copy against the current live body, lets the temporary
 * live data make its group and deletes it. `data_` and `given_` grow together, so each copy keeps
 * the address of the object it came from.
 */
#include "KyrDRepAdvancedStampCreatorBase.h"

#include "KyrCellManifoldsManager.h"
#include "KyrDRepAdvancedStampCreator.h"
#include "KyrGMAdvancedStampData.h"
#include "KyrGMAdvancedStampLiveData.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrDRepAdvancedStampCreatorBase, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrDRepAdvancedStampCreator, kyrorxPoolTEMP, 3)

KyrDRepAdvancedStampCreatorBase::KyrDRepAdvancedStampCreatorBase(const char* name)
    : KyrDeclarativeManifoldAgent(name) {}

KyrDRepAdvancedStampCreatorBase::~KyrDRepAdvancedStampCreatorBase() = default;

long KyrDRepAdvancedStampCreatorBase::CreateDRepAdvancedStamp(KyrGMAdvancedStampLiveData* data) {
  // This failure code also serves the recognition agents, which pass null when their bridge has no
  // stamp to offer.
  if (data == nullptr) return 0x80004005L;
  data->CreateDRepAdvancedStampFromData(GetConfig(), GetFactory());
  return 0;
}

KyrLiveBody* KyrDRepAdvancedStampCreatorBase::GetCurrentLiveBody() const {
  if (GetCellManifoldsManager() == nullptr) return nullptr;
  return KyrLiveBody::GetLiveBody(GetOutputBody());
}

KyrDRepAdvancedStampCreator::KyrDRepAdvancedStampCreator()
    : KyrDRepAdvancedStampCreatorBase("KyrDRepAdvancedStampCreator") {}

KyrDRepAdvancedStampCreator::~KyrDRepAdvancedStampCreator() {
  for (int i = data_.Size(); i >= 1; --i) delete data_[i];
  data_.RemoveAll();
}

long KyrDRepAdvancedStampCreator::CreateImageManifolds() {
  long result = 0;
  for (int i = 1; i <= data_.Size(); ++i) {
    KyrGMAdvancedStampLiveData* live = ComputeAdvancedStampLiveData(data_[i]);
    result = CreateDRepAdvancedStamp(live);
    // The live data belongs to this loop and is needed only while its group is made; deleting null
    // is harmless.
    delete live;
  }
  return result;
}

KyrDeclarativeManifoldAgent* KyrDRepAdvancedStampCreator::Clone() {
  auto* clone = new KyrDRepAdvancedStampCreator;
  for (int i = 1; i <= data_.Size(); ++i) {
    if (data_[i] == nullptr) {
      // The clone has not been handed to anyone yet, so it has to be released here before the
      // error leaves the method.
      clone->Release();
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    }
    clone->data_.Append(new KyrGMAdvancedStampData(*data_[i]));
    // `data_` counts from 1 and `given_` from 0, so copy 1 pairs with `given_[0]`. Carrying the
    // addresses over makes the clone refuse the same objects as this agent does.
    clone->given_.push_back(given_[static_cast<size_t>(i - 1)]);
  }
  return clone;
}

void KyrDRepAdvancedStampCreator::SetAdvancedStampData(KyrGMAdvancedStampData* data) {
  if (data == nullptr) return;
  for (const KyrGMAdvancedStampData* given : given_)
    if (given == data) return;
  // This also refuses one of the agent's own copies, which a caller can obtain through
  // GetAdvancedStampData.
  if (data_.Locate(data) != 0) return;
  data_.Append(new KyrGMAdvancedStampData(*data));
  given_.push_back(data);
}

KyrGMAdvancedStampLiveData* KyrDRepAdvancedStampCreator::ComputeAdvancedStampLiveData(
    KyrGMAdvancedStampData* data) {
  if (data == nullptr) return nullptr;
  // For data that is not null, a missing live body is not tolerated: the called method raises the
  // invalid-internal-data error.
  return data->ComputeAdvancedStampLiveData(GetCurrentLiveBody());
}
