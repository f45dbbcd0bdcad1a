// The record of the in-place modification: its dump, its declared inputs, its input section and
// its replay loader.

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrRecordFields.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopology.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqTopModify.h"

namespace {

constexpr const char* kId = "TopModify";
constexpr short kRecordVersion = 1;

int PersistentTag(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

}  // namespace

void KyrVqTopModify::Dump(KyrOrxOutput& out) {
  KyrTopOperator::Dump(out);
  out << " inputCopyBody : " << PersistentTag(inside_) << "\n";
}

// The inside body and each external body as copied inputs, in order, then each non-null
// external topology as an input used as it is; then the common definition.
void KyrVqTopModify::RequireDefinitionOfInputAndOutputObjects() {
  AddInputBody(inside_, KyrTopCheckJournalType_CopyMode);
  for (int i = 1; i <= externalBodies_.Size(); ++i)
    AddInputBody(externalBodies_[i], KyrTopCheckJournalType_CopyMode);
  for (int i = 1; i <= externalTopologies_.Size(); ++i)
    if (externalTopologies_[i])
      AddInputObject(externalTopologies_[i], KyrTopCheckJournalType_NoCopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrVqTopModify::WriteInput(KyrOrxStream& stream) {
  KyrTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteULong(vertexMapType_, "VertexMapType");
  stream.CloseWriteStreamHeader();
}

// Beyond the common protocol: the neutral inputs of the record and then the uncopied ones are
// the external topologies; the copied inputs are the inside body and the external bodies. A
// record without inside body or factory, of a version other than 1, or whose operator cannot be
// made is refused. The definition is given before the external objects are added.
KyrOrxOperator* KyrLoadTopModify(KyrOrxStream& stream) {
  KyrListPtrKyrIOrxObject neutral;
  KyrVqReplayLoaders::CommonSection common(stream, &neutral);
  neutral.Append(common.notCopied);
  KyrBody* inside = common.copied.Size() > 0 ? dynamic_cast<KyrBody*>(common.copied[1]) : nullptr;
  if (!inside || !common.factory)
    return KyrVqReplayLoaders::Refuse(kId, "no factory or no input body");

  short version = -1;
  uint32_t vertexMapType = 0;
  KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
    if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "iVersion");
    if (version == kRecordVersion) stream.ReadULong(vertexMapType, "VertexMapType");
  });
  if (version != kRecordVersion)
    return KyrVqReplayLoaders::Refuse(kId, "record version other than 1");

  KyrTopModify* op = KyrCreateModify(inside, common.data, vertexMapType);
  if (!op) return KyrVqReplayLoaders::Refuse(kId, "no operator made");
  try {
    op->SetFreezeMode(common.mode);
    KyrListPtrKyrIOrxObject insideOnly;
    insideOnly.Append(inside);
    op->DefineInputAndOutputObjects(insideOnly, common.notCopied, common.output, nullptr);
    for (int i = 1; i <= neutral.Size(); ++i)
      op->AddExternalTopology(dynamic_cast<KyrTopology*>(neutral[i]));
    for (int i = 2; i <= common.copied.Size(); ++i)
      op->AddExternalBody(dynamic_cast<KyrBody*>(common.copied[i]));
  } catch (...) {
    op->Release();
    throw;
  }
  common.journal.HandOver();
  return op;
}
