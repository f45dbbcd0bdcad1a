/*
 * Checks shells for intersections with themselves and with one another. Inputs are given first as
 * shells or a volume, and Run then wraps the work in a subdivision session and a garbage collector
 * of its own. Check settles the list of shells, runs the two kinds of tests the inherited flags
 * ask for, and fills the statuses and intersected pairs that Dump prints later. Run restores the
 * session parameters and disposes of session and collector whether Check returns or throws a
 * KyrError, and sets the logical result only when it returns.
 */
#include "KyrVqShellIntersectionChecker.h"

#include <exception>
#include <iomanip>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopOperator.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqCheckerDumpLines.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

const KyrString KyrVqShellIntersectionChecker::_OperatorId("Checker_ShellIntersectionId");

KyrVqShellIntersectionChecker::KyrVqShellIntersectionChecker(KyrGeoFactory* factory, KyrBody* body)
    : KyrVqIntersectionChecker(factory, body) {}

KyrVqShellIntersectionChecker::~KyrVqShellIntersectionChecker() {
  // Only the array made by SetListOfRestrictedFaces is owned here; the faces it points to are not
  // deleted.
  delete restrictedFaces_;
  restrictedFaces_ = nullptr;
}

const char* KyrVqShellIntersectionChecker::GetOperatorId() const {
  return _OperatorId.CastToCharPtr();
}

void KyrVqShellIntersectionChecker::SetShellsToCheck(KyrShell* first, KyrShell* second) {
  // A second input is not refused at once: it raises the flag, which Run turns into the internal
  // error. The test comes before the appends, so two shells given in a single call do not raise
  // it.
  if (InputsGiven()) tooManyShells_ = 1;
  if (!first) KyrSubdBlockThrowInternalError(0x2000d);
  givenShells_.Append(first);
  if (second) givenShells_.Append(second);
}

void KyrVqShellIntersectionChecker::SetVolumeToCheck(KyrVolume* volume) {
  if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
  if (InputsGiven()) tooManyShells_ = 1;
  volume_ = volume;
}

void KyrVqShellIntersectionChecker::SetListOfRestrictedFaces(KyrSubdArrayFaceP& faces) {
  if (restrictedFaces_) KyrSubdBlockThrowInternalError(0x2000d);
  // The caller's array is copied, so it may change or go away afterwards. The copy is held by a
  // plain pointer until the end, hence the delete before the error for a null face.
  auto* copy = new KyrSubdArrayFaceP;
  for (int i = 0; i < faces.GetCount(); ++i) {
    if (!faces[i]) {
      delete copy;
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    copy->Add(faces[i]);
  }
  restrictedFaces_ = copy;
}

int KyrVqShellIntersectionChecker::Run() {
  if (tooManyShells_ == 1 || !GetTopOperator()) KyrSubdBlockThrowInternalError(0x2000d);
  // Has to exist before the parameters are fetched, since GetParameters is static and is not given
  // a session.
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* collector = nullptr;
  // Takes the collector of the run out of the session parameters; flushed once at the end.
  auto takeCollectorOut = [&] {
    if (collector && parameters && parameters->_GarbageCollector == collector)
      parameters->_GarbageCollector = nullptr;
  };
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  try {
    // A collector already present in the parameters is left in place; then collector stays null
    // and the lambda above, the flushes and the deletes have no effect on it.
    if (parameters && !parameters->_GarbageCollector) {
      collector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = collector;
    }
    result = Check();
    // The operation type and the collector are reset while the session still exists; parameters is
    // not used after the session is deleted.
    if (parameters) parameters->_OperationType = KyrSubdOperationUnset;
    takeCollectorOut();
    session->SubdCleaner(nullptr);
    delete session;
  } catch (KyrError& error) {
    std::exception_ptr kept = std::current_exception();
    if (parameters) parameters->_OperationType = KyrSubdOperationUnset;
    takeCollectorOut();
    session->SubdCleaner(&error);
    delete session;
    try {
      // The body is cleaned up after the session is gone. An error raised by this cleanup is
      // flushed, so the caller receives the first error and not this one.
      KyrSubdBooleanCleaner(GetVqBodyToCheck(), nullptr, 1, nullptr, nullptr, 1);
    } catch (KyrError& cleanup) {
      cleanup.Flush();
    }
    // Flushed after the cleanup of the body and before the deletion; the parameters no longer
    // point to this collector by then.
    if (collector) collector->Flush();
    delete collector;
    error.SetSource(__FILE__, __LINE__);
    std::rethrow_exception(kept);
  }
  if (collector) collector->Flush();
  delete collector;
  SetLogicalResult(result);
  return 1;
}

KyrSubdBoolean KyrVqShellIntersectionChecker::Check() {
  KyrSubdParameters* session = KyrSubdSession::GetParameters();
  if (!session) KyrSubdBlockThrowInternalError(0x2000d);
  // The shells given, or those of the volume given.
  if (givenShells_.Size() == 0) {
    // The volume is looked at only when no shell was given. With neither, shells_ stays empty here
    // and is filled below from the body.
    if (volume_) {
      KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(volume_);
      if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdVolume* subd = volume->GetSubdVolume();
      if (!subd || subd->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError(0x2000d);
      for (int i = 1; i <= volume->GetNbDomains(); ++i) {
        KyrVqShell* shell = KyrOrxTopologyImpl::GetImplementVqShell(volume->GetDomain(i));
        // A domain without a shell implementation is skipped, while a given shell without one is
        // the internal error.
        if (shell) shells_.Add(shell);
      }
    }
  } else {
    for (int i = 1; i <= givenShells_.Size() && i <= 2; ++i) {
      KyrVqShell* shell = KyrOrxTopologyImpl::GetImplementVqShell(givenShells_[i]);
      if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
      shells_.Add(shell);
    }
  }
  KyrSubdCheckParameters* parameters = GetCheckParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  parameters->SetAcceptVerticesInFace(KyrSubdBooleanTrue);
  KyrVqBody* body = GetVqBodyToCheck();
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdBoolean fullCheck = GetFullCheckMode();
  // Set before the common start and the engine calls; Run puts it back to unset on both of its
  // ways out.
  session->_OperationType = KyrSubdOperationCheckAutoIntersection;
  KyrVqChecker::Run();

  // An empty list is filled with the body's shells. One or two shells stay but have to lie inside
  // the body, and three or more, such as those of a volume with three shells, end in the internal
  // error.
  SettleDomainsToCheck(shells_, [body](KyrSubdArrayVqShellP& all) { body->GetShellDomains(all); });
  const int n = shells_.GetCount();

  KyrSubdBoolean result = KyrSubdBooleanFalse;
  if (checkSelfIntersection_ == KyrSubdBooleanTrue) {
    // Preset so that a loop left early still has a status for the shells it did not reach. If the
    // second of three shells intersects itself outside full-check mode, the statuses are FALSE,
    // TRUE and unset.
    for (int i = 0; i < n; ++i) status_[i] = KyrSubdBooleanUnset;
    for (int i = 0; i < n; ++i) {
      KyrVqShell* shell = shells_[i];
      if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
      // Names the same shell twice for a self check. The setting has to be undone after the call
      // on both ways out, or the next check would start with the previous pair still set.
      session->SetSingleInterTopoShells(shell, shell);
      KyrSubdBoolean answer = KyrSubdBooleanFalse;
      try {
        answer = shell->CheckSelfIntersection(parameters, restrictedFaces_, nullptr,
                                              onlyDisjoinFaces_, nullptr);
      } catch (KyrError&) {
        session->ResetInterTopoShells();
        throw;
      }
      session->ResetInterTopoShells();
      status_[i] = answer;
      if (answer == KyrSubdBooleanTrue) {
        result = KyrSubdBooleanTrue;
        if (fullCheck == KyrSubdBooleanFalse) break;
      }
    }
  }
  if (checkDomainsIntersection_ == KyrSubdBooleanTrue) {
    for (int i = 0; i < n; ++i) {
      KyrVqShell* first = shells_[i];
      if (!first) KyrSubdBlockThrowInternalError(0x2000d);
      // Starting at i + 1 takes each pair once and no shell against itself: three shells give
      // (0,1), (0,2) and (1,2), and a single shell gives no pair.
      for (int j = i + 1; j < n; ++j) {
        KyrVqShell* second = shells_[j];
        if (!second) KyrSubdBlockThrowInternalError(0x2000d);
        session->SetSingleInterTopoShells(first, second);
        KyrSubdBoolean answer = KyrSubdBooleanFalse;
        try {
          answer =
              first->CheckIntersection(parameters, second, restrictedFaces_, onlyDisjoinFaces_);
        } catch (KyrError&) {
          session->ResetInterTopoShells();
          throw;
        }
        session->ResetInterTopoShells();
        if (answer == KyrSubdBooleanTrue) {
          // The two shells of a pair are added next to each other; Dump relies on this pairing and
          // refuses an odd count.
          intersected_.Add(first);
          intersected_.Add(second);
          result = KyrSubdBooleanTrue;
          if (fullCheck == KyrSubdBooleanFalse) break;
        }
      }
    }
  }
  return result;
}

// ---- Records ----------------------------------------------------------------------------

void KyrVqShellIntersectionChecker::WriteInput(KyrOrxStream& stream) {
  KyrVqIntersectionChecker::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  // The shells, the volume and the restricted faces are not part of this record; they are declared
  // as input objects in the next method.
  stream.WriteShort(static_cast<short>(onlyDisjoinFaces_), "iOnlyDisjoinFaces");
  stream.WriteShort(static_cast<short>(tooManyShells_), "TooManyShells");
  stream.CloseWriteStreamHeader();
}

void KyrVqShellIntersectionChecker::RequireDefinitionOfInputAndOutputObjects() {
  KyrTopOperator* op = GetTopOperator();
  if (!op) return;
  op->AddInputBody(GetBodyToCheck(), KyrTopCheckJournalType_CopyMode);
  KyrVqIntersectionChecker::RequireDefinitionOfInputAndOutputObjects();
  if (restrictedFaces_) {
    for (int i = 0; i < restrictedFaces_->GetCount(); ++i) {
      // The list holds engine faces, while the operator takes interface objects, so the way back
      // goes through the model face; an engine face without one cannot be declared.
      KyrSubdFace* face = (*restrictedFaces_)[i];
      KyrVqFace* model = face ? face->GetVqFace() : nullptr;
      if (!model) KyrSubdBlockThrowInternalError(0x2000d);
      op->AddInputObject(static_cast<KyrIOrxObject*>(model->GetInterface()),
                         KyrTopCheckJournalType_NoCopyMode);
    }
  }
  // Goes through the whole list, including shells beyond the two that Check would take.
  for (int i = 1; i <= givenShells_.Size(); ++i)
    if (givenShells_[i]) op->AddInputObject(givenShells_[i], KyrTopCheckJournalType_NoCopyMode);
  if (volume_) op->AddInputObject(volume_, KyrTopCheckJournalType_NoCopyMode);
  op->KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// ---- Dump -------------------------------------------------------------------------------

void KyrVqShellIntersectionChecker::Dump(KyrOrxOutput& out) {
  // Applied only after a run, since the pairs are filled by Check.
  if (IsRunDone() == KyrSubdBooleanTrue && intersected_.GetCount() % 2 != 0)
    KyrSubdBlockThrowInternalError(0x2000d);
  RuleLine(out, '=');
  out << " KyrVqShellIntersectionChecker"
      << "\n";
  RuleLine(out, '-');
  out << " * Shells to check:"
      << "\n";
  for (int i = 0; i < shells_.GetCount(); ++i) {
    KyrVqShell* shell = shells_[i];
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    const int uses = shell->GetNbCellUses();
    // The status list can be shorter than the shell list, for instance when the self check was off
    // and nothing was stored; unset is then passed instead of reading past its end. Only a count
    // of exactly 1 takes the singular, so 0 prints "faces".
    DomainLine(out, shell->GetPersistentTag(), uses, "face", "faces", uses == 1,
               i < status_.GetCount() ? status_[i] : KyrSubdBooleanUnset);
    out << "\n";
  }
  if (restrictedFaces_) {
    out << " * Restricted set of faces:"
        << "\n"
        << "     ";
    for (int i = 0; i < restrictedFaces_->GetCount(); ++i) {
      KyrSubdFace* face = (*restrictedFaces_)[i];
      KyrVqFace* model = face ? face->GetVqFace() : nullptr;
      if (!model) KyrSubdBlockThrowInternalError(0x2000d);
      out << static_cast<unsigned>(model->GetPersistentTag()) << "  ";
    }
    out << "\n";
  }
  if (checkDomainsIntersection_ == KyrSubdBooleanTrue) {
    out << " * Intersected shells:"
        << "\n";
    KyrVqCheckerIntersectedPairLines(out, intersected_);
  }
  RuleLine(out, '-');
  // The inherited dump comes last here, after this class's own findings, and the two rules frame
  // it.
  KyrVqIntersectionChecker::Dump(out);
  RuleLine(out, '=');
}
