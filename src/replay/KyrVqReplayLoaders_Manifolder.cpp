// The replay loader of the manifolder and its registration in the loader table of the replay.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRecordFields.h"
#include "KyrTopData.h"
#include "KyrTopManifolder.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqReplayServices.h"

namespace {
constexpr const char* kId = KyrTopManifolder::kOperatorId;
}  // namespace

void KyrVqReplayLoaders::RegisterManifolder() {
  KyrOrxReplayLoaders::Register(KyrVqReplayServices::kLibrary, kId, &KyrLoadKyrTopManifolder);
}

// The common section, then the manifolder's header block: "iVersion" 1 to 3 (a block without it
// reads as -1 and is refused) and, when the block holds it, a short "NonManifoldAuthorized" that is
// not used. The operator reads its recorded output in the form of the record's version. An error of
// the platform leaves after the operator made so far is released. The journal the common section
// gives goes with the operator made; a refused record deletes it.
KyrOrxOperator* KyrLoadKyrTopManifolder(KyrOrxStream& stream) {
  KyrVqReplayLoaders::CommonSection common(stream);
  KyrTopManifolder* op = nullptr;
  try {
    if (!common.factory) return KyrVqReplayLoaders::Refuse(kId, "no factory");

    short version = -1;
    KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
      if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "iVersion");
      if (version >= 1 && version <= 3 && stream.GetNumberOfBytesToRead() > 0) {
        short nonManifold = 0;
        stream.ReadShort(nonManifold, "NonManifoldAuthorized");
      }
    });
    if (version < 1 || version > 3) {
      return KyrVqReplayLoaders::Refuse(kId, "record version outside 1..3");
    }

    KyrIOrxObject* first = common.copied.Size() > 0 ? common.copied[1] : nullptr;
    auto* body = first && first->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
                     ? dynamic_cast<KyrBody*>(first)
                     : nullptr;
    op = KyrCreateTopManifolder(common.factory, &common.data, body);
    if (!op) return KyrVqReplayLoaders::Refuse(kId, "no operator made");
    op->SetOutputVersion(
        version < KyrTopManifolder::kOutputVersion ? version : KyrTopManifolder::kOutputVersion);
    common.journal.HandOver();
    return op;
  } catch (const KyrError&) {
    if (op) op->Release();
    throw;
  }
}
