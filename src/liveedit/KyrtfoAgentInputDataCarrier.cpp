#include "KyrtfoAgentInputDataCarrier.h"

#include "KyrMathTransformation.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentExtTopOperator.h"

#include <map>
#include <utility>

KYR_DEFINE_POOL(KyrtfoAgentInputDataCarrier, kyrorxPoolTEMP, 4)

// The offset values of the persistent faces.
struct KyrtfoAgentInputDataCarrier::FaceOffsets {
  std::map<KyrPersistentFace*, std::pair<KyrRawColldouble, KyrRawColldouble>> values;
};


KyrtfoAgentInputDataCarrier::KyrtfoAgentInputDataCarrier(const KyrtfoAgentInputDataCarrier& other)
    : duplicationMode_(other.duplicationMode_),
      isOffset_(other.isOffset_),
      shellMode_(other.shellMode_),
      forbidDatumCreation_(other.forbidDatumCreation_),
      operator_(other.operator_),
      upToDate_(other.upToDate_),
      allowedDangling_(other.allowedDangling_) {
  if (other.transformation_) transformation_ = new KyrMathTransformation(*other.transformation_);
  if (other.offsets_) offsets_ = new FaceOffsets(*other.offsets_);
  if (other.instanceNumbers_) instanceNumbers_ = new KyrListValShort(*other.instanceNumbers_);
  if (other.instanceTransformations_)
    instanceTransformations_ =
        new KyrListPtrKyrMathTransformation(*other.instanceTransformations_);
  if (other.journal_) {
    journal_ = other.journal_->Duplicate();
    ownsJournal_ = true;
  }
}

KyrtfoAgentInputDataCarrier::~KyrtfoAgentInputDataCarrier() {
  SetPersistentFaceToTransfo(nullptr);
  delete offsets_;
  delete instanceNumbers_;
  delete instanceTransformations_;
  delete shellJournal_;
  delete transformation_;
  if (ownsJournal_) delete journal_;
  operator_ = nullptr;
}

void KyrtfoAgentInputDataCarrier::SetGlobalTransformation(
    const KyrMathTransformation& transformation) {
  if (!transformation_) transformation_ = new KyrMathTransformation(transformation);
  else *transformation_ = transformation;
}

void KyrtfoAgentInputDataCarrier::SetJournalForTransfo(KyrOrxJournalList* journal) {
  if (journal == journal_) return;
  if (ownsJournal_) delete journal_;
  journal_ = journal;
  ownsJournal_ = false;
}

void KyrtfoAgentInputDataCarrier::SetPersistentFaceToTransfo(KyrOrxHashTableWithAssoc* table) {
  if (table == faceToTransfo_) return;
  if (faceToTransfo_) {
    for (int i = 0; i < faceToTransfo_->Size(); ++i)
      delete static_cast<KyrMathTransformation*>(faceToTransfo_->GetAssoc(i));
    delete faceToTransfo_;
  }
  faceToTransfo_ = table;
}

KyrMathTransformation* KyrtfoAgentInputDataCarrier::GetTransfo(KyrPersistentFace* face) const {
  return faceToTransfo_ && face
             ? static_cast<KyrMathTransformation*>(faceToTransfo_->LocateAssoc(face))
             : nullptr;
}

// Offsets, duplication and the operator's inputs.

bool KyrtfoAgentInputDataCarrier::GetOffsetValues(KyrPersistentFace* face, KyrRawColldouble& first,
                                                  KyrRawColldouble& second) const {
  if (!offsets_ || !face) return false;
  auto found = offsets_->values.find(face);
  if (found == offsets_->values.end()) return false;
  first = found->second.first;
  second = found->second.second;
  return true;
}

void KyrtfoAgentInputDataCarrier::SetOffsetValues(KyrPersistentFace* face,
                                                  const KyrRawColldouble& first,
                                                  const KyrRawColldouble& second) {
  if (!face) return;
  if (!offsets_) offsets_ = new FaceOffsets;
  offsets_->values[face] = {first, second};
}

void KyrtfoAgentInputDataCarrier::SetInstanceNumberList(const KyrListValShort& numbers) {
  if (instanceNumbers_) {
    delete instanceNumbers_;
    instanceNumbers_ = nullptr;
    return;
  }
  instanceNumbers_ = new KyrListValShort(numbers);
}

void KyrtfoAgentInputDataCarrier::SetInstanceTransformationList(
    const KyrListPtrKyrMathTransformation& transformations) {
  if (instanceTransformations_) {
    delete instanceTransformations_;
    instanceTransformations_ = nullptr;
    return;
  }
  instanceTransformations_ = new KyrListPtrKyrMathTransformation(transformations);
}

void KyrtfoAgentInputDataCarrier::SetShellJournal(KyrOrxJournalList* journal) {
  if (journal == shellJournal_) return;
  delete shellJournal_;
  shellJournal_ = journal;
}

KyrBody* KyrtfoAgentInputDataCarrier::GetInputBody() const {
  if (!operator_) return nullptr;
  KyrListPtrKyrPersistentBody bodies;
  operator_->GetInputPersistentBodies(bodies, 0);
  return bodies.Size() > 0 ? operator_->GetInputBody(0) : nullptr;
}

KyrPersistentBody* KyrtfoAgentInputDataCarrier::GetInputPersistentBody() const {
  return operator_ ? operator_->GetInputPersistentBody(0, 1) : nullptr;
}

void KyrtfoAgentInputDataCarrier::GetAllInputPersistentBody(
    KyrListPtrKyrPersistentBody& bodies) const {
  if (!operator_) return;
  KyrListPtrKyrPersistentBody inputs;
  operator_->GetInputPersistentBodies(inputs, 0);
  bodies.Append(inputs);
}
