// The clash operator: its public class, its implementation and the run of its extension.

#include "KyrTopClashOperator.h"

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrObjectModel.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopClashOperatorExt.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrVqBody.h"

namespace {

// Takes `body` (frozen or not) out of its factory.
void RemoveFromFactory(KyrBody* body) {
  // A null body, a body without implementation and one outside a container are all left alone, so
  // callers need not test the result first.
  KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
  if (KyrOrxContainer* container = impl ? impl->GetContainer() : nullptr) container->Remove(impl);
}

}  // namespace

// ---- Public class -------------------------------------------------------------------------

KyrTopClashOperator::KyrTopClashOperator(KyrGeoFactory* factory, const KyrTopData& data,
                                         KyrExtTopOperator* extension)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, extension) {}

KyrTopClashOperator::~KyrTopClashOperator() = default;

const KyrOrxVirtualMetaClass* KyrTopClashOperator::StaticMetaClass() {
  // The static is set on the first call, which also asks the parent class for its meta-class.
  // Later calls return the same address, so meta-classes can be compared by pointer.
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopClashOperator", KyrTopOperator::StaticMetaClass());  // kept until exit
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopClashOperator::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopClashOperator* KyrCreateTopClashOperator(KyrGeoFactory* factory, const KyrTopData& data,
                                               KyrBody* first, KyrBody* second) {
  return new KyrTopClashOperatorImpl(factory, data, first, second);
}

// ---- Implementation -----------------------------------------------------------------------

KyrTopClashOperatorImpl::KyrTopClashOperatorImpl(KyrGeoFactory* factory, const KyrTopData& data,
                                                 KyrBody* first, KyrBody* second)
    : KyrTopClashOperator(factory, data, new KyrTopClashOperatorExt(first, second)) {
  // RunOperator reads its configuration and factory from the extension, not from the operator, so
  // both must be handed over here. The base constructor has already taken the extension, which is
  // what lets Extension() find it.
  Extension().SetTopData(data);
  Extension().SetFactory(factory);
}

KyrTopClashOperatorImpl::~KyrTopClashOperatorImpl() = default;

KyrTopClashOperatorExt& KyrTopClashOperatorImpl::Extension() const {
  auto* ext = dynamic_cast<KyrTopClashOperatorExt*>(GetTopExtensible(false));
  // The options and the answer all pass through this reference, so an absent extension or one of
  // another type raises an internal error and never yields a null to the caller.
  if (!ext) KyrSubdBlockThrowInternalError(0x2000d);
  return *ext;
}

bool KyrTopClashOperatorImpl::GetClashAnswer() {
  switch (Extension().GetClashAnswerValue()) {
    case 1:
      return true;
    case -1:
      return false;
    // The starting value 2 ends here, which keeps "not run yet" apart from a real "no clash" by
    // its report, although both return false.
    default:
      KyrOrxnull(__FILE__, __LINE__);
      return false;
  }
}

KyrBody* KyrTopClashOperatorImpl::GetResult() { return Extension().TakeResult(GetJournal()); }

// ---- Extension ----------------------------------------------------------------------------

KyrTopClashOperatorExt::KyrTopClashOperatorExt(KyrBody* first, KyrBody* second)
    : _Body1(first), _Body2(second) {}

KyrTopClashOperatorExt::~KyrTopClashOperatorExt() {
  // A result that was handed out belongs to the caller and stays in the factory; one nobody took
  // is removed with the extension.
  if (!resultTaken_) DropResult();
  _Result = nullptr;
  _Body1 = _Body2 = nullptr;
  DropJournal();
}

void KyrTopClashOperatorExt::DropResult() {
  RemoveFromFactory(_Result);
  _Result = nullptr;
}

void KyrTopClashOperatorExt::DropJournal() {
  delete _Journal;
  _Journal = nullptr;
}

KyrBody* KyrTopClashOperatorExt::TakeResult(KyrOrxJournalList* callerJournal) {
  // The flag is set even when there is no result. It stops the destructor from removing the body,
  // but not the next run, which drops the previous result regardless.
  resultTaken_ = 1;
  // The caller's journal gets a duplicate because this extension goes on owning _Journal and
  // deletes it at the next run or in the destructor.
  if (_Journal && callerJournal) callerJournal->InsertJournal(_Journal->Duplicate());
  return _Result;
}

void KyrTopClashOperatorExt::ReadInputBodies(KyrListPtrKyrBody& copyBodies,
                                             KyrListPtrKyrBody& noCopyBodies) {
  // One operand is enough to go on, and both appends are then made, with a null for the missing
  // body.
  if (!_Body1 && !_Body2) return;
  copyBodies.Append(_Body1);
  noCopyBodies.Append(_Body2);
}

int KyrTopClashOperatorExt::RunOperator() {
  // The body this run makes belongs to the extension again until TakeResult is called.
  resultTaken_ = 0;
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !_Body1 || !_Body2) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Both helpers are declared outside the session's lambda so that the catch block can delete them
  // wherever the error arose; they are still null if it came early.
  KyrTopBooleanOperator* toolbox = nullptr;
  KyrTopJournalTools* tools = nullptr;
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
      if (!configuration) {
        KyrOrxnull(__FILE__, __LINE__);
        return;
      }
      // The previous result goes, even when the caller took it.
      DropResult();
      DropJournal();
      _Journal = new KyrOrxJournalList(configuration);
      // This data ties the toolbox to the fresh journal, so what the intersection records lands in
      // _Journal and not in the journal of the operator's own data.
      const KyrTopData data(configuration, _Journal);
      toolbox = KyrCreateTopBooleanOperator(factory, &data, nullptr);
      if (_TestOnly) {
        // The toolbox's boolean becomes 1 or -1, since 2 is kept for "no run yet" and a plain 0
        // would match neither case of GetClashAnswer.
        _ClashAnswer = toolbox->IsClashing(_Body1, _Body2, _ClashMode) ? 1 : -1;
      } else {
        _Result = toolbox->IntersectBodies(_Body1, _Body2);
        // An intersection without a body counts as no clash, so the answer is set in both modes.
        _ClashAnswer = _Result ? 1 : -1;
      }
      // Covers a test-only run as well as an empty intersection. For two bodies that clash in
      // test-only mode the answer is 1, yet neither a body nor a journal remains.
      if (!_Result) {
        DropJournal();
        return;
      }
      tools = new KyrTopJournalTools(_Journal, _Result, nullptr);
      // Both operands must be declared before CorrectOutputs, which works on the journal against
      // them.
      tools->AddInputNoCopyBody(_Body1);
      tools->AddInputNoCopyBody(_Body2);
      tools->CorrectOutputs(0, 1, 0, 0, 0, 1, 1, 0, 0);
    });
  } catch (...) {
    // The tools point to the journal and the result, so they are deleted before those are dropped.
    // The same order is kept on the normal way out.
    delete tools;
    delete toolbox;
    DropResult();
    DropJournal();
    throw;
  }
  delete tools;
  delete toolbox;
  return 0;
}
