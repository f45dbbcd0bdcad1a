// The replay loader of the manifolder and its registration in the loader table of the replay.

#include <memory>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopData.h"
#include "KyrTopManifolder.h"
#include "KyrTopObjInternalError.h"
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
  auto data = std::make_unique<KyrTopData>();
  KyrVqReplayLoaders::RecordJournal journal(stream, *data);
  KyrTopManifolder* op = nullptr;
  try {
    KyrBodyFreezeMode mode = KyrBodyFreezeMode_On;
    KyrListPtrKyrIOrxObject copied, notCopied;
    KyrGeoFactory* factory = nullptr;
    KyrBody* output = nullptr;
    KyrTopOperator::LoadInOutput(stream, factory, *data, mode, copied, notCopied, output, nullptr,
                                 nullptr, nullptr);
    if (!factory) return KyrVqReplayLoaders::Refuse(kId, "no factory");

    const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
    short version = -1;
    try {
      if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "iVersion");
      if (version >= 1 && version <= 3 && stream.GetNumberOfBytesToRead() > 0) {
        short nonManifold = 0;
        stream.ReadShort(nonManifold, "NonManifoldAuthorized");
      }
    } catch (...) {
      try {
        stream.CloseReadStreamHeader(mark);
      } catch (const KyrError&) {
        KyrTopObjInternalError::RethrowIfNotYetBuilt();
      }
      throw;
    }
    stream.CloseReadStreamHeader(mark);
    if (version < 1 || version > 3) {
      return KyrVqReplayLoaders::Refuse(kId, "record version outside 1..3");
    }

    KyrIOrxObject* first = copied.Size() > 0 ? copied[1] : nullptr;
    auto* body = first && first->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
                     ? dynamic_cast<KyrBody*>(first)
                     : nullptr;
    op = KyrCreateTopManifolder(factory, data.get(), body);
    if (!op) return KyrVqReplayLoaders::Refuse(kId, "no operator made");
    op->SetOutputVersion(
        version < KyrTopManifolder::kOutputVersion ? version : KyrTopManifolder::kOutputVersion);
    journal.HandOver();
    return op;
  } catch (const KyrError&) {
    if (op) op->Release();
    throw;
  }
}
