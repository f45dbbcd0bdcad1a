#include "KyrTopExtrudeRecog.h"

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
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrTopData.h"
#include "KyrTopExtrudeRecogImp.h"
#include "KyrTopRecogReplayRecord.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "live/KyrRecognizerContext.h"

KyrTopExtrudeRecog::KyrTopExtrudeRecog(KyrGeoFactory* factory, KyrTopData* data,
                                       KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_Off, extension, GetDefaultOperatorId()) {}

KyrTopExtrudeRecog::~KyrTopExtrudeRecog() = default;

const KyrOrxVirtualMetaClass* KyrTopExtrudeRecog::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopExtrudeRecog", KyrTopOperator::StaticMetaClass());
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopExtrudeRecog::GetMetaClass() const { return StaticMetaClass(); }
const char* KyrTopExtrudeRecog::GetOperatorId() const { return GetDefaultOperatorId(); }
const char* KyrTopExtrudeRecog::GetDefaultOperatorId() {
  return KyrTopExtrudeRecogImp::GetDefaultOperatorId();
}

KyrTopExtrudeRecogImp* KyrTopExtrudeRecog::GetImp() const {
  auto* imp = dynamic_cast<KyrTopExtrudeRecogImp*>(GetTopExtensible(true));
  if (!imp) KyrOrxnull(__FILE__, __LINE__);
  return imp;
}

void KyrTopExtrudeRecog::SetFacesToCheck(KyrListPtrKyrFace& faces) {
  if (KyrTopExtrudeRecogImp* imp = GetImp()) imp->SetFacesToCheck(faces);
}
void KyrTopExtrudeRecog::SetGlobalRecog() {
  if (KyrTopExtrudeRecogImp* imp = GetImp()) imp->SetGlobalRecog();
}
void KyrTopExtrudeRecog::SetRecognizerContext(KyrRecognizerContext* context) {
  if (KyrTopExtrudeRecogImp* imp = GetImp()) imp->SetRecognizerContext(context, false);
}
int KyrTopExtrudeRecog::GetNbExtrusions() {
  KyrTopExtrudeRecogImp* imp = GetImp();
  return imp ? imp->GetNbExtrusions() : 0;
}
int KyrTopExtrudeRecog::GetNbExtrusions(KyrTopRecExtTyp type) {
  KyrTopExtrudeRecogImp* imp = GetImp();
  return imp ? imp->GetNbExtrusions(type) : 0;
}
void KyrTopExtrudeRecog::GetExtrusion(int index, KyrGMLiveExtrusionPrimitive*& primitive) {
  primitive = nullptr;
  if (KyrTopExtrudeRecogImp* imp = GetImp()) imp->GetExtrusion(index, primitive);
}
void KyrTopExtrudeRecog::GetExtrusion(KyrTopRecExtTyp type, int index,
                                      KyrGMLiveExtrusionPrimitive*& primitive) {
  primitive = nullptr;
  if (KyrTopExtrudeRecogImp* imp = GetImp()) imp->GetExtrusion(type, index, primitive);
}

KyrExtOrxReplay* KyrTopExtrudeRecog::IsRecordable(short& first, short& second) {
  first = second = 1;
  return new KyrExtOrxReplay();
}

KyrTopExtrudeRecog* KyrCreateTopExtrudeRecog(KyrGeoFactory* factory, KyrTopData* data,
                                             KyrBody* body, KyrShell* shell) {
  auto* imp = new KyrTopExtrudeRecogImp(factory, data, body, shell);
  if (!imp) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return new KyrTopExtrudeRecog(factory, data, imp);
}

namespace {
// The object of `container` whose persistent tag is `tag`, null when none.
KyrOrxObject* ObjectOfPersistentTag(KyrGeoFactory* factory, int tag) {
  for (KyrOrxObject* object = factory->First(); object; object = factory->Next(object))
    if (object->GetPersistentTag() == tag) return object;
  return nullptr;
}

// The shell of persistent tag `tag`: an object of the factory, else the shell of one of
// `faces` in the body, else a shell domain of the body; when none carries the tag, the shell
// that holds the first face (the faces to check lie in the operator's shell).
KyrShell* ShellOfPersistentTag(KyrGeoFactory* factory, KyrBody* body, int tag,
                               const KyrListPtrKyrFace& faces) {
  if (KyrOrxObject* object = ObjectOfPersistentTag(factory, tag))
    if (auto* shell = dynamic_cast<KyrShell*>(object->GetInterface())) return shell;
  for (KyrFace* face : faces) {
    KyrShell* shell = KyrTopTools::GetShell(body, face);
    KyrOrxObject* impl = shell ? shell->GetImpl() : nullptr;
    if (impl && impl->GetPersistentTag() == tag) return shell;
  }
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqBody) return nullptr;
  KyrSubdArrayVqShellP shells;
  vqBody->GetShellDomains(shells);
  for (int i = 0; i < shells.GetCount(); ++i) {
    auto* shell = shells[i] ? dynamic_cast<KyrShell*>(shells[i]->GetInterface()) : nullptr;
    KyrOrxObject* impl = shell ? shell->GetImpl() : nullptr;
    if (impl && impl->GetPersistentTag() == tag) return shell;
  }
  return faces.Size() > 0 ? KyrTopTools::GetShell(body, faces[1]) : nullptr;
}

const bool kLoaderRegistered = [] {
  KyrOrxReplayLoaders::Register(
      "KyrTopologicalObjects", KyrTopExtrudeRecog::GetDefaultOperatorId(),
      [](KyrOrxStream& stream) -> KyrOrxOperator* { return KyrLoadTopExtrudeRecog(stream); });
  return true;
}();
}  // namespace

// Versions 1 to 6: the search modes from 2 on, the shell's tag from 3 on (before, the shell is
// the second input object), the external and retriever flags from 4 on, no "bidRecogMode" from
// 5 on, the draft type from 6 on.
KyrTopExtrudeRecog* KyrLoadTopExtrudeRecog(KyrOrxStream& stream) {
  KyrRecogReplayStart start(stream);
  if (!KyrOpenRecogReplayRecord(stream, start, 6)) return nullptr;
  bool global = false, shellSpecified = false;
  stream.ReadBoolean(global, "GlobalRecog");
  if (start.version < 5) {
    short ignored = 0;
    stream.ReadShort(ignored, "bidRecogMode");
  }
  int32_t faceCount = 0;
  stream.ReadLong(faceCount, "InputFacesSize");
  stream.ReadBoolean(shellSpecified, "ShellSpecified");
  KyrShell* shell = nullptr;
  int32_t shellTag = 0;
  if (start.version >= 3 && shellSpecified) stream.ReadLong(shellTag, "ShellTag");
  std::unique_ptr<KyrRecognizerContext> context;
  if (!KyrReadRecogReplayContext(stream, start.data, start.factory, context))
    return KyrFailRecogReplay(stream, &start.mark);
  short fillet = -1, chamfer = -1, draft = -1;
  bool external = false, retriever = false;
  if (start.version >= 2) {
    stream.ReadShort(fillet, "FltSearchMode");
    stream.ReadShort(chamfer, "ChmSearchMode");
  }
  if (start.version >= 4) {
    stream.ReadBoolean(external, "ExternalIsOK");
    stream.ReadBoolean(retriever, "RetrieverCase");
  }
  if (start.version >= 6) stream.ReadShort(draft, "DraftType");
  const int extra = start.version < 3 && shellSpecified ? 1 : 0;
  if (faceCount < 0 || start.inputs.Size() != faceCount + 1 + extra)
    return KyrFailRecogReplay(stream, &start.mark);
  KyrBody* body = dynamic_cast<KyrBody*>(start.inputs[1]);
  if (extra) shell = dynamic_cast<KyrShell*>(start.inputs[2]);
  KyrListPtrKyrFace faces = KyrRecogReplayFaces(start.inputs, 2 + extra);
  if (start.version >= 3 && shellSpecified)
    shell = ShellOfPersistentTag(start.factory, body, shellTag, faces);
  stream.CloseReadStreamHeader(start.mark);
  if (!body) return KyrFailRecogReplay(stream, nullptr);
  KyrTopExtrudeRecog* op = KyrCreateTopExtrudeRecog(start.factory, &start.data, body, shell);
  KyrTopExtrudeRecogImp* imp = op ? op->GetImp() : nullptr;
  if (!imp) {
    delete op;  // an operator without implementation is not handed to the caller
    return KyrFailRecogReplay(stream, nullptr);
  }
  KyrApplyRecogReplayInputs(*imp, faces, global, context);
  if (fillet >= 0) imp->SetSearchModeForFillet(static_cast<KyrExtrDecoMode>(fillet));
  if (chamfer >= 0) imp->SetSearchModeForChamfer(static_cast<KyrExtrDecoMode>(chamfer));
  if (draft > 0) imp->SetExtrDraftType(static_cast<KyrExtrDraftType>(draft));
  if (external) imp->SetExternalAllowed(true);
  if (retriever) imp->SetRetriever();
  start.journal.HandOver();
  return op;
}
