/*
 * Carries the inputs of an agent: an operator, transformations, journals and per-face tables of
 * transformations and offset values. Ownership differs by member and governs most of the code: the
 * operator is borrowed, the shell journal and the face tables with their values are owned, and the
 * transformation journal is owned only when `ownsJournal_` says so. Setters release what they
 * replace, and the destructor releases the rest. The input-body getters forward to the operator
 * and give nothing without one.
 */
#include "KyrtfoAgentInputDataCarrier.h"

#include "KyrMathTransformation.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrRawColl.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrError.h"

KYR_DEFINE_POOL(KyrtfoAgentInputDataCarrier, kyrorxPoolTEMP, 4)

namespace {
// The pair of offset-value lists of a face: the first values, then the second ones.
KyrRawColldouble* NewPair(const KyrRawColldouble& first, const KyrRawColldouble& second) {
  // Allocated as an array, so each pair must be released with `delete[]`.
  auto* pair = new KyrRawColldouble[2];
  pair[0] = first;
  pair[1] = second;
  return pair;
}
}  // namespace

// Flags and the operator pointer are copied as they are, while owned objects are duplicated so
// that the two carriers can be destroyed independently.
KyrtfoAgentInputDataCarrier::KyrtfoAgentInputDataCarrier(const KyrtfoAgentInputDataCarrier& other)
    : duplicationMode_(other.duplicationMode_),
      isOffset_(other.isOffset_),
      shellMode_(other.shellMode_),
      forbidDatumCreation_(other.forbidDatumCreation_),
      operator_(other.operator_),
      upToDate_(other.upToDate_),
      allowedDangling_(other.allowedDangling_),
      localBuild_(other.localBuild_),
      declarativeOpeMode_(other.declarativeOpeMode_) {
  if (other.transformation_) transformation_ = new KyrMathTransformation(*other.transformation_);
  if (other.journal_) {
    journal_ = other.journal_->Duplicate();
    // The duplicate belongs to this carrier even if the source only borrowed its journal.
    ownsJournal_ = true;
  }
  if (other.shellJournal_) shellJournal_ = other.shellJournal_->Duplicate();
  if (other.faceToTransfo_) {
    faceToTransfo_ = new KyrOrxHashTableWithAssoc;
    for (int i = 0; i < other.faceToTransfo_->Size(); ++i) {
      auto* t = static_cast<KyrMathTransformation*>(other.faceToTransfo_->GetAssoc(i));
      // A face without a transformation keeps its entry, with a null value.
      faceToTransfo_->Insert(other.faceToTransfo_->GetKey(i),
                             t ? new KyrMathTransformation(*t) : nullptr);
    }
  }
  if (other.faceToOffset_) {
    faceToOffset_ = new KyrOrxHashTableWithAssoc;
    for (int i = 0; i < other.faceToOffset_->Size(); ++i) {
      auto* pair = static_cast<KyrRawColldouble*>(other.faceToOffset_->GetAssoc(i));
      faceToOffset_->Insert(other.faceToOffset_->GetKey(i), pair ? NewPair(pair[0], pair[1]) : nullptr);
    }
  }
  if (other.instanceTransfos_)
    instanceTransfos_ = new KyrListPtrKyrMathTransformation(*other.instanceTransfos_);
  if (other.instanceNumbers_) instanceNumbers_ = new KyrListValShort(*other.instanceNumbers_);
}

KyrtfoAgentInputDataCarrier::~KyrtfoAgentInputDataCarrier() {
  // The setter already frees the old table and its transformations, so passing null serves as the
  // cleanup.
  SetPersistentFaceToTransfo(nullptr);
  if (faceToOffset_) {
    for (int i = 0; i < faceToOffset_->Size(); ++i)
      delete[] static_cast<KyrRawColldouble*>(faceToOffset_->GetAssoc(i));
    delete faceToOffset_;
    faceToOffset_ = nullptr;
  }
  delete transformation_;
  if (ownsJournal_) delete journal_;
  delete shellJournal_;
  delete instanceTransfos_;  // not its transformations
  delete instanceNumbers_;
  allowedDangling_.RemoveAll();
  operator_ = nullptr;
}

long KyrtfoAgentInputDataCarrier::SetPersistentFaceToOffsetValue(
    const KyrListPtrKyrPersistentFace& faces, const KyrRawColldouble& first,
    const KyrRawColldouble& second) {
  constexpr long kFailure = 0x80004005L;
  // Empty input fails before anything is changed. An empty `second` is accepted and stored as an
  // empty list.
  if (faces.Size() == 0 || first.Size() == 0) return kFailure;
  if (!faceToOffset_) faceToOffset_ = new KyrOrxHashTableWithAssoc;
  for (KyrPersistentFace* face : faces) {
    if (!face) KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrtfoAgentInputDataCarrier", __LINE__));
    KyrRawColldouble* pair = NewPair(first, second);
    // A face that already has values gets the new pair in place of the old one, so in a list
    // naming a face twice the later pass replaces an equal pair. `isOffset_` is set only once a
    // pair is really stored.
    if (auto* old = static_cast<KyrRawColldouble*>(faceToOffset_->LocateAssoc(face))) {
      delete[] old;
      faceToOffset_->ReplaceAssoc(face, pair);
      isOffset_ = 1;
    } else if (faceToOffset_->Insert(face, pair)) {
      isOffset_ = 1;
    } else {
      delete[] pair;
    }
  }
  return 0;
}

// The result points to two lists, first values at [0] and second ones at [1]. The carrier keeps
// ownership, and setting new values for the face invalidates the pointer.
KyrRawColldouble* KyrtfoAgentInputDataCarrier::GetOffsetValues(KyrPersistentFace* face) const {
  return faceToOffset_ && face ? static_cast<KyrRawColldouble*>(faceToOffset_->LocateAssoc(face))
                               : nullptr;
}

void KyrtfoAgentInputDataCarrier::SetInstanceTransformationList(
    const KyrListPtrKyrMathTransformation& list) {
  delete instanceTransfos_;
  instanceTransfos_ = new KyrListPtrKyrMathTransformation(list);
}

void KyrtfoAgentInputDataCarrier::SetInstanceNumberList(const KyrListValShort& list) {
  delete instanceNumbers_;
  instanceNumbers_ = new KyrListValShort(list);
}

// Takes ownership of the journal, unlike `SetJournalForTransfo`.
void KyrtfoAgentInputDataCarrier::SetShellJournal(KyrOrxJournalList* journal) {
  // Without this test, setting the same journal again would delete it and keep a dangling pointer.
  if (journal == shellJournal_) return;
  delete shellJournal_;
  shellJournal_ = journal;
}

KyrBody* KyrtfoAgentInputDataCarrier::GetInputBody() const {
  return operator_ ? operator_->GetInputBody(0) : nullptr;
}

KyrPersistentBody* KyrtfoAgentInputDataCarrier::GetInputPersistentBody() const {
  return operator_ ? operator_->GetInputPersistentBody(0, 1) : nullptr;
}

void KyrtfoAgentInputDataCarrier::GetAllInputPersistentBody(KyrListPtrKyrPersistentBody& bodies) const {
  if (operator_) operator_->GetInputPersistentBodies(bodies, 0);
}

void KyrtfoAgentInputDataCarrier::SetGlobalTransformation(
    const KyrMathTransformation& transformation) {
  // An existing transformation is overwritten in place, so its address stays the same.
  if (!transformation_) transformation_ = new KyrMathTransformation(transformation);
  else *transformation_ = transformation;
}

void KyrtfoAgentInputDataCarrier::SetJournalForTransfo(KyrOrxJournalList* journal) {
  // Setting the same journal again also leaves its ownership unchanged.
  if (journal == journal_) return;
  if (ownsJournal_) delete journal_;
  journal_ = journal;
  // A journal set from outside stays the caller's, so it must outlive its use here.
  ownsJournal_ = false;
}

// Takes over the table and the transformations in it, which must therefore be allocated with
// `new`. Passing the current table changes nothing; any other argument, null included, frees the
// current one.
void KyrtfoAgentInputDataCarrier::SetPersistentFaceToTransfo(KyrOrxHashTableWithAssoc* table) {
  if (table == faceToTransfo_) return;
  if (faceToTransfo_) {
    for (int i = 0; i < faceToTransfo_->Size(); ++i)
      delete static_cast<KyrMathTransformation*>(faceToTransfo_->GetAssoc(i));
    delete faceToTransfo_;
  }
  faceToTransfo_ = table;
}

// Null means no table, a null face, or a face without a transformation; the callers cannot tell
// these apart.
KyrMathTransformation* KyrtfoAgentInputDataCarrier::GetTransfo(KyrPersistentFace* face) const {
  return faceToTransfo_ && face
             ? static_cast<KyrMathTransformation*>(faceToTransfo_->LocateAssoc(face))
             : nullptr;
}
