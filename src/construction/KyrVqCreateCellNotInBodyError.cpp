// The input error of a cell asked about a body it does not belong to.

#include "KyrVqCreateCellNotInBodyError.h"

#include <string>

#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrVqName.h"

namespace {
// The return value is built as a std::string while the local KyrOrxOutput is still alive, so the
// name outlives the buffer it was written to.
std::string ShortName(const KyrOrxObject* object) {
  KyrOrxOutput text;
  KyrVqName(text, object, KyrVqNameShort);
  return text.GetText();
}
}  // namespace

std::unique_ptr<KyrTopObInError> KyrVqCreateCellNotInBodyError(const KyrOrxObject* cell,
                                                               const KyrOrxObject* body,
                                                               const char* context) {
  if (!cell || !body) {
    KyrOrxnull();
    return nullptr;
  }
  auto error =
      std::make_unique<KyrTopObInError>("TopObIntCellNotInBody_ERR_4600", "KyrTopologicalObjects");
  // The two names are told apart only by their position: the cell first, then the body. Swapping
  // the calls would reverse the meaning of the message.
  error->AddDiagnosticParameter(ShortName(cell));
  error->AddDiagnosticParameter(ShortName(body));
  error->AddRequestParameter(context ? context : "");
  return error;
}
