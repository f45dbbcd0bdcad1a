/*
 * Keeps the three manifold lists of one sweep and copies, maps and streams them in a fixed order:
 * extrusion, first transition, second transition. The lists hold pointers only, so making an image
 * means mapping each list through a journal or a clone manager. Writing puts the class type before
 * the lists, but reading is split: CreateAndUnstream takes the class type, makes the object and
 * then has UnStream read the lists.
 */
#include "KyrPrototypeExtrusion.h"

#include "KyrError.h"
#include "KyrFeatureImages.h"
#include "KyrFeaturePortionFactory.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrFeaturePortion.h"

KYR_DEFINE_POOL(KyrPrototypeExtrusion, kyrorxPoolTEMP, 32)

KyrPrototypeExtrusion::KyrPrototypeExtrusion() = default;

KyrPrototypeExtrusion::~KyrPrototypeExtrusion() = default;

void KyrPrototypeExtrusion::GetExtrusionManifolds(KyrListPtrKyrCellManifold& manifolds) const {
  manifolds = extrusion_;
}
void KyrPrototypeExtrusion::SetExtrusionManifolds(const KyrListPtrKyrCellManifold& manifolds) {
  extrusion_ = manifolds;
}
void KyrPrototypeExtrusion::GetTransitionManifolds1(KyrListPtrKyrCellManifold& manifolds) const {
  manifolds = transition1_;
}
void KyrPrototypeExtrusion::SetTransitionManifolds1(const KyrListPtrKyrCellManifold& manifolds) {
  transition1_ = manifolds;
}
void KyrPrototypeExtrusion::GetTransitionManifolds2(KyrListPtrKyrCellManifold& manifolds) const {
  manifolds = transition2_;
}
void KyrPrototypeExtrusion::SetTransitionManifolds2(const KyrListPtrKyrCellManifold& manifolds) {
  transition2_ = manifolds;
}

// The image keeps the default class type 0, and the caller receives a new object to own.
KyrPrototypeExtrusion* KyrPrototypeExtrusion::ComputeImage(KyrOrxJournalList* journal,
                                                           const KyrPrototypeExtrusion& source) {
  auto* image = new KyrPrototypeExtrusion;
  if (!image) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrFeatureImages::ImageCellManifolds(journal, source.extrusion_, image->extrusion_);
  KyrFeatureImages::ImageCellManifolds(journal, source.transition1_, image->transition1_);
  KyrFeatureImages::ImageCellManifolds(journal, source.transition2_, image->transition2_);
  return image;
}

// Fills a prototype that the caller has already made, overwriting its lists, unlike the journal
// form, which makes one.
void KyrPrototypeExtrusion::ComputeImage(KyrCloneManager& manager,
                                         const KyrPrototypeExtrusion& source,
                                         KyrPrototypeExtrusion& target) {
  target.classType_ = source.classType_;
  target.extrusion_ = KyrFeatureImages::CloneCellManifolds(manager, source.extrusion_);
  target.transition1_ = KyrFeatureImages::CloneCellManifolds(manager, source.transition1_);
  target.transition2_ = KyrFeatureImages::CloneCellManifolds(manager, source.transition2_);
}

void KyrPrototypeExtrusion::GetFeaturePiece(KyrLiveBody* liveBody,
                                            KyrSoftwareConfiguration* configuration,
                                            KyrListValKyrFeaturePiece& pieces) const {
  pieces.RemoveAll();
  // An empty extrusion list is only reported: the loop still runs and asks the factory for its
  // piece.
  if (extrusion_.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
  const KyrListPtrKyrCellManifold* const lists[] = {&extrusion_, &transition1_, &transition2_};
  for (int i = 0; i < 3; ++i) {
    // The extrusion manifolds are always asked; a transition only when it holds manifolds.
    if (i > 0 && lists[i]->Size() == 0) continue;
    KyrFeaturePiece piece;
    // A list for which the factory answers false adds nothing, so pieces can hold from zero to
    // three entries and a position does not tell which list it came from.
    if (KyrFeaturePieceFactory::CreateFeaturePiece(*lists[i], liveBody, configuration, piece))
      pieces.Append(piece);
  }
}

void KyrPrototypeExtrusion::StreamCellManifoldList(KyrOrxStream& stream,
                                                   const KyrListPtrKyrCellManifold& list) {
  KyrFeatureImages::StreamCellManifoldList(stream, list);
}

void KyrPrototypeExtrusion::UnStreamCellManifoldList(KyrOrxStream& stream,
                                                     KyrListPtrKyrCellManifold& list) {
  KyrFeatureImages::UnStreamCellManifoldList(stream, list);
}

void KyrPrototypeExtrusion::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(classType_, "ClassType");
  StreamCellManifoldList(stream, extrusion_);
  StreamCellManifoldList(stream, transition1_);
  StreamCellManifoldList(stream, transition2_);
}

// Expects the class type to be consumed already; called at the start of a record it would take
// that short for part of the first list's count. UnStreamImpl is virtual, so a derived class can
// change how the lists are read.
void KyrPrototypeExtrusion::UnStream(KyrOrxStream& stream) { UnStreamImpl(stream); }

void KyrPrototypeExtrusion::UnStreamImpl(KyrOrxStream& stream) {
  UnStreamCellManifoldList(stream, extrusion_);
  UnStreamCellManifoldList(stream, transition1_);
  UnStreamCellManifoldList(stream, transition2_);
}

KyrPrototypeExtrusion* KyrPrototypeExtrusion::CreateAndUnstream(KyrOrxStream& stream) {
  // The start value -1 fails the test below, so a read that set nothing would be refused.
  short classType = -1;
  stream.ReadShort(classType, "ClassType");
  if (classType != 0) {
    // Only class type 0 is known: the record cannot be read further.
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* prototype = new KyrPrototypeExtrusion;
  if (!prototype) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  prototype->UnStream(stream);
  return prototype;
}
