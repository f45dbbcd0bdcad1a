// The reading of the lay-down's output record: the common reference, then the operator's own
// header block, so that a replay reads the whole record the operator wrote.

#include "KyrOrxStream.h"
#include "KyrRecordFields.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopLayDownWiresOnShellOrx.h"

KyrTopCheckJournal* KyrTopLayDownWiresOnShellOrx::ReadTopOutput(KyrOrxStream& stream) {
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  try {
    short version = -1;
    KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1),
                          [&] { stream.ReadShort(version, "iVersion"); });
  } catch (...) {
    if (reference) reference->Release();
    throw;
  }
  return reference;
}
