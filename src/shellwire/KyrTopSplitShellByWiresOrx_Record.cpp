// The record of the split of a shell by wires: the input section (eight versions of options), the
// output section with the orientation table the run computed, the validation of a replayed run
// against the recorded table, the dumps, the output check, and the loader.

#include <memory>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrFastRunFromFirstRun.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrRecordFields.h"
#include "KyrShell.h"
#include "KyrSubdInternalError.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopOperItf.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrVqBody.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqShell.h"
#include "SplitShellByWires_OrientationTable.h"

namespace {

// Names the operator both for the loader table and in the messages of refused records.
constexpr const char* kId = "TopSplitShellByWires";
// The version WriteInput stamps on new records and the highest one the loader accepts. A new field
// needs a higher number here, a write at the end of the section and a read guarded by that number
// in the loader.
constexpr short kRecordVersion = 8;
// From this record version on, the output section carries the orientation table.
constexpr short kTableVersion = 7;

// Registration happens as a side effect of initialising this constant, before any record of this
// operator can be looked up by name; the value itself carries nothing.
const bool kLoaderRegistered = [] {
  KyrOrxReplayLoaders::Register("KyrTopologicalObjects", kId, &KyrLoadTopSplitShellByWires);
  return true;
}();

}  // namespace

// Writes the options after the common section. The order of the fields is the format: the loader
// reads them back one by one in this same order, so fields can be added at the end but not moved.
void KyrTopSplitShellByWiresOrx::WriteInput(KyrOrxStream& stream) {
  KyrTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  // Only the presence of an extrapolation tool is recorded; the loader uses it to choose which
  // creation function remakes the operator.
  stream.WriteBoolean(_ExtrapolTool != nullptr, "ExtrapolMode");
  stream.WriteBoolean(_ComputeOrientations != 0, "ComputeOrientations");
  stream.WriteBoolean(_StopExtrapolationsAtFirstIntersection != 0,
                      "StopExtrapolationsAtFirstIntersection");
  stream.WriteLong(_ForceCodeSpecialLevel, "");
  stream.WriteBoolean(_ComputeShellWireInclusion != 0, "");
  stream.WriteBoolean(_CheckWiresAreCompletelySplitting != 0, "");
  stream.CloseWriteStreamHeader();
}

// A presence flag goes first, so that a run without orientations still leaves a section that
// ReadTopOutput can read.
void KyrTopSplitShellByWiresOrx::WriteTopOutput(KyrOrxStream& stream) {
  KyrTopOperator::WriteTopOutput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteBoolean(_OrientationTable != nullptr, "");
  if (_OrientationTable) _OrientationTable->Write(stream);
  stream.CloseWriteStreamHeader();
}

// Reads the common reference, then the orientation table into _ReferenceOrientationTable, where
// ValidateTopOutput finds it. The caller receives the reference and its release; if reading fails,
// it is released here instead.
KyrTopCheckJournal* KyrTopSplitShellByWiresOrx::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  try {
    if (!reference || !reference->GetFactory()) KyrSubdBlockThrowInternalError();
    // An operator made here, not loaded, writes the newest form.
    const int version = _InputStreamVersion < 0 ? kRecordVersion : _InputStreamVersion;
    // Older records have no such section, and opening one would consume data that belongs to
    // something else. A record of version 6 skips this block, one of version 7 enters it.
    if (version >= kTableVersion) {
      KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
        bool present = false;
        stream.ReadBoolean(present, "");
        if (!present) return;
        // The table is held by the smart pointer until it is read completely, so a failed read
        // frees it and leaves the former reference table in place.
        auto table = std::make_unique<SplitShellByWires_OrientationTable>();
        table->Read(stream, reference->GetFactory());
        delete _ReferenceOrientationTable;
        _ReferenceOrientationTable = table.release();
      });
    }
  } catch (...) {
    if (reference) reference->Release();
    throw;
  }
  return reference;
}

// Compares the replayed run with the record: first the common results, then the orientation
// tables. Having neither table is a success, having just one is a failure, and two tables must be
// equal. Details go to the given output, the verdict on the tables to the status output.
bool KyrTopSplitShellByWiresOrx::ValidateTopOutput(KyrTopCheckJournal* reference,
                                                   KyrOrxOutput& out) {
  if (!_ResultBody) KyrSubdBlockThrowInternalError();
  // The common comparison below works on the operator's result, so the body is set before it is
  // called.
  SetResult(static_cast<KyrBody*>(_ResultBody->GetInterface()));
  if (!KyrTopOperator::ValidateTopOutput(reference, out)) return false;
  if (!_ReferenceOrientationTable && !_OrientationTable) return true;
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  if (_ReferenceOrientationTable && _OrientationTable) {
    if (SplitShellByWires_OrientationTable::IsEqual(_ReferenceOrientationTable->GetEntries(),
                                                    _OrientationTable->GetEntries())) {
      status << "   OrientationTablesComparison : succeded\n";
      return true;
    }
    out << "Reference orientation table is different than the computed one\n";
    out << "Reference orientation table:\n";
    _ReferenceOrientationTable->Dump(out);
    out << "\n";
    out << "Computed orientation table:\n";
    _OrientationTable->Dump(out);
    out << "\n";
  } else if (_ReferenceOrientationTable) {
    out << "Orientation table expected but not computed\n";
  } else {
    out << "Orientation table computed but not expected\n";
  }
  status << "   OrientationTablesComparison : failed\n";
  return false;
}

// A run without orientations adds nothing to the common dump, whereas DumpOrientationTable treats
// a missing table as an error.
void KyrTopSplitShellByWiresOrx::DumpOutput(KyrOrxOutput& out) {
  KyrTopOperator::DumpOutput(out);
  if (!_OrientationTable) return;
  out << "Orientation table computed:\n";
  _OrientationTable->Dump(out);
}

// The common check, then, when the run computed orientations, the coherence of the two boundary
// queries: every splitting body and side that a result shell's composition names must give that
// shell back. Each incoherence is written to the standard output and fails the check.
int KyrTopSplitShellByWiresOrx::CheckOutput(KyrOrxOutput& out) {
  int answer = KyrTopOperator::CheckOutput(out);
  if (!_ComputeOrientations) return answer;
  int coherence = 0;
  KyrOrxOutput& standard = KyrOrxOutput::GetOut();
  KyrListPtrKyrBody results;
  // Asks for bodies without edge lists; bodies not yet demanded are made by this call.
  GetResultBodies(results, nullptr);
  for (int i = 1; i <= results.Size(); ++i) {
    KyrVqBody* body = results[i] ? KyrOrxTopologyImpl::GetImplementVqBody(results[i]) : nullptr;
    if (!body) KyrSubdBlockThrowInternalError();
    KyrSubdArrayVqShellP shells;
    body->GetShellDomains(shells);
    // A result body is built around one shell, so the first domain is the shell to test.
    KyrVqShell* shellImpl = shells.GetCount() > 0 ? shells[0] : nullptr;
    auto* shell = shellImpl ? static_cast<KyrShell*>(shellImpl->GetInterface()) : nullptr;
    if (!shell) KyrSubdBlockThrowInternalError();
    // New lists for each shell, because GetBoundaryComposition appends to what it is given.
    KyrListPtrKyrBody inputs;
    KyrRawCollint sides;
    unsigned char onBorder = 0;
    int32_t index = 0;
    GetBoundaryComposition(shell, inputs, sides, onBorder, index);
    if (inputs.Size() != sides.Size()) KyrSubdBlockThrowInternalError();
    for (int k = 1; k <= inputs.Size(); ++k) {
      KyrVqBody* input = inputs[k] ? KyrOrxTopologyImpl::GetImplementVqBody(inputs[k]) : nullptr;
      if (!input) KyrSubdBlockThrowInternalError();
      KyrListPtrKyrShell bounded;
      // Splitting bodies with code 0 are left out of the composition, so only nonzero sides are
      // asked back here.
      IsBoundaryOf(inputs[k], sides[k], bounded);
      if (bounded.Locate(shell) > 0) continue;
      const int shellTag = shellImpl->GetPersistentTag();
      const int bodyTag = input->GetPersistentTag();
      standard << "GetBoundaryComposition(Result shell " << shellTag << ", ...) returns input body "
               << bodyTag << " and side " << static_cast<int>(sides[k]);
      standard << ", but IsBoundaryOf(Input body " << bodyTag << ", " << static_cast<int>(sides[k])
               << ", ...) doesn't return shell " << shellTag;
      // The loop goes on after a mismatch, so that one check lists all the incoherent pairs.
      coherence = 2;
    }
  }
  if (coherence == 2) {
    const char* text =
        "Incoherence between \"GetBoundaryComposition\" and \"IsBoundaryOf\" methods!";
    standard << text << "\n";
    KyrOrxOutput::GetStatus() << text << "\n";
  }
  // The graver of the two codes wins: a common answer of 1 with an incoherence gives 2, while a
  // common answer of 3 stays 3.
  return answer > coherence ? answer : coherence;
}

// The journal the common record gives goes with the operator made; a refused record deletes it.
KyrOrxOperator* KyrLoadTopSplitShellByWires(KyrOrxStream& stream) {
  // The common section is read through the test scenario's scale manager, which the operator
  // then owns: its reference is read back at the same scale.
  std::unique_ptr<KyrOrxNoxScaleManager> scale(KyrCreateNoxScaleManager());
  KyrVqReplayLoaders::CommonSection common(stream, nullptr, scale.get());
  KyrTopSplitShellByWires* op = nullptr;
  try {
    if (!common.factory) return KyrVqReplayLoaders::Refuse(kId, "no factory");

    // The shell body to split is the first copied object. Anything else in that place, or an empty
    // list, gives a null shell, which is passed on to the creation function.
    KyrIOrxObject* first = common.copied.Size() > 0 ? common.copied[1] : nullptr;
    auto* shell = first && first->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
                      ? dynamic_cast<KyrBody*>(first)
                      : nullptr;
    // The splitting bodies are the objects not copied, in recorded order. One that is not a body
    // enters as null, so positions are kept.
    KyrListPtrKyrBody splitting;
    for (int i = 1; i <= common.notCopied.Size(); ++i)
      splitting.Append(dynamic_cast<KyrBody*>(common.notCopied[i]));

    // These values stand for fields an older record lacks. A version 3 record sets extrapol and
    // orientations, and keeps stop at true, level at 0 and the last two at false.
    short version = -1;
    bool extrapol = false, orientations = false, stop = true, inclusion = false, complete = false;
    int32_t level = 0;
    bool known = true;
    KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
      stream.ReadShort(version, "iVersion");
      if (version < 1 || version > kRecordVersion) {
        // The return leaves only the lambda, so the flag carries the refusal out to the test after
        // the section.
        known = false;
        return;
      }
      if (version >= 2) stream.ReadBoolean(extrapol, "ExtrapolMode");
      if (version >= 3) stream.ReadBoolean(orientations, "ComputeOrientations");
      if (version >= 4) stream.ReadBoolean(stop, "StopExtrapolationsAtFirstIntersection");
      if (version >= 5) stream.ReadLong(level, "");
      if (version >= 6) stream.ReadBoolean(inclusion, "");
      // There is no field for version 7, since that version changed the output section and not
      // this one.
      if (version >= 8) stream.ReadBoolean(complete, "");
    });
    if (!known) return KyrVqReplayLoaders::Refuse(kId, "unknown record version");

    // The extrapolating operator is made through the bridge; without a bridge no operator is made
    // and the loader returns null.
    if (extrapol) {
      KyrTopOperItf* bridge = KyrTopOperItf::GetLightInstance();
      op = bridge ? bridge->CreateSplitShellByWiresBasicExtrapol(common.factory, &common.data,
                                                                 &splitting, shell)
                  : nullptr;
    } else {
      op = KyrCreateSplitShellByWires(common.factory, &common.data, splitting, shell);
    }
    if (!op) return nullptr;
    // Ownership of the scale manager moves only now that an operator exists; on the earlier
    // returns the smart pointer frees it.
    SetOrxNoxScaleManager(op, scale.release());
    op->SetComputeOrientations(orientations ? 1 : 0);
    op->SetStopExtrapolationsAtFirstIntersection(stop ? 1 : 0);
    op->SetForceCodeSpecialLevel(level);
    op->SetComputeShellWireInclusion(inclusion ? 1 : 0);
    op->SetCheckWiresAreCompletelySplitting(complete ? 1 : 0);
    op->SetFreezeMode(common.mode);
    op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
    // ReadTopOutput needs the version to know whether the record holds an orientation table; an
    // operator that never gets one is taken to write the newest form.
    if (auto* impl = dynamic_cast<KyrTopSplitShellByWiresOrx*>(op))
      impl->SetInputStreamVersion(version);
    // Handed over last, when nothing after it can fail; before this point the common section still
    // owns the journal.
    common.journal.HandOver();
    return op;
  } catch (const KyrError&) {
    if (op) op->Release();
    throw;
  }
}
