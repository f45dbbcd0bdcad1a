// The record of the split of a body by a skin: after the common section, one header block with
// the record version, the skin kind, the surface limits of a surface skin, the selection side and
// mode (each stored plus one, -1 for a value out of range), the journal check and the
// complementary-body option; and the loader that makes the operator of the stored kind again.

#include <memory>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrFastRunFromFirstRun.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopSplitBySkinOrx.h"
#include "KyrVqReplayLoaders.h"

namespace {

constexpr const char* kId = "KyrTopSplitBySkin";
constexpr short kRecordVersion = 2;
constexpr short kOutputVersion = 1;

const bool kLoaderRegistered = [] {
  KyrOrxReplayLoaders::Register("KyrTopologicalObjects", kId, &KyrLoadKyrTopSplitBySkin);
  return true;
}();

}  // namespace

void KyrTopSplitBySkinOrx::WriteInput(KyrOrxStream& stream) {
  KyrTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteShort(static_cast<short>(skinKind_), "itp");
  if (skinKind_ == kSurfaceSkin) {
    double lowU = 0, lowV = 0, highU = 0, highV = 0;
    limits_.GetExtremities(lowU, lowV, highU, highV);
    for (double value : {lowU, lowV, highU, highV}) stream.WriteDouble(value, "SurLimits");
  }
  const short side =
      selectionSide_ >= 0 && selectionSide_ <= 3 ? static_cast<short>(selectionSide_ + 1) : -1;
  const short mode =
      selectionMode_ >= 0 && selectionMode_ <= 2 ? static_cast<short>(selectionMode_ + 1) : -1;
  stream.WriteShort(side, "SelectSide");
  stream.WriteShort(mode, "SelectMode");
  stream.WriteBoolean(checkJournal_, "CheckJournal");
  stream.WriteBoolean(createComplementary_, "CreateComplementaryBody");
  stream.CloseWriteStreamHeader();
}

void KyrTopSplitBySkinOrx::WriteTopOutput(KyrOrxStream& stream) {
  KyrTopOperator::WriteTopOutput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kOutputVersion, "Version");
  stream.WriteBoolean(result_ != nullptr, "HasResult");
  stream.CloseWriteStreamHeader();
}

KyrTopCheckJournal* KyrTopSplitBySkinOrx::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  try {
    short version = -1;
    bool present = false;
    KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
      if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "Version");
      if (version == kOutputVersion) stream.ReadBoolean(present, "HasResult");
    });
    // An output block of another version is reported and gives no journal check.
    if (version != kOutputVersion) {
      KyrOrxnull(__FILE__, __LINE__);
      if (reference) reference->Release();
      return nullptr;
    }
    referenceResult_ = present;
  } catch (...) {
    if (reference) reference->Release();
    throw;
  }
  return reference;
}

bool KyrTopSplitBySkinOrx::ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  if (referenceResult_) return KyrTopOperator::ValidateTopOutput(reference, out);
  if (!result_) return true;
  KyrOrxOutput::GetStatus() << "Reference body is NULL, result body is not NULL"
                            << "\n";
  return false;
}

// The journal the common record gives goes with the operator made; a refused record deletes it.
KyrOrxOperator* KyrLoadKyrTopSplitBySkin(KyrOrxStream& stream) {
  // The common section is read through the test scenario's scale manager, which the operator
  // then owns: its reference is read back at the same scale.
  std::unique_ptr<KyrOrxNoxScaleManager> scale(KyrCreateNoxScaleManager());
  KyrVqReplayLoaders::CommonSection common(stream, nullptr, scale.get());
  KyrTopSplitBySkin* op = nullptr;
  try {
    if (!common.factory) return KyrVqReplayLoaders::Refuse(kId, "no factory");

    short version = -1, kind = -1, side = 0, mode = 0;
    double limits[4] = {};
    bool checkJournal = false, complementary = false;
    KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
      if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "iVersion");
      if (version < 1 || version > kRecordVersion) return;
      stream.ReadShort(kind, "itp");
      if (kind == KyrTopSplitBySkinOrx::kSurfaceSkin)
        for (double& value : limits) stream.ReadDouble(value, "SurLimits");
      stream.ReadShort(side, "SelectSide");
      stream.ReadShort(mode, "SelectMode");
      stream.ReadBoolean(checkJournal, "CheckJournal");
      if (version >= 2) stream.ReadBoolean(complementary, "CreateComplementaryBody");
    });
    if (version < 1 || version > kRecordVersion)
      return KyrVqReplayLoaders::Refuse(kId, "record version outside 1..2");

    KyrIOrxObject* first = common.copied.Size() > 0 ? common.copied[1] : nullptr;
    auto* body = first && first->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
                     ? dynamic_cast<KyrBody*>(first)
                     : nullptr;
    KyrIOrxObject* tool = common.notCopied.Size() > 0 ? common.notCopied[1] : nullptr;
    if (!body || !tool) return KyrVqReplayLoaders::Refuse(kId, "no body to split or no skin");
    switch (kind) {
      case KyrTopSplitBySkinOrx::kBodySkin:
        if (tool->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode))
          op = KyrCreateSplitBySkin(common.factory, &common.data, body,
                                    dynamic_cast<KyrBody*>(tool));
        break;
      case KyrTopSplitBySkinOrx::kSurfaceSkin: {
        auto* surface = dynamic_cast<KyrSurface*>(tool->GetBoundImplementation());
        const KyrSurLimits given(limits[0], limits[1], limits[2], limits[3]);
        if (surface) op = KyrCreateSplitBySkin(common.factory, &common.data, body, surface, &given);
        break;
      }
      case KyrTopSplitBySkinOrx::kPlaneSkin:
        if (auto* plane = dynamic_cast<KyrPlane*>(tool->GetBoundImplementation()))
          op = KyrCreateSplitBySkin(common.factory, &common.data, body, plane);
        break;
      default:
        break;
    }
    if (!op) return KyrVqReplayLoaders::Refuse(kId, "no operator made for the stored skin");
    SetOrxNoxScaleManager(op, scale.release());
    op->SetCheckJournal(checkJournal);
    op->SetSelectionSide(side >= 1 && side <= 4 ? side - 1 : 2);
    op->SetSelectionMode(mode >= 1 && mode <= 3 ? mode - 1 : 0);
    if (complementary) op->SetCreateComplementaryBody(true);
    // No freeze mode and no definition: the operator keeps its own until its caller sets them.
    common.journal.HandOver();
    return op;
  } catch (const KyrError&) {
    if (op) op->Release();
    throw;
  }
}

// Without a result there is nothing the common check could look at: no check, success.
int KyrTopSplitBySkinOrx::CheckOutput(KyrOrxOutput& out) {
  if (!result_) return 0;
  return KyrTopOperator::CheckOutput(out);
}
