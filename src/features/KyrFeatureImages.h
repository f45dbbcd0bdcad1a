#pragma once

#include "KyrListTypes.h"

class KyrCloneManager;
class KyrOrxJournalList;
class KyrOrxStream;

/// The images of the lists that the feature attributes hold, and the tags by which they write
/// them.
namespace KyrFeatureImages {
/// Empties `images`, then appends for each manifold of `manifolds`, in order, its last images
/// in `journal` that are cell manifolds of the same dimension; duplicates removed. A manifold
/// that no item traces further is its own image, unless the journal deleted it. Nothing for a null
/// journal.
void ImageCellManifolds(KyrOrxJournalList* journal, const KyrListPtrKyrCellManifold& manifolds,
                        KyrListPtrKyrCellManifold& images);
/// The images of `manifolds` through `manager`, in order; a manifold without image is dropped.
KyrListPtrKyrCellManifold CloneCellManifolds(KyrCloneManager& manager,
                                             const KyrListPtrKyrCellManifold& manifolds);
/// The same for faces.
KyrListPtrKyrFace CloneFaces(KyrCloneManager& manager, const KyrListPtrKyrFace& faces);
/// The faces of the cells of `manifolds`, in order.
void FacesOf(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrFace& faces);
/// `object` as a cell manifold: null unless it is one (of the cell-manifold type code).
KyrCellManifold* AsCellManifold(KyrIOrxObject* object);
/// The tag an object is written with: its implementation's tag, 0 for null.
unsigned TagOf(const KyrIOrxObject* object);
/// The object of `tag` in the stream being read, as a public interface; null for 0 or an
/// unknown tag.
KyrIOrxObject* ObjectOfTag(KyrOrxStream& stream, unsigned tag);
/// Reads the links of an attribute record: a long count, then as many tags. Answers the distinct
/// objects they resolve, in order; tags of 0 and unknown tags are skipped.
KyrListPtrKyrIOrxObject UnStreamLinks(KyrOrxStream& stream);
/// The same, every object resolved kept in order, a repeated one as often as it stands.
KyrListPtrKyrIOrxObject UnStreamAllLinks(KyrOrxStream& stream);
/// Writes a long count, then each manifold's tag (0 for null).
void StreamCellManifoldList(KyrOrxStream& stream, const KyrListPtrKyrCellManifold& manifolds);
/// Empties `manifolds`, then reads a list written by StreamCellManifoldList: tags of 0, tags the
/// stream does not resolve and objects that are not cell manifolds are skipped.
void UnStreamCellManifoldList(KyrOrxStream& stream, KyrListPtrKyrCellManifold& manifolds);
/// Writes a long count, then each face's tag (0 for null).
void StreamFaceList(KyrOrxStream& stream, const KyrListPtrKyrFace& faces);
/// Empties `faces`, then reads a list written by StreamFaceList; tags of 0, unknown tags and
/// objects that are not faces are skipped.
void UnStreamFaceList(KyrOrxStream& stream, KyrListPtrKyrFace& faces);
}  // namespace KyrFeatureImages
