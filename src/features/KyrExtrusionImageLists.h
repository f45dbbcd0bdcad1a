#pragma once

#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

/// The image lists of a many-prototype extrusion attribute through a journal, as its
/// ImageThroughJournal fills them (the prototypes are new), for the image attribute made over
/// them.
struct KyrExtrusionImageLists {
  /// The image attribute made over the lists; when it could not be made, the new prototypes are
  /// deleted and the invalid-internal-data error is thrown.
  template <class Attr>
  Attr* Adopt(Attr* image) {
    if (!image) {
      for (KyrPrototypeExtrusion* prototype : prototypes) delete prototype;
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    }
    return image;
  }

  KyrListPtrKyrPrototypeExtrusion prototypes;
  KyrListPtrKyrCellManifold supports;
  KyrListPtrKyrCellManifold supportDressUps;
  KyrListPtrKyrCellManifold ends;
  KyrListPtrKyrCellManifold endDressUps;
  KyrListPtrKyrCellManifold exits;
};
