#include "KyrVqReplayServices.h"

#include <string>

#include "KyrEdgeToCanonic.h"
#include "KyrEdgeToCanonicExt.h"
#include "KyrError.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOperator.h"
#include "KyrOrxReplayServices.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"

namespace {
// The one geometric operator whose records this library writes: the edge to canonic curve.
KyrEdgeToCanonic* EdgeToCanonic(KyrOrxOperator& op) { return dynamic_cast<KyrEdgeToCanonic*>(&op); }
// The explicit-check operator: neither topological nor geometric, its records are its own.
KyrExplicitCheckOperator* ExplicitCheck(KyrOrxOperator& op) {
  return dynamic_cast<KyrExplicitCheckOperator*>(&op);
}
// The topological operator whose record and replay these services run: one that gives a body as
// its result, or a recordable query whose answer is its own output section (a position, the
// diagnoses of a propagation).
KyrTopOperator* Topological(KyrOrxOperator& op) {
  if (KyrTopOperator* top = op.IsTopological()) return top;
  return op.IsAKyrTopOperator() && op.IsRecordable() ? dynamic_cast<KyrTopOperator*>(&op)
                                                     : nullptr;
}

long WriteInput(KyrOrxOperator& op, KyrOrxStream& stream) {
  if (KyrExplicitCheckOperator* check = ExplicitCheck(op)) {
    check->WriteInput(stream);
    return KYR_S_OK;
  }
  if (KyrEdgeToCanonic* geo = EdgeToCanonic(op)) {
    geo->WriteInput(stream);
    return KYR_S_OK;
  }
  KyrTopOperator* top = Topological(op);
  if (!top) return KYR_E_FAIL;
  top->WriteInput(stream);
  return KYR_S_OK;
}

long WriteOutput(KyrOrxOperator& op, KyrOrxStream& stream) {
  if (KyrExplicitCheckOperator* check = ExplicitCheck(op)) {
    check->WriteOutput(stream);
    return KYR_S_OK;
  }
  if (KyrEdgeToCanonic* geo = EdgeToCanonic(op)) {
    geo->WriteOutput(stream);
    return KYR_S_OK;
  }
  KyrTopOperator* top = Topological(op);
  if (!top) return KYR_E_FAIL;
  top->WriteTopOutput(stream);
  return KYR_S_OK;
}

// The stored model of a replay is what its input record put into the replay's factory. The
// recorded output is read into that factory beside it, as the reference of the run (copies of
// the recorded result, and the objects the recorded run made): its blocks leave the factory's
// stored-tag limit where the inputs put it, so that the reference's objects count as made
// afterwards, as those of the replayed run do.
class StoredModelKept {
 public:
  explicit StoredModelKept(KyrGeoFactory* factory)
      : factory_(factory), limit_(factory ? factory->GetStoredTagLimit() : 0) {}
  ~StoredModelKept() {
    if (factory_) factory_->SetStoredTagLimit(limit_);
  }
  StoredModelKept(const StoredModelKept&) = delete;
  StoredModelKept& operator=(const StoredModelKept&) = delete;

 private:
  KyrGeoFactory* factory_;
  int limit_;
};

// The text of a recorded configuration: its level, or its absence.
std::string ConfigurationText(const KyrSoftwareConfiguration* configuration) {
  return configuration ? "level " + std::to_string(configuration->GetGeneralLevel())
                       : "no configuration";
}

// The recorded run wrote its software configuration with its inputs and again with its output:
// the two are the same configuration. A record whose two differ was changed (a configuration
// dropped, or its level changed), and a replay of it would run with a configuration the recorded
// run did not have: the record is refused, naming both.
void CheckRecordedConfigurations(const KyrTopOperator& input, const KyrTopOperator& output) {
  const KyrSoftwareConfiguration* recorded = input.GetSoftwareConfiguration();
  const KyrSoftwareConfiguration* withOutput = output.GetSoftwareConfiguration();
  const bool same = recorded && withOutput
                        ? recorded->GetGeneralLevel() == withOutput->GetGeneralLevel()
                        : recorded == withOutput;
  if (same) return;
  const std::string text = "damaged configuration: the inputs were recorded with " +
                           ConfigurationText(recorded) + ", the output with " +
                           ConfigurationText(withOutput);
  KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kBadValue, text.c_str()));
}

// The reference read goes to the replay that reads the record, which owns it from then on.
long ReadOutput(KyrOrxOperator& op, KyrOrxStream& stream) {
  KyrTopOperator* top = Topological(op);
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetStreamReplay(stream);
  StoredModelKept stored(op.GetFactory());
  // The edge to canonic curve and the explicit check keep their recorded output for their own
  // validation; the replay's reference then only says that the record carries one.
  if (KyrExplicitCheckOperator* check = ExplicitCheck(op)) {
    if (!replay) return KYR_E_FAIL;
    check->ReadRecordedOutput(stream);
    replay->SetRecordedReference(
        new KyrTopCheckJournal(nullptr, check->GetFactory(), KyrTopData(), nullptr));
    return KYR_S_OK;
  }
  if (KyrEdgeToCanonic* geo = EdgeToCanonic(op)) {
    if (!replay) return KYR_E_FAIL;
    geo->ReadOutput(stream);
    replay->SetRecordedReference(
        new KyrTopCheckJournal(nullptr, geo->GetFactory(), KyrTopData(), nullptr));
    return KYR_S_OK;
  }
  if (!top || !replay) return KYR_E_FAIL;
  KyrTopCheckJournal* reference = top->ReadTopOutput(stream);
  replay->SetRecordedReference(reference);
  if (reference) CheckRecordedConfigurations(*top, *reference);
  return reference ? KYR_S_OK : KYR_E_FAIL;
}

// The checks, dumps and validation of a replayed record are the topological operator's own; a
// record whose operator is not topological fails its checks and dumps nothing.
int CheckInput(KyrOrxOperator& op, KyrOrxOutput& out) {
  if (ExplicitCheck(op)) return 0;
  if (KyrEdgeToCanonic* geo = EdgeToCanonic(op)) return geo->GetExtension().CheckInputExt(out);
  KyrTopOperator* top = Topological(op);
  return top ? top->CheckInput(out) : 2;
}

int CheckOutput(KyrOrxOperator& op, KyrOrxOutput& out) {
  if (ExplicitCheck(op)) return 0;
  if (KyrEdgeToCanonic* geo = EdgeToCanonic(op)) return geo->GetExtension().CheckOutputExt(out);
  KyrTopOperator* top = Topological(op);
  return top ? top->CheckOutput(out) : 2;
}

void Dump(KyrOrxOperator& op, KyrOrxOutput& out) {
  if (KyrExplicitCheckOperator* check = ExplicitCheck(op)) return check->Dump(out);
  if (KyrEdgeToCanonic* geo = EdgeToCanonic(op)) return geo->GetExtension().DumpExt(out);
  if (KyrTopOperator* top = Topological(op)) top->Dump(out);
}

void DumpResult(KyrOrxOperator& op, KyrOrxOutput& out) {
  if (KyrExplicitCheckOperator* check = ExplicitCheck(op)) return check->DumpOutput(out);
  if (KyrEdgeToCanonic* geo = EdgeToCanonic(op)) return geo->GetExtension().DumpOutputExt(out);
  if (KyrTopOperator* top = Topological(op)) top->DumpOutput(out);
}

// The reference dumped is the one the replay read with the record.
void DumpReference(KyrOrxOperator& op, KyrOrxOutput& out) {
  if (KyrExplicitCheckOperator* check = ExplicitCheck(op)) return check->DumpRecordedOutput(out);
  if (KyrEdgeToCanonic* geo = EdgeToCanonic(op)) return geo->DumpRecordedOutput(out);
  KyrTopOperator* top = Topological(op);
  if (!top) return;
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetReplayOfOperator(top);
  top->DumpTopOutput(replay ? replay->GetRecordedReference() : nullptr, out);
}

bool ValidateOutput(KyrOrxOperator& op, KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  if (KyrExplicitCheckOperator* check = ExplicitCheck(op)) return check->ValidateRecordedOutput(out);
  if (KyrEdgeToCanonic* geo = EdgeToCanonic(op)) return geo->ValidateOutput(out);
  KyrTopOperator* top = Topological(op);
  return top && top->ValidateTopOutput(reference, out);
}

KyrOrxReplayServices MakeTable() {
  KyrOrxReplayServices table;
  table.writeInput = &WriteInput;
  table.writeOutput = &WriteOutput;
  table.readOutput = &ReadOutput;
  table.checkInput = &CheckInput;
  table.checkOutput = &CheckOutput;
  table.dump = &Dump;
  table.dumpResult = &DumpResult;
  table.dumpReference = &DumpReference;
  table.validateOutput = &ValidateOutput;
  return table;
}

const bool kRegistered = [] {
  KyrOrxReplayServices::Register(KyrVqReplayServices::kLibrary, &KyrVqReplayServices::Table());
  return true;
}();
}  // namespace

const KyrOrxReplayServices& KyrVqReplayServices::Table() {
  static const KyrOrxReplayServices* table = new KyrOrxReplayServices(MakeTable());
  return *table;
}
