/*
 * Reads back, in the order in which the stream holds them, the parts that the replay loaders of
 * the recognition operators share. KyrOpenRecogReplayRecord comes first, since it yields the
 * factory and data that the shell and context readers need, and it leaves the header of the
 * operator's own record open on success. A loader that gives up goes through KyrFailRecogReplay,
 * which closes that header and reports.
 */
#include "KyrTopRecogReplayRecord.h"

#include <cstdint>

#include "KyrBody.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

bool KyrReadRecogReplayInputs(KyrOrxStream& stream, KyrGeoFactory*& factory, KyrTopData& data,
                              KyrListPtrKyrIOrxObject& inputs) {
  if (!KyrExtOrxReplay::GetStreamReplay(stream)) return false;
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_On;
  KyrListPtrKyrIOrxObject copied, notCopied;
  KyrBody* output = nullptr;
  KyrTopOperator::LoadInOutput(stream, factory, data, mode, copied, notCopied, output, nullptr,
                               nullptr, nullptr);
  if (!factory) return false;
  // KyrRecogReplayFaces selects inputs by position, so this order, copied objects before the
  // others, is part of what a caller's `first` means.
  inputs = copied;
  inputs.Append(notCopied);
  return true;
}

bool KyrOpenRecogReplayRecord(KyrOrxStream& stream, KyrRecogReplayStart& start, short newest) {
  if (!KyrReadRecogReplayInputs(stream, start.factory, start.data, start.inputs)) {
    KyrFailRecogReplay(stream, nullptr);
    return false;
  }
  // The mark is stored before the version is read, so that a refused version can still close the
  // header. A failure earlier than this passes no mark, because no header is open yet.
  start.mark = stream.OpenReadStreamHeader(1);
  stream.ReadShort(start.version, "iVersion");
  if (start.version >= 1 && start.version <= newest) return true;
  KyrFailRecogReplay(stream, &start.mark);
  return false;
}

KyrShell* KyrReadRecogReplayShell(KyrOrxStream& stream, KyrGeoFactory& factory) {
  bool shellSpecified = false;
  stream.ReadBoolean(shellSpecified, "ShellSpecified");
  if (!shellSpecified) return nullptr;
  int32_t tag = 0;
  stream.ReadLong(tag, "");
  KyrOrxObject* object = factory.FindObjectFromTag(tag);
  return object ? dynamic_cast<KyrShell*>(object->GetInterface()) : nullptr;
}

bool KyrReadRecogReplayContext(KyrOrxStream& stream, const KyrTopData& data, KyrGeoFactory* factory,
                               std::unique_ptr<KyrRecognizerContext>& context) {
  bool contextSpecified = false;
  stream.ReadBoolean(contextSpecified, "RecogContextSpecified");
  // Cleared before the flag is tested, so a context left from an earlier read cannot pass for the
  // recorded one.
  context.reset();
  if (!contextSpecified) return true;
  context.reset(
      new KyrRecognizerContext(data.GetSoftwareConfiguration(),
                               KyrRecognizerParams(data.GetSoftwareConfiguration(), factory)));
  return context->Load(stream);
}

std::nullptr_t KyrFailRecogReplay(KyrOrxStream& stream, const KyrStreamHeaderMark* mark) {
  if (mark) stream.CloseReadStreamHeader(*mark);
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

KyrListPtrKyrFace KyrRecogReplayFaces(const KyrListPtrKyrIOrxObject& inputs, int first) {
  KyrListPtrKyrFace faces;
  // Positions count from 1. The cast gives null for a null entry as well as for an object that is
  // no face, and both are passed over.
  for (int i = first; i <= inputs.Size(); ++i)
    if (KyrFace* face = dynamic_cast<KyrFace*>(inputs[i])) faces.Append(face);
  return faces;
}
