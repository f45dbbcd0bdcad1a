// The record, the dumps and the clone report of the seam attribute.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxSeamAttribute.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxTrackData_Owed.h"
#include "KyrOrxnull.h"
#include "KyrVqName.h"
#include "KyrVqTopology.h"

namespace {
// Saves, restores, prints and clones the cell pairs that an attribute keeps in pairs_. The record
// is a count followed by two tags per pair, and reading turns the tags back into cells through the
// stream's implementation object. Writing and cloning pass over a pair when either cell lacks a
// container. Cloning maps both cells through the clone manager and attaches a new attribute to the
// target only if at least one pair came through.
constexpr unsigned int kCellType = 0x8010004;
// Two tags of a pair, each an unsigned long field (kind byte and four bytes).
constexpr uint32_t kPairFieldBytes = 10;

// Accepts null, so callers can test an end of a pair directly. TagOf dereferences without checks
// and relies on this test having passed.
bool Streamable(const KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
  return impl && impl->GetContainer();
}

// The tag by which the stream names the cell: its tag in its factory.
uint32_t TagOf(const KyrCell* cell) { return static_cast<uint32_t>(cell->GetImpl()->GetTag()); }

bool IsCell(const KyrOrxObject* object) { return object && object->IsATypeOf(kCellType); }

void WritePair(KyrOrxOutput& out, const KyrOrxPaireOfCells* pair) {
  // After the report the pair is still written, a missing end being handed to KyrVqName as null.
  if (!pair || !pair->First() || !pair->Second()) KyrOrxnull(__FILE__, __LINE__);
  out << "[ ";
  KyrVqName(out, pair && pair->First() ? pair->First()->GetImpl() : nullptr, 7);
  out << " - ";
  KyrVqName(out, pair && pair->Second() ? pair->Second()->GetImpl() : nullptr, 7);
  out << " ]"
      << " ";
}
}  // namespace

void KyrOrxSeamAttribute::Stream(KyrOrxStream& stream) const {
  auto* self = const_cast<KyrOrxSeamAttribute*>(this);
  // Runs before the counting pass because the count goes out ahead of the pairs and must describe
  // the list as it is then written.
  self->DropPairsOutOfFactory();
  uint32_t count = 0;
  // Uses the same test as the writing loop below, since the reader trusts the count. With three
  // pairs, one having a cell without a container, the record is 2 followed by four tags.
  for (int i = 0; i < pairs_->Size(); ++i)
    if (Streamable(pairs_->Get(i)->First()) && Streamable(pairs_->Get(i)->Second())) ++count;
  stream.WriteULong(count, "");
  if (count == 0) return;
  for (int i = 0; i < pairs_->Size(); ++i) {
    const KyrOrxPaireOfCells* pair = pairs_->Get(i);
    if (!Streamable(pair->First()) || !Streamable(pair->Second())) continue;
    stream.WriteULong(TagOf(pair->First()), "");
    stream.WriteULong(TagOf(pair->Second()), "");
  }
}

void KyrOrxSeamAttribute::UnStream(KyrOrxStream& stream) {
  if (pairs_->Size() != 0) KyrOrxnull(__FILE__, __LINE__);
  uint32_t count = 0;
  stream.ReadULong(count, "");
  if (count == 0) return;
  // The product is taken in 64 bits so that a huge count cannot wrap: 429496730 pairs need
  // 4294967300 bytes, which 32 bits would reduce to 4.
  if (static_cast<uint64_t>(count) * kPairFieldBytes > stream.GetNumberOfBytesToRead())
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "KyrOrxSeamAttribute"));
  KyrOrxStreamImpl* impl = stream.GetImpl();
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t tag1 = 0, tag2 = 0;
    // Both tags are consumed before any test, so a skipped pair leaves the stream at the start of
    // the next one.
    stream.ReadULong(tag1, "");
    stream.ReadULong(tag2, "");
    if (tag1 == 0 || tag2 == 0 || !impl) continue;
    KyrOrxObject* object1 = impl->ExtFindObjectFromTag(static_cast<int>(tag1));
    KyrOrxObject* object2 = impl->ExtFindObjectFromTag(static_cast<int>(tag2));
    if (!IsCell(object1) || !IsCell(object2)) continue;
    auto* first = dynamic_cast<KyrCell*>(object1->GetInterface());
    auto* second = dynamic_cast<KyrCell*>(object2->GetInterface());
    if (!first || !second) continue;
    // A stack pair serves for the lookup; a heap pair is made only when no equal one is listed.
    KyrOrxPaireOfCells probe(first, second);
    if (pairs_->Locate(&probe)) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    pairs_->Insert(new KyrOrxPaireOfCells(first, second));
  }
}

void KyrOrxSeamAttribute::Dump(KyrOrxOutput& out) const {
  if (out.IsBrief()) return;
  out << " ATTRIBUT SEAM : ";
  for (int i = 0; i < pairs_->Size(); ++i) WritePair(out, pairs_->Get(i));
  out << "\n";
}

void KyrOrxSeamAttribute::Dump(KyrBody* body, KyrOrxOutput& out) const {
  out << " ATTRIBUT SEAM : ";
  // A null body puts every cell outside, leaving just the heading and any incomplete pairs.
  auto inside = [body](const KyrCell* cell) {
    KyrVqTopology* vq = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
    return vq && body && vq->IsInside(body, nullptr, 0);
  };
  for (int i = 0; i < pairs_->Size(); ++i) {
    const KyrOrxPaireOfCells* pair = pairs_->Get(i);
    // An incomplete pair cannot be placed in a body, so it is printed whichever body was asked
    // for.
    if (!pair || !pair->First() || !pair->Second()) {
      WritePair(out, pair);
      continue;
    }
    if (inside(pair->First()) && inside(pair->Second())) WritePair(out, pair);
  }
  out << "\n";
}

KyrOrxAttribute* KyrOrxSeamAttribute::ReportClonableAttributes(KyrCloneManager* manager,
                                                               KyrOrxObject* source,
                                                               KyrOrxObject* target) {
  if (!manager || !source || !target || source == target) return nullptr;
  KyrGeoFactory* sourceFactory = source->GetFactory();
  KyrGeoFactory* targetFactory = target->GetFactory();
  if (!sourceFactory || !targetFactory) return nullptr;
  // Within one factory no query is needed; across two, the target factory must have it active.
  if (sourceFactory != targetFactory &&
      !KyrOrxTrackDataOwed::IsHiddenSeamQueryActive(targetFactory))
    return nullptr;
  if (!IsCell(source) || !IsCell(target)) return nullptr;
  KyrOrxSeamAttribute* made = nullptr;
  int counted = 0;
  for (int i = 0; i < pairs_->Size(); ++i) {
    const KyrOrxPaireOfCells* pair = pairs_->Get(i);
    if (!pair || !Streamable(pair->First()) || !Streamable(pair->Second())) continue;
    KyrOrxObject* image1 = manager->ReadImage(pair->First()->GetImpl());
    KyrOrxObject* image2 = manager->ReadImage(pair->Second()->GetImpl());
    // Both cells need an image held in a container; one image alone drops the pair.
    if (!image1 || !image2 || !image1->GetContainer() || !image2->GetContainer()) continue;
    if (!made) {
      made = dynamic_cast<KyrOrxSeamAttribute*>(CreateAttribute());
      if (!made) return nullptr;
    }
    if (!IsCell(image1) || !IsCell(image2)) continue;
    auto* first = dynamic_cast<KyrCell*>(image1->GetInterface());
    auto* second = dynamic_cast<KyrCell*>(image2->GetInterface());
    if (!first || !second) continue;
    made->SetHiddenSeamCell(first, second);
    ++counted;
  }
  // Tests the pairs set, not the pointer: images that are in containers but are not cells leave an
  // attribute made with nothing in it, which is released here.
  if (counted == 0) {
    if (made) made->Release();
    return nullptr;
  }
  // The target must take its hold before the local one is released. The caller receives a pointer
  // without a reference of its own.
  target->AddAttribute(made);
  made->Release();  // the clone holds it
  return made;
}
