#pragma once

/// One entry of an error class's table: a numeric code with its key, its message and its
/// explanation (the texts are the class's own, in English).
struct KyrErrDsc {
  unsigned int code;        ///< the error code (GetId of an error raised with it)
  const char* key;          ///< short key of the code ("Abort")
  const char* message;      ///< one-line message ("Impossible situation")
  const char* explanation;  ///< what the code means
};

/// The entry of `code` in `table` (of `length` entries), null when the table has none.
const KyrErrDsc* KyrErrDscFind(const KyrErrDsc* table, unsigned int length, unsigned int code);
