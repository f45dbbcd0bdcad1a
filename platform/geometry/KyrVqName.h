#pragma once

class KyrOrxObject;
class KyrOrxOutput;

/// Naming modes of KyrVqName.
enum KyrVqNameForm : int {
  KyrVqNameShort = 3,  ///< the class name and the tag
  KyrVqNameLong = 15   ///< the short name followed by the address
};

/// Writes the name of the modeler object `object` into `out`, as trace and dump texts name model
/// objects. This platform's texts: the short form (3) is the class name, "_" and the tag
/// ("KyrVqLump_12"); the long form (15) adds " (" the address ")" as KyrOrxOutput writes
/// pointers ("KyrVqLump_12 (0x55d0c4a1e2f0)"); any other form writes the short form. A null
/// object writes "(null)".
void KyrVqName(KyrOrxOutput& out, const KyrOrxObject* object, int form);
