#include "KyrFaceFaceIntersectionCheckDiagnosis.h"

KyrFaceFaceIntersectionCheckDiagnosis::KyrFaceFaceIntersectionCheckDiagnosis() = default;
KyrFaceFaceIntersectionCheckDiagnosis::~KyrFaceFaceIntersectionCheckDiagnosis() = default;
