// The replay loader of the relimitation of a body by a volume: the common section read with a
// fast-run context of the relimitation, then the relimitation's header block in its current form
// (record version 3, with the extension's option block) or its old form (versions 1 and 2).

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrRecordFields.h"
#include "KyrTopData.h"
#include "KyrTopRelimitByVolumeContextForFastRun.h"
#include "KyrTopRelimitByVolumeContextForFastRunExt.h"
#include "KyrTopRelimitByVolumeImpl.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrVqReplayLoaders.h"

namespace {
constexpr const char* kId = "KyrTopRelimitByVolume";
}  // namespace

// Beyond the common protocol: the body to relimit is A[1], the solid B[1]; a record without
// either is refused before the extension is made (the extension refuses null bodies with the
// engine's internal error). A selection type out of range in the current form raises the
// engine's internal error. When the record carried a fast-run context, the extension gets it.
KyrOrxOperator* KyrLoadKyrTopRelimitByVolume(KyrOrxStream& stream) {
  auto* context = new KyrTopRelimitByVolumeContextForFastRunExt();
  struct ContextRef {
    KyrTopRelimitByVolumeContextForFastRunExt*& context;
    ~ContextRef() {
      if (context) context->Release();
    }
  } contextRef{context};

  KyrVqReplayLoaders::CommonSection common(stream, nullptr, nullptr, context);
  if (!common.factory) return KyrVqReplayLoaders::Refuse(kId, "no factory");
  KyrBody* body = common.copied.Size() > 0 ? dynamic_cast<KyrBody*>(common.copied[1]) : nullptr;
  KyrBody* solid =
      common.notCopied.Size() > 0 ? dynamic_cast<KyrBody*>(common.notCopied[1]) : nullptr;
  if (!body || !solid) return KyrVqReplayLoaders::Refuse(kId, "no body to relimit or no solid");

  KyrTopRelimitByVolumeOrx* ext =
      KyrTopRelimitByVolumeOrx::Create(common.factory, &common.data, body, solid);
  if (!ext) return KyrVqReplayLoaders::Refuse(kId, "no extension made");
  short version = -1;
  try {
    KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
      if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "");
      if (version == 1 || version == 2)
        ext->ReadOldOptions(stream, version);
      else if (version == 3)
        ext->ReadOptions(stream);
    });
  } catch (...) {
    ext->Release();
    throw;
  }
  if (version < 1 || version > 3) {
    ext->Release();
    return KyrVqReplayLoaders::Refuse(kId, "record version outside 1..3");
  }

  KyrTopRelimitByVolumeImpl* op = nullptr;
  try {
    op = new KyrTopRelimitByVolumeImpl(common.factory, &common.data, ext);
  } catch (...) {
    ext->Release();
    throw;
  }
  try {
    op->SetFreezeMode(common.mode);
    op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
    if (context->GetUnstreamedFromAReplayFile()) {
      auto* handle = new KyrTopRelimitByVolumeContextForFastRun(context, op);
      context = nullptr;  // the handle took the loader's reference
      ext->SetContextForFastRun(handle);
      handle->Release();
    }
  } catch (...) {
    op->Release();
    throw;
  }
  common.journal.HandOver();
  return op;
}
