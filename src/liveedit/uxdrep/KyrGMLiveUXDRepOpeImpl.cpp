// The work of the parameter-edit representation operator: inputs, run, record, and the frame
// shared by the chamfer, draft and fillet kinds.

#include "KyrGMLiveUXDRepOpeImpl.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoTagStreams.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldParameter.h"

// Keeps the inputs and result lists of the work, starts the geometry of the feature kind and
// writes the replay record. SetInputs must come first: it stores the inputs and sizes the result
// lists with null entries, which the kind's ComputeRepresentation fills during RunOperator and
// GetResultBodies then hands out. WriteInput and KyrLoadUXDRepOpe form a pair, so a change to the
// order or type of a field in one needs the same change in the other.
KYR_DEFINE_POOL(KyrGMLiveUXDRepOpeImpl, kyrorxPoolTEMP, 4)
KYR_DEFINE_POOL(KyrGMLiveUXDRepChamferImpl, kyrorxPoolTEMP, 4)
KYR_DEFINE_POOL(KyrGMLiveUXDRepDraftImpl, kyrorxPoolTEMP, 4)
KYR_DEFINE_POOL(KyrGMLiveUXDRepFilletImpl, kyrorxPoolTEMP, 4)

const char* const KyrGMLiveUXDRepOpeImpl::kOperatorId = "UXDRepOpe";

KyrGMLiveUXDRepOpeImpl::KyrGMLiveUXDRepOpeImpl() : KyrExtTopOperator(nullptr) {}

KyrGMLiveUXDRepOpeImpl::~KyrGMLiveUXDRepOpeImpl() {
  body_ = nullptr;
  firstBody_ = nullptr;
  locationCell_ = nullptr;
  // The point is this object's own copy, unlike the bodies and the cell, which are only forgotten.
  delete locationPoint_;
  locationPoint_ = nullptr;
  // Set by the loader only; parameters given through KyrCreateUXDRepOpe remain the caller's.
  if (ownsParameters_)
    for (int i = 1; i <= parameters_.Size(); ++i)
      if (parameters_[i]) {
        parameters_[i]->Release();
        parameters_[i] = nullptr;
      }
  parameters_.RemoveAll();
  manifoldBodies_.RemoveAll();
  parameterBodies_.RemoveAll();
}

void KyrGMLiveUXDRepOpeImpl::SetInputs(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                       KyrCell* locationCell, KyrMathPoint* locationPoint,
                                       const KyrListPtrKyrManifold& currentManifolds,
                                       KyrBody* firstBody,
                                       const KyrListPtrKyrManifold& firstManifolds,
                                       const KyrListPtrKyrManifoldParameter& parameters) {
  if (!factory || !data || !body || !firstBody || hasRun_) KyrOrxnull(__FILE__, __LINE__);
  // SetTopData is given a reference, so a null pointer must not be dereferenced here.
  if (data) SetTopData(*data);
  SetFactory(factory);
  body_ = body;
  firstBody_ = firstBody;
  locationCell_ = locationCell;
  delete locationPoint_;
  locationPoint_ = locationPoint ? new KyrMathPoint(*locationPoint) : nullptr;
  // The lists are appended to, not replaced, so a second call would add to the first call's
  // entries.
  currentManifolds_.Append(currentManifolds);
  firstManifolds_.Append(firstManifolds);
  parameters_.Append(parameters);
  // Ranks start at 1 and match the inputs: two manifolds and three parameters give two and three
  // null entries, and if parameter 2 is not handled, entry 2 stays null.
  for (int i = 1; i <= currentManifolds.Size(); ++i) manifoldBodies_.Append(nullptr);
  for (int i = 1; i <= parameters.Size(); ++i) parameterBodies_.Append(nullptr);
}

void KyrGMLiveUXDRepOpeImpl::GetResultBodies(KyrListPtrKyrBody& parameterBodies,
                                             KyrListPtrKyrBody& manifoldBodies) const {
  // Existing entries are kept: in a list that already holds two, the body of parameter 1 lands at
  // rank 3.
  parameterBodies.Append(parameterBodies_);
  manifoldBodies.Append(manifoldBodies_);
}

const char* KyrGMLiveUXDRepOpeImpl::GetOperatorId() const { return kOperatorId; }

int KyrGMLiveUXDRepOpeImpl::ComputeRepresentation() {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMLiveUXDRepOpeImpl", 167));
}

int KyrGMLiveUXDRepOpeImpl::RunOperator() {
  // Set before the geometry is built, so SetInputs reports a later call even if the build raised
  // an error.
  hasRun_ = 1;
  return ComputeRepresentation();
}

void KyrGMLiveUXDRepOpeImpl::RequireDefinitionOfInputAndOutputObjects() {
  // The test keeps the two bodies from being added again once the definition is complete.
  if (!IsFullyDefinedForInputAndOutputObjects()) {
    if (body_) AddInputObject(body_, KyrTopCheckJournalType_NoCopyMode);
    if (firstBody_) AddInputObject(firstBody_, KyrTopCheckJournalType_NoCopyMode);
  }
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrGMLiveUXDRepOpeImpl::WriteInput(KyrOrxStream& stream) {
  using KyrtfoTagStreams::TagOf;
  // The base's section goes first because the loader reads its common section before opening the
  // header block.
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  stream.WriteULong(TagOf(locationCell_), "Location Cell Tag");
  stream.WriteBoolean(locationPoint_ != nullptr, "IsLocationPoint");
  // The flag above tells the loader whether these three values follow.
  if (locationPoint_) {
    stream.WriteDouble(locationPoint_->GetX(), "LocationPoint");
    stream.WriteDouble(locationPoint_->GetY(), "LocationPoint");
    stream.WriteDouble(locationPoint_->GetZ(), "LocationPoint");
  }
  stream.WriteLong(currentManifolds_.Size(), "Number of Current Manifolds");
  for (int i = 1; i <= currentManifolds_.Size(); ++i)
    stream.WriteULong(TagOf(currentManifolds_[i]), "");
  stream.WriteLong(firstManifolds_.Size(), "Number of First Manifolds");
  for (int i = 1; i <= firstManifolds_.Size(); ++i)
    stream.WriteULong(TagOf(firstManifolds_[i]), "");
  // Null parameters are filtered out first so that the count equals the number of records: three
  // parameters with a null second one give a count of 2, and the third comes back at rank 2.
  KyrListPtrKyrManifoldParameter written;
  for (int i = 1; i <= parameters_.Size(); ++i)
    if (parameters_[i]) written.Append(parameters_[i]);
  stream.WriteLong(written.Size(), "Number of Parameters");
  for (int i = 1; i <= written.Size(); ++i) written[i]->WriteParameter(stream);
  stream.CloseWriteStreamHeader();
}

// The shared geometry and frame are in KyrGMLiveUXDRepOpeImpl_Frame.cpp; the kinds are in
// KyrGMLiveUXDRepChamferImpl.cpp, KyrGMLiveUXDRepDraftImpl.cpp and KyrGMLiveUXDRepFilletImpl.cpp.
