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
  /// deleted and the invalid-internal-data error is thrown with the caller's source `file` and
  /// `line`.
  template <class Attr>
  Attr* Adopt(Attr* image, const char* file, int line) {
    if (!image) {
      for (KyrPrototypeExtrusion* prototype : prototypes) delete prototype;
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(file, line));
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
