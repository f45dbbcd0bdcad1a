#include "KyrVqReplayServices.h"

#include "KyrExtOrxReplay.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOperator.h"
#include "KyrOrxReplayServices.h"
#include "KyrOrxStream.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopOperator.h"

namespace {
long WriteInput(KyrOrxOperator& op, KyrOrxStream& stream) {
  KyrTopOperator* top = op.IsTopological();
  if (!top) return KYR_E_FAIL;
  top->WriteInput(stream);
  return KYR_S_OK;
}

long WriteOutput(KyrOrxOperator& op, KyrOrxStream& stream) {
  KyrTopOperator* top = op.IsTopological();
  if (!top) return KYR_E_FAIL;
  top->WriteTopOutput(stream);
  return KYR_S_OK;
}

// The reference read goes to the replay that reads the record, which owns it from then on.
long ReadOutput(KyrOrxOperator& op, KyrOrxStream& stream) {
  KyrTopOperator* top = op.IsTopological();
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetStreamReplay(stream);
  if (!top || !replay) return KYR_E_FAIL;
  KyrTopCheckJournal* reference = top->ReadTopOutput(stream);
  replay->SetRecordedReference(reference);
  return reference ? KYR_S_OK : KYR_E_FAIL;
}

int CheckInput(KyrOrxOperator&, KyrOrxOutput&) { KYR_NOT_YET_BUILT("KyrTopOperator::CheckInput"); }

int CheckOutput(KyrOrxOperator&, KyrOrxOutput&) {
  KYR_NOT_YET_BUILT("KyrTopOperator::CheckOutput");
}

void Dump(KyrOrxOperator&, KyrOrxOutput&) { KYR_NOT_YET_BUILT("KyrTopOperator::Dump"); }

void DumpResult(KyrOrxOperator&, KyrOrxOutput&) { KYR_NOT_YET_BUILT("KyrTopOperator::DumpOutput"); }

void DumpReference(KyrOrxOperator&, KyrOrxOutput&) {
  KYR_NOT_YET_BUILT("KyrTopOperator::DumpTopOutput");
}

bool ValidateOutput(KyrOrxOperator&, KyrTopCheckJournal*, KyrOrxOutput&) {
  KYR_NOT_YET_BUILT("KyrTopOperator::ValidateTopOutput");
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
