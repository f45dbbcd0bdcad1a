// The face's dump and the list of its links.

#include <cstdio>

#include "KyrDumpOrientation.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSurface.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

void KyrVqFace::Dump(KyrOrxOutput& out) const {
  KyrVqCell::Dump(out);
  if (infinite_)
    out << " Infinite Face "
        << "\n";
  const KyrSurface* surface = subdFace_ ? subdFace_->GetSupportSurface() : nullptr;
  // Tag 0 is printed when there is no occurrence or the occurrence has no surface.
  out << " Surface     : " << (surface ? surface->GetTag() : 0) << "\n";
  out << " Orientation : ";
  KyrDumpOrientation(out, orientation_) << "\n";
  // The occurrence test also guards the dereference below, so a face without one ends its dump
  // here.
  if (out.IsBrief() || !subdFace_) return;
  // The sides are those of the face's matter: a face turned against its surface sees its
  // shells on the other side.
  const KyrSubdBoundingFace::UpwardTopology& upward = subdFace_->GetUpwardTopology();
  // Shells are printed from the last link to the first.
  for (int i = upward.GetCount() - 1; i >= 0; --i) {
    const int tag = upward.GetTag(i);
    short side = tag == 1 ? 1 : tag == 0 ? -1 : 2;
    if (orientation_ == -1) side = static_cast<short>(-side);
    const char* word = side == 1 ? " Left  shell " : side == -1 ? " Right shell " : " ????? shell ";
    const KyrVqShell* shell = upward.GetShell(i);
    out << word << (shell ? shell->GetTag() : 0) << "\n";
  }
}

// Fills the lists in parallel, one name and one rank per link, with the surface first when it has
// an interface. The link type is ignored, and either optional list may be null.
void KyrVqFace::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType, KyrRawCollint* ranks,
                            KyrListValKyrString* names) {
  links.RemoveAll();
  if (names) names->RemoveAll();
  if (KyrSurface* surface = subdFace_ ? subdFace_->GetSupportSurface() : nullptr) {
    if (KyrIOrxObject* surfaceItf = surface->GetInterface()) {
      links.Append(surfaceItf);
      if (names) names->Append(KyrString("Surface"));
    }
  }
  const KyrVqLocatedDomains* domains = GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrIOrxObject* domainItf = domain ? domain->GetInterface() : nullptr;
    // A skipped domain adds neither link nor name, which keeps the lists aligned. Numbers follow
    // the position in the face, so skipping the second of three leaves "Domain #1" and "Domain
    // #3".
    if (!domainItf) {
      KyrOrxnull();
      continue;
    }
    links.Append(domainItf);
    if (names) {
      char text[32];
      std::snprintf(text, sizeof text, "Domain #%d", i + 1);
      names->Append(KyrString(text));
    }
  }
  if (ranks) {
    ranks->RemoveAll();
    for (int i = 0; i < links.Size(); ++i) ranks->Append(0);
  }
}
