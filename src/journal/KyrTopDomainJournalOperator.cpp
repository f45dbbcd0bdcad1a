// The domain journal operator and its extension.

#include "KyrTopDomainJournalOperator.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopDomainJournalOperator.h"
#include "KyrIOrxObject.h"
#include "KyrIOrxObjectsSave.h"
#include "KyrObjectModel.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxMemoryStream.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopDomainGraph.h"
#include "KyrTopJournalUtilities.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrVqTools.h"
#include "KyrTopJournalToolsCells.h"

namespace {
using KyrTopJournalToolsCells::TagOf;
// Forwards to the extension's static reader, so that the switches read here and those of the
// record file follow one rule: 0 unless debugging is available and the variable is set.
int DebugSwitch(const char* name) { return KyrExtTopDomainJournalOperator::ReadDebugSwitch(name); }

// The two check switches are levels rather than flags: 1 runs the check and reports its verdict,
// while 2 also ends the run when the verdict is KO. For save, one non-zero value is as good as
// another.
struct Switches {
  int save = 0;
  int checkInput = 0;
  int checkOutput = 0;
};

// The holder is a function static, so the operators of a process share one set of values. Set the
// variables before the first run rather than between two runs.
const Switches& DebugSwitches() {
  static KyrReadOnce<Switches> once;
  return once.Get([] {
    Switches read;
    read.save = DebugSwitch("KyrComputeJournalOfDomains_Save");
    read.checkInput = DebugSwitch("KyrComputeDomainJournal_CheckInput");
    read.checkOutput = DebugSwitch("KyrComputeDomainJournal_CheckOutput");
    return read;
  });
}

void Line(KyrOrxOutput& out, const char* text) { out << text << "\n"; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Extension

KYR_DEFINE_POOL(KyrExtTopDomainJournalOperator, kyrorxPoolTEMP, 10)

KyrExtTopDomainJournalOperator::KyrExtTopDomainJournalOperator() = default;

// The output body and the journal of cells are borrowed, so their pointers are dropped and not
// deleted. The computed journal and the reference read from a record are owned here; either may be
// null, which delete accepts.
KyrExtTopDomainJournalOperator::~KyrExtTopDomainJournalOperator() {
  output_ = nullptr;
  cells_ = nullptr;
  delete result_;
  delete reference_;
}

// Text that does not begin with a number counts as 0, since atoi finds no digits in it. A variable
// set to "yes" therefore leaves its switch off, while "2" gives level 2.
int KyrExtTopDomainJournalOperator::ReadDebugSwitch(const char* name) {
  if (!KyrOrxDebugAvailable()) return 0;
  const char* value = KyrGetEnv(name);
  return value ? std::atoi(value) : 0;
}

// Ownership moves to the caller. Clearing result_ keeps the destructor and the next run from
// deleting a journal that was given away, and makes a second call answer null.
KyrOrxJournalList* KyrExtTopDomainJournalOperator::TakeResult() {
  KyrOrxJournalList* taken = result_;
  result_ = nullptr;
  return taken;
}

const char* KyrExtTopDomainJournalOperator::GetOperatorId() const {
  return KyrTopOperatorUtilities::SpecificOperator_KyrTopDomainJournalOperator.CastToCharPtr();
}

namespace {
// The body is passed on without a null test, so the callers test it first.
bool HasDomains(KyrBody* body) {
  KyrListPtrKyrDomain domains;
  KyrVqTools::GetExpectedDomainsForReporting(body, domains, 0);
  return domains.Size() > 0;
}

}  // namespace

// Answers 2 for a missing journal or output body, and otherwise the code of CheckJournalOfCells.
// RunOperator takes 2 as KO and other values as OK. A body without domains gives a warning and
// leaves the answer unchanged.
int KyrExtTopDomainJournalOperator::CheckInputExt(KyrOrxOutput& out) {
  static KyrReadOnce<bool> noCheckOnce;
  const bool noCheck =
      noCheckOnce.Get([] { return DebugSwitch("KyrComputeDomainJournal_NoCheckInput") != 0; });
  // This exit comes before the test for missing inputs, so with the switch set the step answers 0
  // and RunOperator prints OK although nothing was examined.
  if (noCheck) return 0;
  if (!cells_ || !output_) return 2;
  if (!HasDomains(output_))
    out << "Warning : Output Body : " << TagOf(output_) << " with no domains"
        << "\n";
  for (KyrBody* body : inputs_)
    if (body && !HasDomains(body))
      out << "Warning : Input Body : " << TagOf(body) << " with no domains"
          << "\n";
  // The configuration comes from the journal of cells itself, which is one reason why cells_ has
  // to be tested above.
  return KyrTopJournalUtilities::CheckJournalOfCells(cells_->GetConfiguration(), inputs_, output_,
                                                     cells_, KyrOrxOutput::GetOut());
}

// Holds the computed journal against the bodies, then against the journal of cells it was derived
// from. One KO is enough for the answer 2.
int KyrExtTopDomainJournalOperator::CheckOutputExt(KyrOrxOutput& out) {
  KyrSoftwareConfiguration* configuration = cells_ ? cells_->GetConfiguration() : nullptr;
  KyrRawCollint modes;
  // One mode is appended per entry of inputs_, so that both lists have the same length. Null
  // bodies count too: three entries give three modes.
  for (int i = 1; i <= inputs_.Size(); ++i) modes.Append(33);
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();
  // The checkers write their details to `out`, while the verdict lines below go to the general
  // output. When RunOperator calls, the two are the same stream.
  const bool topologiesKo =
      KyrTopJournalUtilities::CheckJournalOfTopologies(configuration, inputs_, modes, output_,
                                                       result_, 2, out) == 2;
  trace << (topologiesKo ? " **** KyrExtTopDomainJournalOperator::CheckJournalOfTopologies : "
                           "TopDomainJournal Check Output KO **** "
                         : " **** KyrExtTopDomainJournalOperator::CheckJournalOfTopologies : "
                           "TopDomainJournal Check Output OK **** ")
        << "\n";
  // Computed before the two verdicts are combined, so that it runs even after a KO of the first
  // check. Moved into the `||` below, it would be skipped in that case and its verdict lost.
  const bool ruleKo = KyrTopJournalUtilities::CheckJournalOfDomainsBasedOnJournalOfCells(
                          configuration, inputs_, output_, result_, cells_, out) == 2;
  trace << (ruleKo ? " **** KyrExtTopDomainJournalOperator::CheckJournalOfDomainsBasedOnJournalOf"
                     "Cells : TopDomainJournal Check Output KO **** "
                   : " **** KyrExtTopDomainJournalOperator::CheckJournalOfDomainsBasedOnJournalOf"
                     "Cells : TopDomainJournal Check Output OK **** ")
        << "\n";
  const bool ko = topologiesKo || ruleKo;
  trace << (ko ? " **** KyrExtTopDomainJournalOperator::CheckOutputExt : TopDomainJournal Check "
                 "Output KO **** "
               : " **** KyrExtTopDomainJournalOperator::CheckOutputExt : TopDomainJournal Check "
                 "Output OK **** ")
        << "\n";
  return ko ? 2 : 0;
}

// The bodies are streamed in memory first, so that a body that cannot be written leaves no
// partial file behind.
bool KyrExtTopDomainJournalOperator::SaveInputs(KyrOrxOutput& out) {
  // The answer decides the run: when a save was asked for and fails, RunOperator returns 1 before
  // the graph is created.
  out << "\n";
  Line(out, "--------------------------------------");
  Line(out, "<< STREAM INPUTS AND RESULT BODIES  >>");
  Line(out, "--------------------------------------");
  const char* stem = KyrOrxIsUnderNox::GetOutput();
  // With the stem "run" the file is "run_ComputeJournalOfDomains.NOrx". A null stem still gives a
  // name for the trace line, but nothing is written and the save counts as failed.
  const std::string name = std::string(stem ? stem : "") + "_ComputeJournalOfDomains.NOrx";
  out << "Save In File : " << name.c_str() << " : ";
  bool saved = false;
  if (stem) {
    KyrListPtrKyrIOrxObject bodies;
    // The output body goes first and the non-null input bodies follow, the same order as in the
    // operator's records.
    bodies.Append(output_);
    for (KyrBody* body : inputs_)
      if (body) bodies.Append(body);
    KyrOrxMemoryStream stream;
    if (KyrIOrxObjectsSave::Save(stream, bodies, KyrOrxStreamVersionOfKyrPartSaved()) ==
        KyrIOrxObjectsSave::kSaved) {
      // Binary mode keeps the bytes from being changed by newline translation, and trunc replaces
      // a file that an earlier run left under the same name.
      std::ofstream file(name, std::ios::binary | std::ios::trunc);
      const std::vector<uint8_t>& bytes = stream.GetBytes();
      file.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
      saved = static_cast<bool>(file);
    }
  }
  Line(out, saved ? " SUCCEEDED " : " FAILED ");
  return saved;
}

// The graph is owned here for the run, so that an error deletes it before propagating.
int KyrExtTopDomainJournalOperator::RunOperator() {
  // The result starts as a failure and becomes 0 in one place, once the graph has run and has
  // given a non-null journal. Missing inputs therefore end as 1 without a trace.
  int result = 1;
  if (!output_ || !cells_) return result;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  std::unique_ptr<KyrTopDomainGraph> graph;
  try {
    const Switches& switches = DebugSwitches();
    if (switches.save && !SaveInputs(out)) return 1;
    if (switches.checkInput) {
      Line(out, "-----------------------");
      Line(out, "<< Check Input Step  >>");
      Line(out, "-----------------------");
      const bool ok = CheckInputExt(out) != 2;
      Line(out, ok ? " **** KyrExtTopDomainJournalOperator::RunOperator : TopDomainJournal Check "
                     "Input OK **** "
                   : " **** KyrExtTopDomainJournalOperator::RunOperator : TopDomainJournal Check "
                     "Input KO **** ");
      if (!ok && switches.checkInput == 2) {
        KyrOrxnull("KyrExtTopDomainJournalOperator", __LINE__);
        return 0;
      }
    }
    graph.reset(KyrTopDomainGraph::Create(inputs_, output_, cells_));
    if (!graph) return 1;
    if (graph->Run() == 0) {
      // A journal left from an earlier run and not taken is deleted before it is replaced. After
      // TakeResult the pointer is null and the delete does nothing.
      delete result_;
      result_ = graph->GetJournalOfDomains();
      if (result_) result = 0;
    }
    // The output check is reached only with a journal just computed, so CheckOutputExt receives a
    // non-null result_ from here.
    if (result == 0 && switches.checkOutput) {
      Line(out, "------------------------------------------");
      Line(out, "<< Check Output Journal Of Domains Step  >>");
      Line(out, "------------------------------------------");
      const bool ok = CheckOutputExt(out) != 2;
      Line(out, ok ? " **** KyrExtTopDomainJournalOperator::RunOperator : TopDomainJournal Check "
                     "Output OK **** "
                   : " **** KyrExtTopDomainJournalOperator::RunOperator : TopDomainJournal Check "
                     "Output KO **** ");
      if (!ok && switches.checkOutput == 2) {
        KyrOrxnull("KyrExtTopDomainJournalOperator", __LINE__);
        return 0;
      }
    }
    if (result == 1 || !result_)
      Line(out,
           " **** KyrExtTopDomainJournalOperator::RunOperator : TopDomainJournal "
           "Computation KO **** ");
    return result;
  } catch (KyrError&) {
    // The line marks the failure in the trace and the same error goes on to the caller. An
    // exception that is not a KyrError passes through without this line.
    Line(out, " **** KyrExtTopDomainJournalOperator::RunOperator  : Throw Event **** ");
    throw;
  }
}

// ---------------------------------------------------------------------------------------------
// Operator

KyrTopDomainJournalOperator::KyrTopDomainJournalOperator(KyrGeoFactory* factory,
                                                         const KyrTopData& data)
    : KyrTopOperator(
          factory, &data, KyrBodyFreezeMode_On, new KyrExtTopDomainJournalOperator(),
          KyrTopOperatorUtilities::SpecificOperator_KyrTopDomainJournalOperator.CastToCharPtr()) {}

KyrTopDomainJournalOperator::~KyrTopDomainJournalOperator() = default;

const KyrOrxVirtualMetaClass* KyrTopDomainJournalOperator::StaticMetaClass() {
  // The static is initialised on the first call, and the meta-class of the base is obtained as
  // part of that, so the parent exists before the child refers to it.
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopDomainJournalOperator", KyrTopOperator::StaticMetaClass());  // kept to the end
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopDomainJournalOperator::GetMetaClass() const {
  return StaticMetaClass();
}

const char* KyrTopDomainJournalOperator::GetOperatorId() const {
  return KyrTopOperatorUtilities::SpecificOperator_KyrTopDomainJournalOperator.CastToCharPtr();
}

namespace {
// Null when the operator has no extension or one of another type. The setters below then do
// nothing and report nothing.
KyrExtTopDomainJournalOperator* ExtensionOf(const KyrTopDomainJournalOperator& op) {
  return dynamic_cast<KyrExtTopDomainJournalOperator*>(op.GetTopExtensible(false));
}
}  // namespace

void KyrTopDomainJournalOperator::SetInputBodies(const KyrListPtrKyrBody& bodies) {
  if (KyrExtTopDomainJournalOperator* ext = ExtensionOf(*this)) ext->SetInputBodies(bodies);
}

void KyrTopDomainJournalOperator::SetOutputBody(KyrBody* body) {
  if (KyrExtTopDomainJournalOperator* ext = ExtensionOf(*this)) ext->SetOutputBody(body);
}

void KyrTopDomainJournalOperator::SetJournal(KyrOrxJournalList* journal) {
  if (KyrExtTopDomainJournalOperator* ext = ExtensionOf(*this)) ext->SetJournal(journal);
}

// The caller's pointer is overwritten in both cases without being deleted, so a journal it still
// refers to must be kept elsewhere. The null body returned says nothing about success; look at
// `journal`.
KyrBody* KyrTopDomainJournalOperator::GetResult(KyrOrxJournalList*& journal) {
  KyrExtTopDomainJournalOperator* ext = ExtensionOf(*this);
  journal = ext ? ext->TakeResult() : nullptr;
  return nullptr;
}

KyrTopDomainJournalOperator* KyrCreateTopDomainJournalOperator(KyrGeoFactory* factory,
                                                               const KyrTopData& data) {
  if (!factory) return nullptr;
  return new KyrTopDomainJournalOperator(factory, data);
}
