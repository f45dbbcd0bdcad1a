#include "KyrCheckDiagnosis.h"

KyrCheckDiagnosis::KyrCheckDiagnosis() = default;
KyrCheckDiagnosis::~KyrCheckDiagnosis() = default;
