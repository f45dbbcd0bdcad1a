// The report procedure that the shell healers install for the report step of a healed shell:
// a healing reports vertices of one shell onto each other, so a report only joins the two
// vertices' report rings, as the simple report does.

#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSimpleReportProcedure.h"

void KyrSubdIntersectionVertex::HealingReport(KyrSubdIntersectionVertex* vertex,
                                              KyrSubdIntersectionVertex* other,
                                              KyrSubdOccurence* common, void* record) {
  KyrSubdSimpleReportProcedure(vertex, other, common, record);
}
