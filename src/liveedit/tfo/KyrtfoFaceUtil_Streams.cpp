// The tag-based records of faces: single faces, bare tags, face lists and tables, and lists of
// face lists.

#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrOrxStream.h"
#include "KyrRawCollKyrULONG32.h"
#include "KyrtfoFaceUtil.h"
#include "KyrtfoTagStreams.h"

namespace {
constexpr unsigned kFaceKind = 0x8012005u;
}  // namespace

void KyrtfoFaceUtil::StreamFaceList(const KyrListPtrKyrFace& faces, KyrOrxStream& stream) {
  KyrtfoTagStreams::WriteObjectList(faces, stream);
}

void KyrtfoFaceUtil::UnStreamFaceList(KyrListPtrKyrFace& faces, KyrOrxStream& stream,
                                      KyrGeoFactory* container, bool debugColour) {
  const int before = faces.Size();
  KyrtfoTagStreams::ReadObjectList<KyrFace>(faces, stream, container, kFaceKind);
  if (!debugColour) return;
  for (int i = before + 1; i <= faces.Size(); ++i)
    if (KyrOrxObject* impl = faces[i] ? faces[i]->GetImpl() : nullptr) impl->PutColor(12, 14, 15);
}

void KyrtfoFaceUtil::StreamFace(const KyrFace* face, KyrOrxStream& stream) {
  stream.WriteULong(KyrtfoTagStreams::TagOf(face), "");
}

KyrFace* KyrtfoFaceUtil::UnStreamFace(KyrOrxStream& stream, KyrGeoFactory* container) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  return KyrtfoTagStreams::Resolve<KyrFace>(tag, container, kFaceKind);
}

void KyrtfoFaceUtil::StreamFaceHT(const KyrFaceHashTable& faces, KyrOrxStream& stream) {
  stream.WriteLong(faces.Size(), "");
  for (int i = 0; i < faces.Size(); ++i) stream.WriteULong(KyrtfoTagStreams::TagOf(faces.Get(i)), "");
}

void KyrtfoFaceUtil::UnStreamFaceHT(KyrFaceHashTable& faces, KyrOrxStream& stream,
                                    KyrGeoFactory* container, bool debugColour) {
  KyrListPtrKyrFace read;
  KyrtfoTagStreams::ReadObjectList<KyrFace>(read, stream, container, kFaceKind);
  for (KyrFace* face : read) {
    if (debugColour)
      if (KyrOrxObject* impl = face ? face->GetImpl() : nullptr) impl->PutColor(12, 14, 15);
    if (face) faces.Insert(face);
  }
}

void KyrtfoFaceUtil::StreamFaceListTags(const KyrListPtrKyrFace& faces, KyrOrxStream& stream) {
  StreamFaceList(faces, stream);
}

void KyrtfoFaceUtil::UnStreamFaceTagList(KyrRawCollKyrULONG32& tags, KyrOrxStream& stream) {
  const int32_t count = KyrtfoTagStreams::ReadListCount(stream, 4, "face tag list");
  for (int32_t i = 0; i < count; ++i) tags.Append(UnStreamFaceTag(stream));
}

void KyrtfoFaceUtil::StreamFaceTag(const KyrFace* face, KyrOrxStream& stream) {
  StreamFace(face, stream);
}

uint32_t KyrtfoFaceUtil::UnStreamFaceTag(KyrOrxStream& stream) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  return tag;
}

void KyrtfoFaceUtil::StreamListOfFaceList(const KyrListPtrListPOfKyrFace& lists,
                                          KyrOrxStream& stream) {
  KyrtfoTagStreams::WriteListOfLists<uint32_t>(lists, stream);
}

void KyrtfoFaceUtil::UnStreamListOfFaceList(KyrListPtrListPOfKyrFace& lists, KyrOrxStream& stream,
                                            KyrOrxContainer* container) {
  KyrtfoTagStreams::ReadListOfLists<uint32_t, KyrListPtrKyrFace, KyrFace>(lists, stream, container,
                                                                          kFaceKind);
}
