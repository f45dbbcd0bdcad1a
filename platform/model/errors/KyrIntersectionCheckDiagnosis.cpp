/*
 * Gives the abstract intersection diagnosis its constructor and destructor, both defaulted out of
 * line.
 */
#include "KyrIntersectionCheckDiagnosis.h"

KyrIntersectionCheckDiagnosis::KyrIntersectionCheckDiagnosis() = default;
KyrIntersectionCheckDiagnosis::~KyrIntersectionCheckDiagnosis() = default;
