/*
 * Serves as the public shell of the local extrusion recognition: it carries the operator's
 * identity, hands each option to the extension and rebuilds a recorded operator from a replay
 * stream. The factory function makes the extension first and gives it to the operator, whose
 * setters find it again through GetImp. The loader reads the whole header, checks the inputs, and
 * only then builds the operator and applies the recorded options.
 */
#include "KyrTopLocalExtrudeRecog.h"

#include <memory>

#include "KyrBody.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxObject.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrTopLocalExtrudeRecogImp.h"
#include "KyrTopRecogReplayRecord.h"
#include "KyrTopTools.h"
#include "live/KyrRecognizerContext.h"

KyrTopLocalExtrudeRecog::KyrTopLocalExtrudeRecog(KyrGeoFactory* factory, KyrTopData* data,
                                                 KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_Off, extension, GetDefaultOperatorId()) {}

KyrTopLocalExtrudeRecog::~KyrTopLocalExtrudeRecog() = default;

const KyrOrxVirtualMetaClass* KyrTopLocalExtrudeRecog::StaticMetaClass() {
  // The function-local static is built on the first call and never deleted, so the pointer stays
  // valid for the whole process.
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopLocalExtrudeRecog", KyrTopOperator::StaticMetaClass());
  return meta;
}
const KyrOrxVirtualMetaClass* KyrTopLocalExtrudeRecog::GetMetaClass() const {
  return StaticMetaClass();
}
const char* KyrTopLocalExtrudeRecog::GetOperatorId() const { return GetDefaultOperatorId(); }
const char* KyrTopLocalExtrudeRecog::GetDefaultOperatorId() {
  return KyrTopLocalExtrudeRecogImp::_OperatorId.CastToCharPtr();
}

KyrExtOrxReplay* KyrTopLocalExtrudeRecog::IsRecordable(short& first, short& second) {
  first = second = 1;
  return new KyrExtOrxReplay();
}

KyrTopLocalExtrudeRecogImp* KyrTopLocalExtrudeRecog::GetImp() const {
  // The cast gives null when the operator holds no extension or one of another class. That is
  // reported here and null is returned, so a caller must test the result as the setters below do.
  auto* imp = dynamic_cast<KyrTopLocalExtrudeRecogImp*>(GetTopExtensible(true));
  if (!imp) KyrOrxnull(__FILE__, __LINE__);
  return imp;
}

void KyrTopLocalExtrudeRecog::SetFacesToCheck(KyrListPtrKyrFace& faces) {
  if (KyrTopLocalExtrudeRecogImp* imp = GetImp()) imp->SetFacesToCheck(faces);
}
void KyrTopLocalExtrudeRecog::SetGlobalRecog() {
  if (KyrTopLocalExtrudeRecogImp* imp = GetImp()) imp->SetGlobalRecog();
}
void KyrTopLocalExtrudeRecog::SetRecognizerContext(KyrRecognizerContext* context) {
  if (KyrTopLocalExtrudeRecogImp* imp = GetImp()) imp->SetRecognizerContext(context);
}

KyrTopLocalExtrudeRecog* KyrCreateTopLocalExtrudeRecog(KyrGeoFactory* factory, KyrTopData* data,
                                                       KyrBody* body, KyrShell* shell) {
  // Body and shell go to the extension alone; the operator itself receives just the factory and
  // the data.
  auto* imp = new KyrTopLocalExtrudeRecogImp(factory, data, body, shell);
  return new KyrTopLocalExtrudeRecog(factory, data, imp);
}

namespace {
// The constant exists for the side effect of its initialiser, which registers the loader during
// static initialisation. The second name must stay equal to the operator identifier.
const bool kLoaderRegistered = [] {
  KyrOrxReplayLoaders::Register(
      "KyrTopologicalObjects", "TopLocalExtrudeRecog",
      [](KyrOrxStream& stream) -> KyrOrxOperator* { return KyrLoadTopLocalExtrudeRecog(stream); });
  return true;
}();
}  // namespace

// Versions 1 to 6, every field read whatever the version; the shell is the one of the
// recorded tag, else the one that holds the first face to check.
KyrTopLocalExtrudeRecog* KyrLoadTopLocalExtrudeRecog(KyrOrxStream& stream) {
  KyrRecogReplayStart start(stream);
  if (!KyrOpenRecogReplayRecord(stream, start, 6)) return nullptr;
  bool global = false, shellSpecified = false;
  bool external = false, retriever = false;
  int32_t faceCount = 0, shellTag = 0;
  stream.ReadBoolean(global, "GlobalRecog");
  stream.ReadLong(faceCount, "InputFacesSize");
  stream.ReadBoolean(shellSpecified, "ShellSpecified");
  // The tag is in the stream only when the flag is true; an unconditional read would shift the
  // fields after it.
  if (shellSpecified) stream.ReadLong(shellTag, "");
  std::unique_ptr<KyrRecognizerContext> context;
  if (!KyrReadRecogReplayContext(stream, start.data, start.factory, context))
    return KyrFailRecogReplay(stream, &start.mark);
  stream.ReadBoolean(external, "ExternalIsOK");
  stream.ReadBoolean(retriever, "RetrieverCase");
  // The inputs are the body and then the faces, so three faces need four inputs. The sign is
  // tested apart because a count of -1 would match an empty input list.
  if (faceCount < 0 || start.inputs.Size() != faceCount + 1)
    return KyrFailRecogReplay(stream, &start.mark);
  stream.CloseReadStreamHeader(start.mark);
  // The header is closed by now, which is why the failures from here on pass nullptr instead of
  // the mark.
  KyrBody* body = dynamic_cast<KyrBody*>(start.inputs[1]);
  if (!body) return KyrFailRecogReplay(stream, nullptr);
  KyrListPtrKyrFace faces = KyrRecogReplayFaces(start.inputs, 2);
  KyrShell* shell = nullptr;
  if (shellSpecified) {
    if (KyrOrxObject* object = start.factory->FindObjectFromTag(shellTag))
      shell = dynamic_cast<KyrShell*>(object->GetInterface());
    if (!shell && faces.Size() > 0) shell = KyrTopTools::GetShell(body, faces[1]);
  }
  KyrTopLocalExtrudeRecog* op =
      KyrCreateTopLocalExtrudeRecog(start.factory, &start.data, body, shell);
  KyrTopLocalExtrudeRecogImp* imp = op ? op->GetImp() : nullptr;
  if (!imp) {
    delete op;  // an operator without implementation is not handed to the caller
    return KyrFailRecogReplay(stream, nullptr);
  }
  KyrApplyRecogReplayInputs(*imp, faces, global, context);
  // A new extension starts with both flags false, so only a recorded true needs a call.
  if (external) imp->SetExternalAllowed(true);
  if (retriever) imp->SetRetriever();
  // The journal is handed over once the operator is complete; each failing return above leaves
  // before this call.
  start.journal.HandOver();
  return op;
}
