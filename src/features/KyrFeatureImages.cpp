/*
 * Carries lists of manifolds and faces over to another state of the model: through a journal,
 * through a clone manager, or through a stream, where an object is stored as its tag. Tag 0 stands
 * for no object. The stream readers take a count and then exactly that many tags, in the order the
 * writers emit them, even when a tag resolves to nothing. Entries that are missing or of the wrong
 * type are dropped, so positions in a result need not correspond to those in its source.
 */
#include "KyrFeatureImages.h"

#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "live/KyrCellManifold.h"

namespace KyrFeatureImages {

void ImageCellManifolds(KyrOrxJournalList* journal, const KyrListPtrKyrCellManifold& manifolds,
                        KyrListPtrKyrCellManifold& images) {
  // Emptied even without journal, so old contents never pass for images. `images` must be a
  // different list from `manifolds`, which this would otherwise clear before it is read.
  images.RemoveAll();
  if (!journal) return;
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) continue;
    KyrListPtrKyrIOrxObject lasts;
    journal->FindLasts(manifold, lasts, 0);
    if (lasts.Size() == 0) {
      // No item traces the manifold further: it stays itself unless the journal deleted it.
      if (!journal->IsDeleted(manifold)) images.Append(manifold);
      continue;
    }
    for (KyrIOrxObject* last : lasts) {
      auto* image = dynamic_cast<KyrCellManifold*>(last);
      // A manifold of dimension 2 traced to one of dimension 2 and one of dimension 1 keeps only
      // the first. If no descendant qualifies, the manifold has no image; it does not fall back to
      // itself.
      if (image && image->GetDimension() == manifold->GetDimension()) images.Append(image);
    }
  }
  // When two manifolds merge into one, both trace to it, and it must be listed once.
  images.RemoveDuplicates();
}

// Keeps the order of the source, but leaves out entries whose image is null or not a cell
// manifold. Duplicates are not removed, unlike in the journal form.
KyrListPtrKyrCellManifold CloneCellManifolds(KyrCloneManager& manager,
                                             const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrCellManifold images;
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) continue;
    if (auto* image = dynamic_cast<KyrCellManifold*>(manager.ComputeImage(manifold)))
      images.Append(image);
  }
  return images;
}

KyrListPtrKyrFace CloneFaces(KyrCloneManager& manager, const KyrListPtrKyrFace& faces) {
  KyrListPtrKyrFace images;
  for (KyrFace* face : faces) {
    if (!face) continue;
    if (auto* image = dynamic_cast<KyrFace*>(manager.ComputeImage(face))) images.Append(image);
  }
  return images;
}

void FacesOf(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCell cells;
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) continue;
    KyrListPtrKyrCell own;
    manifold->GetCells(own);
    // Cells of all the manifolds are gathered first, so the faces are extracted in a single call.
    cells.Append(own);
  }
  KyrGMTessformUtilities::GetFaces(cells, faces);
}

unsigned TagOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? static_cast<unsigned>(impl->GetTag()) : 0u;
}

// The inverse of TagOf: 0 answers null without a search, and so does a tag the stream cannot find.
KyrIOrxObject* ObjectOfTag(KyrOrxStream& stream, unsigned tag) {
  if (tag == 0) return nullptr;
  KyrOrxObject* object = stream.GetImpl()->ExtFindObjectFromTag(static_cast<int>(tag));
  return object ? object->GetInterface() : nullptr;
}

namespace {
// The links of an attribute record, each object resolved once when `distinct`.
KyrListPtrKyrIOrxObject ReadLinks(KyrOrxStream& stream, bool distinct) {
  int32_t count = 0;
  stream.ReadLong(count, "");
  KyrListPtrKyrIOrxObject links;
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    KyrIOrxObject* object = tag ? ObjectOfTag(stream, tag) : nullptr;
    // Locate gives a rank counted from 1, and 0 when absent. Tags 12, 0, 12, 15, all but 0
    // resolvable, give two links when `distinct` and three otherwise.
    if (object && !(distinct && links.Locate(object) != 0)) links.Append(object);
  }
  return links;
}
}  // namespace

KyrListPtrKyrIOrxObject UnStreamLinks(KyrOrxStream& stream) { return ReadLinks(stream, true); }

KyrListPtrKyrIOrxObject UnStreamAllLinks(KyrOrxStream& stream) { return ReadLinks(stream, false); }

void StreamCellManifoldList(KyrOrxStream& stream, const KyrListPtrKyrCellManifold& manifolds) {
  // The count includes null entries, which are written as tag 0, so count and tags stay in step. A
  // manifold of tag 7 followed by a null writes 2, 7, 0 and reads back as one manifold.
  stream.WriteLong(manifolds.Size(), "");
  for (KyrCellManifold* manifold : manifolds) stream.WriteULong(TagOf(manifold), "");
}

KyrCellManifold* AsCellManifold(KyrIOrxObject* object) {
  // The type code of the cell manifolds.
  constexpr unsigned kCellManifoldType = 0x1100003u;
  auto* manifold = dynamic_cast<KyrCellManifold*>(object);
  // Both the C++ type and the type code must agree; a null object fails the cast and gives null.
  return manifold && manifold->IsATypeOf(kCellManifoldType) ? manifold : nullptr;
}

void UnStreamCellManifoldList(KyrOrxStream& stream, KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    if (KyrCellManifold* manifold = AsCellManifold(ObjectOfTag(stream, tag)))
      manifolds.Append(manifold);
  }
}

// Uses the same layout as the manifold lists, a count followed by tags; nothing in the record
// tells the two apart, so reader and writer must be paired.
void StreamFaceList(KyrOrxStream& stream, const KyrListPtrKyrFace& faces) {
  stream.WriteLong(faces.Size(), "");
  for (KyrFace* face : faces) stream.WriteULong(TagOf(face), "");
}

void UnStreamFaceList(KyrOrxStream& stream, KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    // The tag has already been consumed, so skipping an object that is not a face does not shift
    // the next read.
    if (auto* face = dynamic_cast<KyrFace*>(ObjectOfTag(stream, tag))) faces.Append(face);
  }
}

}  // namespace KyrFeatureImages
