#include "KyrContextForFastRunExt.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrFastRunAttribute.h"
#include "KyrOrxOutput.h"

// Only the bytes are compared: what they mean is known to the context that wrote them. The
// traces say where the buffers part, which points at the parameter that changed.
unsigned char KyrContextForFastRunExt::CompareFastRunAttributes(
    const KyrFastRunAttribute* oldAttribute, const KyrFastRunAttribute* newAttribute,
    KyrContextForFastRunExt* context) {
  const unsigned char identical =
      KyrFastRunAttribute::AttributesAreIdentical(newAttribute, oldAttribute);
  if (!KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces()) return identical;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (identical) {
    out << "Fast Run: comparison of old/new operation parameters returns TRUE.\n";
    return identical;
  }
  out << "Fast Run: comparison of old/new operation parameters returns FALSE, because the buffer "
         "content of KyrFastRunAttributes is not the same.\n";
  const unsigned long equalBytes =
      KyrFastRunAttribute::GetNumberOfStartingEqualBytes(oldAttribute, newAttribute);
  out << "The first different byte is the " << equalBytes + 1 << "-th one.\n";
  if (context) {
    out << "Dumping the call stack of the writing of the first different byte:\n";
    context->DumpCallStackOfBufferFilling(equalBytes);
  }
  return identical;
}
