#pragma once

#include "KyrListTypes.h"

class KyrOrxMemoryStream;

/// Saves a list of modeler objects into a memory stream: one whole object stream (container
/// header, one factory block) holding the objects and everything they refer to, the objects of
/// the list being its roots in list order, each record keeping its object's tag.
class KyrIOrxObjectsSave {
 public:
  /// Answers of Save.
  static constexpr int kSaved = 0;
  /// An entry of the list is null or bound to no implementation.
  static constexpr int kNoImplementation = 1;
  /// An entry cannot be written at the level (it would come back as nothing).
  static constexpr int kNotStreamable = 2;
  /// The object stream refused the save (a stream error of the stream or of a writer): the
  /// stream's bytes are left empty.
  static constexpr int kStreamFailed = 3;

  /// Saves `objects` into `stream` at stream `level` with the stream's saving option, replacing
  /// what the stream held. Answers kSaved, or one of the codes above (then nothing is saved and
  /// the stream holds no bytes). An empty list saves a stream without roots. Errors that are
  /// not stream errors (raised by an object's writer) pass through, the stream left empty.
  static int Save(KyrOrxMemoryStream& stream, const KyrListPtrKyrIOrxObject& objects, int level);
};
