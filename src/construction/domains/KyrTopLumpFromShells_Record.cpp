// The record of the closing of shells into lumps: its identifier, its declared input, its input
// section and its replay loader.

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRecordFields.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopLumpFromShells.h"
#include "KyrVqReplayLoaders.h"

namespace {
constexpr short kRecordVersion = 1;
}  // namespace

const char* KyrTopLumpFromShells::GetDefaultOperatorId() { return "TopLumpFromShells"; }

const char* KyrTopLumpFromShells::GetOperatorId() const { return GetDefaultOperatorId(); }

void KyrTopLumpFromShells::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrExtTopOperator* ext = GetTopExtensible(false))
    ext->RequireDefinitionOfInputAndOutputObjects();
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopLumpFromShells::WriteInput(KyrOrxStream& stream) {
  if (KyrExtTopOperator* ext = GetTopExtensible(false))
    ext->WriteInput(stream);
  else
    KyrTopOperator::WriteInput(stream);
}

void KyrTopLumpFromShellsExt::RequireDefinitionOfInputAndOutputObjects() {
  AddInputBody(shells_, KyrTopCheckJournalType_CopyMode);
  KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopLumpFromShellsExt::WriteInput(KyrOrxStream& stream) {
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "");
  stream.CloseWriteStreamHeader();
}

// Beyond the common protocol: a version other than 1 and copied inputs other than exactly one
// body are reported (to the error output, as the loaders' refusals are) and loading goes on,
// without body in the second case; an operator that cannot be made is refused.
KyrOrxOperator* KyrLoadTopLumpFromShells(KyrOrxStream& stream) {
  const char* id = KyrTopLumpFromShells::GetDefaultOperatorId();
  KyrVqReplayLoaders::CommonSection common(stream);
  short version = -1;
  KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
    if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "");
  });
  if (version != kRecordVersion)
    KyrVqReplayLoaders::Refuse(id, "record version other than 1 (loading goes on)");
  KyrBody* body = nullptr;
  if (common.copied.Size() == 1 && common.copied[1] &&
      common.copied[1]->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode))
    body = dynamic_cast<KyrBody*>(common.copied[1]);
  else
    KyrVqReplayLoaders::Refuse(id, "copied inputs other than one body (loading goes on)");
  if (!common.factory) return KyrVqReplayLoaders::Refuse(id, "no factory");

  KyrTopLumpFromShells* op = KyrCreateTopLumpFromShells(common.factory, common.data, body);
  if (!op) return KyrVqReplayLoaders::Refuse(id, "no operator made");
  try {
    op->SetFreezeMode(common.mode);
    op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
  } catch (...) {
    op->Release();
    throw;
  }
  common.journal.HandOver();
  return op;
}
