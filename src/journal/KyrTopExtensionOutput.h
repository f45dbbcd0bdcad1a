#pragma once

// The output of a recordable operator whose extension writes, reads and validates its own part
// after the common part: the reading and the validation, shared by such operators.

#include "KyrOrxnull.h"
#include "KyrTopCheckJournal.h"

class KyrOrxOutput;
class KyrOrxStream;

namespace KyrTopExtensionOutput {

/// `check`, the common part's check journal read from `stream`, handed to `ext` to read its own
/// part (`check` released when that throws); `check` as it stands without extension.
template <class Ext>
KyrTopCheckJournal* Read(Ext* ext, KyrOrxStream& stream, KyrTopCheckJournal* check) {
  if (!ext) return check;
  try {
    return ext->ReadTopOutputExt(stream, check);
  } catch (...) {
    if (check) check->Release();
    throw;
  }
}

/// The extension's validation of the output against `reference`; without extension, a null
/// report at the operator's `file` and `line`, and false.
template <class Ext>
bool Validate(Ext* ext, KyrTopCheckJournal* reference, KyrOrxOutput& out, const char* file,
              int line) {
  if (!ext) {
    KyrOrxnull(file, line);
    return false;
  }
  return ext->ValidateTopOutputExt(reference, out);
}

}  // namespace KyrTopExtensionOutput
