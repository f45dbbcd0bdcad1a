#include "KyrGMTopErrorInfo.h"

const KyrUnicodeString KyrGMTopErrorInfo::_OrxDiagnosisName("KyrOrxDiagnosis");
const KyrUnicodeString KyrGMTopErrorInfo::_TopOpInErrorName("KyrTopOpInError");
