/*
 * Holds what a body checker needs around its actual check: the body, the check parameters with
 * their result body and diagnosis list, and the modes. RunOperator opens a session, Run copies the
 * operator's and the checker's settings into that session's parameters, and the session is cleaned
 * and deleted on success and on failure. Run needs an operator that has a factory, and one object
 * runs only once. WriteInput and LoadInOutput are two ends of one record, so their fields must
 * stay in the same order.
 */
#include "KyrVqChecker.h"

#include "KyrBody.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrRawColl.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCheckerDumpLines.h"
#include "KyrVqShell.h"

namespace {

// The check parameters are made first, on the factory (a null one is the internal error there).
KyrGeoFactory* Required(KyrGeoFactory* factory) {
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  return factory;
}

// Takes `body` out of the factory that holds it.
void RemoveFromItsFactory(KyrVqBody* body) {
  // A null body, or one that no container holds, is passed over, so the destructor can call this
  // without testing first.
  KyrOrxContainer* container = body ? body->GetContainer() : nullptr;
  if (container) container->Remove(body);
}

}  // namespace

const KyrString KyrVqChecker::_OperatorId("KyrCheckerCore");

// The parameters are built in the initialiser list, so a null factory is caught before the body is
// tested and before the factory is used in the constructor's body.
KyrVqChecker::KyrVqChecker(KyrGeoFactory* factory, KyrBody* body)
    : KyrExtTopOperator(nullptr),
      parameters_(Required(factory), KyrSubdBooleanFalse, KyrSubdBooleanTrue, nullptr) {
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  SetFactory(factory);
  const double tolerance = factory->GetResolution();
  bodyToCheck_ = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!bodyToCheck_) KyrSubdBlockThrowInternalError(0x2000d);
  SetDiagnosisMode(KyrSubdBooleanFalse);
  // The result body is made only after the body to check has been accepted, so a refused argument
  // leaves no extra body in the factory.
  KyrBody* result = factory->CreateBody(1, "", __FILE__, __LINE__);
  KyrVqBody* resultVq = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!resultVq) {
    KyrOrxnull(__FILE__, __LINE__);
  } else {
    parameters_.SetResultBody(resultVq);
  }
  SetFullCheckMode(KyrSubdBooleanTrue);
  SetTolerance(tolerance);
  parameters_.SetToleranceRestrictedMode(KyrSubdBooleanFalse);
}

KyrVqChecker::~KyrVqChecker() {
  // Only the pointer is dropped: the checked body is the caller's input and stays in its factory.
  bodyToCheck_ = nullptr;
  // The result body stays in the factory, which owns it, once a caller has been given it.
  if (resultGivenOut_ == -1) RemoveFromItsFactory(parameters_.GetResultBody());
  // The reference result is taken out of its container, whereas the reference versions below are
  // deleted here, last added first.
  RemoveFromItsFactory(referenceTopologicalResult_);
  referenceTopologicalResult_ = nullptr;
  ClearReferenceDiagnoses();
  for (auto at = referenceVersions_.rbegin(); at != referenceVersions_.rend(); ++at) delete *at;
  referenceVersions_.clear();
}

const char* KyrVqChecker::GetOperatorId() const { return _OperatorId.CastToCharPtr(); }

int KyrVqChecker::RunOperator() {
  // The session must exist before Run, which fetches its parameters through KyrSubdSession.
  auto* session = new KyrSubdSession(KyrSubdBooleanFalse, 1);
  int answer = 0;
  try {
    answer = Run();
  } catch (KyrError& error) {
    // The cleaner is given the error while the session still exists; the bare throw then passes
    // the same exception on. Errors of other types take the next handler, which cleans with null.
    session->SubdCleaner(&error);
    delete session;
    throw;
  } catch (...) {
    session->SubdCleaner(nullptr);
    delete session;
    throw;
  }
  session->SubdCleaner(nullptr);
  delete session;
  return answer;
}

int KyrVqChecker::Run() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrTopOperator* op = GetTopOperator();
  KyrGeoFactory* factory = op ? op->GetFactory() : nullptr;
  if (!op || !factory) KyrSubdBlockThrowInternalError(0x2000d);
  // The flag is set before the work starts, so a run that fails after this point also bars a
  // second one. A missing operator or factory is caught earlier and leaves it unset.
  if (runDone_ == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
  runDone_ = KyrSubdBooleanTrue;
  // The upward links may belong to another body; they are rebuilt only when they are not already
  // those of the checked body.
  if (bodyToCheck_ && bodyToCheck_->GetUpwardLinksBody() != bodyToCheck_)
    bodyToCheck_->EnsureInverseCache(bodyToCheck_, "KyrVqChecker", 1);
  SetFactory(factory);
  ::SetFactory(factory);
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  // From here the session sees this checker's result body, journal, configuration and stabilising
  // mode. A mode changed on the checker after this copy does not reach the session through it.
  parameters->_ContainerBody = parameters_.GetResultBody();
  parameters->_Journal = op->GetJournal();
  parameters->SetConfiguration(op->GetSoftwareConfiguration());
  parameters->_StabilizeConfusions = stabilizeConfusion_;
  return 0;
}

KyrBody* KyrVqChecker::GetBodyToCheck() const {
  return bodyToCheck_ ? static_cast<KyrBody*>(bodyToCheck_->GetInterface()) : nullptr;
}

void KyrVqChecker::GetShellsToCheck(KyrVqShell* shell, KyrSubdArrayVqShellP& shells) const {
  // A null shell stands for the shell domains of the whole body. A given shell must lie inside the
  // body to check, and is then added to the caller's array, which is not emptied first.
  if (!shell) {
    if (!bodyToCheck_) KyrSubdBlockThrowInternalError(0x2000d);
    bodyToCheck_->GetShellDomains(shells);
    return;
  }
  if (shell->IsInside(GetBodyToCheck(), nullptr, 0) != 1) KyrSubdBlockThrowInternalError(0x2000d);
  shells.Add(shell);
}

KyrCheckDiagnosisList* KyrVqChecker::GetCheckDiagnosisList() const {
  return parameters_.GetDiagnosisList();
}

KyrListPtrKyrCheckDiagnosis* KyrVqChecker::GetDiagnosisList() const {
  KyrCheckDiagnosisList* list = GetCheckDiagnosisList();
  return list ? list->GetDiagnosisList() : nullptr;
}

int KyrVqChecker::GetNbDiagnoses() const {
  KyrListPtrKyrCheckDiagnosis* list = GetDiagnosisList();
  // A missing list is an error here, not a count of zero, so callers that may have no list should
  // test GetDiagnosisList first.
  if (!list) KyrSubdBlockThrowInternalError(0x2000d);
  return list->Size();
}

const KyrCheckDiagnosis* KyrVqChecker::GetDiagnosis(int index) const {
  KyrListPtrKyrCheckDiagnosis* list = GetDiagnosisList();
  // The index counts from 0 but the list from 1. With three diagnoses, 0 to 2 are valid and 2
  // reads element 3; an index of 3 is the internal error.
  if (!list || index < 0 || index >= list->Size()) KyrSubdBlockThrowInternalError(0x2000d);
  return (*list)[index + 1];
}

void KyrVqChecker::SetDiagnosisMode(KyrSubdBoolean mode) {
  // The mode is kept twice: this copy feeds WriteInput and Dump, the one in the parameters serves
  // the check. Setting either alone would make the record disagree with the run.
  diagnosisMode_ = mode;
  parameters_.SetDiagnosisMode(mode);
}

KyrVqBody* KyrVqChecker::GetTopologicalResult() {
  // This body has no result to offer and raises the internal error, with code 0x20002 where the
  // other tests here use 0x2000d.
  KyrSubdBlockThrowInternalError(0x20002);
  return nullptr;
}

unsigned char KyrVqChecker::GetEffectiveCheckCells(KyrListPtrKyrCell&, unsigned short) {
  KyrSubdBlockThrowInternalError(0x2000d);
  return 0;
}

void KyrVqChecker::SetTopOperator(KyrTopOperator* op) { SetOperator(op); }

// ---- Records ----------------------------------------------------------------------------

void KyrVqChecker::WriteInput(KyrOrxStream& stream) {
  // The base part goes first because LoadInOutput reads the base record before opening this one.
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  // The modes are stored as their plain numeric values, which LoadInOutput casts straight back.
  stream.WriteShort(static_cast<short>(diagnosisMode_), "DiagnosisMode");
  stream.WriteShort(static_cast<short>(stabilizeConfusion_), "StabilizeConfusion");
  stream.WriteShort(static_cast<short>(GetFullCheckMode()), "FullCheckMode");
  stream.CloseWriteStreamHeader();
}

void KyrVqChecker::RequireDefinitionOfInputAndOutputObjects() {}

void KyrVqChecker::DumpOutput(KyrOrxStream&, KyrOrxOutput&, int) {}

void KyrVqChecker::Dump(KyrOrxOutput& out) {
  KyrExtTopOperator::Dump(out);
  out << "\n" << "General KyrVqChecker information:" << "\n";
  // A missing list is normal in a dump and gets its own line, unlike in GetNbDiagnoses.
  if (KyrCheckDiagnosisList* list = GetCheckDiagnosisList()) {
    list->Dump(out, 0);
  } else {
    out << "No diagnosis generated." << "\n";
  }
  KyrVqCheckerModeLine(out, "DiagnosisMode", diagnosisMode_);
  KyrVqCheckerModeLine(out, "StabilizeConfusion", stabilizeConfusion_);
  KyrVqCheckerModeLine(out, "FullCheckMode", GetFullCheckMode());
  out << "- Body To Check : ";
  if (bodyToCheck_) {
    out << static_cast<unsigned>(bodyToCheck_->GetPersistentTag());
  } else {
    out << "undefined";
  }
  out << "\n";
}

void KyrVqChecker::Dump(std::ostream& stream) {
  KyrOrxOutput out(stream);
  Dump(out);
}

void KyrVqChecker::LoadInOutput(KyrOrxStream& stream, KyrGeoFactory*& factory, KyrTopData& data,
                                KyrBodyFreezeMode& mode, KyrSubdBoolean& diagnosisMode,
                                KyrSubdBoolean& stabilizeConfusion, KyrSubdBoolean& fullCheckMode,
                                KyrListPtrKyrIOrxObject& first, KyrListPtrKyrIOrxObject& second,
                                KyrBody*& body, KyrOrxNoxScaleManager* scale) {
  KyrTopOperator::LoadInOutput(stream, factory, data, mode, first, second, body, nullptr, scale,
                               nullptr);
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // The version is reported when it is not 1, and the three modes are still read in the order
  // WriteInput stores them.
  if (version != 1) KyrOrxnull(__FILE__, __LINE__);
  short values[3] = {0, 0, 0};
  stream.ReadShort(values[0], "DiagnosisMode");
  stream.ReadShort(values[1], "StabilizeConfusion");
  stream.ReadShort(values[2], "FullCheckMode");
  stream.CloseReadStreamHeader(mark);
  // The shorts are cast without a range check, so the caller has to cope with values other than
  // TRUE and FALSE, as the shell checker's loader does by acting on 1 and -1 only.
  diagnosisMode = static_cast<KyrSubdBoolean>(values[0]);
  stabilizeConfusion = static_cast<KyrSubdBoolean>(values[1]);
  fullCheckMode = static_cast<KyrSubdBoolean>(values[2]);
}
