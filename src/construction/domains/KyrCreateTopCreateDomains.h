#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrGeoFactory;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrTopToolsCreateDomains;

// The creation functions of the create-domains tool. Each answers a new tool (a
// KyrVqTopToolsCreateDomains) with freeze mode 0, which the caller runs (Run) and releases
// (Release). Each raises the model's internal error 0x20010 through the internal-error exit,
// before any tool exists, when `orientations` has more entries than `cells`. The factory of a
// tool made on a body is the body's factory. Orientations: 1 and -1 are wanted orientations,
// any other value (2 by convention) leaves the cell's orientation to the algorithm.

/// A tool that builds in `body` the domains of `cells` with `orientations`, adds them to the
/// body (add-domain 1), appends them to `domains` after the run (may be null) and takes the
/// configuration and journal of `data`. A null body, or a body without factory, is a null report
/// and null.
KyrTopToolsCreateDomains* KyrCreateTopCreateDomains(KyrBody* body, const KyrListPtrKyrCell& cells,
                                                    const KyrRawCollint& orientations,
                                                    KyrListPtrKyrDomain* domains,
                                                    const KyrTopData& data);

/// The same with the add-domain flag `addDomain`, the `dedicated` flag (1: the partition builder
/// runs whatever the level) and `configuration` (no journal). `cell` must be null: a cell is a
/// null report and null. A null configuration writes "!!  WARNING !! You are calling
/// KyrTopToolsCreateDomains with a NULL KyrSoftwareConfiguration !! " and a line end on the
/// platform's output, and the tool then keeps no configuration.
KyrTopToolsCreateDomains* KyrCreateTopCreateDomains(KyrBody* body, const KyrListPtrKyrCell& cells,
                                                    const KyrRawCollint& orientations,
                                                    KyrListPtrKyrDomain* domains,
                                                    unsigned char addDomain, KyrCell* cell,
                                                    KyrSoftwareConfiguration* configuration,
                                                    unsigned char dedicated);

/// A tool on `factory` without body (the run makes one of the kind of the first cell), with
/// add-domain 1 and no caller's list; `data` must carry a software configuration. A null
/// factory, or data without configuration, is a null report and null.
KyrTopToolsCreateDomains* KyrCreateTopCreateDomains(KyrGeoFactory* factory, const KyrTopData& data,
                                                    const KyrListPtrKyrCell& cells,
                                                    const KyrRawCollint& orientations);

/// A dedicated tool (the partition builder runs whatever the level) on `body`, with the
/// add-domain flag `addDomain` and the reference cell `referenceCell` handed to the generic run.
/// A null body, or a body without factory, is a null report and null.
KyrTopToolsCreateDomains* KyrCreateTopCreateDomainsDEDICATED(
    KyrBody* body, const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
    KyrListPtrKyrDomain* domains, const KyrTopData& data, unsigned char addDomain,
    KyrCell* referenceCell);
