// The shell's dump, its list of linked objects and the propagation of queries to its faces.

#include <cstdio>

#include "KyrDumpLocation.h"
#include "KyrIOrxObject.h"
#include "KyrLocation.h"
#include "KyrOrxOutput.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

// Offers the query to the faces in list order. AcceptPropagation decides for each pair of shell
// and face, and a refusal skips that face only. The first parameter is not used: the shell passes
// its own interface on as the sender.
void KyrVqShell::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return;
  }
  KyrIOrxObject* self = GetInterface();
  for (int i = 0; i < faces_.Size(); ++i) {
    KyrVqFace* face = faces_[i];
    KyrIOrxObject* faceItf = face ? face->GetInterface() : nullptr;
    if (!faceItf) continue;
    if (manager->AcceptPropagation(self, faceItf)) face->PropagateQuery(self, manager);
  }
}

// The side of a face is its orientation in the shell, turned over when the shell is reversed
// against its federator and again when the face is reversed against its surface.
void KyrVqShell::Dump(KyrOrxOutput& out) const {
  KyrDumpLocation(out << " Domain Location : ", GetLocation())
      << (const_cast<KyrVqShell*>(this)->IsClosed() ? " IsClosed " : " IsOpened ") << "\n";
  const int n = GetNbFaces();
  out << " Number of Faces : " << n << "\n";
  for (int i = 0; i < n; ++i) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    faces_.Access(i, face, orientation);
    short side = orientation;
    // The two reversals cancel out: a face stored +1 in a shell with oriVsFederator_ -1 gives side
    // -1, "Right", but "Left" if its geometry orientation is -1 too. The sign printed stays the
    // stored one, "+" in both cases.
    if (oriVsFederator_ == -1) side = static_cast<short>(-side);
    if (face && face->GetGeometryOrientation() == -1) side = static_cast<short>(-side);
    out << "[" << i + 1 << "] " << (orientation == 1 ? "+" : "-") << " Face "
        << (face ? face->GetTag() : 0) << " " << (side == 1 ? "Left" : "Right") << "\n";
  }
  KyrVqDomain::Dump(out);
}

// Rebuilds `links` from nothing; `names` and `counts` may be null, and when given they get one
// entry per link, at the same position.
void KyrVqShell::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                             KyrRawCollint* counts, KyrListValKyrString* names) {
  links.RemoveAll();
  if (names) names->RemoveAll();
  for (int i = 0; i < faces_.Size(); ++i) {
    KyrVqFace* face = faces_[i];
    KyrIOrxObject* faceItf = face ? face->GetInterface() : nullptr;
    if (!faceItf || face->IsBeingRemoved()) {
      KyrOrxnull();
      continue;
    }
    links.Append(faceItf);
    if (names) {
      char text[32];
      // The number is the face's place in the shell, not in `links`: if the second of three faces
      // is skipped, the names are "Face 1" and "Face 3".
      std::snprintf(text, sizeof text, "Face %d", i + 1);
      names->Append(KyrString(text));
    }
  }
  // The volume comes after the faces; a shell without a federator or volume just gets no such
  // entry.
  if (linkType == kKyrOrxLinkTypeWithOwner) {
    KyrSubdUpperDimContainer* federator = GetFederator();
    KyrVqCell* volume = federator ? federator->GetClass() : nullptr;
    if (KyrIOrxObject* volumeItf = volume ? volume->GetInterface() : nullptr) {
      links.Append(volumeItf);
      if (names) names->Append(KyrString("Owning Volume"));
    }
  }
  // Filled last, so that the owner's link gets its zero too.
  if (counts) {
    counts->RemoveAll();
    for (int i = 0; i < links.Size(); ++i) counts->Append(0);
  }
}
