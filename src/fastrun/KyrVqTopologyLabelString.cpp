#include "KyrVqTopologyLabelString.h"

#include "KyrOrxOutput.h"
#include "KyrVqTopology.h"

namespace {
const char* PrefixOf(const KyrVqTopology& t) {
  const short d = t.GetDimension();
  const short h = t.GetHighDimension();
  if (h == 0) {
    switch (d) {
      case 0:
        return "V_";
      case 1:
        return "E_";
      case 2:
        return "F_";
      case 3:
        return "Vol_";
      case 4:
        return "B_";
      default:
        return "UnsupportedTopo_";
    }
  }
  if (h == 3) {
    switch (d) {
      case 3:
        return "Lu_";
      case 2:
        return "Sh_";
      case 1:
        return "W_";
      case 0:
        return "VIV_";
      default:
        break;
    }
  } else if (h == 2) {
    if (d == 1) return "Loop_";
    if (d == 0) return "VIF_";
  }
  return "UnsupportedDomain_";
}
}  // namespace

void KyrVqTopologyLabelDump(const KyrVqTopology* topology, KyrOrxOutput& out) {
  if (!topology) {
    out << "NULL";
    return;
  }
  out << PrefixOf(*topology) << topology->GetTag();
}

KyrUnicodeString KyrVqTopologyLabelString(const KyrVqTopology* topology) {
  KyrOrxOutput out;
  KyrVqTopologyLabelDump(topology, out);
  return KyrUnicodeString(out.GetText().c_str());
}
