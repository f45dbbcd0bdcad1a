// The extension of the volume-of-body operator: its data, the run that drives the checks, the
// results and their collection, the records and the dumps. The checks themselves are in
// KyrTopVoBOperatorOrx_Detect.cpp and KyrTopVoBOperatorOrx_Contacts.cpp.

#include "KyrTopVoBOperatorOrx.h"

#include <string>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxVoBCheckOptions.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrOrxVoBResult.h"
#include "KyrMProcVoB.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVoBContactCheck.h"
#include "KyrVoBRecord.h"

// Drives the selected checks and keeps their findings as one owned list, results_. RunOperator
// builds a new list and installs it only at the end; ReadResults installs one read from a stream
// in the same way. GetVoBResults hands out copies and, through backgroundState_, settles whether a
// worker run has to be ended first. The record methods write and read the same list, with a second
// list kept as reference for validation. Options, journal and bodies have to be set before the run
// or before WriteInput.
KYR_DEFINE_POOL(KyrTopVoBOperatorOrx, kyrorxPoolTEMP, 16)

namespace {

constexpr const char* kSource = "CheckOperators/KyrTopVoBOperatorOrx";

// A result of one check holding `first` and, for a pair, `second`.
KyrOrxVoBResult* MakeResult(bool collision, bool nonManifold) {
  // RunOperator passes true for one of the two flags, so the options of a result tell which check
  // made it: 1, 0, 0 for a collision and 0, 0, 1 for a non-manifold cell. The caller appends the
  // cells.
  auto* result = new KyrOrxVoBResult;
  result->options.intersectionBetweenCells = collision ? 1 : 0;
  result->options.geometricSelfIntersection = 0;
  result->options.nonManifoldCreation = nonManifold ? 1 : 0;
  return result;
}

void TagLine(KyrOrxOutput& out, const char* head, KyrBody* body) {
  // A missing body, or one without an implementation object, is written as tag 0. No line end is
  // added, so the caller can go on with the same line.
  const int tag = body && body->GetImpl() ? body->GetImpl()->GetPersistentTag() : 0;
  out << head << tag;
}

}  // namespace

KyrTopVoBOperatorOrx::KyrTopVoBOperatorOrx(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                           const KyrOrxVoBCheckOptions& options)
    : KyrExtTopOperator(nullptr),
      options_(new KyrOrxVoBCheckOptions(options)),
      bodyToCheck_(body),
      optionControl_(new KyrOrxVoBOptionControl) {
  (void)factory;
  (void)data;
}

// Frees what the extension owns: the option copies, the journal duplicate, both result lists, the
// manager and the contact checks. The body to check and the input bodies belong to others and are
// left alone.
KyrTopVoBOperatorOrx::~KyrTopVoBOperatorOrx() {
  delete options_;
  options_ = nullptr;
  delete journal_;
  journal_ = nullptr;
  DeleteResults(results_);
  DeleteResults(referenceResults_);
  // Ending the run needs the manager, so this has to come before the manager is deleted. It does
  // nothing unless the state is 1.
  KyrMProcVoBEnd(backgroundManager_, backgroundState_);
  delete backgroundManager_;
  backgroundManager_ = nullptr;
  delete optionControl_;
  optionControl_ = nullptr;
  // A check moves to the retired list only when a newer one replaces it, so the current check is
  // never in that list and none is deleted twice.
  for (KyrVoBContactCheck* check : retiredContactChecks_) delete check;
  delete contactCheck_;
  contactCheck_ = nullptr;
}

// Takes the pointer by reference and clears it, so a second call on the same list does nothing.
void KyrTopVoBOperatorOrx::DeleteResults(KyrListPtrKyrOrxVoBResult*& results) {
  if (!results) return;
  for (KyrOrxVoBResult* result : *results) delete result;
  delete results;
  results = nullptr;
}

void KyrTopVoBOperatorOrx::SetResults(KyrListPtrKyrOrxVoBResult* results) {
  // Without this test, setting the list already held would delete it and then keep the dead
  // pointer. Otherwise the list passed in becomes owned here, and null just drops the old results.
  if (results == results_) return;
  DeleteResults(results_);
  results_ = results;
}

// --- Configuration ---

void KyrTopVoBOperatorOrx::SetBodyToCheck(KyrBody* body) {
  // The first body wins: one given at creation or by an earlier call is not replaced.
  if (!bodyToCheck_) bodyToCheck_ = body;
}

void KyrTopVoBOperatorOrx::SetJournalForCreation(KyrOrxJournalList* journal) {
  if (!journal) return;
  delete journal_;
  // The check works on its own duplicate, so the operation may change or delete its journal
  // afterwards.
  journal_ = journal->Duplicate();
}

void KyrTopVoBOperatorOrx::SetInputBodies(KyrListPtrKyrBody* bodies) {
  // Bodies add up over several calls, and one given twice is kept twice.
  if (bodies) inputBodies_.Append(*bodies);
}

void KyrTopVoBOperatorOrx::AddVoBOptions(const unsigned int* word) {
  if (!word || !optionControl_) return;
  // Bits can be added but not removed this way: a word of 0x1 with 0x400 added becomes 0x401, and
  // bit 0x400 makes RunOperator check the recorded contacts instead of collisions.
  optionControl_->SetWord(optionControl_->GetWord() | *word);
}

KyrVoBContactCheck* KyrTopVoBOperatorOrx::CreateVoBContactCheck() {
  // A check handed out before may still be held by an operation: it stays alive with the
  // operator instead of being lost.
  if (contactCheck_) retiredContactChecks_.push_back(contactCheck_);
  contactCheck_ = new KyrVoBContactCheck;
  return contactCheck_;
}

bool KyrTopVoBOperatorOrx::Is_PolyInputs_Allowed() {
  // True only when the non-manifold check is the sole one selected. Flags 0, 0, 1 answer true; 1,
  // 0, 1 answer false because the collision check is on as well.
  return options_ && !options_->intersectionBetweenCells && !options_->geometricSelfIntersection &&
         options_->nonManifoldCreation;
}

void KyrTopVoBOperatorOrx::RequireDefinitionOfInputAndOutputObjects() {
  // The bodies are added before the base's step runs, so that it finds them already registered. A
  // body to check that has not been set is skipped.
  if (bodyToCheck_) AddInputBody(bodyToCheck_, KyrTopCheckJournalType_NoCopyMode);
  for (KyrBody* body : inputBodies_) AddInputBody(body, KyrTopCheckJournalType_NoCopyMode);
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

int KyrTopVoBOperatorOrx::CheckOutput(KyrOrxOutput& out) {
  (void)out;
  return 0;
}

// --- Run ---

int KyrTopVoBOperatorOrx::RunOperator() {
  if (!options_ || !optionControl_) {
    KyrOrxnull(kSource, __LINE__);
    return -1;
  }
  // Has to come before the word is read, so that the checks below see the run options it sets.
  optionControl_->SetRunOptions();
  const uint32_t word = optionControl_->GetWord();
  KyrListPtrKyrOrxVoBResult* results = nullptr;
  KyrListPtrKyrCell cells;
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();
  try {
    if (options_->intersectionBetweenCells) {
      // Bit 0x400 chooses between two alternatives, never both: clear runs the collision check,
      // whose cells are turned into results here; set runs CheckContacts, which gets the address
      // of the list pointer and fills in the results itself.
      if (!(word & 0x400u)) {
        CheckCollisions(&cells);
        if (cells.Size() > 0 && !results) {
          trace << "VoBCollisionFound"
                << "\n";
          results = new KyrListPtrKyrOrxVoBResult;
        }
        // The cell list counts from 1 and holds colliding cells as neighbouring pairs. Four cells
        // give two results, (1, 2) and (3, 4); with five, the third result holds cell 5 and a null
        // partner, so a collision result has two entries in either case.
        for (int i = 1; i <= cells.Size(); i += 2) {
          KyrOrxVoBResult* result = MakeResult(true, false);
          result->failureCells.Append(cells[i]);
          result->failureCells.Append(i + 1 <= cells.Size() ? cells[i + 1] : nullptr);
          results->Append(result);
        }
      } else if (CheckContacts(&results)) {
        trace << "VoBContact"
              << "\n";
      }
    }
    if (options_->geometricSelfIntersection) {
      // The list is shared by the checks, so cells left from the collision check must go first.
      // This check only traces, and only when the environment variable is set; it adds no results.
      cells.RemoveAll();
      if (KyrGetEnv("ActiveVoBSelfIntersection")) TraceSelfIntersections(&cells);
    }
    if (options_->nonManifoldCreation) {
      cells.RemoveAll();
      FindNonManifoldCells(&cells);
      // When the check before already made a list, the findings are appended to it; otherwise it
      // is made here. Unlike collisions, each cell gives a result of its own, so three cells give
      // three results.
      if (cells.Size() > 0 && !results) {
        trace << "VoBNonManifoldFound"
              << "\n";
        results = new KyrListPtrKyrOrxVoBResult;
      }
      for (KyrCell* cell : cells) {
        KyrOrxVoBResult* result = MakeResult(false, true);
        result->failureCells.Append(cell);
        results->Append(result);
      }
    }
  } catch (...) {
    // Until it is handed to SetResults the new list belongs to this method. It is freed here, and
    // the results of an earlier run stay as they were.
    DeleteResults(results);
    throw;
  }
  if (results) SetResults(results);
  return 0;
}

void KyrTopVoBOperatorOrx::GetVoBResults(KyrListPtrKyrOrxVoBResult& results, bool wait,
                                         bool& done) {
  done = false;
  // The end of the run changes the state from 1 to 2, so the test below then sees a finished run.
  // Without wait, a running check is left alone, and done stays false if there are no results yet.
  if (backgroundState_ == 1 && backgroundManager_ && wait)
    KyrMProcVoBEnd(backgroundManager_, backgroundState_);
  // An ended run without findings has no list, so done is what tells "nothing found" from "not
  // ready". It is also true when no background run was started.
  if (backgroundState_ != 1) done = true;
  if (results_) {
    // The originals stay in results_, so the results can be taken again. The copies are appended,
    // which means that entries already in the caller's list are kept.
    for (KyrOrxVoBResult* result : *results_) results.Append(new KyrOrxVoBResult(*result));
    backgroundState_ = 3;
    done = true;
  }
}

void KyrTopVoBOperatorOrx::GetVoBResults(KyrListPtrKyrOrxVoBResult& results) {
  bool done = false;
  GetVoBResults(results, true, done);
}

int KyrTopVoBOperatorOrx::RunInBackground() {
  if (!options_) {
    KyrOrxnull(kSource, __LINE__);
    return -1;
  }
  return KyrMProcVoBStart(this, backgroundManager_, backgroundState_);
}

// --- Records ---

void KyrTopVoBOperatorOrx::WriteInput(KyrOrxStream& stream) {
  // The base's record comes first, then the part opened here with its own header and version.
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  // A short of 1 or 0 goes ahead of each optional part, so a reader knows whether the options or
  // the journal follow.
  stream.WriteShort(options_ ? 1 : 0, "VoBTool");
  if (options_) WriteVoBCheckOptions(*options_, &stream);
  stream.WriteShort(journal_ ? 1 : 0, "JournalOperation");
  if (journal_) {
    // Tass is applied to a duplicate so that the journal kept for the check is not changed by
    // writing the record.
    KyrOrxJournalList* copy = journal_->Duplicate();
    copy->Tass();
    KyrTopData holder(copy->GetConfiguration(), copy);
    holder.Stream(GetFactory(), stream);
    // The copy is taken out of the holder before it is deleted, so the holder does not keep a
    // pointer to it when it goes out of scope.
    holder.SetJournal(nullptr);
    delete copy;
  }
  stream.WriteLong(inputBodies_.Size(), "InputSize");
  stream.CloseWriteStreamHeader();
}

void KyrTopVoBOperatorOrx::WriteResults(KyrOrxStream& stream) {
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  KyrListPtrKyrOrxVoBResult results;
  // Waits for a background run and gives copies, which is why the loop below deletes each one
  // after writing it.
  GetVoBResults(results);
  int count = 0;
  // Counts just the entries that the loop below writes, because ReadResultList reads as many
  // results as this number says.
  for (KyrOrxVoBResult* result : results) count += result ? 1 : 0;
  stream.WriteLong(count, "NbResults");
  for (KyrOrxVoBResult* result : results) {
    if (result) WriteVoBResult(*result, &stream);
    delete result;
  }
  stream.CloseWriteStreamHeader();
}

KyrListPtrKyrOrxVoBResult* KyrTopVoBOperatorOrx::ReadResultList(KyrOrxStream& stream) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = 0;
  stream.ReadShort(version, "iVersion");
  if (version != 1) KyrOrxnull(kSource, __LINE__);
  int32_t count = 0;
  stream.ReadLong(count, "NbResults");
  // A count of 0 gives an empty list, not null, so after reading, a record without findings still
  // counts as a result list. The caller owns it.
  auto* results = new KyrListPtrKyrOrxVoBResult;
  try {
    for (int32_t i = 0; i < count; ++i) {
      auto* result = new KyrOrxVoBResult;
      // Appended before it is filled, so that if reading it fails, the handler deletes it together
      // with the results already read.
      results->Append(result);
      ReadVoBResult(result, &stream, GetFactory());
    }
    stream.CloseReadStreamHeader(mark);
  } catch (...) {
    DeleteResults(results);
    throw;
  }
  return results;
}

void KyrTopVoBOperatorOrx::ReadReferenceResults(KyrOrxStream& stream) {
  // The new list is read completely before the old one is dropped, so a failed read leaves the
  // earlier reference in place.
  KyrListPtrKyrOrxVoBResult* read = ReadResultList(stream);
  DeleteResults(referenceResults_);
  referenceResults_ = read;
}

void KyrTopVoBOperatorOrx::ReadResults(KyrOrxStream& stream) { SetResults(ReadResultList(stream)); }

bool KyrTopVoBOperatorOrx::ValidateResults() {
  // With either list missing there is nothing to compare, which counts as passed.
  if (!results_ || !referenceResults_) return true;
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();
  // Only the sizes are compared, and only a shortfall fails: 2 results against 3 references fail,
  // while 3 against 2 pass.
  if (results_->Size() < referenceResults_->Size()) {
    trace << "ValidateTopOutput : Failed"
          << "\n";
    return false;
  }
  trace << "ValidateTopOutput : OK"
        << "\n";
  return true;
}

// --- Dumps ---

void KyrTopVoBOperatorOrx::DumpOutput(KyrOrxOutput& out) {
  out << "\n"
      << "** VoB Operator **"
      << "\n"
      << "----Journal of Operator----"
      << "\n";
  if (journal_) journal_->Dump(out);
  out << "\n"
      << "----VoB Results----"
      << "\n";
  if (results_) DumpVoBResults(out, *results_);
}

// After the base's dump, writes C++ source text for a scenario that would set up and run this
// check again. The strings below are that program's lines, so their order is the order of its
// statements.
void KyrTopVoBOperatorOrx::Dump(KyrOrxOutput& out) {
  KyrExtTopOperator::Dump(out);
  out << "\n"
      << "VoB Operator "
      << "\n";
  const std::string rule(50, '-');
  out << "//" << rule << "\n";
  out << "if (KyrOrxNoxScenarioManager* manager = KyrOrxNoxScenarioManager::Get(\"VoB\"))"
      << "\n";
  out << "//" << rule << "\n";
  out << "{"
      << "\n"
      << "  START_Nox;"
      << "\n"
      << "\n";
  out << "  KyrTopData* data = manager->NewTopData();"
      << "\n";
  out << "  KyrOrxVoBTool* tool = manager->GetVoBTool();"
      << "\n";
  out << "  KyrListPtrKyrBody inputBodies;"
      << "\n";
  // Only the presence of the journal shows in the text: the statement written makes a new journal,
  // without the entries of the one held here.
  out << "  KyrOrxJournalList* journal = "
      << (journal_ ? "new KyrOrxJournalList(manager->GetSoftwareConfiguration(), NULL)" : "NULL")
      << ";"
      << "\n";
  // The index also names the variables, so two input bodies become input1 and input2, each fetched
  // by its persistent tag and appended in the order held here.
  for (int i = 1; i <= inputBodies_.Size(); ++i) {
    out << "  KyrBody* input" << i << " = manager->GetBodyFromTag(";
    TagLine(out, "", inputBodies_[i]);
    out << ");"
        << "\n";
    out << "  inputBodies.Append(input" << i << ");"
        << "\n";
  }
  out << "\n";
  out << "  KyrBody* bodyToCheck = manager->GetBodyFromTag(";
  TagLine(out, "", bodyToCheck_);
  out << ");"
      << "\n"
      << "\n";
  out << " // Result attendu"
      << "\n";
  out << "  manager->ExpectResults();"
      << "\n";
  out << " // VoB"
      << "\n";
  // The written call takes its options from the scenario's tool, so the values in options_ do not
  // appear in this text.
  out << "  KyrTopVoBOperator* op = KyrCreateTopVoBOperator(manager, data, bodyToCheck, "
         "tool->options);"
      << "\n";
  out << "  if (op) {"
      << "\n";
  out << "    op->SetInputBodies(&inputBodies);"
      << "\n";
  out << "    op->SetJournalForCreation(journal);"
      << "\n";
  out << "  }"
      << "\n";
  out << "  manager->SetOperator(op);"
      << "\n";
  out << "  manager->Run();"
      << "\n";
  out << "  delete op;"
      << "\n";
  out << "  END_Nox;"
      << "\n"
      << "}"
      << "\n";
}
