// The tag-based record of face lists.

#include "KyrFace.h"
#include "KyrOrxStream.h"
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
  // Reading appends to the list and lists count from 1, so faces already present are left
  // uncoloured: with 3 before and 2 read, the loop visits entries 4 and 5. A tag that does not
  // resolve is appended as null, hence the test in the loop.
  const int before = faces.Size();
  KyrtfoTagStreams::ReadObjectList<KyrFace>(faces, stream, container, kFaceKind);
  if (!debugColour) return;
  for (int i = before + 1; i <= faces.Size(); ++i)
    if (KyrOrxObject* impl = faces[i] ? faces[i]->GetImpl() : nullptr) impl->PutColor(12, 14, 15);
}
