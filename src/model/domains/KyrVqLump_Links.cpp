// The lump's links: downward links to its volumes for the traversal engine, upward links to its
// bodies, its box, the propagation of queries, its dump and its link list.

#include <cstdio>

#include "KyrIOrxObject.h"
#include "KyrMathBox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdVolume.h"
#include "KyrVqLump.h"
#include "KyrVqScanData.h"
#include "KyrVqVolume.h"

namespace {
// A lump lies in a body under the plain link or the located link of the 3D space.
void CheckBodyLink(KyrVqTopology* owner, const KyrVqLinkType& link) {
  const bool plain = link.GetKind() == KyrVqLinkType::kPlain;
  const bool in3D = link.GetKind() == KyrVqLinkType::kLocated && link.GetLocation() == 3;
  if (!plain && !in3D) KyrVqTopology::InvalidUpwardModelisation();
  // Tested after the link: a bad link throws, while a wrong owner is only reported and the caller
  // goes on.
  if (!owner || !owner->IsBody()) KyrOrxnull();
}
}  // namespace

int KyrVqLump::GetNumberOfDownwardLinks(short) { return count_; }

void KyrVqLump::GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  // Positions start at 0 here, unlike GetCellImpl: with 3 volumes, 0 to 2 pass and 3 throws. The
  // entry read may be null, since AddCellImpl stores null for a dimension 3 cell that is not a
  // volume.
  if (index < 0 || index >= count_) InvalidUpwardModelisation();
  topology = volumes_[index];
  link = KyrVqLinkType::Plain();
}

int KyrVqLump::DOWNWARD(KyrVqDOWN_DATA& record) {
  int result = 0;
  // When beginDown answers true, the visit ends with the result it set: no volume is visited and
  // endDown is not called.
  if (beginDown(record, result)) return result;
  for (int i = 0; i < count_; ++i) {
    KyrVqVolume* volume = volumes_[i];
    if (!volume) {
      KyrOrxnull();
      continue;
    }
    if (volume->IsBeingRemoved()) continue;
    // A true answer stops the walk at once, leaving the later volumes unvisited and endDown
    // uncalled.
    if (depthDown(record, this, volume, record.LinkToHand(KyrVqLinkType::Plain()), result))
      return result;
  }
  return endDown(record);
}

void KyrVqLump::AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  // Checked first, so that a link that throws leaves the domain's owner entries as they were.
  CheckBodyLink(owner, link);
  KyrVqDomain::AddUpwardLink(owner, link);
}

void KyrVqLump::RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  CheckBodyLink(owner, link);
  KyrVqDomain::RemoveUpwardLink(owner, link);
}

void KyrVqLump::_GetBoundingBox(KyrMathBox& box) {
  // The loop only adds to the box, so old contents would stay in the union; a lump without volumes
  // answers the empty box.
  box.SetToEmpty();
  for (int i = 0; i < count_; ++i) {
    KyrSubdVolume* subdVolume = volumes_[i] ? volumes_[i]->GetSubdVolume() : nullptr;
    if (!subdVolume) {
      KyrOrxnull();
      continue;
    }
    KyrSubdBoundingBox* support = subdVolume->CalculateBoxOnSupport();
    KyrSubdBoundingBoxXYZ* xyz = support ? support->GetBoxXYZ() : nullptr;
    if (!xyz) {
      KyrOrxnull();
      continue;
    }
    box.AddInside(xyz->GetBox());
  }
}

void KyrVqLump::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager* manager) {
  if (!volumes_) return;
  if (!manager) {
    KyrOrxnull();
    return;
  }
  KyrIOrxObject* self = GetInterface();
  for (int i = 0; i < count_; ++i) {
    KyrIOrxObject* volumeItf = volumes_[i] ? volumes_[i]->GetInterface() : nullptr;
    if (!volumeItf) continue;
    // The lump passes itself on as the caller, in place of the one it was given.
    if (manager->AcceptPropagation(self, volumeItf)) volumes_[i]->PropagateQuery(self, manager);
  }
}

void KyrVqLump::Dump(KyrOrxOutput& out) const {
  out << "  Number of volumes  : " << count_ << "\n";
  for (int i = 0; i < count_; ++i) {
    if (!volumes_[i]) {
      KyrOrxnull();
      continue;
    }
    // The number is the position in the lump, so a null entry leaves a gap: with the second of 3
    // null, the lines show 1 and 3.
    out << "    Volume #" << i + 1 << " : " << volumes_[i]->GetTag() << "\n";
  }
  KyrVqDomain::Dump(out);
}

void KyrVqLump::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType, KyrRawCollint* counts,
                            KyrListValKyrString* names) {
  links.RemoveAll();
  if (names) names->RemoveAll();
  for (int i = 0; i < count_; ++i) {
    if (!volumes_[i]) {
      KyrOrxnull();
      continue;
    }
    KyrIOrxObject* volumeItf = volumes_[i]->GetInterface();
    if (!volumeItf) continue;
    links.Append(volumeItf);
    // A name is added only beside its link, which keeps both lists in step even when an entry is
    // skipped.
    if (names) {
      char text[32];
      std::snprintf(text, sizeof text, "Vol. %d", i + 1);
      names->Append(KyrString(text));
    }
  }
  if (counts) {
    counts->RemoveAll();
    // Sized from the links kept, not from count_: 3 volumes with one null entry give at most 2
    // zeros.
    for (int i = 0; i < links.Size(); ++i) counts->Append(0);
  }
}
