/*
 * Ties skins to the volumes they bound and keeps both ends in step. A link enters the volume's
 * list and the skin's list when it is made, and leaves both before it is freed. The skin's summary
 * flags are updated from each link as it is added, so they depend on the attachment having been
 * done first. A separate small bit set records by which locations a volume is reached.
 */
#include "KyrDisco3DLinkVolSkin.h"

#include "KyrDisco3DSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"

KyrDisco3DLinkVolSkin* KyrDisco3DLinkVolSkin::LinkSkinToVol(KyrDisco3DSkin* skin,
                                                            KyrDisco3DVol* volume,
                                                            int orientation, uint16_t location,
                                                            int16_t shellIndex) {
  if (!skin || !volume) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  // Location and shell index must agree: outer goes with index 0, inner with 1 or more. So inner
  // with 2 passes, while inner with 0 or outer with 1 is an internal error.
  if (location == kOuter) {
    if (shellIndex != 0) KyrSubdBlockThrowInternalError();
  } else if (location != kInner || shellIndex < 1) {
    KyrSubdBlockThrowInternalError();
  }
  // Every test comes before any change: a skin of two links already refuses a third.
  if (skin->HasTwoLinks()) KyrSubdBlockThrowInternalError();
  if (!volume->_Volume) KyrSubdBlockThrowInternalError();

  KyrDisco3DLinkVolSkin* link = new KyrDisco3DLinkVolSkin();
  link->_Skin = skin;
  link->_Vol = volume;
  link->_Orientation = orientation;
  link->_Location = location;
  link->_ShellIndex = shellIndex;
  volume->AddLink(link);
  skin->AttachLink(link);

  // These flags add up over the skin's links: one untouched and one touched volume leave both set.
  if (volume->_Touched != 1)
    skin->_UntouchedVol = 1;
  else
    skin->_TouchedVol = 1;
  if (location == kOuter) skin->_VolOuter = 1;
  // The size is read after AttachLink, so 1 means this is the skin's first link. A first link of
  // orientation -1 stores -1; a second one replaces it with 2, which is no longer a side.
  if (skin->_Links->Size() == 1) {
    skin->_LinksOrientation = orientation;
  } else {
    skin->_Shared = 1;
    skin->_MatterBothSides = 1;
    skin->_LinksOrientation = 2;
  }
  return link;
}

void KyrDisco3DLinkVolSkin::DeleteLink(KyrDisco3DLinkVolSkin*& link) {
  if (!link) return;
  if (!link->_Skin || !link->_Vol) KyrSubdBlockThrowInternalError();
  link->_Skin->DetachLink(link);
  link->_Vol->RemoveLink(link);
  link->_Skin = nullptr;
  link->_Vol = nullptr;
  link->_DisconnectCell = nullptr;
  delete link;
  link = nullptr;
}

void KyrDisco3DLinkVolSkin::DeleteLinks(KyrListPtrDisco3DLinkVolSkin* links) {
  while (links && links->Size() > 0) {
    // A local copy, so that DeleteLink nulls this variable and not a list entry. The loop ends
    // only because DeleteLink takes the link out of this very list.
    KyrDisco3DLinkVolSkin* link = (*links)[links->Size()];
    if (!link) {
      links->RemovePosition(links->Size());
      continue;
    }
    DeleteLink(link);
  }
}

void KyrDisco3DLinkVolSkin::Dump(KyrOrxOutput& out) const {
  out << "Link ";
  if (_Location == kOuter)
    out << "outer";
  else if (_Location == kInner)
    out << "inner";
  out << " : " << "[ ";
  if (_Vol) _Vol->ShortDump(out);
  out << " ; ";
  out << (_Orientation == 1 ? "(+)" : _Orientation == -1 ? "(-)" : "[?]");
  if (_Skin) _Skin->ShortDump(out);
  out << " ]" << " DiscoCell ? " << (_DisconnectCell ? "YES" : "NO");
}

KyrDisco3DLocationSet::KyrDisco3DLocationSet(KyrDisco3DVol* volume, int value)
    : _Vol(volume), _Bits(BitOf(value)) {}

// One bit per value, so values combine: a set built with -1 and then given 2 holds 1 | 4 = 5, and
// Has(1) is false. The 0 returned for other values is an empty set to the constructor but an error
// to Add and Has.
uint32_t KyrDisco3DLocationSet::BitOf(int value) {
  switch (value) {
    case -1: return 1;
    case 1: return 2;
    case 2: return 4;
    default: return 0;
  }
}

void KyrDisco3DLocationSet::Add(int value) {
  const uint32_t bit = BitOf(value);
  if (!bit) KyrSubdBlockThrowInternalError();
  _Bits |= bit;
}

bool KyrDisco3DLocationSet::Has(int value) const {
  const uint32_t bit = BitOf(value);
  if (!bit) KyrSubdBlockThrowInternalError();
  return (_Bits & bit) != 0;
}
