#pragma once

#include "KyrListTypes.h"

class KyrGeoFactory;
class KyrOrxMemoryStream;

/// Loads into a factory the objects of a memory stream saved by KyrIOrxObjectsSave.
class KyrIOrxObjectsLoad {
 public:
  /// Answers of Load.
  static constexpr int kLoaded = 0;
  /// The stream holds no bytes.
  static constexpr int kEmptyStream = 1;
  /// The stream's bytes do not make an object stream this platform reads (a stream error):
  /// nothing stays in the factory.
  static constexpr int kStreamFailed = 3;

  /// Reads the objects of `stream` into `target`, each made with the tag it had when that tag is
  /// free there, and appends to `loaded` the public interface of each root, in the order saved
  /// (a root saved as a null link, or without interface, is left out: the caller compares
  /// counts). Answers kLoaded, or one of the codes above (then `loaded` is unchanged). Errors
  /// that are not stream errors (raised by an object's reader) pass through, after the objects
  /// the reading made are removed from `target`.
  static int Load(KyrOrxMemoryStream& stream, KyrGeoFactory& target,
                  KyrListPtrKyrIOrxObject& loaded);
};
